/*
 * Pins down which window has the keyboard focus, the activation and the mouse capture after
 * windows are focused, hidden, disabled or destroyed, and in which order the windows are told.
 * Typically a test builds a small window tree with Top and Child, clears the message log, makes a
 * change and then compares both the current state and the logged messages. A handler set with
 * Handle sees a message first: a value it returns replaces the default handling, and nullopt lets
 * that run.
 */
#include "WindowTestSupport.h"

#include <gmock/gmock.h>

using namespace fw;
using namespace fw::test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

namespace {

class InputFocusTest : public WindowSystemTest {};

TEST_F(InputFocusTest, SetFocusSendsKillFocusThenSetFocusWithTheOtherWindow) {
    HWND top = Top(0, 0, 100, 100);
    HWND a = Child(top, 0, 0, 10, 10);
    HWND b = Child(top, 20, 0, 10, 10);
    SetFocus(a);
    ClearLog();
    EXPECT_EQ(SetFocus(b), a);
    EXPECT_EQ(GetFocus(), b);
    EXPECT_THAT(Sequence({WM_KILLFOCUS, WM_SETFOCUS}),
                ElementsAre(Pair(a, WM_KILLFOCUS), Pair(b, WM_SETFOCUS)));
    // Each message names the other party in wParam: the kill names the window gaining the focus,
    // the set names the one that lost it. When no window gains it, the value is 0, as checked at
    // the end.
    EXPECT_EQ(Find(WM_KILLFOCUS)[0].wParam, reinterpret_cast<WPARAM>(b));
    EXPECT_EQ(Find(WM_SETFOCUS)[0].wParam, reinterpret_cast<WPARAM>(a));
    ClearLog();
    EXPECT_EQ(SetFocus(b), b); // no change, no messages
    EXPECT_THAT(Log(), IsEmpty());
    EXPECT_EQ(SetFocus(nullptr), b);
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(Find(WM_KILLFOCUS).at(0).wParam, 0u);
}

TEST_F(InputFocusTest, FocusIntoAnotherTopLevelWindowActivatesItFirst) {
    HWND first = Top(0, 0, 100, 100);
    HWND edit1 = Child(first, 0, 0, 10, 10);
    HWND second = Top(200, 0, 100, 100);
    HWND edit2 = Child(second, 0, 0, 10, 10);
    SetFocus(edit1);
    ASSERT_EQ(GetActiveWindow(), first);
    ClearLog();
    // One call makes two handovers, edit1 to second and second to edit2, so second holds the focus
    // for a moment in between.
    SetFocus(edit2);
    EXPECT_EQ(GetActiveWindow(), second);
    EXPECT_EQ(GetForegroundWindow(), second);
    EXPECT_EQ(GetTopWindow(nullptr), second);
    EXPECT_EQ(GetFocus(), edit2);
    // Activation first (the default gives the window the focus), then the focus goes on.
    EXPECT_THAT(Sequence({WM_ACTIVATE, WM_KILLFOCUS, WM_SETFOCUS}),
                ElementsAre(Pair(first, WM_ACTIVATE), Pair(second, WM_ACTIVATE),
                            Pair(edit1, WM_KILLFOCUS), Pair(second, WM_SETFOCUS),
                            Pair(second, WM_KILLFOCUS), Pair(edit2, WM_SETFOCUS)));
    const auto activates = Find(WM_ACTIVATE);
    // Only the low word is the activation state; the high word tells whether the window is
    // minimized.
    EXPECT_EQ(LOWORD(activates[0].wParam), WA_INACTIVE);
    EXPECT_EQ(activates[0].lParam, reinterpret_cast<LPARAM>(second));
    EXPECT_EQ(LOWORD(activates[1].wParam), WA_ACTIVE);
    EXPECT_EQ(activates[1].lParam, reinterpret_cast<LPARAM>(first));
}

TEST_F(InputFocusTest, ActivatingAWindowThatKeepsNoFocusTakesTheFocusAway) {
    HWND first = Top(0, 0, 100, 100);
    HWND edit = Child(first, 0, 0, 10, 10);
    HWND second = Top(200, 0, 100, 100, 0);
    SetFocus(edit);
    Handle([&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (h == second && m == WM_ACTIVATE)
            return 0; // no DefWindowProc: it does not take the focus
        return std::nullopt;
    });
    // The activation must still take the focus off edit, or a child of an inactive window would
    // keep the keyboard.
    SetActiveWindow(second);
    EXPECT_EQ(GetActiveWindow(), second);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(InputFocusTest, HiddenDisabledAndDestroyedFocusWindowsLoseTheFocus) {
    struct Case {
        const char* name;
        void (*act)(HWND);
        bool toParent;
    } cases[] = {
        {"hidden", [](HWND h) { ShowWindow(h, SW_HIDE); }, true},
        {"destroyed", [](HWND h) { DestroyWindow(h); }, true},
        {"disabled", [](HWND h) { EnableWindow(h, FALSE); }, false},
    };
    for (const Case& c : cases) {
        HWND top = Top(0, 0, 100, 100);
        HWND panel = Child(top, 0, 0, 50, 50);
        HWND edit = Child(panel, 0, 0, 10, 10);
        SetFocus(edit);
        ClearLog();
        // The action hits the parent panel, not the focused edit, so the focus has to be looked
        // for among the descendants. Hiding and destroying pass it up to top; disabling leaves no
        // window with it.
        c.act(panel); // the focus is inside
        EXPECT_EQ(GetFocus(), c.toParent ? top : nullptr) << c.name;
        EXPECT_EQ(Find(WM_KILLFOCUS).size(), 1u) << c.name;
        EXPECT_EQ(Find(WM_KILLFOCUS).at(0).hwnd, edit) << c.name;
        // After hiding or destroying, top holds the focus, so null can only mean a refusal there:
        // a change would have returned top.
        EXPECT_EQ(SetFocus(edit), nullptr) << c.name; // refused now
        DestroyWindow(top);
    }
}

TEST_F(InputFocusTest, KillFocusComesBeforeDestroy) {
    HWND top = Top(0, 0, 100, 100);
    HWND edit = Child(top, 0, 0, 10, 10);
    SetFocus(edit);
    ClearLog();
    DestroyWindow(edit);
    // The window must hear of the loss while it still exists, before its own WM_DESTROY.
    EXPECT_THAT(MessagesOf(edit, {WM_KILLFOCUS, WM_DESTROY}),
                ElementsAre(WM_KILLFOCUS, WM_DESTROY));
    EXPECT_EQ(GetFocus(), top);
}

TEST_F(InputFocusTest, DestroyingTheActiveWindowActivatesItsOwnerOrTheNextWindow) {
    HWND back = Top(0, 0, 100, 100);
    HWND owner = Top(0, 0, 100, 100);
    HWND dialog = Top(10, 10, 50, 50, WS_VISIBLE, 0, kSpyClass, owner);
    SetActiveWindow(back);
    // back was active just before dialog, so a return to the previously active window would pick
    // back. The owner must win over that; the next window gets its turn only when the owner, which
    // has no owner itself, goes too.
    SetActiveWindow(dialog);
    DestroyWindow(dialog);
    EXPECT_EQ(GetActiveWindow(), owner);
    DestroyWindow(owner);
    EXPECT_EQ(GetActiveWindow(), back);
    EXPECT_EQ(GetFocus(), back);
    DestroyWindow(back);
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(InputFocusTest, HidingTheActiveWindowActivatesTheNextAndDropsItsFocus) {
    HWND back = Top(0, 0, 100, 100);
    HWND front = Top(0, 0, 100, 100);
    HWND edit = Child(front, 0, 0, 10, 10);
    SetFocus(edit);
    ClearLog();
    ShowWindow(front, SW_HIDE);
    EXPECT_EQ(GetActiveWindow(), back);
    EXPECT_EQ(GetFocus(), back);
    EXPECT_THAT(MessagesOf(edit, {WM_KILLFOCUS}), ElementsAre(WM_KILLFOCUS));
    EXPECT_EQ(LOWORD(Find(WM_ACTIVATE).at(0).wParam), WA_INACTIVE);
    EXPECT_EQ(Find(WM_ACTIVATE).at(0).hwnd, front);
}

TEST_F(InputFocusTest, CaptureChangesAreAnnouncedToTheLoser) {
    HWND top = Top(0, 0, 100, 100);
    HWND a = Child(top, 0, 0, 10, 10);
    HWND b = Child(top, 20, 0, 10, 10);
    ClearLog();
    EXPECT_EQ(SetCapture(a), nullptr);
    EXPECT_EQ(GetCapture(), a);
    EXPECT_EQ(SetCapture(b), a);
    EXPECT_TRUE(ReleaseCapture());
    EXPECT_EQ(GetCapture(), nullptr);
    const auto changes = Find(WM_CAPTURECHANGED);
    // Three changes of capture give two messages, as the first SetCapture takes it from nobody.
    // lParam names the new holder and is 0 when the capture is released.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].hwnd, a);
    EXPECT_EQ(changes[0].lParam, reinterpret_cast<LPARAM>(b));
    EXPECT_EQ(changes[1].hwnd, b);
    EXPECT_EQ(changes[1].lParam, 0);

    SetCapture(a);
    ClearLog();
    // Disabling the holder ends its mouse operation: it is asked to cancel first and then told
    // that the capture is gone.
    EnableWindow(a, FALSE);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_THAT(MessagesOf(a, {WM_CANCELMODE, WM_CAPTURECHANGED}),
                ElementsAre(WM_CANCELMODE, WM_CAPTURECHANGED));
    SetCapture(b);
    DestroyWindow(b);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(InputFocusTest, HandlerMovingTheFocusDuringKillFocusWins) {
    HWND top = Top(0, 0, 100, 100);
    HWND a = Child(top, 0, 0, 10, 10);
    HWND b = Child(top, 20, 0, 10, 10);
    HWND c = Child(top, 40, 0, 10, 10);
    SetFocus(a);
    Handle([&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (h == a && m == WM_KILLFOCUS)
            SetFocus(c); // a validation handler sending the focus elsewhere
        return std::nullopt;
    });
    ClearLog();
    // SetFocus(c) runs inside this call. Once WM_KILLFOCUS returns, the outer call must notice
    // that the focus already went elsewhere and stop; going on would send b a WM_SETFOCUS and undo
    // the handler's choice.
    SetFocus(b);
    EXPECT_EQ(GetFocus(), c);
    EXPECT_THAT(MessagesOf(b, {WM_SETFOCUS, WM_KILLFOCUS}), IsEmpty());
    EXPECT_THAT(MessagesOf(c, {WM_SETFOCUS}), ElementsAre(WM_SETFOCUS));
}

} // namespace
