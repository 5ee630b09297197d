/*
 * Supplies the window system's time from a replaceable clock, steady by default, and rebases
 * pending timers when it is swapped.
 */
#include "qeledit/framework/win/Clock.h"

#include "qeledit/framework/win/WindowSystem_p.h"

#include <chrono>
#include <thread>

namespace fw {

namespace {

SteadyClock steadyClock;
IClock* currentClock = nullptr;

} // namespace

IClock::~IClock() = default;

std::uint64_t SteadyClock::NowMs() const {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void SteadyClock::SleepMs(std::uint64_t ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void SetClock(IClock* clock) {
    // Read before the swap, as due times are on the old clock's scale: due 1500 at old time 1200
    // becomes 350 at new time 50.
    const std::uint64_t oldNow = GetClock().NowMs();
    currentClock = clock;
    const std::uint64_t newNow = GetClock().NowMs();
    // Timers keep the time they had left.
    for (detail::TimerRecord& t : detail::Sys().timers)
        t.due = newNow + (t.due > oldNow ? t.due - oldNow : 0);
}

IClock& GetClock() {
    return currentClock ? *currentClock : steadyClock;
}

DWORD GetTickCount() {
    // The cast wraps to 0 after 2^32 ms, about 49.7 days.
    return static_cast<DWORD>(GetClock().NowMs());
}

} // namespace fw
