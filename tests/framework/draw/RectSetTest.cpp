#include "qeledit/framework/draw/RectSet.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

namespace fw {
namespace {

constexpr LONG kLimit = LONG{1} << 30;

// One step applied to a region, and the same step applied to a grid of pixels.
struct Step {
    enum Op { Add, Subtract, IntersectRect, IntersectSet } op;
    RECT rect{};
    std::vector<RECT> set{}; // for IntersectSet: the union of these
};

// The cells -4..24 on each side: every case stays inside, with room to spare.
constexpr int kLow = -4;
constexpr int kHigh = 24;

struct Grid {
    bool cells[kHigh - kLow][kHigh - kLow] = {};
    static bool In(const RECT& r, int x, int y) {
        return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
    }
    void Apply(const Step& s) {
        for (int y = kLow; y < kHigh; ++y)
            for (int x = kLow; x < kHigh; ++x) {
                bool& c = cells[y - kLow][x - kLow];
                switch (s.op) {
                case Step::Add:
                    c = c || In(s.rect, x, y);
                    break;
                case Step::Subtract:
                    c = c && !In(s.rect, x, y);
                    break;
                case Step::IntersectRect:
                    c = c && In(s.rect, x, y);
                    break;
                case Step::IntersectSet: {
                    bool any = false;
                    for (const RECT& r : s.set)
                        any = any || In(r, x, y);
                    c = c && any;
                    break;
                }
                }
            }
    }
};

template <typename Set> void Apply(Set& region, const Step& s) {
    switch (s.op) {
    case Step::Add:
        region.Add(s.rect);
        break;
    case Step::Subtract:
        region.Subtract(s.rect);
        break;
    case Step::IntersectRect:
        region.Intersect(s.rect);
        break;
    case Step::IntersectSet: {
        Set other;
        other.Assign(s.set);
        region.Intersect(other);
        break;
    }
    }
}

template <typename Set> class RectSetTest : public ::testing::Test {};
using Policies = ::testing::Types<PaintRegion, GdiRegion>;
TYPED_TEST_SUITE(RectSetTest, Policies);

// Each sequence ends in a region whose pieces do not overlap, are not empty, and cover exactly
// the pixels the steps describe.
TYPED_TEST(RectSetTest, EveryOperationKeepsThePiecesDisjointAndCoversTheRightPixels) {
    const std::vector<Step> cases[] = {
        {{Step::Add, {0, 0, 10, 10}}, {Step::Add, {5, 5, 15, 15}}},
        {{Step::Add, {0, 0, 10, 10}}, {Step::Add, {2, 2, 4, 4}}},
        {{Step::Add, {2, 2, 4, 4}}, {Step::Add, {0, 0, 10, 10}}},
        {{Step::Add, {0, 0, 4, 20}}, {Step::Add, {8, 0, 12, 20}}, {Step::Add, {-2, 8, 20, 12}}},
        {{Step::Add, {0, 0, 10, 10}}, {Step::Add, {10, 0, 20, 10}}, {Step::Add, {5, -3, 15, 13}}},
        {{Step::Add, {5, 5, 5, 9}}, {Step::Add, {9, 9, 3, 3}}},
        {{Step::Add, {0, 0, 10, 10}}, {Step::Subtract, {2, 2, 8, 8}}},
        {{Step::Add, {0, 0, 10, 10}}, {Step::Subtract, {-5, -5, 20, 5}}},
        {{Step::Add, {0, 0, 10, 10}}, {Step::Subtract, {0, 0, 10, 10}}},
        {{Step::Add, {0, 0, 10, 10}}, {Step::Subtract, {12, 0, 20, 10}}},
        {{Step::Add, {0, 0, 20, 20}},
         {Step::Subtract, {2, 2, 8, 8}},
         {Step::Subtract, {6, 6, 14, 14}},
         {Step::Add, {4, 4, 10, 10}}},
        {{Step::Add, {0, 0, 10, 10}},
         {Step::Subtract, {2, 2, 8, 8}},
         {Step::IntersectRect, {0, 0, 5, 10}}},
        {{Step::Add, {0, 0, 10, 10}}, {Step::IntersectRect, {10, 0, 20, 10}}},
        {{Step::Add, {0, 0, 20, 4}},
         {Step::Add, {0, 8, 20, 12}},
         {Step::IntersectSet, {}, {{2, 0, 6, 20}, {10, -2, 14, 22}, {4, 2, 12, 10}}}},
        {{Step::Add, {0, 0, 20, 20}}, {Step::IntersectSet, {}, {{3, 3, 7, 7}}}},
        {{Step::Add, {0, 0, 10, 10}},
         {Step::Subtract, {2, 2, 8, 8}},
         {Step::IntersectSet, {}, {{1, 0, 5, 10}}}},
        {{Step::Add, {0, 0, 20, 20}}, {Step::IntersectSet, {}, {}}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        TypeParam region;
        Grid grid;
        for (const Step& s : cases[i]) {
            Apply(region, s);
            grid.Apply(s);
        }
        const std::span<const RECT> rects = region.Rects();
        for (std::size_t a = 0; a < rects.size(); ++a) {
            EXPECT_LT(rects[a].left, rects[a].right);
            EXPECT_LT(rects[a].top, rects[a].bottom);
            for (std::size_t b = a + 1; b < rects.size(); ++b) {
                const RECT& p = rects[a];
                const RECT& q = rects[b];
                EXPECT_FALSE(p.left < q.right && q.left < p.right && p.top < q.bottom &&
                             q.top < p.bottom)
                    << "pieces " << a << " and " << b << " overlap";
            }
        }
        long long covered = 0;
        for (int y = kLow; y < kHigh; ++y)
            for (int x = kLow; x < kHigh; ++x) {
                const bool expected = grid.cells[y - kLow][x - kLow];
                covered += expected;
                ASSERT_EQ(region.Contains(POINT{x, y}), expected) << "at " << x << "," << y;
            }
        EXPECT_EQ(region.Area(), covered);
        EXPECT_EQ(region.Empty(), covered == 0);
    }
}

TYPED_TEST(RectSetTest, KindTellsOneRectangleFromMany) {
    struct Case {
        std::vector<RECT> rects;
        int kind;
    } cases[] = {
        {{}, NULLREGION},
        {{{0, 0, 5, 5}}, SIMPLEREGION},
        // Pieces that tile their bounds are one rectangle.
        {{{0, 0, 5, 5}, {5, 0, 10, 5}}, SIMPLEREGION},
        {{{0, 0, 5, 5}, {5, 0, 10, 6}}, COMPLEXREGION},
        {{{0, 0, 5, 5}, {6, 0, 10, 5}}, COMPLEXREGION},
        // Widths of 2^31, beyond 32 bits.
        {{{-kLimit, -kLimit, 0, kLimit}, {0, -kLimit, kLimit, kLimit}}, SIMPLEREGION},
    };
    for (const Case& c : cases) {
        TypeParam region;
        region.Assign(c.rects);
        EXPECT_EQ(region.Kind(), c.kind);
    }
}

// The cap: 64 pieces, one more after an Add or a Subtract makes the bounding box.
TEST(RectSetPolicyTest, AWindowRegionPastItsCapBecomesItsBoundingBox) {
    const auto dots = [](int count) {
        PaintRegion region;
        for (int i = 0; i < count; ++i)
            region.Add(RECT{2 * i, 0, 2 * i + 1, 1});
        return region;
    };
    EXPECT_EQ(dots(64).Rects().size(), 64u);
    EXPECT_EQ(dots(64).Area(), 64);

    const PaintRegion added = dots(65);
    ASSERT_EQ(added.Rects().size(), 1u);
    EXPECT_EQ(added.Rects()[0], (RECT{0, 0, 129, 1}));
    EXPECT_TRUE(added.Contains(POINT{1, 0})); // a gap between dots, now covered

    // A subtraction that splits the last piece past the cap covers more, not less.
    PaintRegion split = dots(63);
    split.Add(RECT{200, 0, 210, 1});
    ASSERT_EQ(split.Rects().size(), 64u);
    split.Subtract(RECT{204, 0, 205, 1});
    ASSERT_EQ(split.Rects().size(), 1u);
    EXPECT_EQ(split.Rects()[0], (RECT{0, 0, 210, 1}));

    // Intersecting keeps every piece: the clip handed to a DC stays exact.
    PaintRegion columns;
    PaintRegion rows;
    for (int i = 0; i < 10; ++i) {
        columns.Add(RECT{2 * i, 0, 2 * i + 1, 20});
        rows.Add(RECT{0, 2 * i, 20, 2 * i + 1});
    }
    columns.Intersect(rows);
    EXPECT_EQ(columns.Rects().size(), 100u);
    EXPECT_EQ(columns.Area(), 100);
}

TEST(RectSetPolicyTest, AGdiRegionKeepsEveryPiece) {
    GdiRegion region;
    for (int i = 0; i < 200; ++i)
        region.Add(RECT{2 * i, 0, 2 * i + 1, 1});
    EXPECT_EQ(region.Rects().size(), 200u);
    EXPECT_EQ(region.Area(), 200);
    EXPECT_FALSE(region.Contains(POINT{1, 0}));
    EXPECT_EQ(region.Kind(), COMPLEXREGION);
}

// The clamp: a GDI region's coordinates stay within +-2^30, a window region's are as given.
TEST(RectSetPolicyTest, OnlyAGdiRegionClampsItsCoordinates) {
    struct Case {
        RECT rect;
        std::int64_t dx;
        std::int64_t dy;
        RECT gdi; // the region's bounds afterwards; empty when nothing is left
        RECT paint;
    } cases[] = {
        {{INT_MIN, INT_MIN, INT_MAX, INT_MAX},
         0,
         0,
         {-kLimit, -kLimit, kLimit, kLimit},
         {INT_MIN, INT_MIN, INT_MAX, INT_MAX}},
        // Pushed partly past the limit: the piece shrinks.
        {{-10, 0, 10, 10},
         kLimit - 5,
         0,
         {kLimit - 15, 0, kLimit, 10},
         {kLimit - 15, 0, kLimit + 5, 10}},
        {{0, -10, 10, 10},
         0,
         -kLimit,
         {0, -kLimit, 10, -kLimit + 10},
         {0, -kLimit - 10, 10, -kLimit + 10}},
        // Pushed wholly past it: the piece goes.
        {{0, 0, 10, 10}, kLimit, 0, {}, {kLimit, 0, kLimit + 10, 10}},
        // An offset beyond 32 bits is no overflow.
        {{0, 0, 10, 10}, std::int64_t{1} << 40, 0, {}, {}},
        {{0, 0, 10, 10}, 0, -(std::int64_t{1} << 40), {}, {}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        GdiRegion gdi(c.rect);
        gdi.Offset(c.dx, c.dy);
        EXPECT_EQ(gdi.Bounds(), c.gdi);
        EXPECT_EQ(gdi.Empty(), c.gdi == RECT{});
        if (c.paint == RECT{})
            continue; // beyond what a window region can hold
        PaintRegion paint(c.rect);
        paint.Offset(c.dx, c.dy);
        EXPECT_EQ(paint.Bounds(), c.paint);
    }
    // What was clamped away does not come back.
    GdiRegion there(RECT{0, 0, 10, 10});
    there.Offset(kLimit - 5, 0);
    there.Offset(-(kLimit - 5), 0);
    EXPECT_EQ(there.Bounds(), (RECT{0, 0, 5, 10}));
    EXPECT_EQ(GdiRegion::MakeRect(-(std::int64_t{1} << 40), 0, std::int64_t{1} << 40, 7),
              (RECT{-kLimit, 0, kLimit, 7}));
}

// Handing pieces from one kind to the other keeps them all, in the receiver's coordinates.
TEST(RectSetPolicyTest, AssigningAcrossPoliciesKeepsEveryPiece) {
    GdiRegion many;
    for (int i = 0; i < 100; ++i)
        many.Add(RECT{2 * i, 0, 2 * i + 1, 1});
    PaintRegion window;
    window.Assign(many);
    EXPECT_EQ(window.Rects().size(), 100u);
    EXPECT_FALSE(window.Contains(POINT{1, 0}));

    PaintRegion wide(RECT{INT_MIN, 0, INT_MAX, 10});
    wide.Add(RECT{0, 20, 10, 30});
    GdiRegion clamped;
    clamped.Assign(wide);
    ASSERT_EQ(clamped.Rects().size(), 2u);
    EXPECT_EQ(clamped.Rects()[0], (RECT{-kLimit, 0, kLimit, 10}));
    EXPECT_EQ(clamped.Rects()[1], (RECT{0, 20, 10, 30}));
}

// A DC's clip is a GDI region cut by the window system's region: the policies meet there.
TEST(RectSetPolicyTest, AGdiRegionIntersectsWithAWindowRegion) {
    PaintRegion window(RECT{0, 0, 20, 20});
    window.Subtract(RECT{5, 5, 15, 15});
    GdiRegion clip(RECT{-kLimit, 0, kLimit, 10});
    clip.Intersect(window);
    EXPECT_EQ(clip.Area(), 20 * 10 - 10 * 5);
    EXPECT_EQ(clip.Bounds(), (RECT{0, 0, 20, 10}));
    EXPECT_FALSE(clip.Contains(10, 7));
    EXPECT_TRUE(clip.Contains(4, 7));
}

} // namespace
} // namespace fw
