/*
 * Tests two things that the mouse sets off as it moves between windows: the WM_MOUSELEAVE a window
 * asked for through TrackMouseEvent, and the WM_SETCURSOR question that picks the cursor. Moves
 * are injected at screen positions and processed from the queue, after which the log shows what
 * each window heard. A leave request is used up by the leave it causes, so a window that wants
 * another has to ask again. The current cursor and the change hook outlast a single test and are
 * therefore reset around each one.
 */
#include "WindowTestSupport.h"

#include "qeledit/framework/win/InputCursor.h"

#include <gmock/gmock.h>

using namespace fw;
using namespace fw::test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

namespace {

// The tests rely on fixed places: a covers x 10 to 109 and b x 150 to 249, both y 10 to 59, in a
// 300 by 100 parent at the screen origin. Column 10 is the border of a, so (10, 30) is on its
// frame and (30, 30) in its client area.
class InputMouseTrackTest : public WindowSystemTest {
protected:
    void SetUp() override {
        WindowSystemTest::SetUp();
        SetCursor(nullptr);
        // Two windows side by side; a is bordered.
        top_ = Top(0, 0, 300, 100);
        a_ = Child(top_, 10, 10, 100, 50, WS_VISIBLE | WS_BORDER);
        b_ = Child(top_, 150, 10, 100, 50);
        ProcessPendingMessages();
        ClearLog();
    }
    void TearDown() override {
        // The hook goes first: it may refer to locals of the finished test, and the SetCursor
        // below could otherwise call it.
        SetCursorChangeHook(nullptr);
        SetCursor(nullptr);
        WindowSystemTest::TearDown();
    }

    // Window a asks for a leave on every move, the usual way of a control.
    void TrackOnMove(HWND hwnd) {
        Handle([hwnd](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (h == hwnd && m == WM_MOUSEMOVE) {
                TRACKMOUSEEVENT t;
                t.dwFlags = TME_LEAVE;
                t.hwndTrack = h;
                EXPECT_TRUE(TrackMouseEvent(&t));
            }
            return std::nullopt;
        });
    }
    static void Move(int x, int y) {
        InjectMouseMove(x, y);
        ProcessPendingMessages();
    }

