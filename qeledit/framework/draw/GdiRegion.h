#pragma once
// A region as a set of non-overlapping rectangles: the clip of a DC and the contents of an HRGN.
// Coordinates are kept within +-2^30 so that offsetting never overflows.

#include "qeledit/framework/base/WinTypes.h"
#include "qeledit/framework/draw/RectList.h"

#include <cstdint>
#include <span>

namespace fw {

class GdiRegion {
public:
    GdiRegion() = default;
    explicit GdiRegion(const RECT& rect);
    static GdiRegion FromRects(std::span<const RECT> rects);
    // The same in place, keeping this region's storage.
    void Assign(std::span<const RECT> rects);
    static RECT MakeRect(std::int64_t left, std::int64_t top, std::int64_t right,
                         std::int64_t bottom);

    void Unite(const RECT& rect);
    void Intersect(const RECT& rect);
    void Intersect(const GdiRegion& other);
    void Subtract(const RECT& rect);
    void Offset(std::int64_t dx, std::int64_t dy);

    bool Empty() const { return rects_.empty(); }
    bool Contains(std::int64_t x, std::int64_t y) const;
    RECT Bounds() const;
    // NULLREGION, SIMPLEREGION or COMPLEXREGION.
    int Kind() const;
    std::span<const RECT> Rects() const { return rects_.Span(); }
    bool operator==(const GdiRegion&) const = default;

private:
    RectList rects_;
};

} // namespace fw
