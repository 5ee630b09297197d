#pragma once
// Window placement (user32): position, size, Z order, visibility, enabling, coordinates and
// hit-testing. There is no non-client area: the client rectangle is the window's whole size.

#include "framework/win/Messages.h"
#include "framework/win/WinTypes.h"

namespace fw {

struct WINDOWPOS {
    HWND hwnd = nullptr;
    HWND hwndInsertAfter = nullptr;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
};

// ChildWindowFromPointEx filters.
inline constexpr UINT CWP_ALL = 0x0000;
inline constexpr UINT CWP_SKIPINVISIBLE = 0x0001;
inline constexpr UINT CWP_SKIPDISABLED = 0x0002;

// Sends WM_WINDOWPOSCHANGING (the procedure may change the WINDOWPOS) and WM_WINDOWPOSCHANGED,
// whose default sends WM_MOVE and WM_SIZE for what really changed. Unless SWP_NOACTIVATE, a
// top-level window that ends up visible is activated. Unless SWP_NOREDRAW, what changed on
// screen is invalidated. Negative sizes count as 0.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL BringWindowToTop(HWND hwnd);
// WM_SHOWWINDOW when the visibility changes; SW_SHOW and SW_SHOWNORMAL activate a top-level
// window. Returns whether the window was visible before.
BOOL ShowWindow(HWND hwnd, int command);
// The window and all its parents have WS_VISIBLE.
BOOL IsWindowVisible(HWND hwnd);
// WM_ENABLE when the state changes; disabling takes the focus and the capture away from the
// window and its descendants. Returns TRUE when the window was disabled before.
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);

// Screen coordinates.
BOOL GetWindowRect(HWND hwnd, RECT* rect);
// (0, 0, width, height).
BOOL GetClientRect(HWND hwnd, RECT* rect);
BOOL ClientToScreen(HWND hwnd, POINT* point);
BOOL ScreenToClient(HWND hwnd, POINT* point);
// 0 for the screen. Returns the offset, x in the low word and y in the high word.
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);

// The deepest visible window under a screen point that takes input: top-level windows in Z
// order, then children in Z order; a disabled child leaves the point to its parent.
HWND WindowFromPoint(POINT screenPoint);
// The child of parent under a point in parent's client coordinates (all children, as Win32
// does), parent itself when no child is there, 0 outside parent.
HWND ChildWindowFromPoint(HWND parent, POINT point);
HWND ChildWindowFromPointEx(HWND parent, POINT point, UINT flags);

} // namespace fw
