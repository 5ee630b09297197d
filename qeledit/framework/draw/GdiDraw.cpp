// The drawing functions of Gdi.h: pixels, lines, rectangles and the raster-operation blits.

#include "qeledit/framework/draw/DeviceContextState.h"
#include "qeledit/framework/draw/Gdi.h"
#include "qeledit/framework/draw/GdiObjectTable.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace fw {

namespace {

using Wide = __int128; // products of two 64-bit coordinates

GdiObjectTable& Objects() {
    return GdiObjectTable::Instance();
}

// A brush as a colour; false for a null brush or a handle that is no brush. A value up to
// COLOR_MENUBAR + 1 is a system colour, as FillRect accepts.
bool BrushColor(HBRUSH brush, COLORREF& color) {
    const auto value = reinterpret_cast<std::uintptr_t>(brush);
    if (value >= 1 && value <= static_cast<std::uintptr_t>(COLOR_MENUBAR) + 1) {
        color = GetSysColor(static_cast<int>(value - 1));
        return true;
    }
    const GdiBrush* found = Objects().FindAs<GdiBrush>(brush);
    if (!found || found->style == BS_NULL)
        return false;
    color = found->color;
    return true;
}

std::uint32_t Rop3(unsigned code, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
    std::uint32_t result = 0;
    for (unsigned i = 0; i < 8; ++i)
        if ((code >> i) & 1)
            result |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    return 0xFF000000 | (result & 0xFFFFFF);
}

unsigned RopCode(DWORD rop) {
    return (rop >> 16) & 0xFF;
}
bool UsesPattern(unsigned code) {
    return ((code >> 4) & 0x0F) != (code & 0x0F);
}
bool UsesSource(unsigned code) {
    return ((code >> 2) & 0x33) != (code & 0x33);
}

// Dash lengths, on and off in turn, of the cosmetic pen styles.
const std::vector<int>& DashPattern(int style) {
    static const std::array<std::vector<int>, 5> patterns{
        {{}, {18, 6}, {3, 3}, {9, 6, 3, 6}, {9, 3, 3, 3, 3, 3}}};
    return patterns[static_cast<std::size_t>(std::clamp(style, 0, 4))];
}

bool DashOn(const std::vector<int>& pattern, std::int64_t i) {
    if (pattern.empty())
        return true;
    int period = 0;
    for (int n : pattern)
        period += n;
    int at = static_cast<int>(i % period);
    for (std::size_t k = 0; k < pattern.size(); ++k) {
        if (at < pattern[k])
            return k % 2 == 0;
        at -= pattern[k];
    }
    return true;
}

// A line in surface coordinates, without its end point. Only the steps whose major coordinate
// can reach the clip are walked, so that huge coordinates cost nothing.
void DrawLine(DeviceContextState& dc, const GdiRegion& clip, std::int64_t x0, std::int64_t y0,
              std::int64_t x1, std::int64_t y1, const GdiPen& pen) {
    if (pen.style == PS_NULL || clip.Empty())
        return;
    const std::int64_t dx = x1 - x0;
    const std::int64_t dy = y1 - y0;
    const std::int64_t adx = std::abs(dx);
    const std::int64_t ady = std::abs(dy);
    const std::int64_t steps = std::max(adx, ady);
    if (steps == 0)
        return;
    const bool xMajor = adx >= ady;
    const std::int64_t major0 = xMajor ? x0 : y0;
    const int majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const std::int64_t amajor = xMajor ? adx : ady;
    const std::int64_t aminor = xMajor ? ady : adx;
    const int width = pen.width;
    const RECT bounds = clip.Bounds();
    const std::int64_t lo = (xMajor ? bounds.left : bounds.top) - width;
    const std::int64_t hi = (xMajor ? bounds.right : bounds.bottom) + width;
    std::int64_t first = 0;
    std::int64_t last = steps; // exclusive
    if (majorSign > 0) {
        first = std::max(first, lo - major0);
        last = std::min(last, hi - major0);
    } else {
        first = std::max(first, major0 - hi);
        last = std::min(last, major0 - lo + 1);
    }
    const bool styled = width == 1 && pen.style != PS_SOLID && pen.style != PS_INSIDEFRAME;
    const std::vector<int>& pattern = DashPattern(styled ? pen.style : PS_SOLID);
    const std::uint32_t ink = dc.DeviceColor(pen.color);
    if (pattern.empty() && (dx == 0 || dy == 0)) {
        // A solid straight line along an axis: its squares make one rectangle.
        if (first >= last)
            return;
        const std::int64_t half = width / 2;
        const std::int64_t a = major0 + majorSign * first;
        const std::int64_t b = major0 + majorSign * (last - 1);
        const std::int64_t from = std::min(a, b) - half;
        const std::int64_t to = std::max(a, b) - half + width;
        const std::int64_t across = (xMajor ? y0 : x0) - half;
        if (xMajor)
            dc.Fill(clip, from, across, to, across + width, ink);
        else
            dc.Fill(clip, across, from, across + width, to, ink);
        return;
    }
    const bool fillGaps = dc.attributes.bkMode == OPAQUE;
    const std::uint32_t gap = dc.DeviceColor(dc.attributes.bkColor);
    for (std::int64_t i = first; i < last; ++i) {
        const std::int64_t major = major0 + majorSign * i;
        const auto offset =
            static_cast<std::int64_t>((Wide{2} * i * aminor + amajor) / (Wide{2} * amajor));
        const std::int64_t minor = (xMajor ? y0 : x0) + minorSign * offset;
        const std::int64_t x = xMajor ? major : minor;
        const std::int64_t y = xMajor ? minor : major;
        const bool on = DashOn(pattern, i);
        if (!on && !fillGaps)
            continue;
        const std::int64_t half = width / 2;
        dc.Fill(clip, x - half, y - half, x - half + width, y - half + width, on ? ink : gap);
    }
}

// A pen frame around the rectangle whose outline runs through left..right-1, top..bottom-1.
void DrawFrame(DeviceContextState& dc, const GdiRegion& clip, std::int64_t l, std::int64_t t,
               std::int64_t r, std::int64_t b, const GdiPen& pen) {
    if (pen.style == PS_NULL)
        return;
    if (pen.width == 1 && pen.style != PS_SOLID && pen.style != PS_INSIDEFRAME) {
        DrawLine(dc, clip, l, t, r - 1, t, pen);
        DrawLine(dc, clip, r - 1, t, r - 1, b - 1, pen);
        DrawLine(dc, clip, r - 1, b - 1, l, b - 1, pen);
        DrawLine(dc, clip, l, b - 1, l, t, pen);
        return;
    }
    const std::int64_t w = pen.width;
    // A wide pen is centred on the outline, an inside-frame pen kept within the bounds.
    const std::int64_t grow = pen.style == PS_INSIDEFRAME ? 0 : w / 2;
    const std::int64_t ol = l - grow;
    const std::int64_t ot = t - grow;
    const std::int64_t orr = pen.style == PS_INSIDEFRAME ? r : r - 1 - grow + w;
    const std::int64_t ob = pen.style == PS_INSIDEFRAME ? b : b - 1 - grow + w;
    const std::uint32_t ink = dc.DeviceColor(pen.color);
    dc.Fill(clip, ol, ot, orr, std::min(ot + w, ob), ink);
    dc.Fill(clip, ol, std::max(ob - w, ot), orr, ob, ink);
    dc.Fill(clip, ol, ot, std::min(ol + w, orr), ob, ink);
    dc.Fill(clip, std::max(orr - w, ol), ot, orr, ob, ink);
}

// One row of a raster operation: d[i] = rop(p, s[i], d[i]), opaque. The common codes run as
// plain loops the compiler vectorises; the rest go through the truth table. s is unused (and
// may be null) when the code does not read the source.
void RopRow(unsigned code, std::uint32_t p, const std::uint32_t* s, std::uint32_t* d, int n) {
    constexpr std::uint32_t kOpaque = 0xFF000000;
    switch (code) {
    case 0xCC: // SRCCOPY
        for (int i = 0; i < n; ++i)
            d[i] = s[i] | kOpaque;
        return;
    case 0xF0: // PATCOPY
        std::fill(d, d + n, p | kOpaque);
        return;
    case 0x00: // BLACKNESS
        std::fill(d, d + n, kOpaque);
        return;
    case 0xFF: // WHITENESS
        std::fill(d, d + n, 0xFFFFFFFFu);
        return;
    case 0x55: // DSTINVERT
        for (int i = 0; i < n; ++i)
            d[i] = ~d[i] | kOpaque;
        return;
    case 0x5A: // PATINVERT
        for (int i = 0; i < n; ++i)
            d[i] = (p ^ d[i]) | kOpaque;
        return;
    case 0x88: // SRCAND
        for (int i = 0; i < n; ++i)
            d[i] = (s[i] & d[i]) | kOpaque;
        return;
    case 0xEE: // SRCPAINT
        for (int i = 0; i < n; ++i)
            d[i] = (s[i] | d[i]) | kOpaque;
        return;
    case 0x66: // SRCINVERT
        for (int i = 0; i < n; ++i)
            d[i] = (s[i] ^ d[i]) | kOpaque;
        return;
    case 0x33: // NOTSRCCOPY
        for (int i = 0; i < n; ++i)
            d[i] = ~s[i] | kOpaque;
        return;
    case 0xC0: // MERGECOPY
        for (int i = 0; i < n; ++i)
            d[i] = (p & s[i]) | kOpaque;
        return;
    case 0xB8: // PSDPxax: the pattern where the source is 0, the destination where it is 1
        for (int i = 0; i < n; ++i)
            d[i] = (((p ^ d[i]) & s[i]) ^ p) | kOpaque;
        return;
    case 0xE2: // DSPDxax: the pattern where the source is 1, the destination where it is 0
        for (int i = 0; i < n; ++i)
            d[i] = (((p ^ d[i]) & s[i]) ^ d[i]) | kOpaque;
        return;
    default:
        for (int i = 0; i < n; ++i)
            d[i] = Rop3(code, p, s ? s[i] : 0, d[i]);
        return;
    }
}

// Applies a ROP3 to every clipped pixel of dest (surface coordinates), row by row. rows(y,
// left, right, s) gives the source pixels of the row from left to right in s and narrows the
// span to where there is a source; it returns false for a row without any.
template <typename Rows, typename Op>
void RowsOp(DeviceContextState& dc, std::int64_t left, std::int64_t top, std::int64_t right,
            std::int64_t bottom, Rows rows, Op op) {
    const RECT area = GdiRegion::MakeRect(left, top, right, bottom);
    Surface& target = dc.Target();
    const GdiRegion& clip = dc.Clip();
    for (const RECT& r : clip.Rects()) {
        RECT part;
        if (!IntersectRect(&part, &r, &area))
            continue;
        for (int y = part.top; y < part.bottom; ++y) {
            int from = part.left;
            int to = part.right;
            const std::uint32_t* s = nullptr;
            if (!rows(y, from, to, s) || from >= to)
                continue;
            op(s, target.Row(y) + from, to - from);
        }
    }
}

template <typename Rows>
void RasterOp(DeviceContextState& dc, std::int64_t left, std::int64_t top, std::int64_t right,
              std::int64_t bottom, unsigned code, std::uint32_t pattern, Rows rows) {
    RowsOp(dc, left, top, right, bottom, rows,
           [code, pattern](const std::uint32_t* s, std::uint32_t* d, int n) {
               RopRow(code, pattern, s, d, n);
           });
}

// For the operations that read no source.
bool NoSource(int, int&, int&, const std::uint32_t*&) {
    return true;
}

// The pattern of a raster operation; false when the brush is null and the pattern is used.
bool PatternColor(DeviceContextState& dc, unsigned code, std::uint32_t& pattern) {
    COLORREF color = 0;
    if (!BrushColor(dc.attributes.brush, color))
        return !UsesPattern(code);
    pattern = dc.DeviceColor(color);
    return true;
}

} // namespace

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
    DeviceContextState* dc = DeviceContextState::Find(hdc);
    if (!dc)
        return CLR_INVALID;
    const std::int64_t sx = dc->SurfaceX(x);
    const std::int64_t sy = dc->SurfaceY(y);
    if (!dc->Clip().Contains(sx, sy))
        return CLR_INVALID;
    const std::uint32_t argb = dc->DeviceColor(color);
    dc->Target().SetPixel(static_cast<int>(sx), static_cast<int>(sy), argb);
    return Surface::ColorRefFromArgb(argb);
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    DeviceContextState* dc = DeviceContextState::Find(hdc);
    if (!dc)
        return CLR_INVALID;
    const std::int64_t sx = dc->SurfaceX(x);
    const std::int64_t sy = dc->SurfaceY(y);
    if (!dc->Clip().Contains(sx, sy))
        return CLR_INVALID;
    return dc->Target().PixelColor(static_cast<int>(sx), static_cast<int>(sy));
}

