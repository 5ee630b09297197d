#pragma once
// Keyboard focus, activation and mouse capture (user32).
//
// The focus is always inside the active top-level window, or nowhere. A window that is
// destroyed or hidden passes the focus to its parent (a top-level window to nobody, and the
// activation to its owner or the next top-level window); a disabled one loses it.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/WinTypes.h"

namespace fw {

// Activates the window's top-level window first; sends WM_KILLFOCUS to the old focus (new one
// in wParam) and WM_SETFOCUS to the new (old one in wParam). 0 removes the focus. Fails (0) for
// a stale, hidden or disabled window; returns the previous focus otherwise.
QEL_API HWND SetFocus(HWND hwnd);
QEL_API HWND GetFocus();

// WM_ACTIVATE (WA_INACTIVE, the new window) to the old active window and (WA_ACTIVE, the old
// window) to the new one, which comes to the top; DefWindowProc then gives it the focus.
QEL_API HWND SetActiveWindow(HWND hwnd);
QEL_API HWND GetActiveWindow();
QEL_API HWND GetForegroundWindow();
QEL_API BOOL SetForegroundWindow(HWND hwnd);

// WM_CAPTURECHANGED (lParam: the new capture) to the window that loses the capture.
QEL_API HWND SetCapture(HWND hwnd);
QEL_API BOOL ReleaseCapture();
QEL_API HWND GetCapture();

} // namespace fw
