/*
 * Checks which parts of a window are repainted, in what order, and where the pixels may land. Many
 * tests build windows, drain the first paint with UpdateAllWindows, then invalidate, show, move or
 * resize, and look at update rectangles, the message log or surface pixels. Draining matters
 * because a newly shown window starts out fully invalid, which would hide what a later step adds.
 * Update rectangles are in the window's own client coordinates, while clip rectangles and pixels
 * are in those of the top-level window's surface.
 */
#include "WindowTestSupport.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/draw/Gdi.h"
#include "qeledit/framework/draw/RectSet.h"
#include "qeledit/framework/win/Paint.h"
#include "qeledit/framework/win/PaintGuard.h"
#include "qeledit/framework/win/WindowDcGuard.h"

#include <gmock/gmock.h>

#include <stdexcept>

using namespace fw;
using namespace fw::test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using ::testing::UnorderedElementsAreArray;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);

// Counts live device contexts around each test, so a BeginPaint or GetDC without its counterpart
// fails the test that caused it. The count is taken after the base set-up and compared before the
// base tear-down, which keeps the base fixture's own work out of the comparison.
class PaintTest : public WindowSystemTest {
protected:
    void SetUp() override {
        WindowSystemTest::SetUp();
        dcsBefore_ = LiveDeviceContextCount();
    }
    void TearDown() override {
        // Every paint and window DC was given back.
        EXPECT_EQ(LiveDeviceContextCount(), dcsBefore_);
        WindowSystemTest::TearDown();
    }

    // Paints each listed window's client area in a colour, the way a control paints.
    void PaintIn(std::vector<std::pair<HWND, COLORREF>> colours) {
        // The list is captured by value because the handler outlives this call. Windows that are
        // not listed return nullopt and get the default handling, so PaintIn({}) switches custom
        // painting off.
        Handle([colours](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (m != WM_PAINT)
                return std::nullopt;
            for (auto [hwnd, colour] : colours)
                if (hwnd == h) {
                    PaintGuard paint(h);
                    RECT client;
                    GetClientRect(h, &client);
                    HBRUSH brush = CreateSolidBrush(colour);
                    // The whole client area is filled even when little of it is invalid. The clip
                    // of the paint DC limits what changes, and several tests below rely on that.
                    FillRect(paint.Dc(), &client, brush);
                    DeleteObject(brush);
                    return 0;
                }
            return std::nullopt;
        });
    }

    std::size_t dcsBefore_ = 0;
};

// Tests the region type on its own, without windows. Overlaps must count once: two 10x10 squares
// sharing a 5x5 corner give 100 + 100 - 25 = 175. Rectangles with no width or height add nothing,
// and an empty region reports all-zero bounds.
TEST(PaintRegionTest, AddAndSubtractKeepDisjointRectangles) {
    struct Case {
        std::vector<RECT> add;
        std::vector<RECT> subtract;
        long long area;
        RECT bounds;
    } cases[] = {
        {{{0, 0, 10, 10}}, {}, 100, {0, 0, 10, 10}},
        {{{0, 0, 10, 10}, {5, 5, 15, 15}}, {}, 175, {0, 0, 15, 15}},
        {{{0, 0, 10, 10}, {2, 2, 4, 4}}, {}, 100, {0, 0, 10, 10}},
        {{{0, 0, 10, 10}}, {{2, 2, 8, 8}}, 64, {0, 0, 10, 10}},
        {{{0, 0, 10, 10}}, {{-5, -5, 20, 5}}, 50, {0, 5, 10, 10}},
        {{{0, 0, 10, 10}}, {{0, 0, 10, 10}}, 0, {0, 0, 0, 0}},
        {{{5, 5, 5, 9}}, {}, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        PaintRegion region;
        for (const RECT& r : c.add)
            region.Add(r);
        for (const RECT& r : c.subtract)
            region.Subtract(r);
        EXPECT_EQ(region.Area(), c.area);
        EXPECT_EQ(region.Bounds(), c.bounds);
        // Disjoint: no point is covered twice.
        const auto& rects = region.Rects();
        // A correct area alone would not rule out overlapping pieces, so each pair is intersected
        // as well.
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                RECT both;
                EXPECT_FALSE(IntersectRect(&both, &rects[i], &rects[j]));
            }
    }
    PaintRegion ring(RECT{0, 0, 10, 10});
    ring.Subtract(RECT{2, 2, 8, 8});
    EXPECT_TRUE(ring.Contains(POINT{1, 5}));
    EXPECT_FALSE(ring.Contains(POINT{5, 5}));
    // Keeping the left half leaves 5x10 = 50, less the part of the hole from x 2 to 5 and y 2 to
    // 8, which is 3x6 = 18.
    ring.Intersect(RECT{0, 0, 5, 10});
    EXPECT_EQ(ring.Area(), 50 - 18);
}

