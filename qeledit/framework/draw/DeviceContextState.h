#pragma once
// The record behind an HDC: its target surface, coordinate mapping, clip and selected objects,
// with the clipped pixel operations that the drawing and text functions share.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/WinTypes.h"
#include "qeledit/framework/draw/RectSet.h"
#include "qeledit/framework/draw/Surface.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace fw {

// Everything SaveDC saves. Each saved copy holds its objects like the current state does.
struct QEL_API DcAttributes {
    HGDIOBJ pen = nullptr;
    HGDIOBJ brush = nullptr;
    HGDIOBJ font = nullptr;
    HGDIOBJ bitmap = nullptr;
    COLORREF textColor = 0;
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = 2; // OPAQUE
    UINT textAlign = 0;
    POINT viewportOrg;
    POINT windowOrg;
    POINT position;
    // The application's clip in device coordinates; none means the whole target.
    std::optional<GdiRegion> clip;
};

class QEL_API DeviceContextState {
public:
    DeviceContextState() = default;
    ~DeviceContextState();
    DeviceContextState(const DeviceContextState&) = delete;
    DeviceContextState& operator=(const DeviceContextState&) = delete;

    // nullptr for a handle that is not a live DC.
    static DeviceContextState* Find(HDC dc);
    // A new DC under a handle never used before: a window DC when surface is set, drawing within
    // windowClip (surface coordinates); a memory DC otherwise. Its record is one a freed DC
    // left, with the room its lists had grown to, when there is one.
    static HDC Create(Surface* surface, POINT origin, const PaintRegion& windowClip);
    static void Remove(HDC dc);
    static std::size_t Count();

    bool IsWindowDC() const { return windowSurface_ != nullptr; }
    // The surface drawn into; for a memory DC that of the selected bitmap. Inline, like the
    // mapping below: every line, fill and blit asks.
    Surface& Target() { return windowSurface_ ? *windowSurface_ : BitmapTarget(); }
    bool Monochrome() { return windowSurface_ ? false : BitmapMonochrome(); }

    // Logical to surface coordinates, exact in 64 bits.
    std::int64_t SurfaceX(std::int64_t x) const {
        return x - attributes.windowOrg.x + attributes.viewportOrg.x + origin_.x;
    }
    std::int64_t SurfaceY(std::int64_t y) const {
        return y - attributes.windowOrg.y + attributes.viewportOrg.y + origin_.y;
    }
    // Device (the application's clip) to surface coordinates.
    POINT DeviceOrigin() const { return origin_; }
    // The drawable area in surface coordinates. Worked out again only when the target, its size
    // or the application's clip changed: drawing calls it for every line and fill.
    const GdiRegion& Clip() {
        const Surface& target = Target();
        if (clipValid_ && clipTarget_ == &target && clipWidth_ == target.Width() &&
            clipHeight_ == target.Height() && clipSource_ == attributes.clip)
            return clip_;
        return NewClip(target);
    }

    // A COLORREF as the target stores it: black or white on a monochrome bitmap.
    std::uint32_t DeviceColor(COLORREF color);
    void Fill(const GdiRegion& clip, std::int64_t left, std::int64_t top, std::int64_t right,
              std::int64_t bottom, std::uint32_t argb);
    // Blends argb over the pixel with coverage 0..255; the pixel must lie in the clip.
    void Blend(int x, int y, std::uint32_t argb, int coverage);

    // Replaces the selected object of one slot, moving the hold from old to new.
    void Select(HGDIOBJ DcAttributes::*slot, HGDIOBJ object);
    int Save();
    bool Restore(int level);

    DcAttributes attributes;
    // Set on the DCs the window system hands out (GetDC, BeginPaint): the surface kept alive
    // while the DC is out, and whether EndPaint (not ReleaseDC) gives it back.
    std::shared_ptr<Surface> issuedSurface;
    bool issued = false;
    bool issuedForPaint = false;

private:
    Surface& BitmapTarget();
    const GdiRegion& NewClip(const Surface& target);
    bool BitmapMonochrome();
    void Start(Surface* surface, POINT origin, const PaintRegion& windowClip);
    // Releases what the DC holds and forgets its state, keeping the lists' room.
    void Reset();
    void HoldAll(const DcAttributes& a);
    void ReleaseAll(const DcAttributes& a);

    Surface* windowSurface_ = nullptr;
    POINT origin_;
    // The window system's clip, as it made it.
    PaintRegion windowClip_;
    std::vector<DcAttributes> saved_;
    // Clip() and what it was worked out from.
    GdiRegion clip_;
    bool clipValid_ = false;
    const Surface* clipTarget_ = nullptr;
    int clipWidth_ = 0;
    int clipHeight_ = 0;
    std::optional<GdiRegion> clipSource_;
};

} // namespace fw
