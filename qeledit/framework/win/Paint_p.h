#pragma once
// What painting (Paint.cpp) offers the other parts of the window system: invalidation, the
// update region and the frame. Not for use outside framework/win.

#include "qeledit/framework/win/PaintQueue_p.h"
#include "qeledit/framework/win/WindowSystem_p.h"

namespace fw::detail {

void InvalidateInternal(HWND hwnd, const RECT* rect, bool erase, bool children, bool allChildren);
// The parent's client area that a child covers, invalidated when the child moves or hides.
void InvalidateParentArea(const WindowRecord& w, const RECT& rectInParent);
void ClearUpdate(WindowRecord& w);
// Marks the frame for WM_NCPAINT when the window has one and is visible.
void InvalidateFrame(WindowRecord& w);
// WM_NCPAINT now when the frame is due.
void PaintFrameNow(HWND hwnd);
// The default frame of DefWindowProcA's WM_NCPAINT.
void DrawDefaultFrame(HWND hwnd);
// WM_PAINT as DispatchMessageA delivers it: the frame first, then the procedure.
LRESULT DispatchPaint(HWND hwnd, WPARAM wParam, LPARAM lParam);
void PaintWindowNow(HWND hwnd);

} // namespace fw::detail
