#pragma once
// TCustomControl: a windowed control that paints itself on a canvas in Paint, which its WM_PAINT
// calls with the canvas attached to the paint DC.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/controls/ControlCanvas.h"
#include "qeledit/framework/controls/WinControl.h"

namespace fw {

class QEL_API TCustomControl : public TWinControl {
public:
    static constexpr TClassInfo ClassInfo =
        DescribeClass<TCustomControl, TWinControl>("TCustomControl");
    TClass ClassType() const override { return &ClassInfo; }

    explicit TCustomControl(TComponent* AOwner);
    ~TCustomControl() override;

    TControlCanvas* Canvas() const { return canvas_.Get(const_cast<TCustomControl*>(this)); }

protected:
    // Draws the control; the default draws nothing (WM_ERASEBKGND filled the background).
    virtual void Paint();
    void PaintWindow(HDC DC) override;
    void DestroyWnd() override;

private:
    TLazyControlCanvas canvas_;
};

} // namespace fw
