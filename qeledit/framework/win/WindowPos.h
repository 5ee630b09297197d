#pragma once
// Window placement (user32): position, size, Z order, visibility, enabling, coordinates and
// hit-testing.
//
// Non-client area: WM_NCCALCSIZE (sent at creation, on a resize and on SWP_FRAMECHANGED) sets
// the client rectangle inside the window. Its default leaves a frame of 1 pixel for WS_BORDER,
// 2 for WS_EX_CLIENTEDGE, 1 for WS_EX_STATICEDGE (the client edge wins when both are given),
// the sum with WS_BORDER and an edge. Forms get their frame from the host, so WS_CAPTION,
// WS_THICKFRAME and WS_DLGFRAME add nothing. A changed GWL_STYLE / GWL_EXSTYLE takes effect
// on the next SWP_FRAMECHANGED. Client coordinates (mouse messages, ClientToScreen, child
// positions, GetDC and BeginPaint) start inside the frame, and children are clipped to their
// parent's client area.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/WinTypes.h"
#include "qeledit/framework/win/Messages.h"

namespace fw {

struct QEL_API WINDOWPOS {
    HWND hwnd = nullptr;
    HWND hwndInsertAfter = nullptr;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
};

// lParam of WM_NCCALCSIZE with wParam TRUE: rgrc[0] the new window rectangle (parent's client
// coordinates) to be turned into the new client rectangle; rgrc[1] and rgrc[2] the old window
// and client rectangles. With wParam FALSE lParam is a RECT* alone.
struct QEL_API NCCALCSIZE_PARAMS {
    RECT rgrc[3];
    WINDOWPOS* lppos = nullptr;
};

// ChildWindowFromPointEx filters.
inline constexpr UINT CWP_ALL = 0x0000;
inline constexpr UINT CWP_SKIPINVISIBLE = 0x0001;
inline constexpr UINT CWP_SKIPDISABLED = 0x0002;

// Sends WM_WINDOWPOSCHANGING (the procedure may change the WINDOWPOS), WM_NCCALCSIZE when the
// size changed or SWP_FRAMECHANGED is given, and WM_WINDOWPOSCHANGED, whose default sends
// WM_MOVE and WM_SIZE for what really changed (the client area's place and size; flags
// SWP_NOCLIENTMOVE / SWP_NOCLIENTSIZE). A resize or frame change repaints the frame. Unless
// SWP_NOACTIVATE, a top-level window that ends up visible is activated. Unless SWP_NOREDRAW, what
// changed on screen is invalidated. Negative sizes count as 0.
QEL_API BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
QEL_API BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
QEL_API BOOL BringWindowToTop(HWND hwnd);
// WM_SHOWWINDOW when the visibility changes; SW_SHOW and SW_SHOWNORMAL activate a top-level
// window. Returns whether the window was visible before.
QEL_API BOOL ShowWindow(HWND hwnd, int command);
// The window and all its parents have WS_VISIBLE.
QEL_API BOOL IsWindowVisible(HWND hwnd);
// WM_ENABLE when the state changes; disabling takes the focus and the capture away from the
// window and its descendants. Returns TRUE when the window was disabled before.
QEL_API BOOL EnableWindow(HWND hwnd, BOOL enable);
QEL_API BOOL IsWindowEnabled(HWND hwnd);

// Screen coordinates, the frame included.
QEL_API BOOL GetWindowRect(HWND hwnd, RECT* rect);
// GetWindowRect, in the client coordinates of GetParent for a WS_CHILD window: a child's stored
// rectangle, without the two walks up the tree that GetWindowRect and MapWindowPoints take.
QEL_API BOOL GetWindowRectInParent(HWND hwnd, RECT* rect);
// (0, 0, client width, client height).
QEL_API BOOL GetClientRect(HWND hwnd, RECT* rect);
QEL_API BOOL ClientToScreen(HWND hwnd, POINT* point);
QEL_API BOOL ScreenToClient(HWND hwnd, POINT* point);
// 0 for the screen. Returns the offset, x in the low word and y in the high word.
QEL_API int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);

// The deepest visible window under a screen point that takes input: top-level windows in Z
// order, then children in Z order; a disabled child leaves the point to its parent, and a point
// on a window's frame belongs to that window.
QEL_API HWND WindowFromPoint(POINT screenPoint);
// The child of parent under a point in parent's client coordinates (all children, as Win32
// does), parent itself when no child is there, 0 outside parent.
QEL_API HWND ChildWindowFromPoint(HWND parent, POINT point);
QEL_API HWND ChildWindowFromPointEx(HWND parent, POINT point, UINT flags);

} // namespace fw
