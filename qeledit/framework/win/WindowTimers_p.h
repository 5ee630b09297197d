#pragma once
// What the timers (WindowTimers.cpp) offer the other parts of the window system. Not for use
// outside framework/win.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/win/Messages.h"

namespace fw::detail {

QEL_API void RemoveTimersOf(HWND hwnd);
QEL_API bool TakeDueTimer(MSG* msg, HWND filter, UINT min, UINT max, bool remove);

} // namespace fw::detail
