#pragma once
// Input method contexts (imm32). Every window has the one default context until
// ImmAssociateContext takes it away; while such a window has the focus, the presenter leaves
// the input method out and reads keys as they are.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/WinTypes.h"

namespace fw {

struct InputMethodContext;
using HIMC = InputMethodContext*;

inline constexpr DWORD IACE_DEFAULT = 0x0010;

// The window's context, nullptr when it has none (or the handle is not a window's).
QEL_API HIMC ImmGetContext(HWND hwnd);
QEL_API BOOL ImmReleaseContext(HWND hwnd, HIMC context);
// Gives the window context (nullptr: none) and returns the one it had.
QEL_API HIMC ImmAssociateContext(HWND hwnd, HIMC context);
// With IACE_DEFAULT the window gets the default context back.
QEL_API BOOL ImmAssociateContextEx(HWND hwnd, HIMC context, DWORD flags);

} // namespace fw
