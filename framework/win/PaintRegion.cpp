/*
 * Keeps an area as a list of non-empty rectangles that do not overlap, and adds, subtracts and
 * intersects on that list. Cutting one rectangle by another leaves up to four pieces, and Add and
 * Subtract are built on this step. When a list grows past kMaxRects, they replace it with its
 * bounding rectangle, so a region may cover more than was asked for but does not lose any of it.
 */
#include "qeledit/framework/win/PaintRegion.h"

#include <algorithm>

namespace fw {

namespace {

// Right and bottom edges are exclusive, so equal edges mean empty, and so do inverted ones.
bool IsEmpty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

RECT Intersection(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    // Rectangles that lie apart would give inverted edges; they are returned as all zeros instead.
    return IsEmpty(r) ? RECT{} : r;
}

void AppendDifference(const RECT& a, const RECT& b, std::vector<RECT>& out);

} // namespace

PaintRegion::PaintRegion(const RECT& rect) {
    Add(rect);
}

RECT PaintRegion::Bounds() const {
    if (rects_.empty())
        return RECT{};
    RECT b = rects_.front();
    for (const RECT& r : rects_) {
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

bool PaintRegion::Contains(POINT p) const {
    return std::any_of(rects_.begin(), rects_.end(), [p](const RECT& r) {
        return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
    });
}

// Summing is exact because no pixel lies in two rectangles. The width is widened first so that the
// product cannot overflow an int.
long long PaintRegion::Area() const {
    long long area = 0;
    for (const RECT& r : rects_)
        area += static_cast<long long>(r.right - r.left) * (r.bottom - r.top);
    return area;
}

std::vector<RECT> PaintRegion::SubtractRect(const RECT& a, const RECT& b) {
    std::vector<RECT> out;
    if (!IsEmpty(a))
        AppendDifference(a, b, out);
    return out;
}

namespace {

bool Overlap(const RECT& a, const RECT& b) {
    // Strict comparisons: rectangles that only share an edge do not overlap.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// a minus b appended to out, in SubtractRect's order.
void AppendDifference(const RECT& a, const RECT& b, std::vector<RECT>& out) {
    const RECT cut = Intersection(a, b);
    if (IsEmpty(cut)) {
        out.push_back(a);
        return;
    }
    // The bands above and below take the full width of a, the side pieces only the height of the
    // cut, so no pieces overlap. Cutting {3,3,6,6} out of {0,0,10,10} gives {0,0,10,3},
    // {0,6,10,10}, {0,3,3,6} and {6,3,10,6}: 30 + 40 + 9 + 12 = 91 pixels, which is 100 less the 9
    // removed.
    if (cut.top > a.top)
        out.push_back({a.left, a.top, a.right, cut.top});
    if (cut.bottom < a.bottom)
        out.push_back({a.left, cut.bottom, a.right, a.bottom});
    if (cut.left > a.left)
        out.push_back({a.left, cut.top, cut.left, cut.bottom});
    if (cut.right < a.right)
        out.push_back({cut.right, cut.top, a.right, cut.bottom});
}

// Working lists kept between calls, so that steady painting allocates nothing.
std::vector<RECT>& Scratch(int which) {
    static std::vector<RECT> lists[2];
    // All regions share these lists, so a caller must be done with a list before anything else
    // asks for the same one.
    return lists[which];
}

} // namespace

PaintRegion PaintRegion::FromDisjoint(const std::vector<RECT>& rects) {
    PaintRegion region;
    for (const RECT& r : rects)
        if (!IsEmpty(r))
            region.rects_.push_back(r);
    if (region.rects_.size() > kMaxRects)
        region.rects_ = {region.Bounds()};
    return region;
}

void PaintRegion::Add(const RECT& rect) {
    if (IsEmpty(rect))
        return;
    // Only the rectangles it overlaps cut the new one into pieces.
    std::vector<RECT>& pieces = Scratch(0);
    std::vector<RECT>& next = Scratch(1);
    // Starts with the whole rectangle and removes what the region already covers. With {0,0,10,10}
    // present, adding {5,0,15,10} stores only {10,0,15,10}.
    pieces.assign(1, rect);
    for (const RECT& existing : rects_) {
        if (!Overlap(existing, rect))
            continue;
        next.clear();
        for (const RECT& p : pieces)
            AppendDifference(p, existing, next);
        pieces.swap(next);
        // Nothing is left, so the region already covered the rectangle and stays as it was.
        if (pieces.empty())
            return;
    }
    rects_.insert(rects_.end(), pieces.begin(), pieces.end());
    if (rects_.size() > kMaxRects)
        rects_ = {Bounds()};
}

void PaintRegion::Subtract(const RECT& rect) {
    if (IsEmpty(rect) || std::none_of(rects_.begin(), rects_.end(),
                                      [&rect](const RECT& r) { return Overlap(r, rect); }))
        return;
    std::vector<RECT>& next = Scratch(0);
    next.clear();
    for (const RECT& r : rects_)
        AppendDifference(r, rect, next);
    rects_.assign(next.begin(), next.end());
    // The bounding rectangle can take in ground that was just subtracted; the region errs on the
    // large side.
    if (rects_.size() > kMaxRects)
        rects_ = {Bounds()};
}

void PaintRegion::Intersect(const RECT& rect) {
    // In place: each rectangle shrinks or goes.
    std::size_t kept = 0;
    for (const RECT& r : rects_) {
        const RECT i = Intersection(r, rect);
        // kept never runs ahead of the rectangle being read, so no unread entry is overwritten.
        if (!IsEmpty(i))
            rects_[kept++] = i;
    }
    rects_.resize(kept);
}

void PaintRegion::Intersect(const PaintRegion& other) {
    // Both lists are disjoint, so the pairwise intersections are disjoint too.
    std::vector<RECT>& next = Scratch(0);
    next.clear();
    for (const RECT& a : rects_)
        for (const RECT& b : other.rects_) {
            RECT i = Intersection(a, b);
            if (!IsEmpty(i))
                next.push_back(i);
        }
    // Replaced only after both loops, so intersecting a region with itself works too.
    rects_.assign(next.begin(), next.end());
}

void PaintRegion::Offset(int dx, int dy) {
    for (RECT& r : rects_) {
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
    }
}

} // namespace fw
