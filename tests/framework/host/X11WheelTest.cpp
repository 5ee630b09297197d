// The wheel through a real X server: XTest presses buttons 4 to 7 as a mouse wheel and a
// horizontal scroller do, and the focus window gets one WM_MOUSEWHEEL or WM_MOUSEHWHEEL a notch.

#include "qeledit/framework/controls/Form.h"
#include "qeledit/framework/controls/ListBox.h"
#include "qeledit/framework/host/X11Presenter.h"
#include "qeledit/framework/win/InputFocus.h"
#include "qeledit/framework/win/Messages.h"
#include "qeledit/framework/win/Window.h"

#include "tests/framework/host/LiveX11Fixture.h"

#include <gtest/gtest.h>

// Xlib's macros (None, Bool...) must come after the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <memory>
#include <string>
#include <vector>

namespace live {
namespace {

// Sends fake button presses through the X server and checks what reaches the window with the
// focus. The first test uses a bare window whose procedure records wheel messages in the shared
// list turns, which has to be cleared before each case. The second checks the effect on a list
// box's top line. Both wait until the form is viewable and give the focus before they turn the
// wheel, since the focus decides who gets the message.
constexpr const char* kWheelClass = "QelHostWheelForm";

// One recorded message: delta is signed, and at holds the pointer position from lParam.
struct Turn {
    UINT message;
    int delta;
    POINT at;
};
// At namespace scope because a window procedure is a plain function and cannot capture a test's
// locals.
std::vector<Turn> turns;

LRESULT WheelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // HIWORD yields an unsigned value, so the cast to short restores the sign: -120 arrives as
    // 0xFF88, which would otherwise read as 65416.
    if (message == WM_MOUSEWHEEL || message == WM_MOUSEHWHEEL)
        turns.push_back(Turn{message, static_cast<short>(HIWORD(wParam)),
                             POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}});
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

TEST_F(LiveX11, WheelButtonsBecomeWheelMessagesForTheFocusWindow) {
    WNDCLASSA wc;
    wc.lpfnWndProc = WheelProc;
    wc.lpszClassName = kWheelClass;
    RegisterClassA(&wc);
    HWND form = CreateWindowExA(0, kWheelClass, "Wheel", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 80,
                                240, 140, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return Viewable(form); }));
    SetFocus(form);
    RECT frame;
    GetWindowRect(form, &frame);
    // The X window and the framework's frame may have different origins. The pointer is placed 50
    // and 30 from the X one, and the message must report the same offsets from the frame.
    const XWindowAttributes a = Attributes(form);
    XTestFakeMotionEvent(user_, 0, a.x + 50, a.y + 30, 0);
    struct Case {
        unsigned button;
        UINT message;
        int delta;
    };
    const Case cases[] = {
        {4, WM_MOUSEWHEEL, WHEEL_DELTA},   // away from the user
        {5, WM_MOUSEWHEEL, -WHEEL_DELTA},  // towards the user
        {6, WM_MOUSEHWHEEL, -WHEEL_DELTA}, // left
        {7, WM_MOUSEHWHEEL, WHEEL_DELTA},  // right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        turns.clear();
        XTestFakeButtonEvent(user_, c.button, True, 0);
        XTestFakeButtonEvent(user_, c.button, False, 0);
        ASSERT_TRUE(PumpUntil([&] { return !turns.empty(); }));
        // The wait above ends at the first message. Pumping on gives a second one, such as from
        // the release, time to arrive and fail the count.
        PumpFor(30);
        ASSERT_EQ(turns.size(), 1U) << "one message a notch, none for the release";
        EXPECT_EQ(turns[0].message, c.message);
        EXPECT_EQ(turns[0].delta, c.delta);
        EXPECT_EQ(turns[0].at.x, frame.left + 50) << "screen coordinates";
        EXPECT_EQ(turns[0].at.y, frame.top + 30);
    }
}

TEST_F(LiveX11, TheWheelScrollsTheFocusedListBoxAndXShowsIt) {
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBorderStyle(bsSingle);
    form->SetBounds(100, 80, 300, 200);
    auto* list = new TListBox(form.get());
    list->SetParent(form.get());
    list->SetBounds(10, 10, 150, 84);
    // Twenty lines are more than 84 pixels of height show, so there is room to scroll.
    for (int i = 0; i < 20; ++i)
        list->Items()->Add("Line " + std::to_string(i));
    form->Show();
    ASSERT_TRUE(PumpUntil([&] { return Viewable(form->Handle()) && form->Active(); }));
    list->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return list->Focused(); }));
    RECT frame;
    GetWindowRect(form->Handle(), &frame);
    // Converted to screen coordinates first, then to an offset within the frame, which is added to
    // the X window's position below.
    const POINT over = list->ClientToScreen(POINT{40, 30});
    const XWindowAttributes a = Attributes(form->Handle());
    XTestFakeMotionEvent(user_, 0, a.x + over.x - frame.left, a.y + over.y - frame.top, 0);
    XTestFakeButtonEvent(user_, 5, True, 0);
    XTestFakeButtonEvent(user_, 5, False, 0);
    // One notch towards the user moves the list by three lines, from 0 to 3.
    EXPECT_TRUE(PumpUntil([&] { return list->TopIndex() == 3; })) << list->TopIndex();
    XTestFakeButtonEvent(user_, 4, True, 0);
    XTestFakeButtonEvent(user_, 4, False, 0);
    XTestFakeButtonEvent(user_, 5, True, 0);
    XTestFakeButtonEvent(user_, 5, False, 0);
    XTestFakeButtonEvent(user_, 5, True, 0);
    XTestFakeButtonEvent(user_, 5, False, 0);
    EXPECT_TRUE(PumpUntil([&] { return list->TopIndex() == 6; })) << list->TopIndex();
    EXPECT_TRUE(ShowsItsSurface(form->Handle())) << "X shows the scrolled list";
}

} // namespace
} // namespace live
