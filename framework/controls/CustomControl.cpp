#include "framework/controls/CustomControl.h"

#include "framework/classes/ClassRegistry.h"

namespace fw {

namespace {
const bool registered = (RegisterClass(&TCustomControl::ClassInfo), true);
}

TCustomControl::TCustomControl(TComponent* AOwner)
    : TWinControl(AOwner), canvas_(std::make_unique<TControlCanvas>()) {
    canvas_->SetControl(this);
    // It paints itself (PaintWindow), whether or not it has children.
    SetControlState(ControlState().Include(csCustomPaint));
}

TCustomControl::~TCustomControl() {
    canvas_->FreeHandle();
}

void TCustomControl::Paint() {}

void TCustomControl::PaintWindow(HDC DC) {
    // Painting goes through the canvas, on the paint DC; the canvas is detached afterwards
    // also when Paint throws.
    canvas_->Lock();
    canvas_->SetHandle(DC);
    canvas_->Font().Assign(*Font());
    canvas_->Brush().SetColor(Color());
    try {
        Paint();
    } catch (...) {
        canvas_->SetHandle(nullptr);
        canvas_->Unlock();
        throw;
    }
    canvas_->SetHandle(nullptr);
    canvas_->Unlock();
}

void TCustomControl::DestroyWnd() {
    // The canvas lets go of its handle first, while the window it belongs to still exists.
    canvas_->FreeHandle();
    TWinControl::DestroyWnd();
}

} // namespace fw