TEST_F(PaintTest, InvalidationReachesChildrenUnlessTheParentClipsThem) {
    for (DWORD parentStyle : {0u, static_cast<unsigned>(WS_CLIPCHILDREN)}) {
        HWND top = Top(0, 0, 200, 200, WS_VISIBLE | parentStyle);
        HWND child = Child(top, 50, 50, 100, 100);
        UpdateAllWindows();
        // The rectangle overlaps the child, which starts at (50,50), from there to (80,70). In the
        // child's own coordinates that is (0,0)-(30,20). With WS_CLIPCHILDREN the child gets
        // nothing, while the parent's own region is the full rectangle in both cases.
        RECT r{0, 0, 80, 70};
        InvalidateRect(top, &r, TRUE);
        EXPECT_THAT(GetUpdateRects(top), ElementsAre(RECT{0, 0, 80, 70}));
        if (parentStyle)
            EXPECT_THAT(GetUpdateRects(child), IsEmpty());
        else
            EXPECT_THAT(GetUpdateRects(child), ElementsAre(RECT{0, 0, 30, 20}));
        DestroyWindow(top);
    }
}

TEST_F(PaintTest, UpdateRegionIsTheUnionAndValidateRemovesParts) {
    HWND top = Top(0, 0, 100, 100);
    UpdateAllWindows();
    RECT a{0, 0, 10, 10}, b{50, 50, 60, 70}, outside{90, 90, 200, 200};
    InvalidateRect(top, &a, FALSE);
    InvalidateRect(top, &b, FALSE);
    InvalidateRect(top, &outside, FALSE); // clipped to the client area
    EXPECT_THAT(GetUpdateRects(top), UnorderedElementsAre(RECT{0, 0, 10, 10}, RECT{50, 50, 60, 70},
                                                          RECT{90, 90, 100, 100}));
    RECT bounds;
    EXPECT_TRUE(GetUpdateRect(top, &bounds, FALSE));
    // The bounds span the whole window although only three small pieces are invalid, so code that
    // needs the exact area must use GetUpdateRects.
    EXPECT_EQ(bounds, (RECT{0, 0, 100, 100}));
    ValidateRect(top, &b);
    ValidateRect(top, &outside);
    EXPECT_THAT(GetUpdateRects(top), ElementsAre(RECT{0, 0, 10, 10}));
    ValidateRect(top, nullptr);
    EXPECT_FALSE(GetUpdateRect(top, &bounds, FALSE));
    // With nothing left to update the call returns FALSE and also sets the rectangle to zero.
    EXPECT_EQ(bounds, (RECT{0, 0, 0, 0}));
}

