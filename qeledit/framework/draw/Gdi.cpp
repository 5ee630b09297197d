/*
 * Provides GDI-style functions on top of the object table and the DC records. The create functions
 * check their arguments, wrap a pen, brush, bitmap or region in a GdiObject and return the handle
 * the table gives it. The other functions look a handle up first and report an unknown one with
 * null, zero or ERROR. SelectObject connects the two sides: it picks the DC slot from the object's
 * type and lets DeviceContextState::Select move the hold. Bitmaps are kept as ARGB surfaces
 * whatever their nominal depth.
 */
#include "qeledit/framework/draw/Gdi.h"

#include "qeledit/framework/draw/DeviceContextState.h"
#include "qeledit/framework/draw/GdiObjectTable.h"

#include <cstring>

namespace fw {

namespace {

GdiObjectTable& Objects() {
    return GdiObjectTable::Instance();
}

// Reads one pixel of CreateBitmap's row layout as ARGB; rows are padded to 16 bits.
std::uint32_t ReadBitmapPixel(const std::uint8_t* row, int x, UINT bitsPerPixel) {
    switch (bitsPerPixel) {
    case 1:
        // The leftmost pixel is the top bit of its byte; a set bit becomes white, a clear one
        // black.
        return (row[x / 8] >> (7 - x % 8)) & 1 ? 0xFFFFFFFF : 0xFF000000;
    case 16: {
        const unsigned v = row[2 * x] | (row[2 * x + 1] << 8);
        // Widens five bits to eight by repeating the top bits, so that 31 becomes 248 | 7 = 255
        // and not 248. The middle value 16 becomes 132.
        const auto expand = [](unsigned c) { return (c << 3) | (c >> 2); };
        return 0xFF000000 | (expand((v >> 10) & 31) << 16) | (expand((v >> 5) & 31) << 8) |
               expand(v & 31);
    }
    case 24:
        return 0xFF000000 | (row[3 * x + 2] << 16) | (row[3 * x + 1] << 8) | row[3 * x];
    default:
        // Handles 32 bits, the one other depth CreateBitmap lets through. The fourth byte is
        // ignored and the pixel is made opaque.
        return 0xFF000000 | (row[4 * x + 2] << 16) | (row[4 * x + 1] << 8) | row[4 * x];
    }
}

} // namespace

HGDIOBJ GetStockObject(int index) {
    return Objects().Stock(index);
}

HBRUSH CreateSolidBrush(COLORREF color) {
    return Objects().Add(GdiObject{GdiBrush{BS_SOLID, color & 0xFFFFFF}});
}

// Accepts solid and null styles only; a null pointer or another style gives a null handle.
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
    if (!brush || (brush->lbStyle != BS_SOLID && brush->lbStyle != BS_NULL))
        return nullptr;
    return Objects().Add(GdiObject{GdiBrush{brush->lbStyle, brush->lbColor & 0xFFFFFF}});
}

