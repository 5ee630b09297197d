#pragma once
// The smallest client size at which a container's Align and Anchors layout still fits its
// controls: aligned controls keep their thickness, controls anchored to the near edges keep
// their place and size, controls anchored to the far edges keep their margins, and a control
// stretched between both keeps a square of its shorter side plus the room of its own children.
// What a form tells the window manager as its minimum when its Constraints set none.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/WinTypes.h"

namespace fw {

class TWinControl;

QEL_API SIZE SmallestClientSize(const TWinControl& Container);

} // namespace fw
