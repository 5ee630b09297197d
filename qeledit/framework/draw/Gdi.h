#pragma once
// gdi32: GDI objects (pens, brushes, fonts, bitmaps, regions) in one handle space, selecting them
// into DCs, and drawing. Including this header gives the whole of the GDI: device contexts,
// fonts and text, and the system colours.
//
// Handles are never reused, so a stale handle is detected and the call fails. An object that is
// deleted while selected into a DC (or held by a saved DC state) is freed when it is released;
// stock objects are never freed.
//
// The caches of the drawing layer, and what it keeps between calls so that steady painting
// allocates nothing (the font engine's caches are listed in text/FontEngine.h):
//
// cache                    key                          invalidated by         bounded by
// -----------------------  ---------------------------  ---------------------  ----------------
// GdiFont::realized        the object's LOGFONTA,       nothing: the LOGFONTA  one per font
//   (GdiObjectTable.h)     which never changes          is fixed, the font     object
//                                                       lives with the engine
// DeviceContextState       target, its size, the        a change of any of     one per DC
//   clip_                  application's clip           them; Reset
// TStyle::brushes_, the    the colour index, in each    nothing: a style's     one per colour
//   stock brushes that     style                        colours are fixed      and style
//   GetSysColorBrush gives
//   (Style.h)
// GdiObjectTable::spare_   -                            -                      64 records
// DC records' spare        -                            -                      64 records
//   (DeviceContextState)
// RectList's blocks        block size class             -                      32 per class
//   (one per thread)
// working lists of         -                            overwritten by each    two lists each,
//   GdiRegion, PaintRegion                              call                   one region
//   and NewClip (per thread)
// the blits' columns and   -                            overwritten by each    the widest blit
//   row (GdiDraw)                                       blit

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/WinTypes.h"
#include "qeledit/framework/draw/DeviceContext.h"
#include "qeledit/framework/draw/GdiConstants.h"
#include "qeledit/framework/draw/GdiFont.h"
#include "qeledit/framework/draw/Surface.h"
#include "qeledit/framework/draw/SysColors.h"

#include <cstddef>
#include <cstdint>

namespace fw {

// Raster operations: the high word's low byte is the ROP3 truth table over pattern, source
// and destination; every one of the 256 is carried out.
inline constexpr DWORD SRCCOPY = 0x00CC0020;
inline constexpr DWORD SRCPAINT = 0x00EE0086;
inline constexpr DWORD SRCAND = 0x008800C6;
inline constexpr DWORD SRCINVERT = 0x00660046;
inline constexpr DWORD SRCERASE = 0x00440328;
inline constexpr DWORD NOTSRCCOPY = 0x00330008;
inline constexpr DWORD NOTSRCERASE = 0x001100A6;
inline constexpr DWORD MERGECOPY = 0x00C000CA;
inline constexpr DWORD MERGEPAINT = 0x00BB0226;
inline constexpr DWORD PATCOPY = 0x00F00021;
inline constexpr DWORD PATPAINT = 0x00FB0A09;
inline constexpr DWORD PATINVERT = 0x005A0049;
inline constexpr DWORD DSTINVERT = 0x00550009;
inline constexpr DWORD BLACKNESS = 0x00000042;
inline constexpr DWORD WHITENESS = 0x00FF0062;

struct QEL_API LOGPEN {
    UINT lopnStyle = PS_SOLID;
    POINT lopnWidth;
    COLORREF lopnColor = 0;
};

struct QEL_API LOGBRUSH {
    UINT lbStyle = BS_SOLID;
    COLORREF lbColor = 0;
    std::uintptr_t lbHatch = 0;
};

struct QEL_API BITMAP {
    LONG bmType = 0;
    LONG bmWidth = 0;
    LONG bmHeight = 0;
    LONG bmWidthBytes = 0;
    WORD bmPlanes = 1;
    WORD bmBitsPixel = 0;
    void* bmBits = nullptr;
};

QEL_API HGDIOBJ GetStockObject(int index);
QEL_API HBRUSH CreateSolidBrush(COLORREF color);
QEL_API HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);
// Widths above 1 draw solid, as Win32 does for cosmetic styles.
QEL_API HPEN CreatePen(int style, int width, COLORREF color);