HPEN CreatePen(int style, int width, COLORREF color) {
    if (style < PS_SOLID || style > PS_INSIDEFRAME)
        return nullptr;
    // A width of zero or less is stored as 1, so a pen is always at least one pixel wide.
    return Objects().Add(GdiObject{GdiPen{style, std::max(width, 1), color & 0xFFFFFF}});
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    if (width < 0 || height < 0 || planes != 1)
        return nullptr;
    if (bitsPerPixel != 1 && bitsPerPixel != 16 && bitsPerPixel != 24 && bitsPerPixel != 32)
        return nullptr;
    // A zero side is not an error: it yields a 1 by 1 monochrome black bitmap, whatever depth was
    // asked for.
    if (width == 0 || height == 0)
        return Objects().Add(GdiObject{GdiBitmap{Surface(1, 1, 0xFF000000), 1, nullptr}});
    GdiBitmap bitmap{Surface(width, height, 0xFF000000), static_cast<int>(bitsPerPixel), nullptr};
    // Without data the bitmap stays opaque black.
    if (bits) {
        // Rows are padded to two bytes here, not to four as in a DIB. Ten pixels at 24 bits take
        // (240 + 15) / 16 * 2 = 30 bytes, where a DIB row takes 32.
        const std::size_t stride = (static_cast<std::size_t>(width) * bitsPerPixel + 15) / 16 * 2;
        const auto* data = static_cast<const std::uint8_t*>(bits);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                bitmap.surface.SetPixel(x, y, ReadBitmapPixel(data + y * stride, x, bitsPerPixel));
    }
    return Objects().Add(GdiObject{std::move(bitmap)});
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
    DeviceContextState* state = DeviceContextState::Find(dc);
    // A null DC is allowed and gives a 32-bit bitmap, but a handle that is not a live DC fails.
    // The result is monochrome only for a memory DC with a 1-bit bitmap selected.
    if (dc && !state)
        return nullptr;
    const bool mono = state && state->Monochrome();
    return CreateBitmap(width, height, 1, mono ? 1 : 32, nullptr);
}

// Takes over the surface without converting its pixels. An empty one is replaced by a single black
// pixel, so the bitmap has something to draw into.
HBITMAP CreateBitmapFromSurface(Surface surface) {
    if (surface.Empty())
        surface = Surface(1, 1, 0xFF000000);
    return Objects().Add(GdiObject{GdiBitmap{std::move(surface), 32, nullptr}});
}

HBITMAP CreateMonochromeBitmapFromSurface(Surface surface) {
    if (surface.Empty())
        return CreateBitmap(0, 0, 1, 1, nullptr);
    for (int y = 0; y < surface.Height(); ++y) {
        std::uint32_t* row = surface.Row(y);
        // Only pure white stays white; anything else, even 0xFEFEFE, turns black. This differs
        // from DeviceColor, which splits at medium brightness.
        for (int x = 0; x < surface.Width(); ++x)
            row[x] = (row[x] & 0xFFFFFF) == 0xFFFFFF ? 0xFFFFFFFF : 0xFF000000;
    }
    return Objects().Add(GdiObject{GdiBitmap{std::move(surface), 1, nullptr}});
}

// The surface still belongs to the table's object, so the pointer must not be used after that
// object is gone.
Surface* GetBitmapSurface(HBITMAP bitmap) {
    GdiBitmap* found = Objects().FindAs<GdiBitmap>(bitmap);
    return found ? &found->surface : nullptr;
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    // The corners may come in any order: 30,5,10,20 becomes 10,5,30,20.
    const RECT r = GdiRegion::MakeRect(std::min(left, right), std::min(top, bottom),
                                       std::max(left, right), std::max(top, bottom));
    return Objects().Add(GdiObject{GdiRegion(r)});
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

int GetRgnBox(HRGN region, RECT* box) {
    const GdiRegion* found = Objects().FindAs<GdiRegion>(region);
    if (!found || !box)
        return ERROR;
    *box = found->Bounds();
    return found->Kind();
}

// Returns the previously selected object so that the caller can put it back. A dead DC, an unknown
// object or one waiting for deletion gives null and changes nothing.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    DeviceContextState* state = DeviceContextState::Find(dc);
    GdiObject* found = Objects().Find(object);
    if (!state || !found || found->deletePending)
        return nullptr;
    // A region has no slot: it becomes the DC's clip, and the result is SelectClipRgn's status
    // number cast to a handle, not an old object.
    if (std::holds_alternative<GdiRegion>(found->data))
        return reinterpret_cast<HGDIOBJ>(static_cast<std::uintptr_t>(SelectClipRgn(dc, object)));
    // The pen slot is the default, left in place when none of the type tests below matches.
    HGDIOBJ DcAttributes::*slot = &DcAttributes::pen;
    if (std::holds_alternative<GdiBrush>(found->data))
        slot = &DcAttributes::brush;
    else if (std::holds_alternative<GdiFont>(found->data))
        slot = &DcAttributes::font;
    else if (auto* bitmap = std::get_if<GdiBitmap>(&found->data)) {
        // Only memory DCs draw into bitmaps, and a bitmap into one DC at a time.
        if (state->IsWindowDC() ||
            (!found->stock && bitmap->selectedInto && bitmap->selectedInto != dc))
            return nullptr;
        // Stock bitmaps are shared, so no DC is recorded as their owner. Selecting a bitmap again
        // into the DC that has it is allowed.
        if (!found->stock)
            bitmap->selectedInto = dc;
        slot = &DcAttributes::bitmap;
    }
    // Read before Select overwrites the slot.
    const HGDIOBJ old = state->attributes.*slot;
    state->Select(slot, object);
    return old;
}

