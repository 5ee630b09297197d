#include "qeledit/framework/win/PaintClipIndex.h"

#include "qeledit/framework/win/WindowSystem_p.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace fw::detail {

namespace {

bool Overlap(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Empty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

// Below this many children a parent's list is simply walked.
constexpr std::size_t kIndexFrom = 24;
// A child over more cells than this is checked on every lookup instead.
constexpr int kMaxCellsPerChild = 64;

// The visible children of one parent on a grid of square cells.
struct ChildGrid {
    std::uint64_t serial = 0;          // the parent's childrenSerial when made
    std::vector<HWND> handles;         // by Z order, top first
    std::vector<RECT> rects;           // by Z order; empty when not visible
    std::unordered_map<HWND, int> zOf; // child to its place in rects
    RECT bounds{};                     // of the visible children
    int cell = 64;
    int cols = 0;
    int rows = 0;
    std::vector<std::vector<int>> cells; // Z places per cell, ascending
    std::vector<int> large;              // Z places of children over many cells
    std::vector<std::uint32_t> seen;     // per Z place: the lookup that took it last
    std::uint32_t lookup = 0;

    void Build(const WindowRecord& parent) {
        *this = ChildGrid{};
        serial = parent.childrenSerial;
        const std::size_t n = parent.children.size();
        handles = parent.children;
        rects.assign(n, RECT{});
        zOf.reserve(n);
        bool any = false;
        long long area = 0;
        for (std::size_t z = 0; z < n; ++z) {
            const HWND h = parent.children[z];
            zOf.emplace(h, static_cast<int>(z));
            const WindowRecord* c = Find(h);
            if (!c || !(c->style & WS_VISIBLE) || Empty(c->rect))
                continue;
            rects[z] = c->rect;
            area += static_cast<long long>(c->Width()) * c->Height();
            if (!any) {
                bounds = c->rect;
                any = true;
            } else {
                bounds.left = std::min(bounds.left, c->rect.left);
                bounds.top = std::min(bounds.top, c->rect.top);
                bounds.right = std::max(bounds.right, c->rect.right);
                bounds.bottom = std::max(bounds.bottom, c->rect.bottom);
            }
        }
        seen.assign(n, 0);
        if (!any)
            return;
        // About one child per cell, a cell no smaller than 16 pixels.
        cell = std::max(
            16, static_cast<int>(std::sqrt(static_cast<double>(area) / static_cast<double>(n))));
        const long long w = static_cast<long long>(bounds.right) - bounds.left;
        const long long h = static_cast<long long>(bounds.bottom) - bounds.top;
        while ((w / cell + 1) * (h / cell + 1) > static_cast<long long>(4 * n + 64))
            cell *= 2;
        cols = static_cast<int>(w / cell + 1);
        rows = static_cast<int>(h / cell + 1);
        cells.assign(static_cast<std::size_t>(cols) * rows, {});
        for (std::size_t z = 0; z < n; ++z) {
            const RECT& r = rects[z];
            if (Empty(r))
                continue;
            const int c0 = Col(r.left), c1 = Col(r.right - 1);
            const int r0 = Row(r.top), r1 = Row(r.bottom - 1);
            if ((c1 - c0 + 1) * (r1 - r0 + 1) > kMaxCellsPerChild) {
                large.push_back(static_cast<int>(z));
                continue;
            }
            for (int y = r0; y <= r1; ++y)
                for (int x = c0; x <= c1; ++x)
                    cells[static_cast<std::size_t>(y) * cols + x].push_back(static_cast<int>(z));
        }
    }

    int Col(int x) const { return std::clamp((x - bounds.left) / cell, 0, cols - 1); }
    int Row(int y) const { return std::clamp((y - bounds.top) / cell, 0, rows - 1); }

    // Covered, when set, tells whether the child at a Z place still shows and covers within;
    // the places below the topmost such child are left out (see VisibleChildrenOver).
    template <class Covered>
    void Collect(const RECT& within, int zLimit, Covered covered, std::vector<int>& out) {
        if (++lookup == 0) {
            std::fill(seen.begin(), seen.end(), 0);
            lookup = 1;
        }
        auto take = [&](int z) {
            if (z >= zLimit || seen[static_cast<std::size_t>(z)] == lookup)
                return;
            seen[static_cast<std::size_t>(z)] = lookup;
            if (!Overlap(rects[static_cast<std::size_t>(z)], within))
                return;
            out.push_back(z);
            if (covered(z))
                zLimit = z + 1;
        };
        for (int z : large)
            take(z);
        if (cols > 0 && Overlap(bounds, within)) {
            const int c0 = Col(within.left), c1 = Col(within.right - 1);
            const int r0 = Row(within.top), r1 = Row(within.bottom - 1);
            for (int y = r0; y <= r1; ++y)
                for (int x = c0; x <= c1; ++x)
                    for (int z : cells[static_cast<std::size_t>(y) * cols + x]) {
                        if (z >= zLimit)
                            break; // ascending
                        take(z);
                    }
        }
        std::erase_if(out, [zLimit](int z) { return z >= zLimit; });
        std::sort(out.begin(), out.end());
    }
};

struct GridCache {
    std::unordered_map<HWND, ChildGrid> grids;
    std::vector<int> places;
    std::vector<HWND> result;
};

GridCache& Cache() {
    static GridCache cache;
    return cache;
}

bool Shows(const WindowRecord* c, HWND parent, const RECT& within) {
    return c && c->parent == parent && (c->style & WS_VISIBLE) && Overlap(c->rect, within);
}

bool Covers(const WindowRecord* c, HWND parent, const RECT& within) {
    return Shows(c, parent, within) && c->rect.left <= within.left && c->rect.top <= within.top &&
           c->rect.right >= within.right && c->rect.bottom >= within.bottom;
}

} // namespace

const std::vector<HWND>& VisibleChildrenOver(const WindowRecord& parent, HWND below,
                                             const RECT& within, bool untilCovered) {
    GridCache& cache = Cache();
    cache.result.clear();
    if (Empty(within))
        return cache.result;
    if (parent.children.size() < kIndexFrom) {
        for (HWND child : parent.children) {
            if (child == below)
                break;
            const WindowRecord* c = Find(child);
            if (Shows(c, parent.handle, within))
                cache.result.push_back(child);
            if (untilCovered && Covers(c, parent.handle, within))
                break;
        }
        return cache.result;
    }
    // Forget the indexes of windows that went.
    if (cache.grids.size() > 64)
        std::erase_if(cache.grids, [](const auto& entry) { return Find(entry.first) == nullptr; });
    ChildGrid& grid = cache.grids[parent.handle];
    if (grid.handles.empty() || grid.serial != parent.childrenSerial)
        grid.Build(parent);
    int zLimit = static_cast<int>(grid.rects.size());
    if (below) {
        auto z = grid.zOf.find(below);
        if (z != grid.zOf.end())
            zLimit = z->second;
    }
    cache.places.clear();
    const auto covered = [&](int z) {
        return untilCovered &&
               Covers(Find(grid.handles[static_cast<std::size_t>(z)]), parent.handle, within);
    };
    grid.Collect(within, zLimit, covered, cache.places);
    // A child that hid or went since the index was made is passed over.
    for (int z : cache.places) {
        const HWND h = grid.handles[static_cast<std::size_t>(z)];
        if (Shows(Find(h), parent.handle, within))
            cache.result.push_back(h);
    }
    return cache.result;
}

} // namespace fw::detail
