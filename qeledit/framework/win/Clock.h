#pragma once
// The clock the window system reads for timers, message times and double clicks: the monotonic
// clock in a live program, a ManualClock (ClockManual.h) in tests.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/WinTypes.h"

#include <cstdint>

namespace fw {

class QEL_API IClock {
public:
    virtual ~IClock();
    // Milliseconds since an arbitrary start; never goes back.
    virtual std::uint64_t NowMs() const = 0;
    // Waits (or, for a manual clock, moves on) that long; GetMessageA uses it to wait for a
    // timer.
    virtual void SleepMs(std::uint64_t ms) = 0;
};

class QEL_API SteadyClock : public IClock {
public:
    std::uint64_t NowMs() const override;
    void SleepMs(std::uint64_t ms) override;
};

// Not owned; the clock must outlive its use (a ManualClock resets it when it is destroyed).
// nullptr returns to the steady clock. Pending timers keep their remaining time.
QEL_API void SetClock(IClock* clock);
QEL_API IClock& GetClock();
QEL_API DWORD GetTickCount();

} // namespace fw
