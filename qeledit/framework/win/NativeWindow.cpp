/*
 * Holds one process-wide callback and asks it for the host's id, answering 0 for a null window or
 * an empty callback.
 */
#include "qeledit/framework/win/NativeWindow.h"

namespace fw {

namespace {
std::function<unsigned long(HWND)>& Hook() {
    static std::function<unsigned long(HWND)> hook;
    return hook;
}
} // namespace

unsigned long NativeWindowId(HWND topLevel) {
    return Hook() && topLevel ? Hook()(topLevel) : 0;
}

void SetNativeWindowIdHook(std::function<unsigned long(HWND)> hook) {
    Hook() = std::move(hook);
}

} // namespace fw