    HWND top_ = nullptr;
    HWND a_ = nullptr;
    HWND b_ = nullptr;
};

TEST_F(InputMouseTrackTest, LeaveIsPostedOnceWhenTheMouseMovesToAnotherWindow) {
    TrackOnMove(a_);
    Move(30, 30);
    // This move asks again while a request is still open, which must not lead to a second leave.
    Move(40, 30);
    Move(200, 30);
    Move(210, 30);
    EXPECT_EQ(Find(WM_MOUSELEAVE).size(), 1u);
    // The leave comes before the other window hears the mouse.
    EXPECT_THAT(Sequence({WM_MOUSELEAVE, WM_MOUSEMOVE}),
                ElementsAre(Pair(a_, WM_MOUSEMOVE), Pair(a_, WM_MOUSEMOVE), Pair(a_, WM_MOUSELEAVE),
                            Pair(b_, WM_MOUSEMOVE), Pair(b_, WM_MOUSEMOVE)));
}

TEST_F(InputMouseTrackTest, WhereTheMouseGoesDecidesTheLeave) {
    struct Case {
        const char* name;
        std::function<void()> away;
        std::size_t leaves;
    };
    // (130, 80) lies between the children and below them, where only the parent is. Moving onto
    // the frame counts as leaving because TME_LEAVE watches the client area alone.
    const Case cases[] = {
        {"within the client area", [] { Move(50, 40); }, 0},
        {"onto its own frame", [] { Move(10, 30); }, 1},
        {"onto the parent", [] { Move(130, 80); }, 1},
        {"off the program",
         [] {
             InjectMouseLeave();
             ProcessPendingMessages();
         },
         1},
        {"the host reports a leave twice",
         [] {
             InjectMouseLeave();
             InjectMouseLeave();
             ProcessPendingMessages();
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With no handler, the first move brings the mouse over a without a request; the one-pixel
        // move then makes one. Taking the handler off again keeps the move in away from asking
        // anew.
        Handle(nullptr);
        Move(30, 30);
        TrackOnMove(a_);
        Move(31, 30);
        ClearLog();
        Handle(nullptr);
        c.away();
        EXPECT_EQ(MessagesOf(a_, {WM_MOUSELEAVE}).size(), c.leaves);
        // The case that stays in the client area ends with its request still open, which must not
        // reach the next case.
        TRACKMOUSEEVENT cancel;
        cancel.dwFlags = TME_LEAVE | TME_CANCEL;
        cancel.hwndTrack = a_;
        TrackMouseEvent(&cancel);
    }
}

TEST_F(InputMouseTrackTest, NoLeaveWithoutTrackingOrAfterCancel) {
    Move(30, 30);
    Move(200, 30);
    EXPECT_THAT(Find(WM_MOUSELEAVE), IsEmpty());

    Move(30, 30);
    TRACKMOUSEEVENT t;
    t.dwFlags = TME_LEAVE;
    t.hwndTrack = a_;
    ASSERT_TRUE(TrackMouseEvent(&t));
    // TME_QUERY starts nothing but overwrites the structure with the request in force. That is why
    // dwFlags is set again before the second query, which finds neither flags nor a window after
    // the cancel.
    TRACKMOUSEEVENT query;
    query.dwFlags = TME_QUERY;
    ASSERT_TRUE(TrackMouseEvent(&query));
    EXPECT_EQ(query.dwFlags, TME_LEAVE);
    EXPECT_EQ(query.hwndTrack, a_);
    t.dwFlags = TME_LEAVE | TME_CANCEL;
    ASSERT_TRUE(TrackMouseEvent(&t));
    Move(200, 30);
    InjectMouseLeave();
    ProcessPendingMessages();
    EXPECT_THAT(Find(WM_MOUSELEAVE), IsEmpty());
    query.dwFlags = TME_QUERY;
    TrackMouseEvent(&query);
    EXPECT_EQ(query.dwFlags, 0u);
    EXPECT_EQ(query.hwndTrack, nullptr);
}

TEST_F(InputMouseTrackTest, TrackingAWindowTheMouseIsNotOverLeavesAtOnce) {
    Move(200, 30); // over b
    TRACKMOUSEEVENT t;
    t.dwFlags = TME_LEAVE;
    t.hwndTrack = a_;
    // The mouse is already outside, so the call succeeds and the leave is due at once. It is
    // posted, not sent, and shows up only when the queue has run.
    ASSERT_TRUE(TrackMouseEvent(&t));
    ProcessPendingMessages();
    EXPECT_THAT(MessagesOf(a_, {WM_MOUSELEAVE}), ElementsAre(WM_MOUSELEAVE));
    // Nor is it tracked afterwards.
    ClearLog();
    Move(30, 30);
    Move(200, 30);
    EXPECT_THAT(Find(WM_MOUSELEAVE), IsEmpty());
}

TEST_F(InputMouseTrackTest, ADestroyedTrackedWindowHearsNothingAndBreaksNothing) {
    TrackOnMove(a_);
    Move(30, 30);
    Handle(nullptr);
    // The request is still open when its window goes. Neither the move to b nor the leave reported
    // by the host may then reach the old handle, and b must hear its move as usual.
    DestroyWindow(a_);
    ClearLog();
    Move(200, 30);
    InjectMouseLeave();
    ProcessPendingMessages();
    EXPECT_THAT(Find(WM_MOUSELEAVE), IsEmpty());
    EXPECT_THAT(MessagesOf(b_, {WM_MOUSEMOVE}), ElementsAre(WM_MOUSEMOVE));
}

TEST_F(InputMouseTrackTest, BadRequestsFailWithTheirError) {
    struct Case {
        const char* name;
        DWORD cbSize;
        DWORD flags;
        bool liveWindow;
        DWORD error;
    };
    const Case cases[] = {
        {"wrong size", sizeof(TRACKMOUSEEVENT) - 1, TME_LEAVE, true, ERROR_INVALID_PARAMETER},
        {"hover", sizeof(TRACKMOUSEEVENT), TME_HOVER, true, ERROR_INVALID_FLAGS},
        {"non-client", sizeof(TRACKMOUSEEVENT), TME_LEAVE | TME_NONCLIENT, true,
         ERROR_INVALID_FLAGS},
        {"stale window", sizeof(TRACKMOUSEEVENT), TME_LEAVE, false, ERROR_INVALID_WINDOW_HANDLE},
    };
    HWND gone = Child(top_, 0, 0, 5, 5);
    DestroyWindow(gone);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two neighbouring cases expect the same error, so without this reset the second could
        // pass on the code left by the first.
        SetLastError(0);
        TRACKMOUSEEVENT t;
        t.cbSize = c.cbSize;
        t.dwFlags = c.flags;
        t.hwndTrack = c.liveWindow ? a_ : gone;
        EXPECT_FALSE(TrackMouseEvent(&t));
        EXPECT_EQ(GetLastError(), c.error);
    }
    EXPECT_FALSE(TrackMouseEvent(nullptr));
}

TEST_F(InputMouseTrackTest, SetCursorComesBeforeEachMoveWithTheHitTestCode) {
    Move(30, 30);  // a's client area
    Move(10, 30);  // a's frame
    Move(200, 30); // b
    const std::vector<UINT> mouse{WM_SETCURSOR, WM_MOUSEMOVE, WM_NCMOUSEMOVE};
    auto sequence = Sequence(mouse);
    std::erase_if(sequence, [this](const auto& p) { return p.first == top_; });
    EXPECT_THAT(sequence, ElementsAre(Pair(a_, WM_SETCURSOR), Pair(a_, WM_MOUSEMOVE),
                                      Pair(a_, WM_SETCURSOR), Pair(a_, WM_NCMOUSEMOVE),
                                      Pair(b_, WM_SETCURSOR), Pair(b_, WM_MOUSEMOVE)));
    // The child's default asks its parent first.
    const auto cursors = Find(WM_SETCURSOR);
    ASSERT_EQ(cursors.size(), 6u);
    struct Expected {
        HWND hwnd;
        LRESULT hit;
        UINT message;
    };
    const Expected expected[] = {{a_, HTCLIENT, WM_MOUSEMOVE},   {top_, HTCLIENT, WM_MOUSEMOVE},
                                 {a_, HTBORDER, WM_NCMOUSEMOVE}, {top_, HTBORDER, WM_NCMOUSEMOVE},
                                 {b_, HTCLIENT, WM_MOUSEMOVE},   {top_, HTCLIENT, WM_MOUSEMOVE}};
    for (std::size_t i = 0; i < cursors.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cursors[i].hwnd, expected[i].hwnd);
        // wParam stays the window under the mouse even when the question is passed on, so an entry
        // for the parent must carry the child of the entry before it. Index i - 1 is valid because
        // the table does not start with top_.
        EXPECT_EQ(cursors[i].wParam,
                  reinterpret_cast<WPARAM>(expected[i].hwnd == top_ ? cursors[i - 1].hwnd
                                                                    : expected[i].hwnd));
        // Hit-test codes can be negative, as HTTRANSPARENT is -1, so the low word is read as
        // signed.
        EXPECT_EQ(static_cast<std::int16_t>(LOWORD(cursors[i].lParam)), expected[i].hit);
        EXPECT_EQ(HIWORD(cursors[i].lParam), expected[i].message);
    }
    // Presses and captured moves do not ask.
    ClearLog();
    InjectMouseDown(MouseButton::Left, 200, 30);
    SetCapture(b_);
    InjectMouseMove(205, 30);
    ProcessPendingMessages();
    InjectMouseUp(MouseButton::Left, 205, 30);
    ProcessPendingMessages();
    ReleaseCapture();
    EXPECT_THAT(Find(WM_SETCURSOR), IsEmpty());
}

TEST_F(InputMouseTrackTest, TheDefaultSetsTheClassCursorUnlessTheParentChooses) {
    const HCURSOR beam = LoadCursorA(nullptr, IDC_IBEAM);
    WNDCLASSA wc;
    // A registered class outlives the test, so a repeated run in the same process finds it here
    // and does not register it twice.
    if (!GetClassInfoA(nullptr, "QelBeamWindow", &wc)) {
        wc = WNDCLASSA{};
        wc.lpfnWndProc = SpyProc;
        wc.hCursor = beam;
        wc.lpszClassName = "QelBeamWindow";
        ASSERT_TRUE(RegisterClassA(&wc));
    }
    HWND edit = CreateWindowExA(WS_EX_CLIENTEDGE, "QelBeamWindow", "", WS_CHILD | WS_VISIBLE, 10,
                                70, 100, 20, top_, nullptr, nullptr, nullptr);
    std::vector<HCURSOR> changes;
    SetCursorChangeHook([&](HCURSOR c) { changes.push_back(c); });
    Move(50, 80);
    EXPECT_EQ(GetCursor(), beam);
    Move(51, 80); // no change, no call
    Move(10, 80); // its frame
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_ARROW));
    // Three moves make two calls: the null cursor from SetUp becomes the beam, the second move
    // keeps it, and the client edge at x 10 switches to the arrow.
    EXPECT_THAT(changes, ElementsAre(beam, LoadCursorA(nullptr, IDC_ARROW)));

    Handle([&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (h == top_ && m == WM_SETCURSOR) {
            SetCursor(LoadCursorA(nullptr, IDC_HAND));
            // TRUE ends the question, so the child's default does not go on to set the beam.
            return TRUE;
        }
        return std::nullopt;
    });
    Move(50, 80);
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_HAND));
    Handle(nullptr);
    DestroyWindow(edit);
}

