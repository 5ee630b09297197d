/*
 * Ties a thread timer to a callback: Start registers the watch under the id the system returns,
 * the timer procedure looks it up there, and Stop or the destructor removes both.
 */
#include "qeledit/framework/db/ChangeWatch.h"

#include "qeledit/framework/win/WindowTimers.h"

#include <map>

namespace fw {

namespace {

// The running watches by timer id: a timer procedure gets only the id.
std::map<UINT_PTR, TChangeWatch*>& Watches() {
    static std::map<UINT_PTR, TChangeWatch*> watches;
    return watches;
}

} // namespace

TChangeWatch::TChangeWatch(std::function<void()> Check) : check_(std::move(Check)) {}

TChangeWatch::~TChangeWatch() {
    Stop();
}

void TChangeWatch::Start(unsigned IntervalMs) {
    // Without this, a second Start would leave the old timer running with its id lost.
    Stop();
    id_ = SetTimer(nullptr, 0, IntervalMs, &TChangeWatch::TimerProc);
    if (id_ != 0)
        Watches()[id_] = this;
}

void TChangeWatch::Stop() {
    if (id_ == 0)
        return;
    KillTimer(nullptr, id_);
    Watches().erase(id_);
    id_ = 0;
}

void TChangeWatch::TimerProc(HWND, UINT, UINT_PTR Id, DWORD) {
    // A tick for a stopped watch finds no entry and does nothing.
    const auto found = Watches().find(Id);
    if (found != Watches().end())
        found->second->check_();
}

} // namespace fw