BOOL MoveToEx(HDC hdc, int x, int y, POINT* old) {
    DeviceContextState* dc = DeviceContextState::Find(hdc);
    if (!dc)
        return FALSE;
    if (old)
        *old = dc->attributes.position;
    dc->attributes.position = POINT{x, y};
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
    DeviceContextState* dc = DeviceContextState::Find(hdc);
    if (!dc)
        return FALSE;
    const GdiPen* pen = Objects().FindAs<GdiPen>(dc->attributes.pen);
    const POINT from = dc->attributes.position;
    if (pen)
        DrawLine(*dc, dc->Clip(), dc->SurfaceX(from.x), dc->SurfaceY(from.y), dc->SurfaceX(x),
                 dc->SurfaceY(y), *pen);
    dc->attributes.position = POINT{x, y};
    return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    DeviceContextState* dc = DeviceContextState::Find(hdc);
    if (!dc)
        return FALSE;
    const std::int64_t l = dc->SurfaceX(std::min(left, right));
    const std::int64_t r = dc->SurfaceX(std::max(left, right));
    const std::int64_t t = dc->SurfaceY(std::min(top, bottom));
    const std::int64_t b = dc->SurfaceY(std::max(top, bottom));
    const GdiRegion& clip = dc->Clip();
    const GdiPen* pen = Objects().FindAs<GdiPen>(dc->attributes.pen);
    const bool framed = pen && pen->style != PS_NULL;
    COLORREF fill = 0;
    if (BrushColor(dc->attributes.brush, fill)) {
        // Without a frame the filled area is one pixel smaller, as Win32 documents.
        if (framed)
            dc->Fill(clip, l + 1, t + 1, r - 1, b - 1, dc->DeviceColor(fill));
        else
            dc->Fill(clip, l, t, r - 1, b - 1, dc->DeviceColor(fill));
    }
    if (framed)
        DrawFrame(*dc, clip, l, t, r, b, *pen);
    return TRUE;
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    DeviceContextState* dc = DeviceContextState::Find(hdc);
    COLORREF color = 0;
    if (!dc || !rect)
        return 0;
    if (!BrushColor(brush, color))
        return Objects().FindAs<GdiBrush>(brush) ? 1 : 0;
    dc->Fill(dc->Clip(), dc->SurfaceX(rect->left), dc->SurfaceY(rect->top),
             dc->SurfaceX(rect->right), dc->SurfaceY(rect->bottom), dc->DeviceColor(color));
    return 1;
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    DeviceContextState* dc = DeviceContextState::Find(hdc);
    COLORREF color = 0;
    if (!dc || !rect)
        return 0;
    if (!BrushColor(brush, color))
        return Objects().FindAs<GdiBrush>(brush) ? 1 : 0;
    if (rect->right <= rect->left || rect->bottom <= rect->top)
        return 1;
    const GdiPen frame{PS_INSIDEFRAME, 1, color};
    DrawFrame(*dc, dc->Clip(), dc->SurfaceX(rect->left), dc->SurfaceY(rect->top),
              dc->SurfaceX(rect->right), dc->SurfaceY(rect->bottom), frame);
    return 1;
}

