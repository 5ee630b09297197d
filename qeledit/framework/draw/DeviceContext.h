#pragma once
// Device contexts (gdi32): where drawing goes, how logical coordinates map onto it, what is
// clipped, and the text colours and modes. A DC draws into a Surface: a window DC into the
// window's backing store, a memory DC into the bitmap selected into it.
// Drawing itself is declared in Gdi.h, text output in GdiFont.h.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/WinTypes.h"
#include "qeledit/framework/draw/RectSet.h"
#include "qeledit/framework/draw/Surface.h"

#include <cstddef>
#include <initializer_list>
#include <span>

namespace fw {

// Background modes.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

// Text alignment (SetTextAlign).
inline constexpr UINT TA_NOUPDATECP = 0;
inline constexpr UINT TA_UPDATECP = 1;
inline constexpr UINT TA_LEFT = 0;
inline constexpr UINT TA_RIGHT = 2;
inline constexpr UINT TA_CENTER = 6;
inline constexpr UINT TA_TOP = 0;
inline constexpr UINT TA_BOTTOM = 8;
inline constexpr UINT TA_BASELINE = 24;
inline constexpr UINT TA_RTLREADING = 256;

inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
inline constexpr UINT GDI_ERROR = 0xFFFFFFFF;

// A DC over a window's surface, made by the window core. Logical (0,0) lies at origin on the
// surface; clip (surface coordinates) is drawable, an empty region nothing.
// The surface must outlive the DC.
QEL_API HDC CreateWindowDC(Surface* surface, POINT origin, const PaintRegion& clip);
// The same drawing within the union of rectangles that may overlap.
QEL_API HDC CreateWindowDC(Surface* surface, POINT origin, std::span<const RECT> clip);
inline HDC CreateWindowDC(Surface* surface, POINT origin, std::initializer_list<RECT> clip) {
    return CreateWindowDC(surface, origin, std::span<const RECT>(clip.begin(), clip.size()));
}
// Frees a DC made by CreateWindowDC; anything else is ignored.
QEL_API void DeleteWindowDC(HDC dc);

// A memory DC; a 1x1 monochrome bitmap is selected into it until the caller selects another.
// The reference DC may be 0 (the screen).
QEL_API HDC CreateCompatibleDC(HDC dc);
// Frees a memory DC; fails for a window DC, which belongs to the window system.
QEL_API BOOL DeleteDC(HDC dc);

// Returns the new save level (1 for the first save), 0 on failure.
QEL_API int SaveDC(HDC dc);
// saved > 0: back to the state of that level; saved < 0: that many levels back.
QEL_API BOOL RestoreDC(HDC dc, int saved);

// Logical to device: device = logical - window origin + viewport origin.
QEL_API BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* old);
QEL_API BOOL GetViewportOrgEx(HDC dc, POINT* origin);
QEL_API BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, POINT* old);
QEL_API BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* old);
QEL_API BOOL GetWindowOrgEx(HDC dc, POINT* origin);

// Clipping. Rectangles are logical, regions device coordinates; results are region kinds.
QEL_API int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
QEL_API int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
// A null region removes the application's clip, leaving the window's own.
QEL_API int SelectClipRgn(HDC dc, HRGN region);
// The bounding box of the drawable area, in logical coordinates.
QEL_API int GetClipBox(HDC dc, RECT* box);
QEL_API BOOL PtVisible(HDC dc, int x, int y);

// Text colours and modes. Failures return CLR_INVALID, 0 or GDI_ERROR as in Win32.
QEL_API COLORREF SetTextColor(HDC dc, COLORREF color);
QEL_API COLORREF GetTextColor(HDC dc);
QEL_API COLORREF SetBkColor(HDC dc, COLORREF color);
QEL_API COLORREF GetBkColor(HDC dc);
QEL_API int SetBkMode(HDC dc, int mode);
QEL_API int GetBkMode(HDC dc);
QEL_API UINT SetTextAlign(HDC dc, UINT align);
QEL_API UINT GetTextAlign(HDC dc);

// Window and memory DCs alive, for tests that check every DC was freed.
QEL_API std::size_t LiveDeviceContextCount();

} // namespace fw
