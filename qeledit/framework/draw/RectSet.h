#pragma once
// A region kept as a list of disjoint rectangles, the one type behind a window's update region
// and visible clip (PaintRegion) and behind the contents of an HRGN and a DC's clip (GdiRegion).
// Adding, subtracting and intersecting keep the list disjoint, so the rectangles can be handed
// to a DC as a clip union and their areas add up. What differs between the uses is a policy:
// how many pieces a region may have and how far its coordinates may reach.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/WinTypes.h"
#include "qeledit/framework/draw/RectList.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <type_traits>

namespace fw {

// Region complexity: what Kind() says, and the result of the clipping calls.
inline constexpr int ERROR = 0;
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;
inline constexpr int COMPLEXREGION = 3;

// Update regions and visible clips: beyond 64 pieces after an Add or a Subtract, the region
// becomes its bounding box (a little overdraw is cheaper than an ever longer list).
// Coordinates are window pixels, taken as they are.
struct QEL_API WindowRegionPolicy {
    static constexpr std::size_t kMaxRects = 64;
    static constexpr std::int64_t kLimit = 0; // no clamp
};

// HRGNs and DC clips: exact however many pieces they have. Coordinates are kept within
// +-2^30, so that offsetting never overflows.
struct QEL_API GdiRegionPolicy {
    static constexpr std::size_t kMaxRects = std::numeric_limits<std::size_t>::max();
    static constexpr std::int64_t kLimit = std::int64_t{1} << 30;
};

template <typename Policy> class QEL_API RectSet {
public:
    RectSet() = default;
    explicit RectSet(const RECT& rect);

    // The union of rects, which may overlap, in place of this region (its storage kept).
    void Assign(std::span<const RECT> rects);
    // The pieces of a region of another kind, with this kind's coordinates; like Intersect,
    // this only keeps or cuts pieces, so the cap does not apply.
    template <typename Other> void Assign(const RectSet<Other>& other) {
        if constexpr (std::is_same_v<Other, Policy>)
            *this = other;
        else
            AssignDisjoint(other.Rects());
    }
    // A rectangle with coordinates as this kind of region keeps them.
    static RECT MakeRect(std::int64_t left, std::int64_t top, std::int64_t right,
                         std::int64_t bottom);

    void Add(const RECT& rect);
    void Subtract(const RECT& rect);
    void Intersect(const RECT& rect);
    template <typename Other> void Intersect(const RectSet<Other>& other) {
        IntersectDisjoint(other.Rects());
    }
    // Pieces pushed out of range by a clamping policy shrink, and go when nothing is left.
    void Offset(std::int64_t dx, std::int64_t dy);
    void Clear() { rects_.clear(); }

    bool Empty() const { return rects_.empty(); }
    std::span<const RECT> Rects() const { return rects_.Span(); }
    RECT Bounds() const;
    bool Contains(std::int64_t x, std::int64_t y) const;
    bool Contains(POINT p) const { return Contains(p.x, p.y); }
    long long Area() const;
    // NULLREGION, SIMPLEREGION or COMPLEXREGION.
    int Kind() const;
    bool operator==(const RectSet&) const = default;

private:
    // rects are disjoint among themselves.
    void AssignDisjoint(std::span<const RECT> rects);
    void IntersectDisjoint(std::span<const RECT> rects);
    // Keeps the policy's cap on the number of pieces.
    void LimitPieces();

    RectList rects_;
};

using PaintRegion = RectSet<WindowRegionPolicy>;
using GdiRegion = RectSet<GdiRegionPolicy>;

} // namespace fw
