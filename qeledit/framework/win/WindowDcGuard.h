#pragma once
// GetDC in the constructor, ReleaseDC in the destructor.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/win/Paint.h"

namespace fw {

class QEL_API WindowDcGuard {
public:
    // hwnd 0: the screen DC.
    explicit WindowDcGuard(HWND hwnd);
    ~WindowDcGuard();
    WindowDcGuard(const WindowDcGuard&) = delete;
    WindowDcGuard& operator=(const WindowDcGuard&) = delete;

    HDC Dc() const { return dc_; }

private:
    HWND hwnd_;
    HDC dc_;
};

} // namespace fw
