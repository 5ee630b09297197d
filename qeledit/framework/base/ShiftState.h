#pragma once
// The modifier keys and mouse buttons held during an input event.

#include "qeledit/framework/base/Set.h"

namespace fw {

enum TShiftStateItem { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateItem>;

} // namespace fw