TEST_F(PaintTest, HiddenWindowsTakeNoInvalidationAndShowingInvalidatesAll) {
    HWND top = Top(0, 0, 100, 100);
    // Created without WS_VISIBLE, so the invalidation below is dropped, not saved up. Showing the
    // window then invalidates all of it.
    HWND child = Child(top, 10, 10, 30, 30, 0);
    UpdateAllWindows();
    InvalidateRect(child, nullptr, TRUE);
    EXPECT_THAT(GetUpdateRects(child), IsEmpty());
    ShowWindow(child, SW_SHOW);
    EXPECT_THAT(GetUpdateRects(child), ElementsAre(RECT{0, 0, 30, 30}));
    ClearLog();
    ProcessPendingMessages();
    // WM_PAINT is logged first because the erase message is sent while WM_PAINT is being handled,
    // from inside BeginPaint.
    EXPECT_THAT(MessagesOf(child, {WM_PAINT, WM_ERASEBKGND}), ElementsAre(WM_PAINT, WM_ERASEBKGND));
    ShowWindow(child, SW_HIDE);
    // Hiding uncovers the parent, which must repaint the child's old place: (10,10) plus a size of
    // 30x30.
    EXPECT_THAT(GetUpdateRects(top), ElementsAre(RECT{10, 10, 40, 40}));
}

TEST_F(PaintTest, BeginPaintValidatesErasesAndReportsThePaintRect) {
    HWND top = Top(0, 0, 100, 100);
    UpdateAllWindows();
    // The three cases separate whether an erase was asked for, whether the message was sent, and
    // whether it was answered. A nonzero answer means that the background is done and clears
    // fErase. Zero leaves fErase set even though the message was sent.
    struct Case {
        BOOL erase;
        std::optional<LRESULT> eraseAnswer;
        bool erased;
        BOOL fErase;
    } cases[] = {
        {FALSE, std::nullopt, false, FALSE},
        {TRUE, 1, true, FALSE},
        {TRUE, 0, true, TRUE}, // nobody erased: the painter must
    };
    for (const Case& c : cases) {
        PAINTSTRUCT ps;
        Handle([&](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
            if (m == WM_ERASEBKGND) {
                EXPECT_NE(w, 0u);
                return c.eraseAnswer;
            }
            if (m == WM_PAINT) {
                BeginPaint(top, &ps);
                EndPaint(top, &ps);
                return 0;
            }
            return std::nullopt;
        });
        RECT r{5, 6, 20, 30};
        InvalidateRect(top, &r, c.erase);
        ClearLog();
        ProcessPendingMessages();
        EXPECT_EQ(Find(WM_ERASEBKGND).size(), c.erased ? 1u : 0u);
        // BeginPaint reports the invalid rectangle but also empties the update region, so the
        // paint rectangle can be read only from the PAINTSTRUCT afterwards.
        EXPECT_EQ(ps.rcPaint, r);
        EXPECT_EQ(ps.fErase, c.fErase);
        RECT left;
        EXPECT_FALSE(GetUpdateRect(top, &left, FALSE));
    }
}

TEST_F(PaintTest, ClipOfAParentWithClipChildrenLeavesOutItsChildren) {
    // The window stands away from the screen origin on purpose: the expected clip rectangles start
    // from its own corner, so adding the 300,300 screen offset would fail the test.
    HWND top = Top(300, 300, 200, 100, WS_VISIBLE | WS_CLIPCHILDREN);
    HWND panel = Child(top, 10, 10, 180, 80, WS_VISIBLE | WS_CLIPCHILDREN);
    HWND button = Child(panel, 100, 20, 50, 40);
    Child(panel, 0, 0, 20, 20, 0); // hidden: clips nothing
    PaintRegion clip;
    for (const RECT& r : GetWindowClipRects(panel))
        clip.Add(r);
    // The panel (10,10)-(190,90) on the surface, minus the button at (110,30)-(160,70).
    EXPECT_EQ(clip.Area(), 180 * 80 - 50 * 40);
    // Right and bottom edges are exclusive: the button covers x 110 to 159, so 109 and 160 belong
    // to the panel.
    EXPECT_TRUE(clip.Contains(POINT{109, 50}));
    EXPECT_FALSE(clip.Contains(POINT{110, 30}));
    EXPECT_FALSE(clip.Contains(POINT{159, 69}));
    EXPECT_TRUE(clip.Contains(POINT{160, 69}));
    EXPECT_THAT(GetWindowClipRects(button), ElementsAre(RECT{110, 30, 160, 70}));
    // A child reaching out of its parent is cut at the parent's edge.
    SetWindowPos(button, nullptr, 150, 60, 100, 100, SWP_NOZORDER);
    EXPECT_THAT(GetWindowClipRects(button), ElementsAre(RECT{160, 70, 190, 90}));
    ShowWindow(panel, SW_HIDE);
    // The button itself is still marked visible, but a hidden ancestor leaves it no area to draw
    // on.
    EXPECT_THAT(GetWindowClipRects(button), IsEmpty());
}

