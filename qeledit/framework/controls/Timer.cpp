/*
 * Keeps one thread timer of the window system in step with the component's properties and turns
 * its ticks back into calls on the component. The setters and Loaded all end in UpdateTimer, which
 * kills the running timer before it decides whether to set another. TimerProc then gets from the
 * timer's id to the component through the id map. UpdateTimer enters an id there and
 * KillRunningTimer, which the destructor also runs, takes it out, so the map holds no freed
 * component.
 */
#include "qeledit/framework/controls/Timer.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/controls/Application.h"
#include "qeledit/framework/win/WindowTimers.h"

#include <map>

namespace fw {

namespace {

// Thread timers carry no context, so their ids lead back to the component.
std::map<UINT_PTR, TTimer*>& RunningTimers() {
    static std::map<UINT_PTR, TTimer*> timers;
    return timers;
}

} // namespace

void TTimer::Publish(TPropertyBuilder<TTimer>& p) {
    p.Bool("Enabled", &TTimer::Enabled, &TTimer::SetEnabled, true)
        .Int("Interval", &TTimer::Interval, &TTimer::SetInterval, 1000)
        .Event("OnTimer", &TTimer::OnTimer, &TTimer::SetOnTimer);
}

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {}

TTimer::~TTimer() {
    KillRunningTimer();
}

void TTimer::SetEnabled(bool Value) {
    enabled_ = Value;
    UpdateTimer();
}

void TTimer::SetInterval(unsigned Value) {
    interval_ = Value;
    UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent Value) {
    onTimer_ = std::move(Value);
    UpdateTimer();
}

void TTimer::Loaded() {
    TComponent::Loaded();
    UpdateTimer();
}

void TTimer::KillRunningTimer() {
    if (timerId_ == 0)
        return;
    KillTimer(nullptr, timerId_);
    RunningTimers().erase(timerId_);
    timerId_ = 0;
}

void TTimer::UpdateTimer() {
    KillRunningTimer();
    // No handler would run in the designer, and a form being read sets the timer once loaded.
    if (!enabled_ || interval_ == 0 || !onTimer_ || ComponentState().Contains(csDesigning) ||
        ComponentState().Contains(csLoading))
        return;
    const UINT_PTR id = SetTimer(nullptr, 0, interval_, &TTimer::TimerProc);
    if (id == 0)
        throw EOutOfResources("Not enough timers available");
    // Reached only when SetTimer succeeded: after a failure timerId_ is still 0, so Running() says
    // false and there is nothing to kill.
    timerId_ = id;
    RunningTimers()[id] = this;
}

void TTimer::TimerProc(HWND, UINT, UINT_PTR Id, DWORD) {
    const auto it = RunningTimers().find(Id);
    if (it == RunningTimers().end())
        return;
    TTimer* timer = it->second;
    // Taken before the call, because afterwards the timer pointer alone cannot tell whether the
    // component still exists.
    const TLifeTracker alive(timer->lifeToken_);
    try {
        timer->Timer();
    } catch (...) {
        // The handler may have freed the timer before it failed.
        TObject* sender = alive.Deleted() ? nullptr : timer;
        if (Application)
            Application->HandleException(sender);
        else
            throw;
    }
}

void TTimer::Timer() {
    if (onTimer_)
        onTimer_(this);
}

} // namespace fw
