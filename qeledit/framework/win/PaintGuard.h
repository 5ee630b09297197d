#pragma once
// BeginPaint in the constructor, EndPaint in the destructor, so that an exception thrown while
// painting leaves no paint DC behind.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/win/Paint.h"

namespace fw {

class QEL_API PaintGuard {
public:
    explicit PaintGuard(HWND hwnd);
    ~PaintGuard();
    PaintGuard(const PaintGuard&) = delete;
    PaintGuard& operator=(const PaintGuard&) = delete;

    // 0 when the window was stale.
    HDC Dc() const { return paint_.hdc; }
    const PAINTSTRUCT& Info() const { return paint_; }

private:
    HWND hwnd_;
    PAINTSTRUCT paint_;
};

} // namespace fw