BOOL DeleteObject(HGDIOBJ object) {
    return Objects().Delete(object);
}

int GetObjectA(HGDIOBJ object, int size, void* buffer) {
    GdiObject* found = Objects().Find(object);
    if (!found)
        return 0;
    // A null buffer asks for the size alone. A buffer that is too small gets nothing and the
    // result is 0, never a partial structure.
    const auto put = [&](const auto& value) {
        const int needed = static_cast<int>(sizeof(value));
        if (!buffer)
            return needed;
        if (size < needed)
            return 0;
        std::memcpy(buffer, &value, sizeof(value));
        return needed;
    };
    if (const auto* font = std::get_if<GdiFont>(&found->data))
        return put(font->logFont);
    if (const auto* brush = std::get_if<GdiBrush>(&found->data))
        return put(LOGBRUSH{brush->style, brush->color, 0});
    // The pen width travels in the x part of a POINT; y is left at 0.
    if (const auto* pen = std::get_if<GdiPen>(&found->data))
        return put(LOGPEN{static_cast<UINT>(pen->style), POINT{pen->width, 0}, pen->color});
    if (const auto* bitmap = std::get_if<GdiBitmap>(&found->data)) {
        BITMAP info;
        info.bmWidth = bitmap->surface.Width();
        info.bmHeight = bitmap->surface.Height();
        info.bmBitsPixel = static_cast<WORD>(bitmap->bitsPerPixel);
        // Uses the same rounding to 16 bits as CreateBitmap, so a monochrome bitmap 10 pixels wide
        // reports 2 bytes per row.
        info.bmWidthBytes = (info.bmWidth * info.bmBitsPixel + 15) / 16 * 2;
        return put(info);
    }
    return 0;
}

DWORD GetObjectType(HDC dc) {
    DeviceContextState* state = DeviceContextState::Find(dc);
    if (!state)
        return 0;
    return state->IsWindowDC() ? OBJ_DC : OBJ_MEMDC;
}

DWORD GetObjectType(HGDIOBJ object) {
    GdiObject* found = Objects().Find(object);
    if (!found)
        return 0;
    // Indexed by the position of the stored type in the variant, so the order here must follow the
    // order of its alternatives.
    static constexpr DWORD kTypes[] = {OBJ_PEN, OBJ_BRUSH, OBJ_FONT, OBJ_BITMAP, OBJ_REGION};
    return kTypes[found->data.index()];
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type) {
    DeviceContextState* state = DeviceContextState::Find(dc);
    if (!state)
        return nullptr;
    switch (type) {
    case OBJ_PEN:
        return state->attributes.pen;
    case OBJ_BRUSH:
        return state->attributes.brush;
    case OBJ_FONT:
        return state->attributes.font;
    case OBJ_BITMAP:
        // Null for a window DC, since Start gives it no bitmap and SelectObject refuses one.
        return state->attributes.bitmap;
    default:
        return nullptr;
    }
}

std::size_t GdiLiveObjectCount() {
    return Objects().LiveCount();
}

} // namespace fw
