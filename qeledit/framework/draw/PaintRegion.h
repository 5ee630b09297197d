#pragma once
// A region kept as a list of disjoint rectangles: a window's update region and its visible clip.
// Adding and subtracting rectangles keeps the list disjoint, so the rectangles can be handed to
// a DC as a clip union and their areas add up.

#include "qeledit/framework/base/WinTypes.h"
#include "qeledit/framework/draw/RectList.h"

#include <span>
#include <vector>

namespace fw {

class PaintRegion {
public:
    PaintRegion() = default;
    explicit PaintRegion(const RECT& rect);
    // From rectangles known not to overlap (a clip list), without checking each against the rest.
    static PaintRegion FromDisjoint(std::span<const RECT> rects);
    // The same in place, keeping this region's storage.
    void AssignDisjoint(std::span<const RECT> rects);

    // Beyond this many pieces the region becomes its bounding box: a little overdraw is cheaper
    // than an ever longer list.
    static constexpr std::size_t kMaxRects = 64;

    bool Empty() const { return rects_.empty(); }
    std::span<const RECT> Rects() const { return rects_.Span(); }
    RECT Bounds() const;
    bool Contains(POINT point) const;
    long long Area() const;

    void Add(const RECT& rect);
    void Subtract(const RECT& rect);
    void Intersect(const RECT& rect);
    void Intersect(const PaintRegion& other);
    void Offset(int dx, int dy);
    void Clear() { rects_.clear(); }

    // a minus b as up to four disjoint rectangles.
    static std::vector<RECT> SubtractRect(const RECT& a, const RECT& b);

private:
    void ToBounds();

    RectList rects_;
};

} // namespace fw
