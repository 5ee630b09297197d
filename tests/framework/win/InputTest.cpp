/*
 * Follows injected keyboard and mouse input through the queue to the windows. The Inject calls
 * queue events, and ProcessPendingMessages works through them in order; the focus, capture, key
 * state and activation found at that moment decide which window gets a message and what it says.
 * Many tests therefore inject a whole sequence, process it once and read the log afterwards.
 * Handlers given to Handle play the part of application code that moves the focus, takes the
 * capture or answers WM_MOUSEACTIVATE in the middle of a sequence. Time is moved on through
 * clock_, so double clicks can be tested to the millisecond.
 */
#include "WindowTestSupport.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/win/Paint.h"

#include <gmock/gmock.h>

using namespace fw;
using namespace fw::test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

namespace {

// top_ starts at screen (100, 100), which puts edit_ at (110, 110) and other_ at (110, 150); the
// expected client coordinates follow from these. edit_ has the focus when a test starts, and
// pending painting is done before the log is cleared so that it does not mix with the input.
class InputTest : public WindowSystemTest {
protected:
    void SetUp() override {
        WindowSystemTest::SetUp();
        top_ = Top(100, 100, 300, 200);
        edit_ = Child(top_, 10, 10, 100, 20);
        other_ = Child(top_, 10, 50, 100, 20);
        SetFocus(edit_);
        UpdateAllWindows();
        ClearLog();
    }

    // The characters that reached a window as WM_CHAR.
    std::string CharsOf(HWND hwnd, UINT message = WM_CHAR) {
        std::string out;
        // wParam is cut to one byte, enough for the ASCII results compared here; the tests with
        // wider characters read wParam themselves.
        for (const Recorded& r : Log())
            if (r.hwnd == hwnd && r.message == message)
                out += static_cast<char>(r.wParam);
        return out;
    }

    HWND top_ = nullptr;
    HWND edit_ = nullptr;
    HWND other_ = nullptr;
};

TEST_F(InputTest, KeysGoToTheFocusWindowWithTheirKeyData) {
    InjectKeyDown('A');
    InjectKeyDown('A'); // auto-repeat
    InjectKeyUp('A');
    InjectKeyPress(VK_LEFT);
    ProcessPendingMessages();
    const auto downs = Find(WM_KEYDOWN);
    ASSERT_EQ(downs.size(), 3u);
    EXPECT_EQ(downs[0].hwnd, edit_);
    EXPECT_EQ(downs[0].wParam, static_cast<WPARAM>('A'));
    // lParam packs the key data: the low word is the repeat count, bit 24 marks an extended key,
    // bit 30 says the key was down before and bit 31 that it is being released. The repeated press
    // comes as a message of its own, not as a higher count.
    EXPECT_EQ(downs[0].lParam & 0xFFFF, 1);
    EXPECT_FALSE(downs[0].lParam & (LPARAM{1} << 30));
    EXPECT_TRUE(downs[1].lParam & (LPARAM{1} << 30)); // was down already
    EXPECT_TRUE(downs[2].lParam & (LPARAM{1} << 24)); // an extended key
    const auto ups = Find(WM_KEYUP);
    ASSERT_EQ(ups.size(), 2u);
    EXPECT_TRUE(ups[0].lParam & (LPARAM{1} << 31));
    EXPECT_EQ(CharsOf(edit_), "aa");
    EXPECT_THAT(MessagesOf(other_), IsEmpty());
}

TEST_F(InputTest, TranslatedCharactersFollowTheUsLayout) {
    // Ctrl with a letter gives the letter's place in the alphabet, with or without Shift: C is 3
    // and Z is 26, or 0x1A. Ctrl with a digit, Ctrl with Alt, function keys and Delete give no
    // character.
    struct Case {
        std::vector<TVirtualKey> held;
        TVirtualKey key;
        std::string chars;
    } cases[] = {
        {{}, 'Q', "q"},
        {{VK_SHIFT}, 'Q', "Q"},
        {{VK_LSHIFT}, 'Q', "Q"},
        {{}, '1', "1"},
        {{VK_SHIFT}, '1', "!"},
        {{VK_SHIFT}, '0', ")"},
        {{VK_SHIFT}, VK_OEM_MINUS, "_"},
        {{}, VK_OEM_PERIOD, "."},
        {{VK_SHIFT}, VK_OEM_7, "\""},
        {{}, VK_SPACE, " "},
        {{}, VK_RETURN, "\r"},
        {{}, VK_BACK, "\b"},
        {{}, VK_ESCAPE, "\x1B"},
        {{}, VK_NUMPAD0 + 7, "7"},
        {{VK_CONTROL}, 'C', "\x03"},
        {{VK_CONTROL, VK_SHIFT}, 'Z', "\x1A"},
        {{VK_CONTROL}, '1', ""},
        {{}, VK_F1, ""},
        {{}, VK_DELETE, ""},
        {{VK_CONTROL, VK_MENU}, 'Q', ""},
    };
    for (const Case& c : cases) {
        ClearLog();
        for (TVirtualKey k : c.held)
            InjectKeyDown(k);
        InjectKeyPress(c.key);
        for (TVirtualKey k : c.held)
            InjectKeyUp(k);
        // The held keys are already released on the injecting side by now. The shifted characters
        // come out right only if the key state is replayed message by message as the queue is
        // worked through.
        ProcessPendingMessages();
        EXPECT_EQ(CharsOf(edit_), c.chars) << "key " << c.key;
    }
}

TEST_F(InputTest, CapsLockTogglesTheCaseOfLetters) {
    InjectKeyPress(VK_CAPITAL);
    InjectKeyPress('K');
    InjectKeyDown(VK_SHIFT);
    InjectKeyPress('K');
    InjectKeyUp(VK_SHIFT);
    InjectKeyPress(VK_CAPITAL);
    InjectKeyPress('K');
    ProcessPendingMessages();
    // Caps Lock gives K, Shift then reverses it to k, and the last k is typed after Caps Lock went
    // off again. The toggle is the low bit of GetKeyState, apart from the sign bit that means
    // down.
    EXPECT_EQ(CharsOf(edit_), "Kkk");
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 0);
}

