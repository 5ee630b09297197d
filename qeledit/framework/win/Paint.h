#pragma once
// Painting (user32): update regions, WM_PAINT, BeginPaint/EndPaint and window DCs.
//
// A window's update region is a list of disjoint rectangles in its client coordinates
// (PaintRegion). Each top-level window owns a Surface the size of the window; a DC for a window
// draws on it at the window's client origin, clipped to GetWindowClipRects. Invalidating a window
// also invalidates the overlapped parts of its children unless it has WS_CLIPCHILDREN; hidden
// windows take no invalidation.
//
// A window with a frame (see WindowPos.h) gets WM_NCPAINT (wParam 1: the whole frame) when the
// frame needs painting: once it is shown, after a resize or SWP_FRAMECHANGED, when RedrawWindow
// gives RDW_INVALIDATE | RDW_FRAME, and when its parent repaints over it. It comes just before
// the window's WM_PAINT (or from BeginPaint, or RDW_ERASENOW); DefWindowProcA draws the frame.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/WinTypes.h"
#include "qeledit/framework/draw/Surface.h"

#include <vector>

namespace fw {

struct QEL_API PAINTSTRUCT {
    HDC hdc = nullptr;
    BOOL fErase = FALSE; // TRUE: WM_ERASEBKGND did not erase, the painter must
    RECT rcPaint;
    BOOL fRestore = FALSE;
    BOOL fIncUpdate = FALSE;
    BYTE rgbReserved[32] = {};
};

// RedrawWindow flags.
inline constexpr UINT RDW_INVALIDATE = 0x0001;
inline constexpr UINT RDW_INTERNALPAINT = 0x0002;
inline constexpr UINT RDW_ERASE = 0x0004;
inline constexpr UINT RDW_VALIDATE = 0x0008;
inline constexpr UINT RDW_NOINTERNALPAINT = 0x0010;
inline constexpr UINT RDW_NOERASE = 0x0020;
inline constexpr UINT RDW_NOCHILDREN = 0x0040;
inline constexpr UINT RDW_ALLCHILDREN = 0x0080;
inline constexpr UINT RDW_UPDATENOW = 0x0100;
inline constexpr UINT RDW_ERASENOW = 0x0200;
inline constexpr UINT RDW_FRAME = 0x0400;
inline constexpr UINT RDW_NOFRAME = 0x0800;

// rect 0: the whole client area. hwnd 0: every top-level window.
QEL_API BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
QEL_API BOOL ValidateRect(HWND hwnd, const RECT* rect);
// The bounding box of the update region; with erase, sends WM_ERASEBKGND when it is due.
// Returns whether the region is not empty.
QEL_API BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase);
// Sends WM_PAINT now to the window and its descendants that need it, parents first.
QEL_API BOOL UpdateWindow(HWND hwnd);
// Regions are not supported: region must be 0. Children take part unless RDW_NOCHILDREN, and
// only without WS_CLIPCHILDREN unless RDW_ALLCHILDREN.
QEL_API BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags);

// Validates the update region, sends WM_ERASEBKGND when due and returns a DC clipped to the
// window's visible part within the update region. 0 for a stale window.
QEL_API HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
// Frees the paint DC, also when the window has gone meanwhile.
QEL_API BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
// A DC clipped to the window's visible part. GetDC(0) is a screen DC for measuring, which
// draws nowhere.
QEL_API HDC GetDC(HWND hwnd);
// Like GetDC, over the whole window: (0, 0) is the outer corner of the frame.
QEL_API HDC GetWindowDC(HWND hwnd);
// 1 when dc came from GetDC/GetWindowDC, 0 otherwise (and nothing is freed twice).
QEL_API int ReleaseDC(HWND hwnd, HDC dc);

// Where a DC for the window may draw, in its top-level surface's coordinates: the window's client
// area within its parents' client areas, minus its visible children with WS_CLIPCHILDREN and minus
// the siblings above it (or above an ancestor) that have WS_CLIPSIBLINGS set on the lower window.
// Empty when the window is not visible.
QEL_API std::vector<RECT> GetWindowClipRects(HWND hwnd);
// The update region, in client coordinates.
QEL_API std::vector<RECT> GetUpdateRects(HWND hwnd);
// The backing store of a top-level window, the size of the window; nullptr for a child or a
// stale handle. Valid until the window is resized or destroyed.
QEL_API const Surface* GetWindowSurface(HWND topLevel);
// The rectangles of a top-level window's surface that DCs could draw on since the last call
// (surface coordinates, possibly overlapping), which are then forgotten: what a presenter sends
// to the screen. All of the surface once it was made anew (first use, resized).
QEL_API std::vector<RECT> TakeDrawnRects(HWND topLevel);
// Paints every window that needs it. Raises EInvalidOperation when windows keep invalidating
// themselves while they paint, instead of looping for ever.
QEL_API void UpdateAllWindows();

} // namespace fw