TEST_F(PaintTest, ClipSiblingsLeavesOutSiblingsAbove) {
    HWND top = Top(0, 0, 200, 200);
    HWND upper = Child(top, 0, 0, 50, 50);
    // The sibling created first is on top, so this window loses x 25 to 50 to it and keeps 50 to
    // 75. The third window lies in the same place further down and takes nothing away. It lacks
    // WS_CLIPSIBLINGS itself and so keeps its full rectangle.
    HWND lower = Child(top, 25, 0, 50, 50, WS_VISIBLE | WS_CLIPSIBLINGS);
    HWND plain = Child(top, 25, 0, 50, 50);
    EXPECT_THAT(GetWindowClipRects(lower), ElementsAre(RECT{50, 0, 75, 50}));
    EXPECT_THAT(GetWindowClipRects(plain), ElementsAre(RECT{25, 0, 75, 50}));
    (void)upper;
}

TEST_F(PaintTest, PaintedPixelsLandOnTheTopLevelSurfaceWithinTheClip) {
    HWND top = Top(0, 0, 100, 60, WS_VISIBLE | WS_CLIPCHILDREN);
    HWND child = Child(top, 20, 10, 30, 20);
    PaintIn({{top, kRed}, {child, kBlue}});
    UpdateAllWindows();
    const Surface* surface = GetWindowSurface(top);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->Width(), 100);
    EXPECT_EQ(surface->Height(), 60);
    // The probes sit on both sides of the child's edges. It covers x 20 to 49 and y 10 to 29, so
    // (19,10) and (50,29) must show the parent's colour.
    struct Probe {
        int x, y;
        COLORREF colour;
    } probes[] = {{0, 0, kRed},    {19, 10, kRed}, {20, 10, kBlue},
                  {49, 29, kBlue}, {50, 29, kRed}, {99, 59, kRed}};
    for (const Probe& p : probes)
        EXPECT_EQ(surface->PixelColor(p.x, p.y), p.colour) << p.x << "," << p.y;
    // Children own no surface. They draw on that of their top-level window, at their offset within
    // it.
    EXPECT_EQ(GetWindowSurface(child), nullptr);

    // Repainting only the parent keeps the child's pixels: WS_CLIPCHILDREN.
    PaintIn({{top, kGreen}, {child, kRed}});
    InvalidateRect(top, nullptr, FALSE);
    UpdateWindow(top);
    EXPECT_EQ(surface->PixelColor(0, 0), kGreen);
    EXPECT_EQ(surface->PixelColor(30, 15), kBlue); // neither repainted nor painted over
    PaintIn({{child, kRed}});
    RECT part{0, 0, 5, 5};
    // In surface coordinates this part is (20,10)-(25,15), so the pixel at (25,15) is the first
    // one past its corner.
    InvalidateRect(child, &part, FALSE);
    UpdateWindow(top);
    EXPECT_EQ(surface->PixelColor(20, 10), kRed);
    EXPECT_EQ(surface->PixelColor(25, 15), kBlue); // outside the update region
}

