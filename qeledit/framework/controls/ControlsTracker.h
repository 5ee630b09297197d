#pragma once
// A weak handle on a control: a callback may destroy the control that called it, so code after
// a callback checks Alive() and returns at once when the control is gone.

#include "qeledit/framework/controls/Control.h"

#include <memory>

namespace fw {

class TControlTracker {
public:
    explicit TControlTracker(const TControl* Control)
        : token_(Control ? Control->LifeToken() : std::weak_ptr<const int>()) {}

    bool Alive() const { return !token_.expired(); }
    bool Deleted() const { return token_.expired(); }

private:
    std::weak_ptr<const int> token_;
};

} // namespace fw
