#include "qeledit/framework/win/PaintGuard.h"

namespace fw {

PaintGuard::PaintGuard(HWND hwnd) : hwnd_(hwnd) {
    BeginPaint(hwnd_, &paint_);
}

PaintGuard::~PaintGuard() {
    if (paint_.hdc)
        EndPaint(hwnd_, &paint_);
}

} // namespace fw
