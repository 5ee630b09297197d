/*
 * Keeps one flag per window that says whether input methods are off, and hands out the address of
 * a single shared context while it is clear. A handle that FindOrFail rejects gives nullptr or
 * FALSE.
 */
#include "qeledit/framework/win/Imm.h"

#include "qeledit/framework/win/WindowSystem_p.h"

namespace fw {

using namespace detail;

struct InputMethodContext {};

namespace {

HIMC DefaultContext() {
    static InputMethodContext context;
    return &context;
}

} // namespace

HIMC ImmGetContext(HWND hwnd) {
    const WindowRecord* w = FindOrFail(hwnd);
    return w && !w->withoutInputMethod ? DefaultContext() : nullptr;
}

BOOL ImmReleaseContext(HWND hwnd, HIMC) {
    return FindOrFail(hwnd) ? TRUE : FALSE;
}

HIMC ImmAssociateContext(HWND hwnd, HIMC context) {
    WindowRecord* w = FindOrFail(hwnd);
    if (!w)
        return nullptr;
    // Read before the flag changes, because the caller gets back the state being replaced.
    const HIMC previous = w->withoutInputMethod ? nullptr : DefaultContext();
    // There is one context, so any context given is the default one.
    w->withoutInputMethod = context == nullptr;
    return previous;
}

BOOL ImmAssociateContextEx(HWND hwnd, HIMC context, DWORD flags) {
    WindowRecord* w = FindOrFail(hwnd);
    if (!w)
        return FALSE;
    // IACE_DEFAULT wins over the context argument, so a null context then still clears the flag.
    w->withoutInputMethod = !(flags & IACE_DEFAULT) && context == nullptr;
    return TRUE;
}

} // namespace fw
