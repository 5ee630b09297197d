/*
 * SpyProc logs a message in the one process-wide Spy, offers it to the test's handler and falls
 * back to DefWindowProcA when there is no answer. The fixture's helpers create windows and filter
 * copies out of that log. Windows, queued messages, held keys, log and handler outlive a test
 * body, so SetUp and TearDown reset them in a fixed order.
 */
#pragma once
// A spy window class for the window-system tests: its procedure records every message and lets a
// test answer chosen messages. The fixture starts each test on a clean window system and a
// manual clock.

#include "qeledit/framework/win/ClockManual.h"
#include "qeledit/framework/win/Input.h"
#include "qeledit/framework/win/InputFocus.h"
#include "qeledit/framework/win/MessageQueue.h"
#include "qeledit/framework/win/Paint.h"
#include "qeledit/framework/win/Window.h"
#include "qeledit/framework/win/WindowPos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace fw::test {

// The parameters are kept as raw values. An lParam that pointed to a structure may dangle once the
// message has returned, so compare it but don't follow it.
struct Recorded {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Returns a result to answer the message, or nothing to pass it to DefWindowProcA.
using SpyHandler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

struct Spy {
    std::vector<Recorded> log;
    SpyHandler handler;

    // A local static in an inline member gives one instance for all source files that include this
    // header.
    static Spy& Get() {
        static Spy spy;
        return spy;
    }
};

inline LRESULT SpyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Spy& spy = Spy::Get();
    // Logged before the handler runs, so a message whose handler refuses or throws is still on
    // record.
    spy.log.push_back(Recorded{hwnd, message, wParam, lParam});
    if (spy.handler) {
        SpyHandler handler = spy.handler; // the handler may replace itself
        if (std::optional<LRESULT> r = handler(hwnd, message, wParam, lParam))
            return *r;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

inline constexpr const char* kSpyClass = "QelSpyWindow";
inline constexpr const char* kSpyDblClass = "QelSpyDblClk";

class WindowSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        DestroyAllWindows();
        Drain();
        // Classes stay registered between tests, so each is registered only when the lookup fails.
        // The two differ only in CS_DBLCLKS.
        for (auto [name, style] : {std::pair{kSpyClass, 0u}, std::pair{kSpyDblClass, CS_DBLCLKS}}) {
            WNDCLASSA wc;
            if (!GetClassInfoA(nullptr, name, &wc)) {
                wc.style = style;
                wc.lpfnWndProc = SpyProc;
                wc.lpszClassName = name;
                RegisterClassA(&wc);
            }
        }
        // Cleared last, because destroying leftover windows above sends messages that are logged
        // too.
        Spy::Get().log.clear();
        Spy::Get().handler = nullptr;
    }

    void TearDown() override {
        // Dropped before the windows go: their destruction sends messages, and a handler may hold
        // references to locals of the test body, which has already returned.
        Spy::Get().handler = nullptr;
        DestroyAllWindows();
        // Releases whatever a test left pressed, so it doesn't carry over. A negative state means
        // the key is down; mouse buttons need their own release call.
        for (TVirtualKey vk : {VK_SHIFT, VK_CONTROL, VK_MENU, VK_LSHIFT, VK_RSHIFT, VK_LBUTTON,
                               VK_RBUTTON, VK_MBUTTON})
            if (GetAsyncKeyState(vk) < 0) {
                if (vk == VK_LBUTTON || vk == VK_RBUTTON || vk == VK_MBUTTON)
                    InjectMouseUp(vk == VK_LBUTTON   ? MouseButton::Left
                                  : vk == VK_RBUTTON ? MouseButton::Right
                                                     : MouseButton::Middle,
                                  0, 0);
                else
                    InjectKeyUp(vk);
            }
        // Also removes the messages caused by the releases above.
        Drain();
        Spy::Get().log.clear();
    }

    // Takes everything off the queue without dispatching; WM_QUIT included.
    static void Drain() {
        MSG msg;
        // Taking WM_PAINT off the queue doesn't clear the need to paint. Without ValidateRect it
        // would come back on each peek and the loop would not end.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            if (msg.message == WM_PAINT)
                ValidateRect(msg.hwnd, nullptr);
    }

    // Tests rely on the fixed text "top", for instance when they expect a text length of 3.
    static HWND Top(int x, int y, int w, int h, DWORD style = WS_VISIBLE, DWORD exStyle = 0,
                    const char* cls = kSpyClass, HWND owner = nullptr) {
        return CreateWindowExA(exStyle, cls, "top", WS_POPUP | style, x, y, w, h, owner, nullptr,
                               nullptr, nullptr);
    }
    static HWND Child(HWND parent, int x, int y, int w, int h, DWORD style = WS_VISIBLE, int id = 0,
                      const char* cls = kSpyClass) {
        return CreateWindowExA(0, cls, "child", WS_CHILD | style, x, y, w, h, parent,
                               reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr,
                               nullptr);
    }

    // A live reference: it grows as messages arrive, while the filters below return copies.
    static std::vector<Recorded>& Log() { return Spy::Get().log; }
    static void ClearLog() { Spy::Get().log.clear(); }
    static void Handle(SpyHandler handler) { Spy::Get().handler = std::move(handler); }

    // The messages a window got, in order, among those listed (all when empty).
    static std::vector<UINT> MessagesOf(HWND hwnd, std::vector<UINT> only = {}) {
        std::vector<UINT> out;
        for (const Recorded& r : Log())
            if (r.hwnd == hwnd &&
                (only.empty() || std::find(only.begin(), only.end(), r.message) != only.end()))
                out.push_back(r.message);
        return out;
    }
    // (window, message) pairs among the listed messages, for ordering across windows.
    static std::vector<std::pair<HWND, UINT>> Sequence(std::vector<UINT> only) {
        std::vector<std::pair<HWND, UINT>> out;
        for (const Recorded& r : Log())
            if (std::find(only.begin(), only.end(), r.message) != only.end())
                out.emplace_back(r.hwnd, r.message);
        return out;
    }
    // Returns an empty vector when nothing matches; callers use at(0), which then throws instead
    // of reading past the end.
    static std::vector<Recorded> Find(UINT message) {
        std::vector<Recorded> out;
        for (const Recorded& r : Log())
            if (r.message == message)
                out.push_back(r);
        return out;
    }

    // As a member it exists before SetUp and until after TearDown, so both run on the manual
    // clock.
    ManualClock clock_{10000};
};

} // namespace fw::test
