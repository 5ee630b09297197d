/*
 * Runs the presenter against a live X server and checks both directions of its work. Input, focus
 * changes, resizes and close requests are made on a second connection, the user's, and must arrive
 * as window messages and state; window changes made in the program must show in X, read back on
 * that same connection. Nothing moves until the presenter is pumped, so the tests change
 * something, pump until the expected state appears or a deadline passes, and often pump a little
 * longer to catch a late second effect. The opening tests use a presenter of their own, since the
 * fixture's is already open.
 */
#include "qeledit/framework/host/X11Presenter.h"
#include "qeledit/framework/draw/SysColors.h"
#include "qeledit/framework/graphics/Png.h"
#include "qeledit/framework/host/DisplayError.h"
#include "qeledit/framework/win/EditClass.h"
#include "qeledit/framework/win/Imm.h"
#include "qeledit/framework/win/Input.h"
#include "qeledit/framework/win/InputFocus.h"
#include "qeledit/framework/win/MessageBeep.h"
#include "qeledit/framework/win/MessageQueue.h"
#include "qeledit/framework/win/Messages.h"
#include "qeledit/framework/win/Paint.h"
#include "qeledit/framework/win/SystemMetrics.h"
#include "qeledit/framework/win/Window.h"
#include "qeledit/framework/win/WindowPos.h"
#include "qeledit/framework/win/WindowTimers.h"

#include "tests/framework/host/LiveX11Fixture.h"
#include "tests/live/LiveWait.h"
#include "tests/live/XvfbServer.h"

#include <gtest/gtest.h>

// Xlib's macros (None, Bool...) must come after the headers above.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace fw;
using namespace live;

namespace {

// Dark pixels within rect (window coordinates): the text's ink.
int Ink(const Surface& s, const RECT& rect) {
    int n = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x) {
            const std::uint32_t p = s.Pixel(x, y);
            // A pixel counts only when all three channels are below 100, so 0x404040 is ink while
            // a pure blue 0x0000FF is not.
            n += ((p >> 16) & 0xFF) < 100 && ((p >> 8) & 0xFF) < 100 && (p & 0xFF) < 100;
        }
    return n;
}

// The edit's area inside the form's surface, minus a margin that keeps its caret and border out.
RECT TextArea(HWND form, HWND edit) {
    RECT f, e;
    GetWindowRect(form, &f);
    GetWindowRect(edit, &e);
    // Both rectangles are in screen coordinates, so subtracting the form's corner gives surface
    // coordinates. For an edit 200 by 24 at 20, 30 in the form, the result is 24, 33 to 217, 51.
    return RECT{e.left - f.left + 4, e.top - f.top + 3, e.right - f.left - 3, e.bottom - f.top - 3};
}

TEST(X11PresenterOpen, NoDisplayGivesAClearError) {
    X11Presenter presenter;
    try {
        presenter.Open(":98765");
        FAIL() << "a display that does not exist was opened";
    } catch (const EDisplayError& e) {
        EXPECT_NE(e.Message().find(":98765"), std::string::npos) << e.Message();
    }
    // A failed opening leaves the presenter closed, and running it then is an error of use, not a
    // display error.
    EXPECT_FALSE(presenter.IsOpen());
    EXPECT_THROW(presenter.Run(), EInvalidOperation);
}

TEST(X11PresenterOpen, AnotherPixelFormatGivesAClearError) {
    // A missing server binary fails the test instead of skipping it, so the lack is noticed.
    if (XvfbServer::FindBinary().empty())
        FAIL() << "Xvfb is not installed (scripts/install-deps.sh installs it)";
    XvfbServer server;
    ASSERT_TRUE(server.Start("640x480x16")) << server.Error();
    X11Presenter presenter;
    try {
        presenter.Open(server.DisplayName().c_str());
        FAIL() << "a 16-bit display was accepted";
    } catch (const EDisplayError& e) {
        EXPECT_NE(e.Message().find("16-bit"), std::string::npos) << e.Message();
    }
    EXPECT_FALSE(presenter.IsOpen());
}

