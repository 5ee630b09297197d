/*
 * Holds a window's DC for a scope; destruction skips ReleaseDC when GetDC gave none.
 */
#include "qeledit/framework/win/WindowDcGuard.h"

namespace fw {

WindowDcGuard::WindowDcGuard(HWND hwnd) : hwnd_(hwnd), dc_(GetDC(hwnd)) {}

WindowDcGuard::~WindowDcGuard() {
    if (dc_)
        ReleaseDC(hwnd_, dc_);
}

} // namespace fw
