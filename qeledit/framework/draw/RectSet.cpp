/*
 * Implements a disjoint rectangle set whose coordinate range and piece count are set by a Policy.
 * Rectangles pass through MakeRect on entry and after a shift, and empty ones are dropped. Add
 * stores the uncovered part of a rectangle, Subtract stores what remains of the old ones, and both
 * then call LimitPieces. The intersections just shrink or drop pieces. Area and Kind rely on the
 * pieces not overlapping, which callers of AssignDisjoint and IntersectDisjoint must ensure for
 * the rectangles they pass.
 */
#include "qeledit/framework/draw/RectSet.h"

#include <algorithm>

namespace fw {

namespace {

bool IsEmpty(const RECT& r) {
    return r.left >= r.right || r.top >= r.bottom;
}

RECT Overlap(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

bool Overlaps(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The parts of r outside cut, appended to out: at most four bands.
void AppendDifference(const RECT& r, const RECT& cut, RectList& out) {
    const RECT o = Overlap(r, cut);
    if (IsEmpty(o)) {
        out.push_back(r);
        return;
    }
    // The full-width bands come first and the side bands are limited to the height of o, so the
    // pieces share no point. {0,0,10,10} less {4,0,10,10} leaves just {0,0,4,10}, from the left
    // test.
    if (r.top < o.top)
        out.push_back(RECT{r.left, r.top, r.right, o.top});
    if (o.bottom < r.bottom)
        out.push_back(RECT{r.left, o.bottom, r.right, r.bottom});
    if (r.left < o.left)
        out.push_back(RECT{r.left, o.top, o.left, o.bottom});
    if (o.right < r.right)
        out.push_back(RECT{o.right, o.top, r.right, o.bottom});
}

// Working lists kept between calls, so that steady painting allocates nothing.
RectList& Scratch(int which) {
    // One pair per thread, shared by both instantiations at the end, since this function does not
    // depend on Policy. The contents last until the next use of the same list.
    thread_local RectList lists[2];
    return lists[which];
}

template <typename Policy> LONG Coordinate(std::int64_t v) {
    // With a kLimit of 0 or less the value is cast as it is, so it must already fit a LONG.
    if constexpr (Policy::kLimit > 0)
        return static_cast<LONG>(std::clamp(v, -Policy::kLimit, Policy::kLimit));
    else
        return static_cast<LONG>(v);
}

} // namespace

template <typename Policy>
RECT RectSet<Policy>::MakeRect(std::int64_t left, std::int64_t top, std::int64_t right,
                               std::int64_t bottom) {
    return RECT{Coordinate<Policy>(left), Coordinate<Policy>(top), Coordinate<Policy>(right),
                Coordinate<Policy>(bottom)};
}

template <typename Policy> RectSet<Policy>::RectSet(const RECT& rect) {
    Add(rect);
}

template <typename Policy> void RectSet<Policy>::Assign(std::span<const RECT> rects) {
    rects_.clear();
    rects_.Reserve(rects.size());
    for (const RECT& r : rects)
        Add(r);
}

template <typename Policy> void RectSet<Policy>::AssignDisjoint(std::span<const RECT> rects) {
    rects_.clear();
    for (const RECT& r : rects) {
        // Clamping can flatten a rectangle that lies past the limit, so emptiness is tested on the
        // clamped copy.
        const RECT kept = MakeRect(r.left, r.top, r.right, r.bottom);
        if (!IsEmpty(kept))
            rects_.push_back(kept);
    }
}

template <typename Policy> void RectSet<Policy>::LimitPieces() {
    if (rects_.size() <= Policy::kMaxRects)
        return;
    // The box also covers any gaps between the pieces, so the region may grow here. Exactly
    // kMaxRects pieces are still kept as they are.
    const RECT b = Bounds();
    rects_.clear();
    rects_.push_back(b);
}

template <typename Policy> void RectSet<Policy>::Add(const RECT& rect) {
    const RECT r = MakeRect(rect.left, rect.top, rect.right, rect.bottom);
    if (IsEmpty(r))
        return;
    // Most unions add a rectangle apart from all the others (the parts of a clip, a window's
    // own rectangle): it goes in as it is.
    const auto first = std::find_if(rects_.begin(), rects_.end(),
                                    [&r](const RECT& existing) { return Overlaps(r, existing); });
    if (first == rects_.end()) {
        rects_.push_back(r);
        LimitPieces();
        return;
    }
    // Add only what no existing rectangle covers. Every piece lies in r, so a rectangle apart
    // from r leaves them as they are.
    RectList& pieces = Scratch(0);
    RectList& next = Scratch(1);
    pieces.assign(std::span<const RECT>(&r, 1));
    for (auto it = first; it != rects_.end(); ++it) {
        if (!Overlaps(r, *it))
            continue;
        next.clear();
        for (const RECT& p : pieces)
            AppendDifference(p, *it, next);
        pieces.swap(next);
        // Returning here leaves the set unchanged: it already covered r.
        if (pieces.empty())
            return;
    }
    rects_.append(pieces.Span());
    LimitPieces();
}

template <typename Policy> void RectSet<Policy>::Subtract(const RECT& rect) {
    if (IsEmpty(rect) || std::none_of(rects_.begin(), rects_.end(),
                                      [&rect](const RECT& r) { return Overlaps(r, rect); }))
        return;
    RectList& kept = Scratch(0);
    kept.clear();
    for (const RECT& r : rects_)
        AppendDifference(r, rect, kept);
    rects_.assign(kept.Span());
    LimitPieces();
}

template <typename Policy> void RectSet<Policy>::Intersect(const RECT& rect) {
    // In place: each rectangle shrinks or goes.
    std::size_t kept = 0;
    for (const RECT& r : rects_) {
        const RECT o = Overlap(r, rect);
        if (!IsEmpty(o))
            rects_[kept++] = o;
    }
    rects_.truncate(kept);
}

template <typename Policy> void RectSet<Policy>::IntersectDisjoint(std::span<const RECT> rects) {
    if (rects.size() == 1) {
        const RECT only = rects.front(); // rects may be this region's own
        Intersect(only);
        return;
    }
    // Both lists are disjoint, so the pairwise intersections are disjoint too.
    RectList& kept = Scratch(0);
    kept.clear();
    for (const RECT& a : rects_)
        for (const RECT& b : rects) {
            const RECT o = Overlap(a, b);
            if (!IsEmpty(o))
                kept.push_back(o);
        }
    // Copied in last, since rects may view this very list.
    rects_.assign(kept.Span());
}

template <typename Policy> void RectSet<Policy>::Offset(std::int64_t dx, std::int64_t dy) {
    // The sums are formed in 64 bits before MakeRect brings them back to a LONG. With a limit of
    // 1000, {990,0,1000,10} moved right by 20 becomes {1000,0,1000,10} and is dropped below.
    for (RECT& r : rects_)
        r = MakeRect(std::int64_t{r.left} + dx, std::int64_t{r.top} + dy,
                     std::int64_t{r.right} + dx, std::int64_t{r.bottom} + dy);
    rects_.truncate(static_cast<std::size_t>(std::remove_if(rects_.begin(), rects_.end(), IsEmpty) -
                                             rects_.begin()));
}

template <typename Policy> bool RectSet<Policy>::Contains(std::int64_t x, std::int64_t y) const {
    // Right and bottom edges are outside: {0,0,10,10} holds (9,9) but not (10,9), so a point on a
    // shared edge belongs to one rectangle.
    return std::any_of(rects_.begin(), rects_.end(), [&](const RECT& r) {
        return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
    });
}

template <typename Policy> RECT RectSet<Policy>::Bounds() const {
    if (rects_.empty())
        return RECT{};
    RECT b = rects_.front();
    for (const RECT& r : rects_)
        b = RECT{std::min(b.left, r.left), std::min(b.top, r.top), std::max(b.right, r.right),
                 std::max(b.bottom, r.bottom)};
    return b;
}

template <typename Policy> long long RectSet<Policy>::Area() const {
    long long area = 0;
    // Both ends are widened before the subtraction: from -2^30 to 2^30 is 2^31, too large for a
    // 32-bit LONG.
    for (const RECT& r : rects_)
        area +=
            (static_cast<long long>(r.right) - r.left) * (static_cast<long long>(r.bottom) - r.top);
    return area;
}

template <typename Policy> int RectSet<Policy>::Kind() const {
    if (rects_.empty())
        return NULLREGION;
    if (rects_.size() == 1)
        return SIMPLEREGION;
    // Disjoint pieces that exactly tile their bounds still form one rectangle.
    const RECT b = Bounds();
    return Area() == (static_cast<long long>(b.right) - b.left) *
                         (static_cast<long long>(b.bottom) - b.top)
               ? SIMPLEREGION
               : COMPLEXREGION;
}

// The member bodies above are templates defined in this file, so these lines generate them for the
// two policies; a further policy needs a line of its own here.
template class RectSet<WindowRegionPolicy>;
template class RectSet<GdiRegionPolicy>;

} // namespace fw
