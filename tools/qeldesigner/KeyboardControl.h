#pragma once
// An owner-painted control operated from the keyboard: it keeps the arrow keys, and Ctrl+Tab
// (its page switch) while Tab alone still moves the focus on, and it repaints when it gains or
// loses the focus, which it shows.

#include "qeledit/framework/controls/CustomControl.h"

namespace qeldesigner {

class TKeyboardControl : public fw::TCustomControl {
public:
    explicit TKeyboardControl(fw::TComponent* AOwner);

protected:
    void Dispatch(fw::TMessage& Message) override;
};

} // namespace qeldesigner