TEST_F(InputTest, AltMakesSystemKeysWithTheContextBit) {
    InjectKeyDown(VK_MENU);
    InjectKeyPress('X');
    InjectKeyUp(VK_MENU);
    ProcessPendingMessages();
    // In order: Alt down, X down, the character of X, X up, Alt up. The character arrives before
    // the release of X, which was queued earlier, so a translated character has to go ahead of
    // input still waiting.
    EXPECT_THAT(
        MessagesOf(edit_, {WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_CHAR, WM_SYSCHAR}),
        ElementsAre(WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_SYSCHAR, WM_SYSKEYUP, WM_SYSKEYUP));
    for (const Recorded& r : Log()) {
        if (r.message == WM_SYSKEYDOWN || r.message == WM_SYSKEYUP) {
            EXPECT_TRUE(r.lParam & KF_ALTDOWN_LPARAM) << r.message;
        }
    }
    EXPECT_EQ(CharsOf(edit_, WM_SYSCHAR), "x");
    // Without Alt the bit stays clear.
    ClearLog();
    InjectKeyPress('X');
    ProcessPendingMessages();
    EXPECT_FALSE(Find(WM_KEYDOWN).at(0).lParam & KF_ALTDOWN_LPARAM);
}

TEST_F(InputTest, WithoutFocusKeysGoToTheActiveWindowAsSystemKeys) {
    SetFocus(nullptr);
    ClearLog();
    InjectKeyPress('B');
    ProcessPendingMessages();
    EXPECT_THAT(MessagesOf(top_, {WM_KEYDOWN, WM_SYSKEYDOWN, WM_SYSKEYUP}),
                ElementsAre(WM_SYSKEYDOWN, WM_SYSKEYUP));
    // The clear context bit tells this from a held Alt: the message is a system one only because
    // no window has the focus.
    EXPECT_FALSE(Find(WM_SYSKEYDOWN).at(0).lParam & KF_ALTDOWN_LPARAM);
}

TEST_F(InputTest, KeysTypedAheadReachTheWindowFocusedBeforeThem) {
    // A Tab handler moves the focus; the key after it must follow, as Win32 routes on removal.
    Handle([&](HWND h, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
        if (h == edit_ && m == WM_KEYDOWN && w == VK_TAB) {
            SetFocus(other_);
            return 0;
        }
        return std::nullopt;
    });
    InjectKeyPress('A');
    InjectKeyPress(VK_TAB);
    InjectKeyPress('B');
    ProcessPendingMessages();
    // The tab character still goes to edit_, since the key is translated before the handler gets
    // its WM_KEYDOWN and moves the focus. The B was injected before that move as well, but it is
    // given a window only when it leaves the queue.
    EXPECT_EQ(CharsOf(edit_), "a\t");
    EXPECT_EQ(CharsOf(other_), "b");
}

