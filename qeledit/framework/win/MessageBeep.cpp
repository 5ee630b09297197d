/*
 * Counts beeps in the shared window system record and passes the type of each to the hook when one
 * is set.
 */
#include "qeledit/framework/win/MessageBeep.h"

#include "qeledit/framework/win/WindowSystem_p.h"

namespace fw {

BOOL MessageBeep(UINT type) {
    detail::WindowSystem& s = detail::Sys();
    ++s.beeps;
    if (s.beepHook)
        s.beepHook(type);
    return TRUE;
}

std::size_t MessageBeepCount() {
    return detail::Sys().beeps;
}

void SetMessageBeepHook(std::function<void(UINT type)> hook) {
    detail::Sys().beepHook = std::move(hook);
}

} // namespace fw