TEST(X11PresenterOpen, ALostConnectionIsAnErrorOfTheLoopNotTheEndOfTheProcess) {
    if (XvfbServer::FindBinary().empty())
        FAIL() << "Xvfb is not installed (scripts/install-deps.sh installs it)";
    XvfbServer server;
    ASSERT_TRUE(server.Start()) << server.Error();
    X11Presenter presenter;
    presenter.Open(server.DisplayName().c_str());
    // The server goes away while the presenter is connected. The loss may not show on the first
    // pump, so the loop below pumps until an error has been caught.
    server.Stop();
    std::string message;
    EXPECT_TRUE(WaitUntil([&] {
        try {
            presenter.Pump(10);
        } catch (const EDisplayError& e) {
            message = e.Message();
        }
        return !message.empty();
    }));
    EXPECT_NE(message.find("connection to the X display \"" + server.DisplayName() + "\" was lost"),
              std::string::npos)
        << message;
    // The lost connection is reported again on each of these calls, and the presenter still counts
    // as something to close.
    EXPECT_THROW(presenter.Pump(), EDisplayError);
    presenter.Close();
    EXPECT_FALSE(presenter.IsOpen());
}

TEST_F(LiveX11, OpeningTwiceIsRefusedAndTheScreenSizeComesFromX) {
    // The fixture has already opened this presenter.
    EXPECT_THROW(presenter_.Open(server_->DisplayName().c_str()), EInvalidOperation);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
}

TEST_F(LiveX11, ClickAndTypeReachTheEditAndItsInkShowsInX) {
    HWND form = MakeForm("Typing", 100, 80, 320, 160);
    HWND edit = CreateWindowExA(0, WC_EDITA, "", WS_CHILD | WS_VISIBLE, 20, 30, 200, 24, form,
                                reinterpret_cast<HMENU>(1), nullptr, nullptr);
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return Viewable(form); }));
    const XWindowAttributes a = Attributes(form);
    EXPECT_EQ(a.override_redirect, False);
    EXPECT_EQ(a.width, 320);
    EXPECT_EQ(a.height, 160);
    // Taken before typing as a baseline, so dark pixels that are there anyway do not count as
    // text.
    const int inkBefore = Ink(Grab(form), TextArea(form, edit));

    RECT e;
    GetWindowRect(edit, &e);
    ClickAt(form, POINT{e.left + 10, e.top + 12});
    // The keys below go to the focused window, so the click must have taken effect first.
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == edit; }));

    // Shift is held for the first letter only, which gives a capital H and a small i.
    Key(XK_Shift_L, true);
    Tap(XK_h);
    Key(XK_Shift_L, false);
    Tap(XK_i);
    ASSERT_TRUE(PumpUntil([&] { return GetWindowTextString(edit) == "Hi"; }))
        << GetWindowTextString(edit);
    Tap(XK_BackSpace);
    ASSERT_TRUE(PumpUntil([&] { return GetWindowTextString(edit) == "H"; }))
        << GetWindowTextString(edit);
    // Time for a repeated or late key to arrive; the text must still be the same afterwards.
    PumpFor(50);
    EXPECT_EQ(GetWindowTextString(edit), "H");

    EXPECT_TRUE(ShowsItsSurface(form));
    const Surface shown = Grab(form);
    EXPECT_GT(Ink(shown, TextArea(form, edit)), inkBefore + 10);
    WritePng(shown, "/tmp/qel_x11_live.png");
}

TEST_F(LiveX11, ThePointerMovesInClientCoordinatesAndLeavesTheProgram) {
    HWND form = MakeForm("Pointer", 100, 80, 320, 160);
    ASSERT_TRUE(PumpUntil([&] { return Viewable(form); }));
    const Window xwin = presenter_.XWindowOf(form);
    // The position is the form's corner plus 30, 40, so the message must carry just 30, 40.
    XTestFakeMotionEvent(user_, 0, 100 + 30, 80 + 40, 0);
    ASSERT_TRUE(PumpUntil([&] { return SawMessage(WM_MOUSEMOVE, MAKELPARAM(30, 40)); }));
    XTestFakeButtonEvent(user_, 1, True, 0);
    XTestFakeButtonEvent(user_, 1, False, 0);
    ASSERT_TRUE(PumpUntil([&] { return SawMessage(WM_LBUTTONDOWN, MAKELPARAM(30, 40)); }));
    TRACKMOUSEEVENT track;
    // WM_MOUSELEAVE comes only to a window that has asked for it, and one request covers one
    // leaving.
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = form;
    ASSERT_TRUE(TrackMouseEvent(&track));
    // The form ends at 420, 240, so this point is well outside it but still on the screen.
    XTestFakeMotionEvent(user_, 0, 900, 700, 0);
    EXPECT_TRUE(PumpUntil([&] { return SawMessage(WM_MOUSELEAVE, 0); }));
    EXPECT_EQ(presenter_.XWindowOf(form), xwin);
}

