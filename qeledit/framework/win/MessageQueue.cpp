/*
 * Queues, retrieves and dispatches messages through one shared queue. GetMessageA, PeekMessageA
 * and WaitForMessages all look for work through PeekInternal, which tries queued entries first and
 * then makes up WM_QUIT from a flag, WM_PAINT from the windows that need painting and WM_TIMER
 * from due timers. A loop must call TranslateMessage before it retrieves again, because the
 * translation reads the key state of the current message and puts the character at the front of
 * the queue.
 */
#include "qeledit/framework/win/MessageQueue.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/win/Clock.h"
#include "qeledit/framework/win/Input.h"
#include "qeledit/framework/win/Input_p.h"
#include "qeledit/framework/win/Messages.h"
#include "qeledit/framework/win/Paint_p.h"
#include "qeledit/framework/win/WindowSystem_p.h"
#include "qeledit/framework/win/WindowTimers.h"
#include "qeledit/framework/win/WindowTimers_p.h"

#include <algorithm>
#include <climits>

namespace fw {

using namespace detail;

namespace {

// As a filter this selects messages without a window.
const HWND kThreadMessagesOnly = reinterpret_cast<HWND>(-1);

bool Matches(const MSG& m, HWND filter, UINT min, UINT max) {
    if (filter == kThreadMessagesOnly) {
        if (m.hwnd)
            return false;
    } else if (filter && m.hwnd != filter) {
        return false;
    }
    // The range includes both ends, so min = max = WM_PAINT lets only WM_PAINT through.
    return (min == 0 && max == 0) || (m.message >= min && m.message <= max);
}

void Remember(const MSG& m) {
    WindowSystem& s = Sys();
    s.lastMessageTime = m.time;
    s.lastMessagePos = m.pt;
}

// Takes the first matching entry of the queue. Input is routed on the way; a press that
// WM_MOUSEACTIVATE eats is dropped, and the scan starts again since procedures may have posted.
bool TakeQueued(MSG* out, HWND filter, UINT min, UINT max, bool remove) {
    WindowSystem& s = Sys();
    for (;;) {
        bool again = false;
        for (std::size_t i = 0; i < s.queue.size(); ++i) {
            const QueueEntry& entry = s.queue[i];
            if (entry.input == InputKind::None) {
                if (!Matches(entry.msg, filter, min, max))
                    continue;
                *out = entry.msg;
                if (remove)
                    s.queue.erase(s.queue.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
            MSG routed;
            // A trial routing without commit: an entry that is filtered out or only peeked at must
            // not change the key state or the double-click bookkeeping.
            const bool goes = ResolveInput(entry, &routed, false);
            if (goes && !Matches(routed, filter, min, max))
                continue;
            // A peek stops here, before the steps that call window procedures or change the queue.
            if (goes && !remove) {
                *out = routed;
                return true;
            }
            // A peek passes over input that goes nowhere; a removing call goes on and drops it,
            // whatever the filter.
            if (!goes && !remove)
                continue;
            // WM_MOUSELEAVE now sits before this entry, so index i is out of date and the scan
            // must restart.
            if (PostLeaveBefore(i)) {
                again = true;
                break;
            }
            // Copied and erased before any procedure runs: a handler that pumps messages cannot
            // take the same input twice, and the reference into the queue is not needed any more.
            QueueEntry taken = s.queue[i];
            s.queue.erase(s.queue.begin() + static_cast<std::ptrdiff_t>(i));
            // Committing applies the key state even to input that goes nowhere.
            if (!ResolveInput(taken, &routed, true)) {
                again = true;
                break;
            }
            if (IsMousePress(routed.message) && !MouseActivate(routed)) {
                again = true;
                break;
            }
            // A mouse entry with vk 0 is a move. When its window went away during WM_SETCURSOR,
            // the move is dropped.
            if (taken.input == InputKind::Mouse && !taken.vk && !MouseSetCursor(routed)) {
                again = true;
                break;
            }
            *out = routed;
            return true;
        }
        if (!again)
            return false;
    }
}

bool PeekInternal(MSG* msg, HWND filter, UINT min, UINT max, bool remove) {
    WindowSystem& s = Sys();
    if (TakeQueued(msg, filter, min, max, remove)) {
        if (remove)
            Remember(*msg);
        return true;
    }
    // The quit flag ignores the filter, so WM_QUIT also reaches a caller that asked for one window
    // or range.
    if (s.quitPosted) {
        *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(s.quitCode), 0, GetTickCount(), s.cursor};
        if (remove)
            s.quitPosted = false;
        return true;
    }
    if (filter != kThreadMessagesOnly &&
        ((min == 0 && max == 0) || (WM_PAINT >= min && WM_PAINT <= max))) {
        // Taking WM_PAINT clears nothing here; remove only decides whether its time and position
        // are remembered.
        HWND target = NextWindowToPaint(filter);
        if (target && (!filter || target == filter)) {
            *msg = MSG{target, WM_PAINT, 0, 0, GetTickCount(), s.cursor};
            if (remove)
                Remember(*msg);
            return true;
        }
    }
    if (TakeDueTimer(msg, filter, min, max, remove)) {
        if (remove)
            Remember(*msg);
        return true;
    }
    return false;
}

} // namespace

LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!FindOrFail(hwnd))
        return 0;
    return Send(hwnd, message, wParam, lParam);
}

BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowSystem& s = Sys();
    if (hwnd && !FindOrFail(hwnd))
        return FALSE;
    QueueEntry entry;
    entry.msg = MSG{hwnd, message, wParam, lParam, GetTickCount(), s.cursor};
    s.queue.push_back(entry);
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    WindowSystem& s = Sys();
    s.quitPosted = true;
    s.quitCode = exitCode;
}

BOOL GetMessageA(MSG* msg, HWND hwnd, UINT min, UINT max) {
    WindowSystem& s = Sys();
    // The result is -1 and not 0, so a loop that ends only on 0 keeps running after a bad
    // argument.
    if (!msg || (hwnd && hwnd != kThreadMessagesOnly && !FindOrFail(hwnd)))
        return -1;
    for (;;) {
        if (PeekInternal(msg, hwnd, min, max, true))
            return msg->message == WM_QUIT ? FALSE : TRUE;
        std::optional<std::uint64_t> due = NextTimerDue();
        const std::uint64_t now = GetClock().NowMs();
        // A timer due at 1500 with the clock at 1480 gives 20; an overdue one gives 0, where the
        // unsigned subtraction would wrap.
        const std::uint64_t wait = due && *due > now ? *due - now : 0;
        if (s.waitHook) {
            // The wait is capped at INT_MAX so that the cast cannot turn negative and be mistaken
            // for -1, no timer. Afterwards the loop looks again, whatever ended the wait.
            s.waitHook(due ? static_cast<int>(std::min<std::uint64_t>(wait, INT_MAX)) : -1);
            continue;
        }
        if (!due)
            throw EInvalidOperation("GetMessage would wait for ever: no message is pending, no "
                                    "timer is running and no input source is attached");
        // At least a millisecond, so that a due timer the filter excludes cannot spin.
        GetClock().SleepMs(std::max<std::uint64_t>(wait, 1));
    }
}

BOOL PeekMessageA(MSG* msg, HWND hwnd, UINT min, UINT max, UINT remove) {
    if (!msg)
        return FALSE;
    return PeekInternal(msg, hwnd, min, max, (remove & PM_REMOVE) != 0) ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG* msg) {
    WindowSystem& s = Sys();
    if (!msg)
        return FALSE;
    const UINT m = msg->message;
    // A key release reports TRUE although it queues nothing.
    if (m != WM_KEYDOWN && m != WM_SYSKEYDOWN)
        return (m == WM_KEYUP || m == WM_SYSKEYUP) ? TRUE : FALSE;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const bool alt = GetKeyState(VK_MENU) < 0;
    const bool caps = (GetKeyState(VK_CAPITAL) & 1) != 0;
    if (alt && ctrl)
        return TRUE; // AltGr: nothing on a US layout
    const unsigned char ch = CharFromKey(static_cast<TVirtualKey>(msg->wParam), shift, ctrl, caps);
    if (!ch)
        return TRUE;
    QueueEntry entry;
    // The copy keeps the key's window, lParam, time and position. At the front it comes before
    // keys typed ahead: the A key without Shift or Caps Lock gives 0x61 right after its
    // WM_KEYDOWN.
    entry.msg = *msg;
    entry.msg.message = m == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    entry.msg.wParam = ch;
    s.queue.push_front(entry);
    return TRUE;
}

LRESULT DispatchMessageA(const MSG* msg) {
    if (!msg)
        return 0;
    // A timer with a callback carries the function in lParam; it is called directly and the window
    // procedure does not see the message.
    if (msg->message == WM_TIMER && msg->lParam) {
        reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
        return 0;
    }
    if (msg->message == WM_PAINT)
        return DispatchPaint(msg->hwnd, msg->wParam, msg->lParam);
    // The window may have been destroyed since the message was retrieved.
    if (!Find(msg->hwnd))
        return 0;
    return Send(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

DWORD GetMessageTime() {
    return Sys().lastMessageTime;
}

DWORD GetMessagePos() {
    const POINT p = Sys().lastMessagePos;
    // x goes in the low word and y in the high one: (10, 20) gives 0x0014000A. Each keeps 16 bits,
    // so negative coordinates must be read back as signed.
    return static_cast<DWORD>(MAKELPARAM(p.x, p.y));
}

bool ProcessPendingMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // Retrieval cleared the quit flag, so it is set again with the same exit code.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return true;
}

void SetMessageWaitHook(std::function<void(int timeoutMs)> hook) {
    Sys().waitHook = std::move(hook);
}

void WaitForMessages(int timeoutMs) {
    WindowSystem& s = Sys();
    MSG msg;
    // Nothing is taken from the queue here, and input that goes nowhere does not count as pending.
    if (PeekInternal(&msg, nullptr, 0, 0, false))
        return;
    // A negative timeout counts as 0. With 100 asked for and a timer due in 30, the wait becomes
    // 30.
    std::uint64_t wait = static_cast<std::uint64_t>(std::max(timeoutMs, 0));
    if (const std::optional<std::uint64_t> due = NextTimerDue()) {
        const std::uint64_t now = GetClock().NowMs();
        wait = std::min(wait, *due > now ? *due - now : 0);
    }
    if (s.waitHook)
        s.waitHook(static_cast<int>(wait));
    else
        GetClock().SleepMs(std::max<std::uint64_t>(wait, 1));
}

} // namespace fw
