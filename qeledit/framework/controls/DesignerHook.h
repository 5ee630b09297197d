#pragma once
// What a form in design state asks of the form designer editing it. While a form has a
// designer, every mouse and key message that reaches one of its controls in csDesigning goes to
// IsDesignMsg first; the designer answers true for the messages it takes (a press selects the
// control instead of clicking it), and the control never sees those.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/controls/ControlMessages.h"

namespace fw {

class TControl;

class QEL_API IDesignerHook {
public:
    virtual ~IDesignerHook() = default;
    // Sender is the control the message was meant for; its coordinates are Sender's client's.
    virtual bool IsDesignMsg(TControl* Sender, TMessage& Message) = 0;
};

} // namespace fw
