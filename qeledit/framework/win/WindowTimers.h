#pragma once
// Timers (user32) on the window system's clock (Clock.h). A due timer gives WM_TIMER when the
// queue has nothing else; the next tick is due one interval after the one delivered, so a loop
// that keeps up (a manual clock advancing step by step) sees every tick at its time, while a
// loop that falls behind gets one tick, not a burst.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/WinTypes.h"
#include "qeledit/framework/win/WindowProc.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace fw {

inline constexpr UINT USER_TIMER_MINIMUM = 10;
inline constexpr UINT USER_TIMER_MAXIMUM = 0x7FFFFFFF;

// Replaces a timer of the same window and id. hwnd 0 makes a thread timer with a new id. With a
// proc, DispatchMessageA calls it instead of the window procedure. The interval is clamped to
// USER_TIMER_MINIMUM..USER_TIMER_MAXIMUM. Returns the id, 0 for a stale window.
QEL_API UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT intervalMs, TIMERPROC proc);
QEL_API BOOL KillTimer(HWND hwnd, UINT_PTR id);

// When the earliest timer is due, in clock milliseconds; empty with no timer.
QEL_API std::optional<std::uint64_t> NextTimerDue();
QEL_API std::size_t TimerCount();

} // namespace fw
