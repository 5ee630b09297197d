/*
 * Does set arithmetic on a region held as a list of rectangles that do not overlap. Rectangles
 * enter through Unite, which clamps them and cuts away what the list already covers; Subtract cuts
 * the stored ones, and the two Intersect forms shrink or drop them. Because the list stays
 * disjoint and free of empty rectangles, Kind can compare summed areas with the bounds. Unite,
 * Subtract and the region form of Intersect build their results in per-thread working lists before
 * copying them into the region.
 */
#include "qeledit/framework/draw/GdiRegion.h"

#include "qeledit/framework/draw/DeviceContext.h"

#include <algorithm>

namespace fw {

namespace {

constexpr std::int64_t kLimit = std::int64_t{1} << 30;

LONG Clamp(std::int64_t v) {
    return static_cast<LONG>(std::clamp(v, -kLimit, kLimit));
}

bool IsEmpty(const RECT& r) {
    return r.left >= r.right || r.top >= r.bottom;
}

// For rectangles that lie apart the result comes out inverted, not zeroed: {0,0,5,5} and {8,0,9,5}
// give left 8 and right 5, which IsEmpty reports as empty. Callers must test it before use.
RECT Overlap(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

// The parts of r outside cut, appended to out: at most four bands.
void AppendDifference(const RECT& r, const RECT& cut, RectList& out) {
    const RECT o = Overlap(r, cut);
    if (IsEmpty(o)) {
        out.push_back(r);
        return;
    }
    // The top and bottom bands take the full width of r, so the side bands run just from o.top to
    // o.bottom and no two bands overlap. Cutting {3,3,6,6} from {0,0,10,10} gives {0,0,10,3},
    // {0,6,10,10}, {0,3,3,6} and {6,3,10,6}: area 91, which is 100 less 9.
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
    thread_local RectList lists[2];
    return lists[which];
}

} // namespace

RECT GdiRegion::MakeRect(std::int64_t left, std::int64_t top, std::int64_t right,
                         std::int64_t bottom) {
    return RECT{Clamp(left), Clamp(top), Clamp(right), Clamp(bottom)};
}

GdiRegion::GdiRegion(const RECT& rect) {
    Unite(rect);
}

GdiRegion GdiRegion::FromRects(std::span<const RECT> rects) {
    GdiRegion region;
    region.Assign(rects);
    return region;
}

void GdiRegion::Assign(std::span<const RECT> rects) {
    rects_.clear();
    rects_.Reserve(rects.size());
    for (const RECT& r : rects)
        Unite(r);
}

void GdiRegion::Unite(const RECT& rect) {
    const RECT r = MakeRect(rect.left, rect.top, rect.right, rect.bottom);
    if (IsEmpty(r))
        return;
    // Most unions add a rectangle apart from all the others (the parts of a clip, a window's
    // own rectangle): it goes in as it is.
    const auto first = std::find_if(rects_.begin(), rects_.end(), [&r](const RECT& existing) {
        return !IsEmpty(Overlap(r, existing));
    });
    if (first == rects_.end()) {
        rects_.push_back(r);
        return;
    }
    // Keep the rectangles disjoint: add only what no existing rectangle covers. Every piece
    // lies in r, so a rectangle apart from r leaves them as they are.
    RectList& pieces = Scratch(0);
    RectList& next = Scratch(1);
    pieces.assign(std::span<const RECT>(&r, 1));
    for (auto it = first; it != rects_.end(); ++it) {
        const RECT& existing = *it;
        if (IsEmpty(Overlap(r, existing)))
            continue;
        next.clear();
        for (const RECT& p : pieces)
            AppendDifference(p, existing, next);
        pieces.swap(next);
        if (pieces.empty())
            return;
    }
    rects_.append(pieces.Span());
}

void GdiRegion::Intersect(const RECT& rect) {
    std::size_t kept = 0;
    for (const RECT& r : rects_) {
        const RECT o = Overlap(r, rect);
        // kept never runs ahead of the rectangle being read, so the write lands on a slot already
        // read.
        if (!IsEmpty(o))
            rects_[kept++] = o;
    }
    rects_.truncate(kept);
}

void GdiRegion::Intersect(const GdiRegion& other) {
    if (other.rects_.size() == 1) {
        Intersect(other.rects_.front());
        return;
    }
    // One rectangle can meet several of the other region, so the result may outgrow the list and
    // is built apart. rects_ is not touched until both loops end, which also lets other be this
    // same region.
    RectList& kept = Scratch(0);
    kept.clear();
    for (const RECT& a : rects_)
        for (const RECT& b : other.rects_) {
            const RECT o = Overlap(a, b);
            if (!IsEmpty(o))
                kept.push_back(o);
        }
    rects_.assign(kept.Span());
}

void GdiRegion::Subtract(const RECT& rect) {
    if (IsEmpty(rect))
        return;
    RectList& kept = Scratch(0);
    kept.clear();
    for (const RECT& r : rects_)
        AppendDifference(r, rect, kept);
    rects_.assign(kept.Span());
}

void GdiRegion::Offset(std::int64_t dx, std::int64_t dy) {
    for (RECT& r : rects_)
        r = MakeRect(r.left + dx, r.top + dy, r.right + dx, r.bottom + dy);
    // Clamping can flatten a rectangle: {2^30-5,0,2^30,10} moved right by 10 has both left and
    // right at 2^30. Such rectangles are dropped here.
    rects_.truncate(static_cast<std::size_t>(std::remove_if(rects_.begin(), rects_.end(), IsEmpty) -
                                             rects_.begin()));
}

bool GdiRegion::Contains(std::int64_t x, std::int64_t y) const {
    return std::any_of(rects_.begin(), rects_.end(), [&](const RECT& r) {
        return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
    });
}

RECT GdiRegion::Bounds() const {
    if (rects_.empty())
        return RECT{};
    RECT b = rects_.front();
    for (const RECT& r : rects_)
        b = RECT{std::min(b.left, r.left), std::min(b.top, r.top), std::max(b.right, r.right),
                 std::max(b.bottom, r.bottom)};
    return b;
}

int GdiRegion::Kind() const {
    if (rects_.empty())
        return NULLREGION;
    if (rects_.size() == 1)
        return SIMPLEREGION;
    // Disjoint pieces that exactly tile their bounds still form one rectangle.
    const RECT b = Bounds();
    // {0,0,5,10} with {5,0,10,10} sums to 100, the area of the bounds, so it is simple; with
    // {5,0,10,5} it sums to 75 and is complex.
    std::int64_t area = 0;
    for (const RECT& r : rects_)
        area += std::int64_t{r.right - r.left} * (r.bottom - r.top);
    return area == std::int64_t{b.right - b.left} * (b.bottom - b.top) ? SIMPLEREGION
                                                                       : COMPLEXREGION;
}

} // namespace fw
