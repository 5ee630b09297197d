#pragma once
// The system beep (user32): counted, and rung by the host's hook when one is set.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/WinTypes.h"

#include <cstddef>
#include <functional>

namespace fw {

QEL_API BOOL MessageBeep(UINT type);
// Beeps since the program started.
QEL_API std::size_t MessageBeepCount();
// A live host rings the bell here; empty: silent.
QEL_API void SetMessageBeepHook(std::function<void(UINT type)> hook);

} // namespace fw