TEST_F(InputTest, KeyStateFollowsTheQueueAndAsyncStateTheInjection) {
    InjectKeyDown(VK_SHIFT);
    EXPECT_LT(GetAsyncKeyState(VK_SHIFT), 0);
    EXPECT_GE(GetKeyState(VK_SHIFT), 0); // not processed yet
    bool shiftSeen = false;
    TShiftState seen;
    Handle([&](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_KEYDOWN && w == 'A') {
            shiftSeen = GetKeyState(VK_SHIFT) < 0;
            seen = GetShiftState();
        }
        return std::nullopt;
    });
    InjectKeyDown(VK_CONTROL);
    InjectKeyDown('A');
    InjectKeyUp('A');
    InjectKeyUp(VK_CONTROL);
    InjectKeyUp(VK_SHIFT);
    // For GetAsyncKeyState all keys are up again although the queue has yet to run; the handler
    // must still see Shift and Ctrl down when the A reaches it.
    EXPECT_GE(GetAsyncKeyState(VK_SHIFT), 0);
    ProcessPendingMessages();
    EXPECT_TRUE(shiftSeen);
    EXPECT_EQ(seen, (TShiftState{ssShift, ssCtrl}));
    EXPECT_TRUE(GetShiftState().Empty());
}

TEST_F(InputTest, LeftAndRightModifiersKeepTheCommonKeyDownWhileEitherIs) {
    InjectKeyDown(VK_LSHIFT);
    InjectKeyDown(VK_RSHIFT);
    InjectKeyUp(VK_LSHIFT);
    EXPECT_LT(GetAsyncKeyState(VK_SHIFT), 0);
    InjectKeyUp(VK_RSHIFT);
    EXPECT_GE(GetAsyncKeyState(VK_SHIFT), 0);
    ProcessPendingMessages();
    // Whichever side was pressed, the window hears the common VK_SHIFT and not the left or right
    // code.
    for (const Recorded& r : Find(WM_KEYDOWN))
        EXPECT_EQ(r.wParam, static_cast<WPARAM>(VK_SHIFT));
}

TEST_F(InputTest, BadKeyCodesRaise) {
    EXPECT_THROW(InjectKeyDown(0), EInvalidOperation);
    EXPECT_THROW(InjectKeyUp(300), EInvalidOperation);
}

TEST_F(InputTest, DirectCharactersGoToTheFocus) {
    InjectChar(U'é');
    ProcessPendingMessages();
    ASSERT_EQ(Find(WM_CHAR).size(), 1u);
    EXPECT_EQ(Find(WM_CHAR)[0].hwnd, edit_);
    EXPECT_EQ(Find(WM_CHAR)[0].wParam, 0xE9u);
}

TEST_F(InputTest, TextComesAsOneCodePointPerCharacter) {
    // Nine bytes of UTF-8 become four messages: two letters of two bytes, an emoji of four and a
    // stray byte. The emoji comes whole in one wParam, not as two UTF-16 surrogates, and 0xFF,
    // which UTF-8 never uses, becomes the replacement character U+FFFD.
    InjectText("Łź😀\xFF");
    ProcessPendingMessages();
    const auto chars = Find(WM_CHAR);
    ASSERT_EQ(chars.size(), 4u);
    EXPECT_EQ(chars[0].wParam, 0x141u);
    EXPECT_EQ(chars[1].wParam, 0x17Au);
    EXPECT_EQ(chars[2].wParam, 0x1F600u);
    EXPECT_EQ(chars[3].wParam, 0xFFFDu); // a malformed byte
}

TEST_F(InputTest, MouseMessagesCarryClientCoordinatesAndButtonFlags) {
    InjectKeyDown(VK_SHIFT);
    InjectMouseMove(115, 115);                    // edit at (110,110) on screen
    InjectMouseDown(MouseButton::Left, 120, 165); // other at (110,150)
    InjectMouseUp(MouseButton::Left, 120, 165);
    InjectKeyUp(VK_SHIFT);
    InjectMouseDown(MouseButton::Right, 350, 250); // the top window itself
    InjectMouseUp(MouseButton::Right, 350, 250);
    ProcessPendingMessages();
    // Positions are relative to the receiving window: (120, 165) less the origin (110, 150) of
    // other_ is (10, 15). A press already counts its own button in the flags and a release no
    // longer does, hence MK_SHIFT alone for the left release and 0 for the right one.
    struct Expect {
        HWND hwnd;
        UINT message;
        WPARAM keys;
        LPARAM pos;
    } expected[] = {
        {edit_, WM_MOUSEMOVE, MK_SHIFT, MAKELPARAM(5, 5)},
        {other_, WM_LBUTTONDOWN, MK_SHIFT | MK_LBUTTON, MAKELPARAM(10, 15)},
        {other_, WM_LBUTTONUP, MK_SHIFT, MAKELPARAM(10, 15)},
        {top_, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(250, 150)},
        {top_, WM_RBUTTONUP, 0, MAKELPARAM(250, 150)},
    };
    std::vector<Recorded> mouse;
    for (const Recorded& r : Log())
        if (r.message >= WM_MOUSEMOVE && r.message <= WM_MBUTTONDBLCLK)
            mouse.push_back(r);
    ASSERT_EQ(mouse.size(), std::size(expected));
    for (std::size_t i = 0; i < mouse.size(); ++i) {
        EXPECT_EQ(mouse[i].hwnd, expected[i].hwnd) << i;
        EXPECT_EQ(mouse[i].message, expected[i].message) << i;
        EXPECT_EQ(mouse[i].wParam, expected[i].keys) << i;
        EXPECT_EQ(mouse[i].lParam, expected[i].pos) << i;
    }
    POINT cursor;
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor, (POINT{350, 250}));
}