// bits: top-down rows, each padded to 16 bits; 1 (0 = black), 16 (5-5-5), 24 (BGR) or 32
// (BGRx) bits per pixel, or null for a black bitmap. A zero side gives a 1x1 monochrome bitmap;
// a negative side or another depth fails; a side above Surface::kMaxSide raises
// EOutOfResources.
QEL_API HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel,
                             const void* bits);
// Same format as the bitmap in dc: monochrome for a fresh memory DC, as in Win32.
QEL_API HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// A 32-bit bitmap that owns the surface.
QEL_API HBITMAP CreateBitmapFromSurface(Surface surface);
// A 1-bit bitmap that owns the surface, whose white pixels stay white and all others turn black
// in place (no second copy of a large image).
QEL_API HBITMAP CreateMonochromeBitmapFromSurface(Surface surface);
// The pixels of a live bitmap, nullptr otherwise. Valid until the bitmap is freed.
QEL_API Surface* GetBitmapSurface(HBITMAP bitmap);

QEL_API HRGN CreateRectRgn(int left, int top, int right, int bottom);
QEL_API HRGN CreateRectRgnIndirect(const RECT* rect);
// The region's bounding box; returns the region kind.
QEL_API int GetRgnBox(HRGN region, RECT* box);

// Returns the previous object of that kind, 0 on failure; a region is copied as the clip and
// the region kind returned. A bitmap goes into one memory DC at a time.
QEL_API HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
QEL_API BOOL DeleteObject(HGDIOBJ object);
// Fills LOGFONTA, BITMAP, LOGBRUSH or LOGPEN; with a null buffer returns the size needed.
QEL_API int GetObjectA(HGDIOBJ object, int size, void* buffer);
QEL_API DWORD GetObjectType(HGDIOBJ object);
// OBJ_DC or OBJ_MEMDC; 0 for a handle that is not a live DC.
QEL_API DWORD GetObjectType(HDC dc);
QEL_API HGDIOBJ GetCurrentObject(HDC dc, UINT type);
// Objects created and not yet freed, stock objects excluded.
QEL_API std::size_t GdiLiveObjectCount();

// Drawing, in logical coordinates, clipped to the DC's clip. Rectangles exclude their right
// and bottom edges. A brush argument may also be a system colour index + 1.
QEL_API COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
// CLR_INVALID outside the clip.
QEL_API COLORREF GetPixel(HDC dc, int x, int y);
QEL_API BOOL MoveToEx(HDC dc, int x, int y, POINT* old);
// Draws with the selected pen up to, not including, (x, y), which becomes the position.
QEL_API BOOL LineTo(HDC dc, int x, int y);
// Frame with the pen, inside filled with the brush.
QEL_API BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
QEL_API int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
QEL_API int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
QEL_API BOOL InvertRect(HDC dc, const RECT* rect);
QEL_API BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
// Monochrome to colour maps 0 to the destination's text colour and 1 to its background colour;
// colour to monochrome maps the source's background colour to 1 and the rest to 0.
QEL_API BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX,
                    int sourceY, DWORD rop);
// Nearest neighbour; a negative width or height mirrors.
QEL_API BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX,
                        int sourceY, int sourceWidth, int sourceHeight, DWORD rop);
// StretchBlt with SRCCOPY that leaves the destination where the source pixel has the colour
// transparent. Between colour DCs only: FALSE, drawing nothing, for a monochrome one or a
// negative size (no mirroring).
QEL_API BOOL TransparentBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX,
                            int sourceY, int sourceWidth, int sourceHeight, COLORREF transparent);

} // namespace fw