TEST_F(InputMouseTrackTest, BuiltInCursorsHaveStableHandlesAHostCanMap) {
    struct Case {
        const char* id;
        int number;
    };
    const Case cases[] = {{IDC_ARROW, 32512}, {IDC_IBEAM, 32513},  {IDC_WAIT, 32514},
                          {IDC_CROSS, 32515}, {IDC_SIZEWE, 32644}, {IDC_HAND, 32649}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // The IDC names are small numbers carried in a pointer, and the handle made from one must
        // lead back to the same number through SystemCursorId.
        const HCURSOR h = LoadCursorA(nullptr, c.id);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(LoadCursorA(nullptr, c.id), h);
        EXPECT_EQ(SystemCursorId(h), c.number);
    }
    EXPECT_NE(LoadCursorA(nullptr, IDC_ARROW), LoadCursorA(nullptr, IDC_IBEAM));
    SetLastError(0);
    EXPECT_EQ(LoadCursorA(nullptr, reinterpret_cast<const char*>(12345)), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
    EXPECT_EQ(LoadCursorA(nullptr, "arrow"), nullptr);
    EXPECT_EQ(SystemCursorId(nullptr), 0);

    const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    EXPECT_EQ(SetCursor(arrow), nullptr);
    EXPECT_EQ(SetCursor(nullptr), arrow);
    EXPECT_EQ(GetCursor(), nullptr);
}

} // namespace
