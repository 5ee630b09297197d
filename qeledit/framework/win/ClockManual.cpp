/*
 * Steps a hand-set time from one timer's due time to the next, pumping messages at each stop.
 */
#include "qeledit/framework/win/ClockManual.h"

#include "qeledit/framework/win/MessageQueue.h"
#include "qeledit/framework/win/WindowTimers.h"

namespace fw {

ManualClock::ManualClock(std::uint64_t startMs) : now_(startMs) {
    SetClock(this);
}

ManualClock::~ManualClock() {
    // A clock installed since then stays in place.
    if (&GetClock() == this)
        SetClock(nullptr);
}

void ManualClock::Advance(std::uint64_t ms) {
    const std::uint64_t target = now_ + ms;
    for (;;) {
        const std::optional<std::uint64_t> due = NextTimerDue();
        if (!due || *due > target)
            break;
        // An overdue timer is handled at the current time, so the clock never steps back here.
        if (*due > now_)
            now_ = *due;
        // With WM_QUIT pending nothing more is delivered; stop rather than spin.
        if (!ProcessPendingMessages())
            break;
    }
    now_ = target;
    ProcessPendingMessages();
}

} // namespace fw
