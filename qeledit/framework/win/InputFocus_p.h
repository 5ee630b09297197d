#pragma once
// What focus and activation (InputFocus.cpp) offer the other parts of the window system. Not for
// use outside framework/win.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/WinTypes.h"

namespace fw::detail {

QEL_API void FocusLeavingSubtree(HWND root, bool toParent);
QEL_API void ActivateWindow(HWND hwnd, WORD state);
QEL_API void ActivateNextAfter(HWND leaving);

} // namespace fw::detail
