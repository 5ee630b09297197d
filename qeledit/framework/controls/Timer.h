#pragma once
// TTimer: a component that calls OnTimer every Interval milliseconds on the window system's
// clock. It runs a thread timer of the window system, so it needs no window; its ticks come
// from the message loop like WM_TIMER. The timer runs only while Enabled, with an Interval
// above 0 and OnTimer set, and not in the designer. Every writer kills the running timer and
// sets it again, so the count starts anew.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/LifeToken.h"
#include "qeledit/framework/base/WinTypes.h"
#include "qeledit/framework/classes/Component.h"

namespace fw {

class QEL_API TTimer : public TComponent {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TTimer, TComponent>("TTimer");
    TClass ClassType() const override { return &ClassInfo; }
    static void Publish(TPropertyBuilder<TTimer>& p);

    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool Value);
    // Milliseconds; 0 stops the timer.
    unsigned Interval() const { return interval_; }
    void SetInterval(unsigned Value);
    const TNotifyEvent& OnTimer() const { return onTimer_; }
    void SetOnTimer(TNotifyEvent Value);

    // Whether the window system's timer is set now.
    bool Running() const { return timerId_ != 0; }

    void Loaded() override;

protected:
    // Fires OnTimer; an exception from it goes to Application->HandleException.
    virtual void Timer();

private:
    static void TimerProc(HWND Wnd, UINT Msg, UINT_PTR Id, DWORD Time);
    void UpdateTimer();
    void KillRunningTimer();

    bool enabled_ = true;
    unsigned interval_ = 1000;
    TNotifyEvent onTimer_;
    UINT_PTR timerId_ = 0;
    TLifeToken lifeToken_; // OnTimer may free the timer
};

} // namespace fw
