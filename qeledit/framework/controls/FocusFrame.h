#pragma once
// The dotted frame that shows the focus inside a control (a list line, a scroll bar's thumb).

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/graphics/Canvas.h"
#include "qeledit/framework/graphics/Color.h"

namespace fw {

// Every other pixel of Rect's edge in Color; nothing for a rectangle under 2 x 2.
QEL_API void DrawFocusFrame(TCanvas& Canvas, const RECT& Rect, TColor Color);

} // namespace fw
