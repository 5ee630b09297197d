/*
 * Keeps timers in one unsorted list and turns a due one into a WM_TIMER message when asked.
 * Nothing fires by itself: SetTimer stores a due time, and TakeDueTimer compares it with the
 * clock, fills in one message and moves the record on to its next tick.
 */
#include "qeledit/framework/win/WindowTimers.h"

#include "qeledit/framework/win/Clock.h"
#include "qeledit/framework/win/Messages.h"
#include "qeledit/framework/win/WindowSystem_p.h"
#include "qeledit/framework/win/WindowTimers_p.h"

#include <algorithm>

namespace fw {

using namespace detail;

namespace {

// As a filter, this value lets through timers without a window and no others.
const HWND kThreadMessagesOnly = reinterpret_cast<HWND>(-1);

} // namespace

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT intervalMs, TIMERPROC proc) {
    WindowSystem& s = Sys();
    if (hwnd && !FindOrFail(hwnd))
        return 0;
    const UINT interval = std::clamp(intervalMs, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
    auto it = std::find_if(s.timers.begin(), s.timers.end(),
                           [&](const TimerRecord& t) { return t.hwnd == hwnd && t.id == id; });
    // An id passed for a thread timer is kept only if such a timer already exists, which is then
    // rearmed; otherwise it is replaced.
    if (!hwnd && it == s.timers.end())
        id = s.nextThreadTimerId++; // a thread timer gets its id from the system
    const std::uint64_t due = GetClock().NowMs() + interval;
    // The serial stays, so a rearmed timer keeps its rank among those due together.
    if (it != s.timers.end()) {
        it->interval = interval;
        it->due = due;
        it->proc = proc;
    } else {
        s.timers.push_back(TimerRecord{hwnd, id, interval, due, proc, s.timerSerial++});
    }
    // 0 means failure, so a window timer with id 0 reports 1 while its record keeps 0.
    return id ? id : 1;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    auto& timers = Sys().timers;
    const auto removed =
        std::erase_if(timers, [&](const TimerRecord& t) { return t.hwnd == hwnd && t.id == id; });
    return removed ? TRUE : FALSE;
}

std::optional<std::uint64_t> NextTimerDue() {
    const auto& timers = Sys().timers;
    if (timers.empty())
        return std::nullopt;
    return std::min_element(
               timers.begin(), timers.end(),
               [](const TimerRecord& a, const TimerRecord& b) { return a.due < b.due; })
        ->due;
}

std::size_t TimerCount() {
    return Sys().timers.size();
}

namespace detail {

void RemoveTimersOf(HWND hwnd) {
    std::erase_if(Sys().timers, [hwnd](const TimerRecord& t) { return t.hwnd == hwnd; });
}

bool TakeDueTimer(MSG* msg, HWND filter, UINT min, UINT max, bool remove) {
    WindowSystem& s = Sys();
    // A range of 0 to 0 means no filter on the message number.
    if (!(min == 0 && max == 0) && (WM_TIMER < min || WM_TIMER > max))
        return false;
    const std::uint64_t now = GetClock().NowMs();
    TimerRecord* best = nullptr;
    for (TimerRecord& t : s.timers) {
        if (t.due > now)
            continue;
        if (filter == kThreadMessagesOnly ? t.hwnd != nullptr : (filter && t.hwnd != filter))
            continue;
        if (!best || t.due < best->due || (t.due == best->due && t.serial < best->serial))
            best = &t;
    }
    if (!best)
        return false;
    *msg = MSG{best->hwnd,
               WM_TIMER,
               best->id,
               reinterpret_cast<LPARAM>(best->proc),
               static_cast<DWORD>(now),
               s.cursor};
    // Without remove the due time stays, so the same tick can be taken again.
    if (remove) {
        // Due one interval after the tick delivered; a loop that fell behind gets one tick.
        best->due += best->interval;
        // With interval 100 and due 1000, a tick taken at 1030 is next due at 1100, without drift;
        // taken at 1250, 1100 has passed as well, so the next is due at 1350.
        if (best->due <= now)
            best->due = now + best->interval;
    }
    return true;
}

} // namespace detail

} // namespace fw
