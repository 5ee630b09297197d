/*
 * Checks the order in which the message loop hands out posted messages, paints, timers and quit,
 * and what happens when the queue runs dry. Tests create windows, drain their first paint where it
 * would get in the way, queue some work, and then either pull messages by hand or let
 * ProcessPendingMessages dispatch them. The spy log of the shared fixture shows what reached each
 * window. Time comes from the fixture's clock, so timers fall due without real waiting.
 */
#include "WindowTestSupport.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/win/Paint.h"
#include "qeledit/framework/win/WindowTimers.h"

#include <gmock/gmock.h>

#include <stdexcept>

using namespace fw;
using namespace fw::test;
using ::testing::ElementsAre;
using ::testing::Pair;

namespace {

class MessageQueueTest : public WindowSystemTest {};

TEST_F(MessageQueueTest, PostedMessagesArriveInOrderThroughTheLoop) {
    HWND w = Top(0, 0, 10, 10);
    UpdateAllWindows();
    clock_.SleepMs(5);
    PostMessageA(w, WM_USER + 1, 11, 12);
    PostMessageA(w, WM_USER + 2, 0, 0);
    ClearLog();
    MSG msg;
    // PM_NOREMOVE only looks: the GetMessageA below must still get this same message, with its
    // parameters.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_USER + 1u);
    ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.hwnd, w);
    EXPECT_EQ(msg.wParam, 11u);
    EXPECT_EQ(msg.lParam, 12);
    EXPECT_EQ(msg.time, GetTickCount());
    EXPECT_TRUE(Log().empty()); // nothing is delivered before dispatching
    DispatchMessageA(&msg);
    EXPECT_THAT(MessagesOf(w), ElementsAre(WM_USER + 1));
    EXPECT_TRUE(ProcessPendingMessages());
    EXPECT_THAT(MessagesOf(w), ElementsAre(WM_USER + 1, WM_USER + 2));
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueueTest, FiltersPickByWindowAndRange) {
    HWND a = Top(0, 0, 10, 10);
    HWND b = Top(0, 0, 10, 10);
    UpdateAllWindows();
    PostMessageA(a, WM_USER + 1, 0, 0);
    PostMessageA(b, WM_USER + 2, 0, 0);
    PostMessageA(nullptr, WM_USER + 3, 0, 0);
    MSG msg;
    // The window filter skips the older message for a, which stays queued and is picked up by the
    // unfiltered peek at the end.
    ASSERT_TRUE(PeekMessageA(&msg, b, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER + 2u);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_USER + 3, WM_USER + 3, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, nullptr);
    EXPECT_FALSE(PeekMessageA(&msg, b, 0, 0, PM_REMOVE));
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER + 1u);
}

TEST_F(MessageQueueTest, QuitComesAfterPostedMessagesAndEndsGetMessage) {
    HWND w = Top(0, 0, 10, 10);
    UpdateAllWindows();
    // Quit is requested before the post, yet WM_USER must come out first. Quit is held back until
    // no posted message is left, and taking it uses it up, so the later peek finds nothing.
    PostQuitMessage(3);
    PostMessageA(w, WM_USER, 0, 0);
    MSG msg;
    ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_USER);
    EXPECT_FALSE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));

    PostQuitMessage(4);
    // ProcessPendingMessages returns false on quit but leaves it pending. A nested loop can
    // therefore stop without swallowing the exit code that the outer loop needs.
    EXPECT_FALSE(ProcessPendingMessages());
    EXPECT_FALSE(GetMessageA(&msg, nullptr, 0, 0)); // still pending for the main loop
    EXPECT_EQ(msg.wParam, 4u);
}

TEST_F(MessageQueueTest, PaintComesAfterPostedMessagesAndTimersAfterPaint) {
    HWND w = Top(0, 0, 10, 10);
    UpdateAllWindows();
    // The 10 ms timer is already due when the message is posted, so all three kinds are ready at
    // once and only their priority decides the order.
    SetTimer(w, 1, 10, nullptr);
    clock_.SleepMs(10);
    InvalidateRect(w, nullptr, FALSE);
    PostMessageA(w, WM_USER, 0, 0);
    ClearLog();
    ProcessPendingMessages();
    EXPECT_THAT(MessagesOf(w, {WM_USER, WM_PAINT, WM_TIMER}),
                ElementsAre(WM_USER, WM_PAINT, WM_TIMER));
}

