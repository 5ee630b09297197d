#pragma once
// A weak handle on a control: a callback may destroy the control that called it, so code after
// a callback checks Alive() and returns at once when the control is gone. It is the one life
// tracker of the framework, taken from the control's LifeToken().

#include "qeledit/framework/base/LifeToken.h"

namespace fw {

using TControlTracker = TLifeTracker;

} // namespace fw