TEST_F(InputTest, CaptureTakesTheMouseEvenOutsideTheWindow) {
    // The press sets the capture; the move and release queued behind it follow it.
    Handle([&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (h == edit_ && m == WM_LBUTTONDOWN)
            SetCapture(h);
        if (h == edit_ && m == WM_LBUTTONUP)
            ReleaseCapture();
        return std::nullopt;
    });
    InjectMouseDown(MouseButton::Left, 115, 115);
    InjectMouseMove(50, 20); // off the top window, left of and above the edit
    InjectMouseUp(MouseButton::Left, 50, 20);
    InjectMouseMove(120, 165);
    ProcessPendingMessages();
    const auto moves = Find(WM_MOUSEMOVE);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].hwnd, edit_);
    // edit_ starts at (110, 110), so (50, 20) is (-60, -90) to it. LOWORD would turn these into
    // large positive numbers; GET_X_LPARAM and GET_Y_LPARAM keep the sign.
    EXPECT_EQ(GET_X_LPARAM(moves[0].lParam), -60);
    EXPECT_EQ(GET_Y_LPARAM(moves[0].lParam), -90);
    EXPECT_EQ(moves[0].wParam, MK_LBUTTON);
    EXPECT_EQ(Find(WM_LBUTTONUP).at(0).hwnd, edit_);
    // The capture was released before this move was routed, so it goes to the window under the
    // mouse again.
    EXPECT_EQ(moves[1].hwnd, other_);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(InputTest, DoubleClicksNeedTheClassStyleTimeAndPlace) {
    HWND dbl = Child(top_, 150, 100, 100, 50, WS_VISIBLE, 0, kSpyDblClass); // screen (250,200)
    ClearLog();
    // A pause of 500 ms still pairs two presses and 501 does not; an offset of (1, 2) does and one
    // of 3 across does not.
    struct Case {
        const char* name;
        HWND target;
        int dx, dy;
        std::uint64_t pause;
        UINT second;
    } cases[] = {
        {"quick and close", dbl, 1, 2, 100, WM_LBUTTONDBLCLK},
        {"at the time limit", dbl, 0, 0, 500, WM_LBUTTONDBLCLK},
        {"too slow", dbl, 0, 0, 501, WM_LBUTTONDOWN},
        {"too far", dbl, 3, 0, 10, WM_LBUTTONDOWN},
        {"class without CS_DBLCLKS", other_, 0, 0, 10, WM_LBUTTONDOWN},
    };
    for (const Case& c : cases) {
        POINT p{10, 10};
        ClientToScreen(c.target, &p);
        ClearLog();
        InjectMouseDown(MouseButton::Left, p.x, p.y);
        InjectMouseUp(MouseButton::Left, p.x, p.y);
        ProcessPendingMessages();
        clock_.SleepMs(c.pause);
        InjectMouseDown(MouseButton::Left, p.x + c.dx, p.y + c.dy);
        InjectMouseUp(MouseButton::Left, p.x + c.dx, p.y + c.dy);
        ProcessPendingMessages();
        EXPECT_THAT(MessagesOf(c.target, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONUP}),
                    ElementsAre(WM_LBUTTONDOWN, WM_LBUTTONUP, c.second, WM_LBUTTONUP))
            << c.name;
        clock_.SleepMs(1000); // no pair across cases
    }
    // A third quick press starts a new pair.
    ClearLog();
    InjectDoubleClick(MouseButton::Left, 260, 210);
    InjectMouseDown(MouseButton::Left, 260, 210);
    ProcessPendingMessages();
    EXPECT_THAT(MessagesOf(dbl, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}),
                ElementsAre(WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN));
}

