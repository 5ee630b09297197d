#pragma once
// Input method contexts (imm32). Every window has the one default context until
// ImmAssociateContext takes it away; while such a window has the focus, the presenter leaves
// the input method out and reads keys as they are.

#include "qeledit/framework/base/WinTypes.h"

namespace fw {

struct InputMethodContext;
using HIMC = InputMethodContext*;

inline constexpr DWORD IACE_DEFAULT = 0x0010;

// The window's context, nullptr when it has none (or the handle is not a window's).
HIMC ImmGetContext(HWND hwnd);
BOOL ImmReleaseContext(HWND hwnd, HIMC context);
// Gives the window context (nullptr: none) and returns the one it had.
HIMC ImmAssociateContext(HWND hwnd, HIMC context);
// With IACE_DEFAULT the window gets the default context back.
BOOL ImmAssociateContextEx(HWND hwnd, HIMC context, DWORD flags);

} // namespace fw