// Puts the symbols on keys that have none and takes them off again at the end.
class FreeKeys {
public:
    // Searches from the highest key code down and may find fewer free keys than there are symbols.
    // The caller has to check size() before it calls Press.
    FreeKeys(::Display* display, const std::vector<KeySym>& symbols) : display_(display) {
        int minCode = 0, maxCode = 0;
        XDisplayKeycodes(display_, &minCode, &maxCode);
        for (int code = maxCode; code >= minCode && codes_.size() < symbols.size(); --code)
            if (XkbKeycodeToKeysym(display_, static_cast<KeyCode>(code), 0, 0) == NoSymbol)
                codes_.push_back(code);
        for (std::size_t i = 0; i < codes_.size(); ++i) {
            // The symbol goes on both the plain and the shifted level, so the state of Shift does
            // not matter.
            KeySym pair[] = {symbols[i], symbols[i]};
            XChangeKeyboardMapping(display_, codes_[i], 2, pair, 1);
        }
        XSync(display_, False);
    }
    // The mapping belongs to the server and not to this connection, so it would outlast the
    // object. As a local of the test, the object is destroyed before the fixture's teardown, while
    // the display is still open.
    ~FreeKeys() {
        KeySym none[] = {NoSymbol, NoSymbol};
        for (int code : codes_)
            XChangeKeyboardMapping(display_, code, 2, none, 1);
        XSync(display_, False);
    }
    // A copy would clear the same keys a second time, perhaps while the first object still needs
    // them.
    FreeKeys(const FreeKeys&) = delete;
    FreeKeys& operator=(const FreeKeys&) = delete;

    std::size_t size() const { return codes_.size(); }
    // Takes the symbol's place in the list given to the constructor, not a key code.
    void Press(std::size_t i) const {
        XTestFakeKeyEvent(display_, static_cast<unsigned>(codes_[i]), True, 0);
        XTestFakeKeyEvent(display_, static_cast<unsigned>(codes_[i]), False, 0);
        XSync(display_, False);
    }

private:
    ::Display* display_;
    // Entry i is the key that now carries symbol i.
    std::vector<int> codes_;
};

TEST_F(LiveX11, ACharacterTheUsLayoutLacksIsTypedOnce) {
    HWND form = MakeForm("Accents", 100, 80, 320, 160);
    HWND edit = CreateWindowExA(0, WC_EDITA, "", WS_CHILD | WS_VISIBLE, 20, 30, 200, 24, form,
                                reinterpret_cast<HMENU>(1), nullptr, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return Viewable(form); }));
    SetFocus(edit);
    EXPECT_TRUE(presenter_.HasInputMethod());
    // Put characters of other layouts on keys that have no symbol: é as a French layout has
    // it, ł as a Polish one, 日 and 😀 as Unicode keysyms, and a dead acute accent.
    const FreeKeys keys(user_, {XK_eacute, 0x1000142, 0x10065E5, 0x101F600, XK_dead_acute});
    ASSERT_EQ(keys.size(), 5u);
    // The change of mapping reaches the presenter as an event, and a key pressed before that is
    // handled could be read with the old mapping.
    PumpFor(100); // lets the presenter see the new mapping
    keys.Press(0);
    Tap(XK_a);
    keys.Press(1);
    keys.Press(2);
    keys.Press(3);
    keys.Press(4); // the dead accent types nothing on its own ...
    Tap(XK_e);     // ... and composes with the next letter
    // In order: é from key 0, the plain a, then ł, 日 and 😀 from keys 1 to 3. The dead accent and
    // the e together add a single é.
    const std::string expected = "éał日😀é";
    ASSERT_TRUE(PumpUntil([&] { return GetWindowTextString(edit) == expected; }))
        << GetWindowTextString(edit);
    // A character delivered both by the input method and as a plain key would show up as a double
    // by now.
    PumpFor(50);
    EXPECT_EQ(GetWindowTextString(edit), expected);
}

