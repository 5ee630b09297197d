#pragma once
// What placement (WindowPos.cpp) offers the other parts of the window system. Not for use
// outside framework/win.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/win/WindowPos.h"

namespace fw::detail {

// Sends WM_NCCALCSIZE for the window placed at windowRect (parent's client coordinates) and
// stores the client rectangle it gives; with pos, in the wParam TRUE form.
// False when the window went away meanwhile.
QEL_API bool CalcClientRect(HWND hwnd, const RECT& windowRect, const WINDOWPOS* pos);

} // namespace fw::detail
