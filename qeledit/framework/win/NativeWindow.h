#pragma once
// The host's own id of the window that shows a top-level window (an X window id under the live
// presenter), for programs the application starts that should attach to it, such as a desktop
// file chooser. Headless there is none.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/WinTypes.h"

#include <functional>

namespace fw {

// 0 when no host shows the window.
QEL_API unsigned long NativeWindowId(HWND topLevel);
// Set by a live host while it is open; empty: no host.
QEL_API void SetNativeWindowIdHook(std::function<unsigned long(HWND)> hook);

} // namespace fw