BOOL InvertRect(HDC hdc, const RECT* rect) {
    DeviceContextState* dc = DeviceContextState::Find(hdc);
    if (!dc || !rect)
        return FALSE;
    RasterOp(*dc, dc->SurfaceX(rect->left), dc->SurfaceY(rect->top), dc->SurfaceX(rect->right),
             dc->SurfaceY(rect->bottom), RopCode(DSTINVERT), 0, NoSource);
    return TRUE;
}

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
    DeviceContextState* dc = DeviceContextState::Find(hdc);
    const unsigned code = RopCode(rop);
    if (!dc || UsesSource(code))
        return FALSE;
    std::uint32_t pattern = 0;
    if (!PatternColor(*dc, code, pattern))
        return TRUE;
    const std::int64_t x0 = dc->SurfaceX(x);
    const std::int64_t y0 = dc->SurfaceY(y);
    const std::int64_t x1 = x0 + width;
    const std::int64_t y1 = y0 + height;
    RasterOp(*dc, std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1), code,
             pattern, NoSource);
    return TRUE;
}

namespace {

// Copies the pixels of a row whose colour is not key, opaque. Four at a time: glyphs are blitted
// this way for every button of a form.
void KeyedCopy(const std::uint32_t* s, std::uint32_t* d, int n, std::uint32_t key) {
    using Quad = std::uint32_t __attribute__((vector_size(16)));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        Quad from;
        Quad to;
        std::memcpy(&from, s + i, sizeof from);
        std::memcpy(&to, d + i, sizeof to);
        const Quad keep = reinterpret_cast<Quad>((from & 0xFFFFFFu) == key);
        to = (to & keep) | ((from | 0xFF000000u) & ~keep);
        std::memcpy(d + i, &to, sizeof to);
    }
    for (; i < n; ++i)
        if ((s[i] & 0xFFFFFF) != key)
            d[i] = s[i] | 0xFF000000;
}

