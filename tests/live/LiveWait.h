#pragma once
// Live tests wait for what they expect to see, never for a fixed time: the deadline only ends a
// wait that would otherwise never end, so it is generous enough for a loaded machine.

#include <chrono>
#include <thread>

inline constexpr int kLiveDeadlineMs = 30000;

// Checks Done every few milliseconds until it holds (true) or the deadline passes (false).
template <class Predicate> bool WaitUntil(Predicate&& Done, int DeadlineMs = kLiveDeadlineMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(DeadlineMs);
    while (!Done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}
