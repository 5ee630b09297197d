#pragma once
// What painting (Paint.cpp) offers the other parts of the window system: invalidation, the
// update region and the frame. Not for use outside framework/win.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/win/PaintQueue_p.h"
#include "qeledit/framework/win/WindowSystem_p.h"

namespace fw::detail {

QEL_API void InvalidateInternal(HWND hwnd, const RECT* rect, bool erase, bool children,
                                bool allChildren);
// The parent's client area that a child covers, invalidated when the child moves or hides.
QEL_API void InvalidateParentArea(const WindowRecord& w, const RECT& rectInParent);
QEL_API void ClearUpdate(WindowRecord& w);
// Marks the frame for WM_NCPAINT when the window has one and is visible.
QEL_API void InvalidateFrame(WindowRecord& w);
// WM_NCPAINT now when the frame is due.
QEL_API void PaintFrameNow(HWND hwnd);
// The default frame of DefWindowProcA's WM_NCPAINT.
QEL_API void DrawDefaultFrame(HWND hwnd);
// WM_PAINT as DispatchMessageA delivers it: the frame first, then the procedure.
QEL_API LRESULT DispatchPaint(HWND hwnd, WPARAM wParam, LPARAM lParam);
QEL_API void PaintWindowNow(HWND hwnd);

} // namespace fw::detail