TEST_F(InputTest, PressIntoAnInactiveWindowAsksMouseActivateFirst) {
    HWND second = Top(500, 100, 100, 100, WS_VISIBLE, 0, kSpyClass);
    SetActiveWindow(top_);
    SetFocus(edit_);
    // The answer settles two separate things, whether the window becomes active and whether it
    // hears the press, and the four values cover the four combinations. MA_ACTIVATE has to stay
    // last, since the check after the loop needs second to be active still.
    struct Case {
        LRESULT answer;
        bool activates;
        bool pressArrives;
    } cases[] = {
        {MA_NOACTIVATE, false, true},
        {MA_NOACTIVATEANDEAT, false, false},
        {MA_ACTIVATEANDEAT, true, false},
        {MA_ACTIVATE, true, true},
    };
    for (const Case& c : cases) {
        SetActiveWindow(top_);
        SetFocus(edit_);
        ClearLog();
        Handle([&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (h == second && m == WM_MOUSEACTIVATE)
                return c.answer;
            return std::nullopt;
        });
        InjectMouseDown(MouseButton::Left, 510, 110);
        InjectMouseUp(MouseButton::Left, 510, 110);
        ProcessPendingMessages();
        const auto asks = Find(WM_MOUSEACTIVATE);
        ASSERT_EQ(asks.size(), 1u) << c.answer;
        EXPECT_EQ(asks[0].wParam, reinterpret_cast<WPARAM>(second));
        EXPECT_EQ(HIWORD(asks[0].lParam), WM_LBUTTONDOWN);
        EXPECT_EQ(GetActiveWindow() == second, c.activates) << c.answer;
        EXPECT_EQ(GetFocus() == edit_, !c.activates) << c.answer;
        EXPECT_EQ(MessagesOf(second, {WM_LBUTTONDOWN}).size(), c.pressArrives ? 1u : 0u)
            << c.answer;
        if (c.activates) {
            const auto activates = Find(WM_ACTIVATE);
            ASSERT_FALSE(activates.empty());
            // The losing window is told first, so the state of the gaining one is read from the
            // last WM_ACTIVATE; it tells a click from other ways of activating.
            EXPECT_EQ(LOWORD(activates.back().wParam), WA_CLICKACTIVE);
        }
    }
    // Into the active window nothing is asked.
    ClearLog();
    InjectMouseDown(MouseButton::Left, 510, 110);
    ProcessPendingMessages();
    EXPECT_THAT(Find(WM_MOUSEACTIVATE), IsEmpty());
}

TEST_F(InputTest, ChildOfAPopupAnswersThroughItsParentByDefault) {
    // A drop-down that refuses activation: its child is clicked, the popup answers.
    HWND popup = Top(400, 400, 100, 100, WS_VISIBLE, WS_EX_TOOLWINDOW);
    SetActiveWindow(top_);
    HWND inner = Child(popup, 10, 10, 50, 50);
    Handle([&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (h == popup && m == WM_MOUSEACTIVATE)
            return MA_NOACTIVATE;
        return std::nullopt;
    });
    SetFocus(edit_);
    ClearLog();
    InjectMouseDown(MouseButton::Left, 420, 420);
    ProcessPendingMessages();
    // The child's default asks the parent and takes over its answer. MA_NOACTIVATE leaves
    // activation and focus where they were but lets the press through to inner.
    EXPECT_THAT(Sequence({WM_MOUSEACTIVATE}),
                ElementsAre(Pair(inner, WM_MOUSEACTIVATE), Pair(popup, WM_MOUSEACTIVATE)));
    EXPECT_EQ(GetActiveWindow(), top_);
    EXPECT_EQ(GetFocus(), edit_);
    EXPECT_THAT(MessagesOf(inner, {WM_LBUTTONDOWN}), ElementsAre(WM_LBUTTONDOWN));
}

TEST_F(InputTest, DisabledWindowsGetNoMouseInput) {
    EnableWindow(other_, FALSE);
    InjectMouseDown(MouseButton::Left, 120, 165);
    ProcessPendingMessages();
    EXPECT_THAT(MessagesOf(other_, {WM_LBUTTONDOWN}), IsEmpty());
    // A press over a disabled child is not lost but falls to its enabled parent. With the top
    // window disabled as well, no window is left to take it.
    EXPECT_THAT(MessagesOf(top_, {WM_LBUTTONDOWN}), ElementsAre(WM_LBUTTONDOWN));
    EnableWindow(top_, FALSE);
    ClearLog();
    InjectMouseDown(MouseButton::Left, 150, 250);
    ProcessPendingMessages();
    EXPECT_THAT(Find(WM_LBUTTONDOWN), IsEmpty());
}

} // namespace
