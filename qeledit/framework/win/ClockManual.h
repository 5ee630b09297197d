#pragma once
// A clock that moves only when told to, so that timer behaviour is tested exactly and fast.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/win/Clock.h"

#include <cstdint>

namespace fw {

class QEL_API ManualClock : public IClock {
public:
    // Installs itself as the window system's clock.
    explicit ManualClock(std::uint64_t startMs = 0);
    ~ManualClock() override;
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    std::uint64_t NowMs() const override { return now_; }
    void SleepMs(std::uint64_t ms) override { now_ += ms; }

    // Moves on by ms, stopping at every timer due on the way with the clock showing its due
    // time and pumping the messages there, then pumps once more at the end: what a message
    // loop that kept up would have seen.
    void Advance(std::uint64_t ms);

private:
    std::uint64_t now_;
};

} // namespace fw
