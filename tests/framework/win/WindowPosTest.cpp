/*
 * Checks how windows are placed, stacked, shown and enabled, through the calls that change this
 * state and the queries that report it. Each window test builds a small tree with Top and Child
 * from the shared fixture, acts on it, and compares rectangles, return values or the messages
 * logged by the spy windows. Creation order decides the stacking: a new top-level window goes
 * above the other ordinary ones, whereas a new child goes below its siblings. Tests that count
 * messages clear the log first, because creating the windows fills it too.
 */
#include "WindowTestSupport.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/win/Paint.h"
#include "qeledit/framework/win/SystemMetrics.h"

#include <gmock/gmock.h>

using namespace fw;
using namespace fw::test;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class WindowPosTest : public WindowSystemTest {};

TEST_F(WindowPosTest, SetWindowPosSendsSizeAndMoveOnlyForWhatChanged) {
    HWND top = Top(0, 0, 300, 300);
    HWND w = Child(top, 10, 10, 50, 40);
    struct Case {
        const char* name;
        int x, y, cx, cy;
        UINT flags;
        std::vector<UINT> expected;
        RECT rect; // in the parent afterwards
    };
    const std::vector<UINT> changing{WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED};
    // Each row starts where the one before left the window, so the order of rows matters. The
    // size-only row passes 99 for x and y to show that SWP_NOMOVE ignores them: the window stays
    // at (20, 30) and ends at (20 + 60, 30 + 45) = (80, 75).
    const Case cases[] = {
        {"move only",
         20,
         30,
         0,
         0,
         SWP_NOSIZE | SWP_NOZORDER,
         {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE},
         {20, 30, 70, 70}},
        {"size only",
         99,
         99,
         60,
         45,
         SWP_NOMOVE | SWP_NOZORDER,
         {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_SIZE},
         {20, 30, 80, 75}},
        {"both",
         0,
         0,
         10,
         10,
         SWP_NOZORDER,
         {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE},
         {0, 0, 10, 10}},
        {"same place and size", 0, 0, 10, 10, SWP_NOZORDER, changing, {0, 0, 10, 10}},
        {"negative size is empty",
         0,
         0,
         -5,
         -5,
         SWP_NOZORDER | SWP_NOMOVE,
         {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_SIZE},
         {0, 0, 0, 0}},
        {"frame changed alone",
         0,
         0,
         0,
         0,
         SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED,
         changing,
         {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        ClearLog();
        EXPECT_TRUE(SetWindowPos(w, nullptr, c.x, c.y, c.cx, c.cy, c.flags)) << c.name;
        // The two position messages come even when nothing changes. WM_MOVE and WM_SIZE follow
        // them only for a real change, the move first.
        EXPECT_EQ(MessagesOf(w, {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}),
                  c.expected)
            << c.name;
        RECT r;
        // This gives screen coordinates, which match the parent's here because top sits at (0, 0)
        // and has no frame.
        GetWindowRect(w, &r);
        EXPECT_EQ(r, c.rect) << c.name;
    }
    ClearLog();
    // The last row left an empty window at (0, 0), so this call changes both position and size.
    SetWindowPos(w, nullptr, 1, 2, 33, 44, SWP_NOZORDER);
    EXPECT_EQ(Find(WM_SIZE).at(0).lParam, MAKELPARAM(33, 44));
    EXPECT_EQ(Find(WM_MOVE).at(0).lParam, MAKELPARAM(1, 2));
}

TEST_F(WindowPosTest, WindowPosChangingMayAlterThePlacement) {
    HWND top = Top(0, 0, 300, 300);
    HWND w = Child(top, 10, 10, 50, 40);
    UINT changedFlags = 0;
    // Returning nullopt after editing the structure keeps the default processing going. The edits
    // count because lParam points to the WINDOWPOS that SetWindowPos goes on to use.
    Handle([&](HWND h, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
        if (h != w)
            return std::nullopt;
        if (m == WM_WINDOWPOSCHANGING) {
            auto* pos = reinterpret_cast<WINDOWPOS*>(l);
            pos->cx = 77; // a minimum width, say
            pos->flags |= SWP_NOMOVE;
        }
        if (m == WM_WINDOWPOSCHANGED)
            changedFlags = reinterpret_cast<const WINDOWPOS*>(l)->flags;
        return std::nullopt;
    });
    // Asks for (100, 100) and 20 by 40. The handler's SWP_NOMOVE keeps the window at (10, 10), and
    // its width of 77 replaces 20 while the height of 40 stands.
    SetWindowPos(w, nullptr, 100, 100, 20, 40, SWP_NOZORDER);
    RECT r;
    GetClientRect(w, &r);
    EXPECT_EQ(r, (RECT{0, 0, 77, 40}));
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 10);
    // WM_WINDOWPOSCHANGED reports the flags as they ended up, not as the caller passed them. The
    // width went from 50 to 77, so SWP_NOSIZE must stay clear.
    EXPECT_TRUE(changedFlags & SWP_NOMOVE);
    EXPECT_FALSE(changedFlags & SWP_NOSIZE);
}

TEST_F(WindowPosTest, ShowAndHideFlagsChangeVisibilityAndActivation) {
    HWND main = Top(0, 0, 300, 300);
    ASSERT_EQ(GetActiveWindow(), main);
    HWND popup = Top(10, 10, 50, 50, 0, WS_EX_TOOLWINDOW);
    EXPECT_FALSE(IsWindowVisible(popup));
    ClearLog();
    // As a popup edit shows its drop-down: on top, shown, not activated.
    SetWindowPos(popup, HWND_TOP, 40, 50, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    EXPECT_TRUE(IsWindowVisible(popup));
    EXPECT_EQ(GetActiveWindow(), main);
    EXPECT_EQ(GetTopWindow(nullptr), popup);
    // Showing through SWP_SHOWWINDOW is expected to send no WM_SHOWWINDOW here, unlike ShowWindow,
    // which the next test covers.
    EXPECT_THAT(MessagesOf(popup, {WM_SHOWWINDOW, WM_ACTIVATE}), IsEmpty());
    RECT r;
    GetWindowRect(popup, &r);
    EXPECT_EQ(r, (RECT{40, 50, 90, 100}));
    SetWindowPos(popup, nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    EXPECT_FALSE(IsWindowVisible(popup));
    // Without SWP_NOACTIVATE a shown top-level window is activated.
    SetWindowPos(popup, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW);
    EXPECT_EQ(GetActiveWindow(), popup);
    // The log has run since before the first SetWindowPos, so a single WM_ACTIVATE also shows that
    // the earlier show and hide left main alone.
    EXPECT_THAT(MessagesOf(main, {WM_ACTIVATE}), ElementsAre(WM_ACTIVATE));
}

TEST_F(WindowPosTest, ShowWindowSendsShowWindowOnlyOnChangeAndReportsThePreviousState) {
    HWND top = Top(0, 0, 100, 100);
    HWND w = Child(top, 0, 0, 10, 10, 0);
    ClearLog();
    // The result tells whether the window was visible before the call, not whether the call
    // succeeded. Of the four calls only the first and third change anything, hence two messages.
    EXPECT_FALSE(ShowWindow(w, SW_SHOW));
    EXPECT_TRUE(ShowWindow(w, SW_SHOW));
    EXPECT_TRUE(ShowWindow(w, SW_HIDE));
    EXPECT_FALSE(ShowWindow(w, SW_HIDE));
    const auto shows = Find(WM_SHOWWINDOW);
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_EQ(shows[0].wParam, static_cast<WPARAM>(TRUE));
    EXPECT_EQ(shows[1].wParam, static_cast<WPARAM>(FALSE));
}

TEST_F(WindowPosTest, VisibilityNeedsEveryAncestorVisible) {
    HWND top = Top(0, 0, 100, 100);
    HWND mid = Child(top, 0, 0, 50, 50);
    HWND leaf = Child(mid, 0, 0, 5, 5);
    EXPECT_TRUE(IsWindowVisible(leaf));
    ShowWindow(mid, SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(leaf));
    // Hiding an ancestor leaves the child's own WS_VISIBLE bit set, so the bit alone does not tell
    // whether a window can be seen; IsWindowVisible also looks at the ancestors.
    EXPECT_TRUE(GetWindowLongA(leaf, GWL_STYLE) & WS_VISIBLE);
    ShowWindow(mid, SW_SHOW);
    ShowWindow(top, SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(leaf));
}

TEST_F(WindowPosTest, EnableWindowSendsEnableAndReportsThePreviousState) {
    HWND top = Top(0, 0, 100, 100);
    HWND w = Child(top, 0, 0, 10, 10);
    ClearLog();
    // The result is TRUE if the window was disabled before the call, so disabling an enabled
    // window gives FALSE. The second call changes nothing and sends no WM_ENABLE.
    EXPECT_FALSE(EnableWindow(w, FALSE));
    EXPECT_FALSE(IsWindowEnabled(w));
    EXPECT_TRUE(EnableWindow(w, FALSE));
    EXPECT_TRUE(EnableWindow(w, TRUE));
    EXPECT_TRUE(IsWindowEnabled(w));
    const auto enables = Find(WM_ENABLE);
    ASSERT_EQ(enables.size(), 2u);
    EXPECT_EQ(enables[0].wParam, static_cast<WPARAM>(FALSE));
    EXPECT_EQ(enables[1].wParam, static_cast<WPARAM>(TRUE));
}

TEST_F(WindowPosTest, CoordinatesMapBetweenClientAreasAndTheScreen) {
    HWND top = Top(100, 50, 400, 300);
    HWND a = Child(top, 10, 20, 200, 200);
    HWND b = Child(a, 5, 6, 50, 50);
    HWND other = Top(600, 0, 100, 100);
    RECT r;
    GetWindowRect(b, &r);
    // Offsets add up along the parents: 100 + 10 + 5 = 115 and 50 + 20 + 6 = 76. Point (1, 2) in b
    // is thus (116, 78) on the screen and, less a's origin (110, 70), (6, 8) in a.
    EXPECT_EQ(r, (RECT{115, 76, 165, 126}));
    GetClientRect(b, &r);
    EXPECT_EQ(r, (RECT{0, 0, 50, 50}));
    POINT p{1, 2};
    ClientToScreen(b, &p);
    EXPECT_EQ(p, (POINT{116, 78}));
    ScreenToClient(a, &p);
    EXPECT_EQ(p, (POINT{6, 8}));
    POINT pts[2] = {{0, 0}, {10, 10}};
    // The return value packs the shift applied to the points, x in the low word and y in the high
    // word. Here x is 115 - 600 = -485, so the low word has to be read as signed.
    EXPECT_EQ(MapWindowPoints(b, other, pts, 2), MAKELPARAM(115 - 600, 76));
    EXPECT_EQ(pts[1], (POINT{10 + 115 - 600, 10 + 76}));
    POINT q{0, 0};
    // A null window stands for the screen, so the shift is b's screen origin negated.
    MapWindowPoints(nullptr, b, &q, 1);
    EXPECT_EQ(q, (POINT{-115, -76}));
}

TEST_F(WindowPosTest, WindowFromPointFindsTheDeepestVisibleEnabledWindowInZOrder) {
    HWND back = Top(0, 0, 300, 300);
    HWND front = Top(200, 200, 300, 300);
    HWND child = Child(back, 10, 10, 100, 100);
    HWND overlapA = Child(child, 0, 0, 50, 50); // above overlapB
    HWND overlapB = Child(child, 20, 20, 50, 50);
    HWND hidden = Child(back, 150, 10, 40, 40, 0);
    HWND disabled = Child(back, 150, 100, 40, 40, WS_VISIBLE | WS_DISABLED);
    // Edges are exclusive on the right and bottom: overlapA spans 10 to 60 on the screen, so (60,
    // 60) already belongs to overlapB. The hidden and the disabled child are passed over, and the
    // points inside them go to back.
    struct Case {
        POINT pt;
        HWND expected;
    } cases[] = {
        {{5, 5}, back},      {{15, 15}, overlapA},  {{60, 60}, overlapB},
        {{100, 100}, child}, {{160, 20}, back},     {{160, 110}, back},
        {{250, 250}, front}, {{600, 600}, nullptr}, {{299, 10}, back},
    };
    (void)hidden;
    (void)disabled;
    for (const Case& c : cases)
        EXPECT_EQ(WindowFromPoint(c.pt), c.expected) << c.pt.x << "," << c.pt.y;
    SetWindowPos(back, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(WindowFromPoint(POINT{250, 250}), back);
    EnableWindow(back, FALSE);
    // Although front covers this point too, the search does not go on below a disabled top-level
    // window. A disabled child, by contrast, yields its parent.
    EXPECT_EQ(WindowFromPoint(POINT{250, 250}), nullptr);
}

TEST_F(WindowPosTest, ChildWindowFromPointFiltersAsAsked) {
    HWND top = Top(0, 0, 300, 300);
    HWND hidden = Child(top, 0, 0, 50, 50, 0);
    HWND shown = Child(top, 0, 0, 100, 100);
    // Without flags even a hidden child counts, and this one lies above the shown one. A point in
    // the parent but in no child gives the parent itself, and a point outside the parent gives
    // null.
    EXPECT_EQ(ChildWindowFromPoint(top, POINT{10, 10}), hidden);
    EXPECT_EQ(ChildWindowFromPointEx(top, POINT{10, 10}, CWP_SKIPINVISIBLE), shown);
    EXPECT_EQ(ChildWindowFromPoint(top, POINT{200, 200}), top);
    EXPECT_EQ(ChildWindowFromPoint(top, POINT{-1, 0}), nullptr);
}

TEST_F(WindowPosTest, TopmostWindowsStayAboveOthers) {
    HWND topmost = Top(0, 0, 50, 50, WS_VISIBLE, WS_EX_TOPMOST);
    // Created last, it would normally go on top, but it has to stay below the topmost window.
    HWND normal = Top(0, 0, 50, 50);
    EXPECT_EQ(GetTopWindow(nullptr), topmost);
    EXPECT_EQ(GetWindow(topmost, GW_HWNDNEXT), normal);
    // HWND_TOPMOST also sets the WS_EX_TOPMOST bit and puts the window first among the topmost
    // ones. HWND_NOTOPMOST then moves it back below them.
    SetWindowPos(normal, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(GetTopWindow(nullptr), normal);
    EXPECT_TRUE(GetWindowLongA(normal, GWL_EXSTYLE) & WS_EX_TOPMOST);
    SetWindowPos(normal, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(GetTopWindow(nullptr), topmost);
}

TEST_F(WindowPosTest, ScreenSizeIsSettableAndChecked) {
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
    SetScreenSize(800, 600);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
    EXPECT_THROW(SetScreenSize(0, 600), EInvalidOperation);
    // Restores the size checked at the start. A failed EXPECT does not end the test, so this line
    // is still reached.
    SetScreenSize(1024, 768);
}

TEST_F(WindowPosTest, MoveWindowRepaintsOnlyWhenAsked) {
    HWND top = Top(0, 0, 200, 200);
    HWND w = Child(top, 0, 0, 20, 20);
    UpdateAllWindows();
    // With FALSE even the uncovered place at (0, 0) is not queued for painting, so the later check
    // sees only the second move.
    MoveWindow(w, 50, 50, 20, 20, FALSE);
    EXPECT_THAT(GetUpdateRects(top), IsEmpty());
    MoveWindow(w, 100, 100, 20, 20, TRUE);
    // The old place in the parent and the window itself wait for paint.
    EXPECT_THAT(GetUpdateRects(top), ElementsAre(RECT{50, 50, 70, 70}));
    EXPECT_THAT(GetUpdateRects(w), ElementsAre(RECT{0, 0, 20, 20}));
}

} // namespace

namespace {

// GetWindowRectInParent against the two calls it stands for, for children inside framed parents
// and for windows that are not children.
TEST_F(WindowPosTest, WindowRectInParentIsTheWindowRectMappedToTheParent) {
    HWND top = Top(30, 40, 300, 300, WS_VISIBLE | WS_BORDER);
    HWND framed = Child(top, 12, 7, 200, 150, WS_VISIBLE | WS_BORDER);
    // The client edge is added after creation, so SWP_FRAMECHANGED must follow for the frame to
    // grow to 3 before inner is placed in it.
    SetWindowLongA(framed, GWL_EXSTYLE, WS_EX_CLIENTEDGE);
    SetWindowPos(framed, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    // The negative x shows that the result is not clipped to the parent's client area: inner spans
    // -5 to -5 + 60 = 55.
    HWND inner = Child(framed, -5, 9, 60, 30);
    HWND popup = Top(5, 6, 20, 10, WS_VISIBLE, 0, kSpyClass, top);
    for (HWND w : {framed, inner, top, popup}) {
        RECT expected;
        GetWindowRect(w, &expected);
        // The style decides, not GetParent, which gives the owner for a popup. Top-level windows
        // and popups keep their screen rectangle.
        if (GetWindowLongA(w, GWL_STYLE) & WS_CHILD)
            MapWindowPoints(nullptr, GetParent(w), reinterpret_cast<POINT*>(&expected), 2);
        RECT r;
        ASSERT_TRUE(GetWindowRectInParent(w, &r));
        EXPECT_EQ(r, expected);
    }
    RECT inParent;
    GetWindowRectInParent(inner, &inParent);
    EXPECT_EQ(inParent, (RECT{-5, 9, 55, 39}));
    // A handle that names no window must be reported by a FALSE result.
    EXPECT_FALSE(GetWindowRectInParent(reinterpret_cast<HWND>(0x4), &inParent));
}

} // namespace