// StretchBlt, or with transparent the copy that leaves out the source pixels of that colour.
BOOL Blit(HDC hdest, int x, int y, int width, int height, HDC hsource, int sourceX, int sourceY,
          int sourceWidth, int sourceHeight, DWORD rop, const COLORREF* transparent) {
    DeviceContextState* dc = DeviceContextState::Find(hdest);
    const unsigned code = RopCode(rop);
    if (!dc)
        return FALSE;
    std::uint32_t pattern = 0;
    if (!PatternColor(*dc, code, pattern))
        return TRUE;
    const std::int64_t dx0 = dc->SurfaceX(x);
    const std::int64_t dy0 = dc->SurfaceY(y);
    const std::int64_t dl = std::min(dx0, dx0 + width);
    const std::int64_t dt = std::min(dy0, dy0 + height);
    const std::int64_t dw = std::abs(std::int64_t{width});
    const std::int64_t dh = std::abs(std::int64_t{height});
    if (!UsesSource(code)) {
        RasterOp(*dc, dl, dt, dl + dw, dt + dh, code, pattern, NoSource);
        return TRUE;
    }
    DeviceContextState* src = DeviceContextState::Find(hsource);
    if (!src)
        return FALSE;
    const std::int64_t sx0 = src->SurfaceX(sourceX);
    const std::int64_t sy0 = src->SurfaceY(sourceY);
    const std::int64_t sl = std::min(sx0, sx0 + sourceWidth);
    const std::int64_t st = std::min(sy0, sy0 + sourceHeight);
    const std::int64_t sw = std::abs(std::int64_t{sourceWidth});
    const std::int64_t sh = std::abs(std::int64_t{sourceHeight});
    if (dw == 0 || dh == 0 || sw == 0 || sh == 0)
        return TRUE;
    const bool flipX = (width < 0) != (sourceWidth < 0);
    const bool flipY = (height < 0) != (sourceHeight < 0);
    const bool fromMono = src->Monochrome();
    const bool toMono = dc->Monochrome();
    const std::uint32_t monoZero = dc->DeviceColor(dc->attributes.textColor);
    const std::uint32_t monoOne = dc->DeviceColor(dc->attributes.bkColor);
    const std::uint32_t sourceBk = src->DeviceColor(src->attributes.bkColor) & 0xFFFFFF;
    // A blit within one surface reads a copy, so that it sees the pixels as they were.
    std::optional<Surface> copy;
    if (&src->Target() == &dc->Target())
        copy = src->Target();
    const Surface& source = copy ? *copy : src->Target();
    // Where a destination pixel takes its source from, per axis; -1 outside the source.
    const auto mapAxis = [](std::int64_t p, std::int64_t d0, std::int64_t dn, std::int64_t s0,
                            std::int64_t sn, bool flip, int limit) -> int {
        // Unscaled, as glyphs are drawn, a pixel maps to its own offset: no wide division.
        std::int64_t at =
            sn == dn ? p - d0
                     : static_cast<std::int64_t>((Wide{2} * (p - d0) + 1) * sn / (Wide{2} * dn));
        if (flip)
            at = sn - 1 - at;
        const std::int64_t c = s0 + at;
        return c < 0 || c >= limit ? -1 : static_cast<int>(c);
    };
    const bool converts = fromMono != toMono;
    const bool direct = dw == sw && !flipX && !converts;
    // The source columns of the destination columns, made once for the whole blit.
    static std::vector<int> columns;
    static std::vector<std::uint32_t> row;
    const RECT bounds = dc->Clip().Bounds();
    const std::int64_t c0 = std::max<std::int64_t>(dl, bounds.left);
    const std::int64_t c1 = std::min<std::int64_t>(dl + dw, bounds.right);
    if (!direct && c1 > c0) {
        columns.resize(static_cast<std::size_t>(c1 - c0));
        for (std::int64_t px = c0; px < c1; ++px)
            columns[static_cast<std::size_t>(px - c0)] =
                mapAxis(px, dl, dw, sl, sw, flipX, source.Width());
    }
    const auto rows = [&](int py, int& from, int& to, const std::uint32_t*& s) {
        const int cy = mapAxis(py, dt, dh, st, sh, flipY, source.Height());
        if (cy < 0)
            return false;
        const std::uint32_t* line = source.Row(cy);
        if (direct) {
            // Columns map one to one: clip the span to the source and read it in place.
            const std::int64_t shift = sl - dl;
            from = static_cast<int>(std::max<std::int64_t>(from, -shift));
            to = static_cast<int>(std::min<std::int64_t>(to, source.Width() - shift));
            s = line + (from + shift);
            return true;
        }
        // The columns with a source form one run, as the mapping is monotonic.
        while (from < to && columns[static_cast<std::size_t>(from - c0)] < 0)
            ++from;
        while (to > from && columns[static_cast<std::size_t>(to - 1 - c0)] < 0)
            --to;
        row.resize(static_cast<std::size_t>(std::max(to - from, 0)));
        for (int px = from; px < to; ++px) {
            std::uint32_t v = line[columns[static_cast<std::size_t>(px - c0)]];
            if (fromMono && !toMono)
                v = (v & 0xFFFFFF) != 0 ? monoOne : monoZero;
            else if (!fromMono && toMono)
                v = (v & 0xFFFFFF) == sourceBk ? 0xFFFFFFFF : 0xFF000000;
            row[static_cast<std::size_t>(px - from)] = v;
        }
        s = row.data();
        return true;
    };
    if (transparent) {
        const std::uint32_t key = Surface::ArgbFromColorRef(*transparent) & 0xFFFFFF;
        RowsOp(*dc, dl, dt, dl + dw, dt + dh, rows,
               [key](const std::uint32_t* s, std::uint32_t* d, int n) { KeyedCopy(s, d, n, key); });
        return TRUE;
    }
    RasterOp(*dc, dl, dt, dl + dw, dt + dh, code, pattern, rows);
    return TRUE;
}

} // namespace

BOOL StretchBlt(HDC hdest, int x, int y, int width, int height, HDC hsource, int sourceX,
                int sourceY, int sourceWidth, int sourceHeight, DWORD rop) {
    return Blit(hdest, x, y, width, height, hsource, sourceX, sourceY, sourceWidth, sourceHeight,
                rop, nullptr);
}

BOOL TransparentBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX,
                    int sourceY, int sourceWidth, int sourceHeight, COLORREF transparent) {
    if (width < 0 || height < 0 || sourceWidth < 0 || sourceHeight < 0)
        return FALSE;
    DeviceContextState* to = DeviceContextState::Find(dest);
    DeviceContextState* from = DeviceContextState::Find(source);
    if (!to || !from || to->Monochrome() || from->Monochrome())
        return FALSE;
    const COLORREF key = transparent & 0xFFFFFF;
    return Blit(dest, x, y, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight,
                SRCCOPY, &key);
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            DWORD rop) {
    if (width < 0 || height < 0)
        return FALSE;
    return StretchBlt(dest, x, y, width, height, source, sourceX, sourceY, width, height, rop);
}

} // namespace fw
