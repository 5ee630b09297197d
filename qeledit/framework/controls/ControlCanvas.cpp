#include "qeledit/framework/controls/ControlCanvas.h"

#include "qeledit/framework/controls/Control.h"
#include "qeledit/framework/draw/GdiFont.h"
#include "qeledit/framework/graphics/SharedGdiHandles.h"
#include "qeledit/framework/win/Paint.h"

#include <vector>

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

namespace {

// The canvases lent to the paints under way, innermost last; a control keeps no pointer to its
// loan, so that the loan costs no room in every control.
struct TLoan {
    const TLazyControlCanvas* Lazy;
    TControlCanvas* Canvas;
};
std::vector<TLoan>& Loans() {
    static std::vector<TLoan> loans = [] {
        std::vector<TLoan> made;
        made.reserve(4);
        return made;
    }();
    return loans;
}

} // namespace

TControlCanvas* TLazyControlCanvas::Get(TControl* Control) const {
    if (canvas_ == nullptr)
        for (const TLoan& loan : Loans())
            if (loan.Lazy == this)
                return loan.Canvas;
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

namespace {

// The canvases that paints borrow; a paint inside a paint takes a second one.
class TCanvasPool {
public:
    static TCanvasPool& Instance() {
        static TCanvasPool pool;
        return pool;
    }

    TControlCanvas& Take() {
        if (free_.empty())
            return *owned_.emplace_back(std::make_unique<TControlCanvas>());
        TControlCanvas* canvas = free_.back();
        free_.pop_back();
        return *canvas;
    }

    void Give(TControlCanvas& canvas) {
        canvas.SetControl(nullptr);
        canvas.Pen().Assign(pristinePen_);
        canvas.Brush().Assign(pristineBrush_);
        canvas.SetTextFlags(0);
        canvas.SetCopyMode(pristineCopyMode_);
        free_.push_back(&canvas);
    }

private:
    // Made after the shared GDI handles, so that its canvases give theirs back first at exit.
    TCanvasPool() {
        TSharedGdiHandles::Instance();
        free_.reserve(4);
    }

    std::vector<std::unique_ptr<TControlCanvas>> owned_;
    std::vector<TControlCanvas*> free_;
    const TPen pristinePen_;
    const TBrush pristineBrush_;
    const DWORD pristineCopyMode_ = TControlCanvas().CopyMode();
};

} // namespace

TLazyControlPaint::TLazyControlPaint(TLazyControlCanvas& Canvas, HDC DC, const TControl& Control)
    : lazy_(Canvas), canvas_(Borrow(Canvas, Control)), borrowed_(Canvas.canvas_ == nullptr) {
    if (borrowed_)
        Loans().push_back({&lazy_, &canvas_});
    scope_.emplace(canvas_, DC, Control);
}

TLazyControlPaint::~TLazyControlPaint() {
    // The paint's DC is detached before the canvas goes back.
    scope_.reset();
    if (!borrowed_)
        return;
    std::vector<TLoan>& loans = Loans();
    for (auto loan = loans.end(); loan != loans.begin();)
        if ((--loan)->Lazy == &lazy_) {
            loans.erase(loan);
            break;
        }
    TCanvasPool::Instance().Give(canvas_);
}

TControlCanvas& TLazyControlPaint::Borrow(TLazyControlCanvas& Canvas, const TControl& Control) {
    if (Canvas.canvas_ != nullptr)
        return *Canvas.canvas_;
    TControlCanvas& borrowed = TCanvasPool::Instance().Take();
    borrowed.SetControl(const_cast<TControl*>(&Control));
    return borrowed;
}

} // namespace fw
