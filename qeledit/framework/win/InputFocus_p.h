#pragma once
// What focus and activation (InputFocus.cpp) offer the other parts of the window system. Not for
// use outside framework/win.

#include "qeledit/framework/base/WinTypes.h"

namespace fw::detail {

void FocusLeavingSubtree(HWND root, bool toParent);
void ActivateWindow(HWND hwnd, WORD state);
void ActivateNextAfter(HWND leaving);

} // namespace fw::detail
