#pragma once
// TGraphicControl: a control without a window, painted by its parent in the parent's WM_PAINT
// (the canvas is bound to the parent's DC, moved and clipped to the control) and given its mouse
// messages by the parent, in its own client coordinates.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/controls/Control.h"
#include "qeledit/framework/controls/ControlCanvas.h"

namespace fw {

class QEL_API TGraphicControl : public TControl {
public:
    static constexpr TClassInfo ClassInfo =
        DescribeClass<TGraphicControl, TControl>("TGraphicControl");
    TClass ClassType() const override { return &ClassInfo; }

    explicit TGraphicControl(TComponent* AOwner);
    ~TGraphicControl() override;

    TControlCanvas* Canvas() const { return canvas_.Get(const_cast<TGraphicControl*>(this)); }
    void Dispatch(TMessage& Message) override;

protected:
    // Draws the control; the default draws nothing.
    virtual void Paint();
    // WM_PAINT from the parent, with the DC in WParam (origin at this control's top left).
    void WMPaint(TMessage& Message);

private:
    TLazyControlCanvas canvas_;
};

} // namespace fw