TEST_F(PaintTest, DefaultEraseFillsWithTheClassBrush) {
    WNDCLASSA wc;
    wc.lpfnWndProc = SpyProc;
    // By Win32 convention a class brush can be a system colour index plus one, cast to a handle.
    // The added one keeps index 0 distinct from a null brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_WINDOW + 1));
    wc.lpszClassName = "QelBrushWindow";
    // Registered only if the class is not there yet, because classes can outlast a single test
    // when tests share a process.
    if (!GetClassInfoA(nullptr, wc.lpszClassName, nullptr))
        RegisterClassA(&wc);
    HWND top = Top(0, 0, 40, 40, WS_VISIBLE, 0, "QelBrushWindow");
    PaintIn({{top, kRed}});
    UpdateAllWindows();
    PaintIn({}); // now the default WM_PAINT: erase with the brush, nothing drawn
    RECT r{0, 0, 10, 10};
    InvalidateRect(top, &r, TRUE);
    UpdateAllWindows();
    const Surface* surface = GetWindowSurface(top);
    EXPECT_EQ(surface->PixelColor(5, 5), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(surface->PixelColor(15, 15), kRed);
}

TEST_F(PaintTest, GetDcIsClippedToTheVisiblePartAndScreenDcDrawsNowhere) {
    HWND top = Top(0, 0, 100, 100);
    // Only the first 10x10 pixels of this 30x30 child lie inside the parent. The clip box is in
    // the child's coordinates, so it starts at (0,0), while the pixel checked at (95,95) is the
    // child's (5,5).
    HWND child = Child(top, 90, 90, 30, 30);
    PaintIn({});
    UpdateAllWindows();
    {
        WindowDcGuard dc(child);
        ASSERT_NE(dc.Dc(), nullptr);
        RECT box;
        GetClipBox(dc.Dc(), &box);
        EXPECT_EQ(box, (RECT{0, 0, 10, 10}));
        RECT all{0, 0, 30, 30};
        HBRUSH brush = CreateSolidBrush(kBlue);
        FillRect(dc.Dc(), &all, brush);
        DeleteObject(brush);
    }
    EXPECT_EQ(GetWindowSurface(top)->PixelColor(95, 95), kBlue);
    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
    EXPECT_EQ(ReleaseDC(nullptr, screen), 0); // not twice
}

TEST_F(PaintTest, PaintGuardEndsThePaintWhenThePainterThrows) {
    HWND top = Top(0, 0, 50, 50);
    // The exception unwinds through the guard, whose destructor ends the paint, and then leaves
    // UpdateAllWindows.
    Handle([](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_PAINT) {
            PaintGuard paint(h);
            throw std::runtime_error("painter failed");
        }
        return std::nullopt;
    });
    EXPECT_THROW(UpdateAllWindows(), std::runtime_error);
    // The update region was taken by BeginPaint, the DC given back (checked in TearDown).
    RECT r;
    EXPECT_FALSE(GetUpdateRect(top, &r, FALSE));
}

TEST_F(PaintTest, WindowDestroyedWhileItsDcIsOutStaysSafe) {
    HWND top = Top(0, 0, 50, 50);
    UpdateAllWindows();
    HDC dc = GetDC(top);
    DestroyWindow(top);
    RECT r{0, 0, 10, 10};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))); // the surface lives on
    // The DC can still be given back after its window is gone. The count in TearDown depends on
    // that.
    EXPECT_EQ(ReleaseDC(top, dc), 1);
}

TEST_F(PaintTest, RedrawWindowFlags) {
    HWND top = Top(0, 0, 100, 100, WS_VISIBLE | WS_CLIPCHILDREN);
    HWND child = Child(top, 10, 10, 20, 20);
    UpdateAllWindows();
    // Because of WS_CLIPCHILDREN the child is painted only when RDW_ALLCHILDREN names it. Without
    // RDW_UPDATENOW the area is just marked and no message is sent during the call.
    struct Case {
        const char* name;
        UINT flags;
        bool topPainted;
        bool childPainted;
    } cases[] = {
        {"invalidate only waits", RDW_INVALIDATE, false, false},
        {"update now", RDW_INVALIDATE | RDW_UPDATENOW, true, false},
        {"all children", RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW, true, true},
        {"no children", RDW_INVALIDATE | RDW_NOCHILDREN | RDW_UPDATENOW, true, false},
    };
    for (const Case& c : cases) {
        ClearLog();
        RedrawWindow(top, nullptr, nullptr, c.flags);
        EXPECT_EQ(!MessagesOf(top, {WM_PAINT}).empty(), c.topPainted) << c.name;
        EXPECT_EQ(!MessagesOf(child, {WM_PAINT}).empty(), c.childPainted) << c.name;
        // Uses up whatever this case left invalid. Otherwise the waiting area of the first case
        // would add to the next one's result.
        UpdateAllWindows();
    }
    ClearLog();
    RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    // Validating must reach the children as well, since the line before invalidated them. Only
    // then does the update that follows send no WM_PAINT at all.
    RedrawWindow(top, nullptr, nullptr, RDW_VALIDATE | RDW_ALLCHILDREN);
    UpdateAllWindows();
    EXPECT_THAT(Find(WM_PAINT), IsEmpty());
    HRGN region = CreateRectRgn(0, 0, 5, 5);
    EXPECT_FALSE(RedrawWindow(top, nullptr, region, RDW_INVALIDATE));
    DeleteObject(region);
}