TEST_F(LiveX11, AWindowWithoutAnInputMethodContextReadsKeysAsTheyAre) {
    HWND form = MakeForm("No input method", 100, 80, 320, 160);
    HWND plain = CreateWindowExA(0, WC_EDITA, "", WS_CHILD | WS_VISIBLE, 20, 30, 200, 24, form,
                                 reinterpret_cast<HMENU>(1), nullptr, nullptr);
    HWND off = CreateWindowExA(0, WC_EDITA, "", WS_CHILD | WS_VISIBLE, 20, 70, 200, 24, form,
                               reinterpret_cast<HMENU>(2), nullptr, nullptr);
    // Without a context this edit is cut off from the input method, while the other edit in the
    // same form keeps its own.
    ImmAssociateContext(off, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return Viewable(form); }));
    ASSERT_TRUE(presenter_.HasInputMethod());
    const FreeKeys keys(user_, {XK_eacute, XK_dead_acute});
    ASSERT_EQ(keys.size(), 2u);
    PumpFor(100);
    // Without the input method the dead accent is a key that types nothing and composes
    // nothing; a key with a letter of its own still types it.
    SetFocus(off);
    // The accent adds nothing, e stays a plain e, and key 0 gives é. Had the accent been composed,
    // the text would start with é.
    keys.Press(1);
    Tap(XK_e);
    keys.Press(0);
    ASSERT_TRUE(PumpUntil([&] { return GetWindowTextString(off) == "eé"; }))
        << GetWindowTextString(off);
    // The input method comes back with the focus on a window that has its context.
    SetFocus(plain);
    keys.Press(1);
    Tap(XK_e);
    ASSERT_TRUE(PumpUntil([&] { return GetWindowTextString(plain) == "é"; }))
        << GetWindowTextString(plain);
    PumpFor(50);
    // The keys typed into the other edit must not have reached this one.
    EXPECT_EQ(GetWindowTextString(off), "eé");
}

TEST_F(LiveX11, APopupShowsWithoutTakingTheFocus) {
    HWND form = MakeForm("Owner", 100, 80, 320, 160);
    HWND edit = CreateWindowExA(0, WC_EDITA, "", WS_CHILD | WS_VISIBLE, 20, 30, 200, 24, form,
                                reinterpret_cast<HMENU>(1), nullptr, nullptr);
    SetFocus(edit);
    ASSERT_TRUE(PumpUntil([&] { return Viewable(form); }));
    // The form must hold the X focus before the popup appears, or the check at the end would prove
    // nothing.
    ASSERT_TRUE(PumpUntil([&] {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(user_, &focus, &revert);
        return focus == presenter_.XWindowOf(form);
    }));

    HWND popup = CreateWindowExA(WS_EX_TOOLWINDOW, kFormClass, "", WS_POPUP | WS_BORDER, 140, 140,
                                 120, 80, form, nullptr, nullptr, nullptr);
    ShowWindow(popup, SW_SHOWNOACTIVATE);
    ASSERT_TRUE(PumpUntil([&] { return Viewable(popup); }));
    // Leaves time for an unwanted change of focus to happen before it is looked for.
    PumpFor(50);
    const XWindowAttributes a = Attributes(popup);
    // With this flag a window manager neither frames nor places the popup, so it appears exactly
    // where the program put it.
    EXPECT_EQ(a.override_redirect, True);
    EXPECT_EQ(a.x, 140);
    EXPECT_EQ(a.y, 140);
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(GetActiveWindow(), form);
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(user_, &focus, &revert);
    EXPECT_EQ(focus, presenter_.XWindowOf(form));
    EXPECT_TRUE(ShowsItsSurface(popup));
}

