#include "qeledit/framework/controls/CustomControl.h"

namespace fw {

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {
    // It paints itself (PaintWindow), whether or not it has children.
    SetControlState(ControlState().Include(csCustomPaint));
}

TCustomControl::~TCustomControl() {
    canvas_.FreeHandle();
}

void TCustomControl::Paint() {}

void TCustomControl::PaintWindow(HDC DC) {
    const TLazyControlPaint paint(canvas_, DC, *this);
    Paint();
}

void TCustomControl::DestroyWnd() {
    canvas_.FreeHandle();
    TWinControl::DestroyWnd();
}

} // namespace fw
