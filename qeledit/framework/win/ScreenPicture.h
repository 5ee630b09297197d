#pragma once
// A picture of the screen without a display.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/draw/Surface.h"

namespace fw {

// The screen as a desktop shows it: every visible top-level window (forms, popups, hints) at
// its place, bottom first, over the desktop colour, cut to the rectangle that holds them all
// (plus Margin pixels around). Paints what is pending first. EInvalidOperation when no window
// is shown.
QEL_API Surface ComposeScreen(int Margin = 0);

} // namespace fw