TEST_F(LiveX11, WindowSystemChangesFollowInX) {
    HWND form = MakeForm("Café Łódź", 50, 60, 200, 100);
    struct Step {
        const char* what;
        std::function<void()> change;
        RECT expected; // x, y, right, bottom on the X screen
        bool viewable;
    };
    // The steps build on each other: the resize gives only a size, so the corner stays at 70, 90
    // and the far edges become 70 + 300 = 370 and 90 + 150 = 240. Hiding keeps the geometry.
    const Step steps[] = {
        {"shown", [] {}, {50, 60, 250, 160}, true},
        {"moved",
         [&] { SetWindowPos(form, nullptr, 70, 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER); },
         {70, 90, 270, 190},
         true},
        {"resized",
         [&] { SetWindowPos(form, nullptr, 0, 0, 300, 150, SWP_NOMOVE | SWP_NOZORDER); },
         {70, 90, 370, 240},
         true},
        {"hidden", [&] { ShowWindow(form, SW_HIDE); }, {70, 90, 370, 240}, false},
        {"shown again", [&] { ShowWindow(form, SW_SHOW); }, {70, 90, 370, 240}, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        const bool followed = PumpUntil([&] {
            const XWindowAttributes a = Attributes(form);
            return a.map_state == (step.viewable ? IsViewable : IsUnmapped) &&
                   a.x == step.expected.left && a.y == step.expected.top &&
                   a.x + a.width == step.expected.right && a.y + a.height == step.expected.bottom;
        });
        EXPECT_TRUE(followed);
        // X gives no pixels for an unmapped window, so only the shown steps compare the picture.
        if (step.viewable) {
            EXPECT_TRUE(ShowsItsSurface(form));
        }
    }

    Atom name = XInternAtom(user_, "_NET_WM_NAME", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    // The length is in units of four bytes, so up to 256 bytes are read. The title is compared as
    // UTF-8, with the number of items as its length in bytes.
    XGetWindowProperty(user_, presenter_.XWindowOf(form), name, 0, 64, False, AnyPropertyType,
                       &type, &format, &items, &after, &data);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), items), "Café Łódź");
    XFree(data);

    // Hiding the only form did not end the loop; destroying it does.
    EXPECT_TRUE(presenter_.Pump());
    // Noted before the window is destroyed, because the presenter gives 0 for it afterwards.
    const Window xwin = presenter_.XWindowOf(form);
    DestroyWindow(form);
    EXPECT_FALSE(presenter_.Pump());
    EXPECT_EQ(presenter_.XWindowOf(form), 0u);
    // The server has handled the presenter's requests before it answers the user's.
    XSync(presenter_.XDisplay(), False);
    XWindowAttributes gone{};
    EXPECT_EQ(XGetWindowAttributes(user_, xwin, &gone), 0);
}

TEST_F(LiveX11, AnExposeIsRedrawnFromTheShownPixels) {
    HWND form = MakeForm("Expose", 100, 100, 200, 120);
    ASSERT_TRUE(PumpUntil([&] { return Viewable(form); }));
    ASSERT_TRUE(ShowsItsSurface(form));
    // Clearing to the white background and exposing: only the Expose can bring the grey back.
    XClearArea(user_, presenter_.XWindowOf(form), 0, 0, 0, 0, True);
    XSync(user_, False);
    // Proves that the clearing took effect; without it the match on the next line could be the old
    // picture.
    EXPECT_NE(CountDifferences(Grab(form), *GetWindowSurface(form)), 0);
    EXPECT_TRUE(ShowsItsSurface(form));
}

TEST_F(LiveX11, AResizeFromOutsideResizesTheForm) {
    HWND form = MakeForm("Resize", 100, 100, 200, 120);
    ASSERT_TRUE(PumpUntil([&] { return Viewable(form); }));
    XMoveResizeWindow(user_, presenter_.XWindowOf(form), 150, 130, 400, 250);
    // The far edges follow from the new corner and size: 150 + 400 = 550 and 130 + 250 = 380.
    ASSERT_TRUE(PumpUntil([&] {
        RECT r;
        GetWindowRect(form, &r);
        return r.left == 150 && r.top == 130 && r.right == 550 && r.bottom == 380;
    }));
    // The presenter may answer the change with requests of its own; after this pause the window
    // must still have the size set from outside.
    PumpFor(50);
    const XWindowAttributes a = Attributes(form);
    EXPECT_EQ(a.width, 400);
    EXPECT_EQ(a.height, 250);
    EXPECT_TRUE(ShowsItsSurface(form));
}

