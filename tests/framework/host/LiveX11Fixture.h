#pragma once
// The live suites' fixture: one Xvfb for the suite (tests/live), and for each test a fresh X11
// presenter and a "user" connection that moves the pointer and types through XTest.

#include "qeledit/framework/draw/Surface.h"
#include "qeledit/framework/draw/SysColors.h"
#include "qeledit/framework/host/X11Presenter.h"
#include "qeledit/framework/win/EditClass.h"
#include "qeledit/framework/win/MessageQueue.h"
#include "qeledit/framework/win/Messages.h"
#include "qeledit/framework/win/Paint.h"
#include "qeledit/framework/win/Window.h"
#include "qeledit/framework/win/WindowPos.h"
#include "tests/live/LiveWait.h"
#include "tests/live/XConnection.h"
#include "tests/live/XvfbServer.h"

#include <gtest/gtest.h>

// Xlib's macros (None, Bool...) must come after the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace live {

using namespace fw;

constexpr const char* kFormClass = "QelHostTestForm";

struct Seen {
    UINT message;
    LPARAM lParam;
};
inline std::vector<Seen> mouseSeen; // the forms' mouse messages

inline LRESULT FormProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_MOUSEMOVE || message == WM_MOUSELEAVE || message == WM_LBUTTONDOWN)
        mouseSeen.push_back(Seen{message, lParam});
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

inline bool SawMessage(UINT message, LPARAM lParam) {
    for (const Seen& seen : mouseSeen)
        if (seen.message == message && seen.lParam == lParam)
            return true;
    return false;
}

inline std::chrono::steady_clock::time_point Now() {
    return std::chrono::steady_clock::now();
}

// Pixels that differ between two pictures; -1 when their sizes differ.
inline int CountDifferences(const Surface& a, const Surface& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return -1;
    int n = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            n += (a.Pixel(x, y) & 0xFFFFFF) != (b.Pixel(x, y) & 0xFFFFFF);
    return n;
}

class LiveX11 : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (XvfbServer::FindBinary().empty())
            return;
        server_ = std::make_unique<XvfbServer>();
        if (!server_->Start())
            startError_ = server_->Error();
    }
    static void TearDownTestSuite() { server_.reset(); }

    void SetUp() override {
        if (!server_)
            FAIL() << "Xvfb is not installed (scripts/install-deps.sh installs it)";
        ASSERT_TRUE(startError_.empty()) << startError_;
        DestroyAllWindows();
        DrainQueue();
        mouseSeen.clear();
        WNDCLASSA wc;
        wc.lpfnWndProc = FormProc;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::intptr_t>(COLOR_BTNFACE + 1));
        wc.lpszClassName = kFormClass;
        RegisterClassA(&wc);
        RegisterEditClass();
        ASSERT_TRUE(user_.Open(server_->DisplayName()));
        presenter_.Open(server_->DisplayName().c_str());
    }

    void TearDown() override {
        if (!server_)
            return;
        presenter_.Close();
        DestroyAllWindows();
        DrainQueue();
        user_.Close();
    }

    static void DrainQueue() {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    // Pumps until done() holds; the deadline only ends a wait that would never end.
    bool PumpUntil(const std::function<bool()>& done, int timeoutMs = kLiveDeadlineMs) {
        XSync(user_, False);
        const auto deadline = Now() + std::chrono::milliseconds(timeoutMs);
        while (!done()) {
            if (Now() > deadline || user_.Broken())
                return false;
            presenter_.Pump(10);
            XSync(user_, False);
        }
        return true;
    }

    void PumpFor(int ms) {
        const auto end = Now() + std::chrono::milliseconds(ms);
        while (Now() < end)
            presenter_.Pump(10);
    }

    HWND MakeForm(const char* title, int x, int y, int w, int h) {
        return CreateWindowExA(0, kFormClass, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, y, w, h,
                               nullptr, nullptr, nullptr, nullptr);
    }

    XWindowAttributes Attributes(HWND hwnd) {
        XWindowAttributes a{};
        const Window xwin = presenter_.XWindowOf(hwnd);
        if (!xwin || !XGetWindowAttributes(user_, xwin, &a))
            a.map_state = -1; // no such X window
        return a;
    }

    bool Viewable(HWND hwnd) { return Attributes(hwnd).map_state == IsViewable; }

    // What the window manager sends when the user closes the window from its frame.
    void SendDeleteRequest(Window xwin) {
        XEvent close{};
        close.xclient.type = ClientMessage;
        close.xclient.window = xwin;
        close.xclient.message_type = XInternAtom(user_, "WM_PROTOCOLS", False);
        close.xclient.format = 32;
        close.xclient.data.l[0] = static_cast<long>(XInternAtom(user_, "WM_DELETE_WINDOW", False));
        close.xclient.data.l[1] = CurrentTime;
        XSendEvent(user_, xwin, False, NoEventMask, &close);
        XSync(user_, False);
    }

    // A 32-bit property of type Type as the window manager reads it; empty when unset.
    std::vector<long> Property32(Window xwin, const char* name, Atom type) {
        Atom actual = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        std::vector<long> values;
        if (XGetWindowProperty(user_, xwin, XInternAtom(user_, name, False), 0, 1024, False, type,
                               &actual, &format, &count, &after, &data) == Success &&
            actual == type && format == 32)
            values.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
        if (data)
            XFree(data);
        return values;
    }

    // The window's pixels as X has them.
    Surface Grab(HWND hwnd) {
        const XWindowAttributes a = Attributes(hwnd);
        XImage* image = XGetImage(user_, presenter_.XWindowOf(hwnd), 0, 0, a.width, a.height,
                                  AllPlanes, ZPixmap);
        Surface pixels(a.width, a.height);
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x)
                pixels.SetPixel(x, y, 0xFF000000u | (XGetPixel(image, x, y) & 0xFFFFFF));
        XDestroyImage(image);
        return pixels;
    }

    // X shows what the window system painted (the presenter's pixels reach X on another
    // connection, so this is waited for too).
    bool ShowsItsSurface(HWND hwnd) {
        return PumpUntil(
            [&] { return CountDifferences(Grab(hwnd), *GetWindowSurface(hwnd)) == 0; });
    }

    // Where X shows a point of the window system's screen: through the form's X window.
    void ClickAt(HWND form, POINT screen) {
        RECT r;
        GetWindowRect(form, &r);
        const XWindowAttributes a = Attributes(form);
        XTestFakeMotionEvent(user_, 0, a.x + screen.x - r.left, a.y + screen.y - r.top, 0);
        XTestFakeButtonEvent(user_, 1, True, 0);
        XTestFakeButtonEvent(user_, 1, False, 0);
        XSync(user_, False);
    }

    void Key(KeySym sym, bool down) {
        XTestFakeKeyEvent(user_, XKeysymToKeycode(user_, sym), down ? True : False, 0);
    }
    void Tap(KeySym sym) {
        Key(sym, true);
        Key(sym, false);
        XSync(user_, False);
    }

    static inline std::unique_ptr<XvfbServer> server_;
    static inline std::string startError_;
    X11Presenter presenter_;
    XConnection user_; // the user's side: XTest input, reading back what X shows
};

} // namespace live
