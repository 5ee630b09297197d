#include "qeledit/framework/controls/ControlCanvas.h"

#include "qeledit/framework/controls/Control.h"
#include "qeledit/framework/draw/GdiFont.h"
#include "qeledit/framework/win/Paint.h"

namespace fw {

TControlCanvas::~TControlCanvas() {
    FreeHandle();
}

void TControlCanvas::SetControl(TControl* AControl) {
    if (control_ == AControl)
        return;
    FreeHandle();
    control_ = AControl;
}

void TControlCanvas::SetHandle(HDC DC) {
    if (ownedDc_ != nullptr)
        FreeHandle();
    TCanvas::SetHandle(DC);
}

void TControlCanvas::FreeHandle() {
    if (ownedDc_ == nullptr) {
        TCanvas::SetHandle(nullptr);
        return;
    }
    HDC dc = ownedDc_;
    HWND wnd = ownedWnd_;
    ownedDc_ = nullptr;
    ownedWnd_ = nullptr;
    TCanvas::SetHandle(nullptr);
    ReleaseDC(wnd, dc);
}

void TControlCanvas::UpdateTextFlags() {
    if (control_ == nullptr)
        return;
    int flags = TextFlags() & ~static_cast<int>(ETO_RTLREADING);
    if (control_->UseRightToLeftReading())
        flags |= static_cast<int>(ETO_RTLREADING);
    SetTextFlags(flags);
}

void TControlCanvas::CreateHandle() {
    if (control_ == nullptr)
        return;
    HWND wnd = nullptr;
    HDC dc = control_->GetDeviceContext(wnd);
    ownedDc_ = dc;
    ownedWnd_ = wnd;
    TCanvas::SetHandle(dc);
}

TControlCanvas* TLazyControlCanvas::Get(TControl* Control) const {
    if (canvas_ == nullptr) {
        canvas_ = std::make_unique<TControlCanvas>();
        canvas_->SetControl(Control);
    }
    return canvas_.get();
}

void TLazyControlCanvas::FreeHandle() {
    if (canvas_ != nullptr)
        canvas_->FreeHandle();
}

TControlPaintScope::TControlPaintScope(TControlCanvas& Canvas, HDC DC, const TControl& Control)
    : canvas_(Canvas) {
    canvas_.Lock();
    canvas_.SetHandle(DC);
    canvas_.Font().Assign(*Control.Font());
    canvas_.Brush().SetColor(Control.Color());
}

TControlPaintScope::~TControlPaintScope() {
    canvas_.SetHandle(nullptr);
    canvas_.Unlock();
}

} // namespace fw
