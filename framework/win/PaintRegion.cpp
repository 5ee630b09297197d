#include "qeledit/framework/win/PaintRegion.h"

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
    if (IsEmpty(a))
        return {};
    RECT cut = Intersection(a, b);
    if (IsEmpty(cut))
        return {a};
    std::vector<RECT> out;
    if (cut.top > a.top)
        out.push_back({a.left, a.top, a.right, cut.top});
    if (cut.bottom < a.bottom)
        out.push_back({a.left, cut.bottom, a.right, a.bottom});
    if (cut.left > a.left)
        out.push_back({a.left, cut.top, cut.left, cut.bottom});
    if (cut.right < a.right)
        out.push_back({cut.right, cut.top, a.right, cut.bottom});
    return out;
}

void PaintRegion::Add(const RECT& rect) {
    if (IsEmpty(rect))
        return;
    std::vector<RECT> pieces{rect};
    for (const RECT& existing : rects_) {
        std::vector<RECT> next;
        for (const RECT& p : pieces) {
            std::vector<RECT> rest = SubtractRect(p, existing);
            next.insert(next.end(), rest.begin(), rest.end());
        }
        pieces.swap(next);
        if (pieces.empty())
            return;
    }
    rects_.insert(rects_.end(), pieces.begin(), pieces.end());
    if (rects_.size() > kMaxRects)
        rects_ = {Bounds()};
}

void PaintRegion::Subtract(const RECT& rect) {
    if (IsEmpty(rect))
        return;
    std::vector<RECT> next;
    for (const RECT& r : rects_) {
        std::vector<RECT> rest = SubtractRect(r, rect);
        next.insert(next.end(), rest.begin(), rest.end());
    }
    rects_.swap(next);
    if (rects_.size() > kMaxRects)
        rects_ = {Bounds()};
}

void PaintRegion::Intersect(const RECT& rect) {
    std::vector<RECT> next;
    for (const RECT& r : rects_) {
        RECT i = Intersection(r, rect);
        if (!IsEmpty(i))
            next.push_back(i);
    }
    rects_.swap(next);
}

void PaintRegion::Intersect(const PaintRegion& other) {
    // Both lists are disjoint, so the pairwise intersections are disjoint too.
    std::vector<RECT> next;
    for (const RECT& a : rects_)
        for (const RECT& b : other.rects_) {
            RECT i = Intersection(a, b);
            if (!IsEmpty(i))
                next.push_back(i);
        }
    rects_.swap(next);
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