TEST_F(MessageQueueTest, PaintGoesToParentsBeforeChildren) {
    HWND top = Top(0, 0, 100, 100);
    HWND a = Child(top, 0, 0, 50, 50);
    HWND a1 = Child(a, 0, 0, 10, 10);
    HWND b = Child(top, 50, 50, 50, 50);
    UpdateAllWindows();
    ClearLog();
    // The grandchild is invalidated first, but the window tree sets the order, not the calls.
    // Among siblings the one created last lies at the bottom and paints first, so b comes before
    // a.
    InvalidateRect(a1, nullptr, FALSE);
    InvalidateRect(top, nullptr, FALSE); // reaches all children: no WS_CLIPCHILDREN
    ProcessPendingMessages();
    EXPECT_THAT(Sequence({WM_PAINT}), ElementsAre(Pair(top, WM_PAINT), Pair(b, WM_PAINT),
                                                  Pair(a, WM_PAINT), Pair(a1, WM_PAINT)));
}

TEST_F(MessageQueueTest, PaintHandlerThatDoesNotValidateIsNotCalledForEver) {
    // The first paint is not drained here, because the new window's own invalid area is what
    // triggers the single WM_PAINT.
    HWND w = Top(0, 0, 10, 10);
    Handle([](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_PAINT)
            return 0; // neither BeginPaint nor DefWindowProc
        return std::nullopt;
    });
    ProcessPendingMessages();
    EXPECT_THAT(MessagesOf(w, {WM_PAINT}), ElementsAre(WM_PAINT));
    RECT r;
    EXPECT_FALSE(GetUpdateRect(w, &r, FALSE));
}

TEST_F(MessageQueueTest, ExceptionFromADispatchedMessagePassesOutOfTheLoop) {
    HWND w = Top(0, 0, 10, 10);
    UpdateAllWindows();
    Handle([](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_USER)
            throw std::runtime_error("handler");
        return std::nullopt;
    });
    PostMessageA(w, WM_USER, 0, 0);
    PostMessageA(w, WM_USER + 1, 0, 0);
    // WM_USER has left the queue before its handler throws, so the second run starts at the next
    // message and does not throw again.
    EXPECT_THROW(ProcessPendingMessages(), std::runtime_error);
    ProcessPendingMessages(); // the rest is still there
    EXPECT_THAT(MessagesOf(w, {WM_USER + 1}), ElementsAre(WM_USER + 1));
}

TEST_F(MessageQueueTest, GetMessageWaitsOnTheClockForTheNextTimer) {
    HWND w = Top(0, 0, 10, 10);
    UpdateAllWindows();
    const DWORD start = GetTickCount();
    SetTimer(w, 9, 250, nullptr);
    MSG msg;
    ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_TIMER);
    EXPECT_EQ(msg.wParam, 9u);
    // The clock moves by exactly the time left on the timer, 250 ms.
    EXPECT_EQ(GetTickCount() - start, 250u);
}

TEST_F(MessageQueueTest, GetMessageAsksTheWaitHookForInput) {
    HWND w = Top(0, 0, 10, 10);
    UpdateAllWindows();
    std::vector<int> timeouts;
    // The hook gets -1 because no timer limits the wait. Its post ends the wait, so it runs once.
    // It captures locals by reference and must be removed before they go away.
    SetMessageWaitHook([&](int timeout) {
        timeouts.push_back(timeout);
        PostMessageA(w, WM_USER, 0, 0);
    });
    MSG msg;
    ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    SetMessageWaitHook(nullptr);
    EXPECT_EQ(msg.message, WM_USER);
    EXPECT_THAT(timeouts, ElementsAre(-1));
}

TEST_F(MessageQueueTest, GetMessageWithNothingThatCouldComeRaises) {
    MSG msg;
    // With no message, timer or hook, waiting could never end, so the call raises.
    EXPECT_THROW(GetMessageA(&msg, nullptr, 0, 0), EInvalidOperation);
}

TEST_F(MessageQueueTest, ThreadMessagesAndStaleTargets) {
    MSG msg;
    EXPECT_TRUE(PostMessageA(nullptr, WM_USER, 5, 0));
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, nullptr);
    EXPECT_EQ(DispatchMessageA(&msg), 0);
    HWND w = Top(0, 0, 10, 10);
    DestroyWindow(w);
    // A destroyed window as filter gives -1, which is not zero: a loop that only tests for nonzero
    // would carry on.
    EXPECT_EQ(GetMessageA(&msg, w, 0, 0), -1);
}

} // namespace
