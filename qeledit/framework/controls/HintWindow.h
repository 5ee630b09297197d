#pragma once
// THintWindow: the small window that shows a control's hint. A topmost tool window with a thin
// border, painted by the framework in the info colours (clInfoBk, clInfoText), that never takes
// the activation: showing it, or a click on it, leaves the focus where it is.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/controls/CustomControl.h"

#include <string>

namespace fw {

class QEL_API THintWindow : public TCustomControl {
public:
    static constexpr TClassInfo ClassInfo =
        DescribeClass<THintWindow, TCustomControl>("THintWindow");
    TClass ClassType() const override { return &ClassInfo; }

    explicit THintWindow(TComponent* AOwner);

    // The room Hint needs (at its top left at 0, 0), lines broken at MaxWidth pixels.
    virtual RECT CalcHintRect(int MaxWidth, const std::string& Hint);
    // Shows Hint in Rect (screen coordinates) on top of every window, without activating it.
    virtual void ActivateHint(const RECT& Rect, const std::string& Hint);
    // Hides the window; it is kept for the next hint.
    void ReleaseHint();

    void Dispatch(TMessage& Message) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    bool CanCreateWindow() const override { return true; }
    void Paint() override;

private:
    // Inside the border, around the text.
    static constexpr int kPadding = 3;
};

} // namespace fw