TEST_F(PaintTest, GetUpdateRectCanEraseAhead) {
    HWND top = Top(0, 0, 50, 50);
    UpdateAllWindows();
    InvalidateRect(top, nullptr, TRUE);
    ClearLog();
    RECT r;
    // Passing TRUE sends the erase message at once. The area stays invalid, but the need to erase
    // is marked as done.
    EXPECT_TRUE(GetUpdateRect(top, &r, TRUE));
    EXPECT_THAT(MessagesOf(top), ElementsAre(WM_ERASEBKGND));
    ClearLog();
    UpdateAllWindows(); // erased already: WM_PAINT without WM_ERASEBKGND
    EXPECT_THAT(MessagesOf(top), ElementsAre(WM_PAINT));
}

TEST_F(PaintTest, WindowsThatKeepInvalidatingThemselvesStopWithAnError) {
    HWND top = Top(0, 0, 50, 50);
    Handle([](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_PAINT) {
            PaintGuard paint(h);
            // BeginPaint has just emptied the region and this fills it again, so there would be a
            // next paint without end. UpdateAllWindows has to give up with an exception instead of
            // hanging.
            InvalidateRect(h, nullptr, FALSE);
            return 0;
        }
        return std::nullopt;
    });
    EXPECT_THROW(UpdateAllWindows(), EInvalidOperation);
    ValidateRect(top, nullptr);
}

TEST_F(PaintTest, ResizingATopLevelWindowResizesItsSurfaceAndKeepsPixels) {
    HWND top = Top(0, 0, 40, 30);
    PaintIn({{top, kRed}});
    UpdateAllWindows();
    PaintIn({});
    // Custom painting is off and SWP_NOREDRAW is set, so a red pixel can only have been carried
    // over from the old surface. (39,29) is the last pixel of the old 40x30 size.
    SetWindowPos(top, nullptr, 0, 0, 80, 50, SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW);
    const Surface* surface = GetWindowSurface(top);
    EXPECT_EQ(surface->Width(), 80);
    EXPECT_EQ(surface->Height(), 50);
    EXPECT_EQ(surface->PixelColor(39, 29), kRed);
}

} // namespace

namespace {

// What the clip of a window is by definition: its client area within its parent's, minus the
// visible siblings above it, one after another, with the region's own rules.
std::vector<RECT> ClipByDefinition(HWND top, const std::vector<HWND>& siblings, HWND window) {
    // The list must run from the top sibling to the bottom one, because the loop stops at the
    // window itself and treats all entries before it as lying above.
    RECT topRect;
    GetClientRect(top, &topRect);
    RECT mine;
    GetWindowRect(window, &mine);
    PaintRegion region(mine);
    region.Intersect(topRect);
    for (HWND above : siblings) {
        if (above == window)
            break;
        RECT r;
        if (IsWindowVisible(above) && GetWindowRect(above, &r))
            region.Subtract(r);
    }
    const std::span<const RECT> rects = region.Rects();
    // The caller compares the rectangles in order and not just the area covered, so the order of
    // subtraction matters too.
    return std::vector<RECT>(rects.begin(), rects.end());
}

} // namespace

