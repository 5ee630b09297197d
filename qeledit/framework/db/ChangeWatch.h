#pragma once
// A check that runs every IntervalMs on the window system's clock (a thread timer, so its
// ticks come from the application's message loop, on the GUI thread): the databases use it to
// look for other clients' committed changes without blocking and without threads. Started
// and stopped by its owner; a stopped watch costs nothing.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/WinTypes.h"

#include <functional>

namespace fw {

class QEL_API TChangeWatch {
public:
    // Within a second of another client's commit, with room for a slow tick.
    static constexpr unsigned DefaultIntervalMs = 250;

    explicit TChangeWatch(std::function<void()> Check);
    ~TChangeWatch();
    TChangeWatch(const TChangeWatch&) = delete;
    TChangeWatch& operator=(const TChangeWatch&) = delete;

    void Start(unsigned IntervalMs = DefaultIntervalMs);
    void Stop();
    bool Running() const { return id_ != 0; }

private:
    static void TimerProc(HWND Wnd, UINT Msg, UINT_PTR Id, DWORD Time);

    std::function<void()> check_;
    UINT_PTR id_ = 0;
};

} // namespace fw
