/*
 * Implements the device-context calls as thin wrappers over DeviceContextState: a typical function
 * looks the handle up with Find, returns its failure value when there is no such DC, and otherwise
 * reads or changes the state's attributes. SurfaceX and SurfaceY turn logical values into surface
 * positions, and subtracting DeviceOrigin from those gives the device coordinates in which the
 * application's own clip is kept. The clipping calls edit only that own clip, while the region
 * kinds they return, and the answers of GetClipBox and PtVisible, come from the state's Clip().
 */
#include "qeledit/framework/draw/DeviceContext.h"

#include "qeledit/framework/draw/DeviceContextState.h"
#include "qeledit/framework/draw/GdiObjectTable.h"

#include <algorithm>

namespace fw {

namespace {

// The viewport and window origins are set and read alike.
BOOL SetOrigin(HDC dc, POINT DcAttributes::*origin, POINT value, POINT* old) {
    DeviceContextState* state = DeviceContextState::Find(dc);
    if (!state)
        return FALSE;
    // The old origin is copied out before it is overwritten; callers who do not need it pass null.
    if (old)
        *old = state->attributes.*origin;
    state->attributes.*origin = value;
    return TRUE;
}

BOOL GetOrigin(HDC dc, POINT DcAttributes::*origin, POINT* value) {
    DeviceContextState* state = DeviceContextState::Find(dc);
    if (!state || !value)
        return FALSE;
    *value = state->attributes.*origin;
    return TRUE;
}

// A logical rectangle in device coordinates, normalised.
RECT DeviceRect(const DeviceContextState& dc, int left, int top, int right, int bottom) {
    // The corners may come in either order. If the device origin is at surface x 100 and SurfaceX
    // maps 10 to 110 and 4 to 104, a left of 10 and a right of 4 become the span 4 to 10.
    const POINT o = dc.DeviceOrigin();
    const std::int64_t l = dc.SurfaceX(left) - o.x;
    const std::int64_t r = dc.SurfaceX(right) - o.x;
    const std::int64_t t = dc.SurfaceY(top) - o.y;
    const std::int64_t b = dc.SurfaceY(bottom) - o.y;
    return GdiRegion::MakeRect(std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b));
}

// The application's clip; without one everything is inside, whatever bitmap comes later.
GdiRegion& OwnClip(DeviceContextState& dc) {
    // Intersect and Subtract need a region to work on, so a missing clip is first created as a
    // square reaching from -2^30 to 2^30, which still fits 32-bit coordinates. The reference
    // returned points into the DC's attributes, so callers edit the clip in place.
    constexpr std::int64_t kAll = std::int64_t{1} << 30;
    if (!dc.attributes.clip)
        dc.attributes.clip = GdiRegion(GdiRegion::MakeRect(-kAll, -kAll, kAll, kAll));
    return *dc.attributes.clip;
}

} // namespace

HDC CreateWindowDC(Surface* surface, POINT origin, const PaintRegion& clip) {
    if (!surface)
        return nullptr;
    return DeviceContextState::Create(surface, origin, clip);
}

HDC CreateWindowDC(Surface* surface, POINT origin, std::span<const RECT> clip) {
    // The exact union, however many pieces it has.
    GdiRegion exact;
    exact.Assign(clip);
    PaintRegion region;
    region.Assign(exact);
    return CreateWindowDC(surface, origin, region);
}

void DeleteWindowDC(HDC dc) {
    DeviceContextState* state = DeviceContextState::Find(dc);
    if (state && state->IsWindowDC())
        DeviceContextState::Remove(dc);
}

HDC CreateCompatibleDC(HDC dc) {
    // A null reference is allowed, but any other handle must name a live DC. Nothing more is taken
    // from the reference: the new DC starts without a surface, with a zero origin and an empty
    // PaintRegion.
    if (dc && !DeviceContextState::Find(dc))
        return nullptr;
    return DeviceContextState::Create(nullptr, POINT{}, PaintRegion{});
}

BOOL DeleteDC(HDC dc) {
    DeviceContextState* state = DeviceContextState::Find(dc);
    // The counterpart of DeleteWindowDC: each of the two leaves the other's kind of DC alone.
    if (!state || state->IsWindowDC())
        return FALSE;
    DeviceContextState::Remove(dc);
    return TRUE;
}

int SaveDC(HDC dc) {
    DeviceContextState* state = DeviceContextState::Find(dc);
    return state ? state->Save() : 0;
}

BOOL RestoreDC(HDC dc, int saved) {
    DeviceContextState* state = DeviceContextState::Find(dc);
    return state && state->Restore(saved) ? TRUE : FALSE;
}

BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* old) {
    return SetOrigin(dc, &DcAttributes::viewportOrg, POINT{x, y}, old);
}

BOOL GetViewportOrgEx(HDC dc, POINT* origin) {
    return GetOrigin(dc, &DcAttributes::viewportOrg, origin);
}

BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, POINT* old) {
    DeviceContextState* state = DeviceContextState::Find(dc);
    if (!state)
        return FALSE;
    const POINT o = state->attributes.viewportOrg;
    // The sums are formed in 64 bits because adding two ints could overflow. MakeRect brings them
    // back into a RECT, of which only left and top are used. An origin of (10,20) offset by (5,-5)
    // becomes (15,15).
    const RECT moved = GdiRegion::MakeRect(std::int64_t{o.x} + dx, std::int64_t{o.y} + dy, 0, 0);
    return SetViewportOrgEx(dc, moved.left, moved.top, old);
}

BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* old) {
    return SetOrigin(dc, &DcAttributes::windowOrg, POINT{x, y}, old);
}

BOOL GetWindowOrgEx(HDC dc, POINT* origin) {
    return GetOrigin(dc, &DcAttributes::windowOrg, origin);
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
    DeviceContextState* state = DeviceContextState::Find(dc);
    if (!state)
        return ERROR;
    // The rectangle is combined with what the application's clip already allows, so repeated calls
    // can shrink the area but not widen it; SelectClipRgn with a null region undoes them.
    OwnClip(*state).Intersect(DeviceRect(*state, left, top, right, bottom));
    return state->Clip().Kind();
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) {
    DeviceContextState* state = DeviceContextState::Find(dc);
    if (!state)
        return ERROR;
    // With no earlier clip, OwnClip supplies its huge square and the rectangle becomes a hole in
    // it.
    OwnClip(*state).Subtract(DeviceRect(*state, left, top, right, bottom));
    return state->Clip().Kind();
}

int SelectClipRgn(HDC dc, HRGN region) {
    DeviceContextState* state = DeviceContextState::Find(dc);
    if (!state)
        return ERROR;
    // Null and an unknown handle differ: null drops the application's clip, while a handle that
    // names no region returns ERROR and leaves the old clip in place.
    if (!region) {
        state->attributes.clip.reset();
        return state->Clip().Kind();
    }
    const GdiRegion* source = GdiObjectTable::Instance().FindAs<GdiRegion>(region);
    if (!source)
        return ERROR;
    // The region is copied into the DC, so deleting the region object afterwards does not take the
    // clip away.
    state->attributes.clip = *source;
    return state->Clip().Kind();
}

int GetClipBox(HDC dc, RECT* box) {
    DeviceContextState* state = DeviceContextState::Find(dc);
    if (!state || !box)
        return ERROR;
    const GdiRegion& clip = state->Clip();
    const RECT b = clip.Bounds();
    // Back from surface to logical coordinates.
    const std::int64_t dx = state->SurfaceX(0);
    // The mapping only shifts, so the surface position of logical 0 is the whole offset. If
    // logical 0 lies at surface 100, a surface edge at 130 is logical 30. An empty clip gives an
    // all-zero box instead.
    const std::int64_t dy = state->SurfaceY(0);
    *box = clip.Empty() ? RECT{}
                        : GdiRegion::MakeRect(b.left - dx, b.top - dy, b.right - dx, b.bottom - dy);
    return clip.Kind();
}

BOOL PtVisible(HDC dc, int x, int y) {
    DeviceContextState* state = DeviceContextState::Find(dc);
    // Clip() is held in surface coordinates, so the logical point is converted before the test.
    return state && state->Clip().Contains(state->SurfaceX(x), state->SurfaceY(y)) ? TRUE : FALSE;
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
    DeviceContextState* state = DeviceContextState::Find(dc);
    if (!state)
        return CLR_INVALID;
    const COLORREF old = state->attributes.textColor;
    // Only the low 24 bits are kept, so 0x01FF0000 is stored as 0x00FF0000. A colour stored this
    // way cannot equal CLR_INVALID, which keeps a later return value distinct from failure.
    state->attributes.textColor = color & 0xFFFFFF;
    return old;
}

COLORREF GetTextColor(HDC dc) {
    DeviceContextState* state = DeviceContextState::Find(dc);
    return state ? state->attributes.textColor : CLR_INVALID;
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
    DeviceContextState* state = DeviceContextState::Find(dc);
    if (!state)
        return CLR_INVALID;
    const COLORREF old = state->attributes.bkColor;
    state->attributes.bkColor = color & 0xFFFFFF;
    return old;
}

COLORREF GetBkColor(HDC dc) {
    DeviceContextState* state = DeviceContextState::Find(dc);
    return state ? state->attributes.bkColor : CLR_INVALID;
}

int SetBkMode(HDC dc, int mode) {
    DeviceContextState* state = DeviceContextState::Find(dc);
    // Zero is neither TRANSPARENT (1) nor OPAQUE (2), so it can signal failure. An unknown mode is
    // refused and the current one stays.
    if (!state || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    const int old = state->attributes.bkMode;
    state->attributes.bkMode = mode;
    return old;
}

int GetBkMode(HDC dc) {
    DeviceContextState* state = DeviceContextState::Find(dc);
    return state ? state->attributes.bkMode : 0;
}

UINT SetTextAlign(HDC dc, UINT align) {
    DeviceContextState* state = DeviceContextState::Find(dc);
    if (!state)
        return GDI_ERROR;
    const UINT old = state->attributes.textAlign;
    state->attributes.textAlign = align;
    return old;
}

UINT GetTextAlign(HDC dc) {
    DeviceContextState* state = DeviceContextState::Find(dc);
    return state ? state->attributes.textAlign : GDI_ERROR;
}

std::size_t LiveDeviceContextCount() {
    return DeviceContextState::Count();
}

} // namespace fw
