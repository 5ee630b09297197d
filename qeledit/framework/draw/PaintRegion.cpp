/*
 * Keeps a list of disjoint, non-empty rectangles and combines it with single rectangles or another
 * region. Add cuts the incoming rectangle against the stored ones and appends what is left, while
 * Subtract cuts the stored ones. After either, and in AssignDisjoint, a list grown past kMaxRects
 * is replaced by its bounding box, so the region may then cover more than was put in. The cutting
 * runs in two working lists per thread, so a method must finish with them before another that uses
 * them starts.
 */
#include "qeledit/framework/draw/PaintRegion.h"

#include <algorithm>

namespace fw {

namespace {

bool IsEmpty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

RECT Intersection(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    return IsEmpty(r) ? RECT{} : r;
}

// Declared ahead because SubtractRect uses it; the unnamed namespace reopened below is the same
// one, so this and the definition are one function.
void AppendDifference(const RECT& a, const RECT& b, RectList& out);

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

long long PaintRegion::Area() const {
    long long area = 0;
    for (const RECT& r : rects_)
        area += static_cast<long long>(r.right - r.left) * (r.bottom - r.top);
    return area;
}

std::vector<RECT> PaintRegion::SubtractRect(const RECT& a, const RECT& b) {
    RectList out;
    // AppendDifference passes on a rectangle that meets nothing as it is, so without this test an
    // empty a would come back as an empty piece.
    if (!IsEmpty(a))
        AppendDifference(a, b, out);
    return std::vector<RECT>(out.begin(), out.end());
}

namespace {

// Both rectangles must be non-empty: a zero-size {3,3,3,3} inside {0,0,10,10} would pass this
// test. Add and Subtract drop an empty argument before they call it. Rectangles sharing just an
// edge do not overlap.
bool Overlap(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// a minus b appended to out, in SubtractRect's order.
void AppendDifference(const RECT& a, const RECT& b, RectList& out) {
    const RECT cut = Intersection(a, b);
    if (IsEmpty(cut)) {
        out.push_back(a);
        return;
    }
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
RectList& Scratch(int which) {
    thread_local RectList lists[2];
    return lists[which];
}

} // namespace

PaintRegion PaintRegion::FromDisjoint(std::span<const RECT> rects) {
    PaintRegion region;
    region.AssignDisjoint(rects);
    return region;
}

void PaintRegion::AssignDisjoint(std::span<const RECT> rects) {
    rects_.clear();
    for (const RECT& r : rects)
        if (!IsEmpty(r))
            rects_.push_back(r);
    if (rects_.size() > kMaxRects)
        ToBounds();
}

void PaintRegion::ToBounds() {
    const RECT b = Bounds();
    rects_.clear();
    rects_.push_back(b);
}

void PaintRegion::Add(const RECT& rect) {
    if (IsEmpty(rect))
        return;
    // Only the rectangles it overlaps cut the new one into pieces.
    RectList& pieces = Scratch(0);
    RectList& next = Scratch(1);
    pieces.assign(std::span<const RECT>(&rect, 1));
    for (const RECT& existing : rects_) {
        if (!Overlap(existing, rect))
            continue;
        next.clear();
        for (const RECT& p : pieces)
            AppendDifference(p, existing, next);
        // The swap turns this round's output into the next round's input, so what survives the
        // loop lies outside every existing rectangle.
        pieces.swap(next);
        if (pieces.empty())
            return;
    }
    rects_.append(pieces.Span());
    if (rects_.size() > kMaxRects)
        ToBounds();
}

void PaintRegion::Subtract(const RECT& rect) {
    if (IsEmpty(rect) || std::none_of(rects_.begin(), rects_.end(),
                                      [&rect](const RECT& r) { return Overlap(r, rect); }))
        return;
    RectList& next = Scratch(0);
    next.clear();
    for (const RECT& r : rects_)
        AppendDifference(r, rect, next);
    rects_.assign(next.Span());
    if (rects_.size() > kMaxRects)
        ToBounds();
}

void PaintRegion::Intersect(const RECT& rect) {
    // In place: each rectangle shrinks or goes.
    std::size_t kept = 0;
    for (const RECT& r : rects_) {
        const RECT i = Intersection(r, rect);
        if (!IsEmpty(i))
            rects_[kept++] = i;
    }
    rects_.truncate(kept);
}

void PaintRegion::Intersect(const PaintRegion& other) {
    // Both lists are disjoint, so the pairwise intersections are disjoint too.
    RectList& next = Scratch(0);
    next.clear();
    for (const RECT& a : rects_)
        for (const RECT& b : other.rects_) {
            RECT i = Intersection(a, b);
            if (!IsEmpty(i))
                next.push_back(i);
        }
    // The result is copied in once both loops are done, so other may be this region itself.
    rects_.assign(next.Span());
}

// One shift for the whole list keeps the rectangles disjoint without cutting again. Coordinates
// are not clamped, so the shifted values must fit a LONG.
void PaintRegion::Offset(int dx, int dy) {
    for (RECT& r : rects_) {
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
    }
}

} // namespace fw