TEST_F(LiveX11, TheXFocusActivatesItsForm) {
    HWND first = MakeForm("First", 20, 20, 200, 100);
    HWND second = MakeForm("Second", 300, 20, 200, 100);
    ASSERT_TRUE(PumpUntil([&] { return Viewable(first) && Viewable(second); }));
    // The first form comes twice, so activation is seen to move in both directions, whichever form
    // was active at the start.
    for (HWND target : {first, second, first}) {
        XSetInputFocus(user_, presenter_.XWindowOf(target), RevertToParent, CurrentTime);
        EXPECT_TRUE(PumpUntil([&] { return GetActiveWindow() == target; }));
    }
}

TEST_F(LiveX11, CloseFromTheWindowManagerEndsTheLoop) {
    HWND form = MakeForm("Closing", 100, 100, 200, 120);
    ASSERT_TRUE(PumpUntil([&] { return Viewable(form); }));
    // Sent before the loop starts, so the request is already on its way when Run begins to read
    // events.
    SendDeleteRequest(presenter_.XWindowOf(form));
    // A loop that does not end would hang the suite; a late timer ends it with another code.
    SetTimer(nullptr, 0, kLiveDeadlineMs, [](HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(99); });
    // An exit code of 0 shows that closing the form ended the loop and not the timer, which would
    // give 99.
    EXPECT_EQ(presenter_.Run(), 0);
    EXPECT_FALSE(IsWindow(form));
}

// Kept outside the test because the timer's callback is a plain function pointer and can capture
// nothing.
int ticks = 0;

TEST_F(LiveX11, TimersRunOnTheRealClockWithoutSpinning) {
    ticks = 0;
    SetTimer(nullptr, 0, 40, [](HWND, UINT, UINT_PTR, DWORD) {
        // The third tick, about 120 ms after the timer is set, ends the loop with a code of its
        // own.
        if (++ticks == 3)
            PostQuitMessage(7);
    });
    const auto start = Now();
    // Counts the processor time of the whole process, not elapsed time, so sleeping adds next to
    // nothing to it.
    const std::clock_t cpuStart = std::clock();
    EXPECT_EQ(presenter_.Run(), 7);
    const double wallMs = std::chrono::duration<double, std::milli>(Now() - start).count();
    const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    // Three ticks of 40 ms make 120; the 10 ms of slack allow for rounding and for the clock being
    // started after the timer.
    EXPECT_GE(wallMs, 110.0);
    EXPECT_LT(wallMs, static_cast<double>(kLiveDeadlineMs));
    // The loop sleeps on the X connection between ticks.
    EXPECT_LT(cpuMs, wallMs / 2);
}

TEST_F(LiveX11, MessageBeepRingsTheXBell) {
    // The versions go in as those the program was built with and come back as those of the server.
    int opcode = 0, eventBase = 0, errorBase = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    ASSERT_TRUE(XkbQueryExtension(user_, &opcode, &eventBase, &errorBase, &major, &minor));
    // The bell makes no sound that a test could hear, so the user's connection asks to be told of
    // it.
    XkbSelectEvents(user_, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
    XSync(user_, False);
    const std::size_t before = MessageBeepCount();
    MessageBeep(MB_OK);
    EXPECT_EQ(MessageBeepCount(), before + 1);
    bool rang = false;
    const auto deadline = Now() + std::chrono::seconds(2);
    // One thread serves both connections: it empties the user's queue, then pumps the presenter so
    // that its bell request can go out.
    while (!rang && Now() < deadline) {
        while (XPending(user_) > 0) {
            XEvent event;
            XNextEvent(user_, &event);
            // The keyboard extension uses one event type for its events and tells them apart by a
            // second field, so both are compared. An earlier hit is kept when other events follow.
            rang = rang || (event.type == eventBase &&
                            reinterpret_cast<XkbAnyEvent&>(event).xkb_type == XkbBellNotify);
        }
        presenter_.Pump(10);
    }
    EXPECT_TRUE(rang);
}

} // namespace
