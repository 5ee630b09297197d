#pragma once
// Device contexts (gdi32): where drawing goes, how logical coordinates map onto it, what is
// clipped, and the text colours and modes. A DC draws into a Surface: a window DC into the
// window's backing store, a memory DC into the bitmap selected into it.
// Drawing itself is declared in Gdi.h, text output in GdiFont.h.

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
HDC CreateWindowDC(Surface* surface, POINT origin, const PaintRegion& clip);
// The same drawing within the union of rectangles that may overlap.
HDC CreateWindowDC(Surface* surface, POINT origin, std::span<const RECT> clip);
inline HDC CreateWindowDC(Surface* surface, POINT origin, std::initializer_list<RECT> clip) {
    return CreateWindowDC(surface, origin, std::span<const RECT>(clip.begin(), clip.size()));
}
// Frees a DC made by CreateWindowDC; anything else is ignored.
void DeleteWindowDC(HDC dc);

// A memory DC; a 1x1 monochrome bitmap is selected into it until the caller selects another.
// The reference DC may be 0 (the screen).
HDC CreateCompatibleDC(HDC dc);
// Frees a memory DC; fails for a window DC, which belongs to the window system.
BOOL DeleteDC(HDC dc);

// Returns the new save level (1 for the first save), 0 on failure.
int SaveDC(HDC dc);
// saved > 0: back to the state of that level; saved < 0: that many levels back.
BOOL RestoreDC(HDC dc, int saved);

// Logical to device: device = logical - window origin + viewport origin.
BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* old);
BOOL GetViewportOrgEx(HDC dc, POINT* origin);
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, POINT* old);
BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* old);
BOOL GetWindowOrgEx(HDC dc, POINT* origin);

// Clipping. Rectangles are logical, regions device coordinates; results are region kinds.
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
// A null region removes the application's clip, leaving the window's own.
int SelectClipRgn(HDC dc, HRGN region);
// The bounding box of the drawable area, in logical coordinates.
int GetClipBox(HDC dc, RECT* box);
BOOL PtVisible(HDC dc, int x, int y);

// Text colours and modes. Failures return CLR_INVALID, 0 or GDI_ERROR as in Win32.
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
UINT SetTextAlign(HDC dc, UINT align);
UINT GetTextAlign(HDC dc);

// Window and memory DCs alive, for tests that check every DC was freed.
std::size_t LiveDeviceContextCount();

} // namespace fw