TEST_F(PaintTest, ClipAmongManyOverlappingSiblingsIsTheSameAsSubtractingEachAbove) {
    // Enough siblings for the lookup by place; they overlap in a staggered grid and some are
    // large, hidden or empty. The top-level window sits at the screen origin, so window
    // rectangles are surface coordinates too.
    HWND top = Top(0, 0, 900, 700, WS_VISIBLE);
    std::vector<HWND> siblings;
    for (int i = 0; i < 120; ++i) {
        // The remainders give a fixed mix: each 17th sibling is 600 wide, each 23rd has no height,
        // and i = 4, 13, 22 and so on start hidden. Sibling 1, for example, is 47x31 at (37,53).
        const int w = i % 17 == 0 ? 600 : 40 + (i * 7) % 50;
        const int h = i % 23 == 0 ? 0 : 20 + (i * 11) % 30;
        const DWORD visible = i % 9 == 4 ? 0 : WS_VISIBLE;
        siblings.push_back(
            Child(top, (i * 37) % 820, (i * 53) % 650, w, h, visible | WS_CLIPSIBLINGS));
    }
    auto checkAll = [&](const char* when) {
        for (HWND window : siblings) {
            if (!IsWindowVisible(window))
                continue;
            EXPECT_EQ(GetWindowClipRects(window), ClipByDefinition(top, siblings, window)) << when;
        }
    };
    checkAll("as made");
    // Moves, hides and restacking must not leave a stale lookup behind.
    SetWindowPos(siblings[60], nullptr, 5, 5, 300, 200, SWP_NOZORDER);
    ShowWindow(siblings[3], SW_HIDE);
    ShowWindow(siblings[4], SW_SHOW);
    SetWindowPos(siblings[100], HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // Mirrors the restacking, since the list must match the z-order. Inserting at the front shifts
    // the old entry from 100 to 101, which is then erased.
    siblings.insert(siblings.begin(), siblings[100]);
    siblings.erase(siblings.begin() + 101);
    // Destroyed before its entry is erased, because the handle is read from the list. After the
    // shift above, index 10 holds the window first created as number 9.
    DestroyWindow(siblings[10]);
    siblings.erase(siblings.begin() + 10);
    checkAll("after changes");
    DestroyWindow(top);
}

TEST_F(PaintTest, ManyWindowsPaintParentFirstThenChildrenBottomUpAlsoWhenOneInvalidatesAnother) {
    HWND top = Top(0, 0, 400, 400, WS_VISIBLE);
    std::vector<HWND> children;
    for (int i = 0; i < 40; ++i)
        children.push_back(Child(top, (i % 8) * 50, (i / 8) * 50, 50, 50));
    // A grandchild in the middle of the row shows that a window's subtree is painted straight
    // after it, before the next sibling.
    HWND grandchild = Child(children[5], 5, 5, 20, 20);
    // Painting child 30 invalidates child 35, which comes before it (bottom first): the walk
    // must find it again.
    bool invalidated = false;
    Spy::Get().handler = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_PAINT && h == children[30]) {
            PAINTSTRUCT ps;
            BeginPaint(h, &ps);
            EndPaint(h, &ps);
            if (!invalidated) {
                invalidated = true;
                InvalidateRect(children[35], nullptr, FALSE);
            }
            return 0;
        }
        return std::nullopt;
    };
    ClearLog();
    UpdateAllWindows();
    std::vector<HWND> order;
    for (const Recorded& r : Log())
        if (r.message == WM_PAINT)
            order.push_back(r.hwnd);
    // Children go from 39 down to 0, as the last one created is at the bottom. Child 35 appears
    // twice: in its normal turn, and again right after 30, before the walk goes on to 29.
    std::vector<HWND> expected{top};
    for (int i = 39; i >= 0; --i) {
        expected.push_back(children[static_cast<std::size_t>(i)]);
        if (i == 5)
            expected.push_back(grandchild);
        if (i == 30)
            expected.push_back(children[35]);
    }
    EXPECT_EQ(order, expected);
    // The handler refers to locals of this test, so it is removed before they go out of scope.
    Spy::Get().handler = nullptr;
    DestroyWindow(top);
}

// Among thousands of windows, painting reaches exactly the ones invalidated, in paint order,
// and UpdateWindow stays within its window's subtree.
TEST_F(PaintTest, OnlyInvalidatedWindowsPaintInOrderAmongThousands) {
    HWND top = Top(0, 0, 800, 800, WS_VISIBLE);
    std::vector<HWND> children;
    // The 8x8 children form a grid without overlaps, 100 to a row. Invalidating one child's place
    // in the parent therefore touches no other child.
    for (int i = 0; i < 5000; ++i)
        children.push_back(Child(top, (i % 100) * 8, (i / 100) * 8, 8, 8));
    HWND grandchild = Child(children[4096], 1, 1, 4, 4);
    UpdateAllWindows();
    // Reading also clears the log, so each expectation sees only the paints since the previous
    // one.
    const auto painted = [] {
        std::vector<HWND> order;
        for (const Recorded& r : Find(WM_PAINT))
            order.push_back(r.hwnd);
        ClearLog();
        return order;
    };
    ClearLog();
    // Scattered across words and levels of the queue, entered out of order.
    for (int i : {64, 4999, 0, 4095, 63, 4096, 1000})
        InvalidateRect(children[static_cast<std::size_t>(i)], nullptr, FALSE);
    InvalidateRect(grandchild, nullptr, FALSE);
    // Only this window and its grandchild paint now. The other scattered children stay invalid for
    // the UpdateAllWindows that follows.
    UpdateWindow(children[4096]);
    EXPECT_EQ(painted(), (std::vector<HWND>{children[4096], grandchild}));
    // A hidden window keeps its update region and paints once shown again; the parent repaints
    // where it was.
    ShowWindow(children[63], SW_HIDE);
    UpdateAllWindows();
    // The parent leads because hiding child 63 exposed its place. The rest follow from the highest
    // index to the lowest, whatever order they were invalidated in.
    std::vector<HWND> expected{top};
    for (int i : {4999, 4095, 1000, 64, 0})
        expected.push_back(children[static_cast<std::size_t>(i)]);
    EXPECT_EQ(painted(), expected);
    ShowWindow(children[63], SW_SHOW);
    UpdateAllWindows();
    EXPECT_EQ(painted(), (std::vector<HWND>{children[63]}));
    DestroyWindow(top);
}

// What a presenter sends: the whole surface once it is made or resized, then where DCs drew.
TEST_F(PaintTest, TakeDrawnRectsGivesWhatDcsCouldDrawOnSinceTheLastTake) {
    HWND top = Top(0, 0, 200, 100, WS_VISIBLE);
    HWND child = Child(top, 10, 20, 30, 40);
    UpdateAllWindows();
    // Compares only the enclosing rectangle, so the tests don't depend on how the area is split.
    // Starting from an empty rectangle works because UnionRect ignores empty input.
    const auto bounds = [](const std::vector<RECT>& rects) {
        RECT all{};
        for (const RECT& r : rects)
            UnionRect(&all, &all, &r);
        return all;
    };
    EXPECT_EQ(bounds(TakeDrawnRects(top)), (RECT{0, 0, 200, 100}));
    EXPECT_TRUE(TakeDrawnRects(top).empty());
    InvalidateRect(child, nullptr, TRUE);
    UpdateAllWindows();
    EXPECT_EQ(bounds(TakeDrawnRects(top)), (RECT{10, 20, 40, 60}));
    // Nothing is drawn through this DC, yet the child's area is reported: what counts is where a
    // DC could have drawn.
    HDC dc = GetDC(child);
    ReleaseDC(child, dc);
    EXPECT_EQ(bounds(TakeDrawnRects(top)), (RECT{10, 20, 40, 60}));
    SetWindowPos(top, nullptr, 0, 0, 300, 100, SWP_NOMOVE | SWP_NOZORDER);
    UpdateAllWindows();
    EXPECT_EQ(bounds(TakeDrawnRects(top)), (RECT{0, 0, 300, 100}));
    // The child has no surface of its own, so there is nothing to report for it, even though its
    // pixels are part of the parent's.
    EXPECT_TRUE(TakeDrawnRects(child).empty());
    DestroyWindow(top);
}
