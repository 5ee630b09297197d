/*
 * Draws a small captioned face that stands for one component and reports left presses on it
 * through a callback. The marker keeps no selection logic: its owner decides what a press means
 * and tells it with SetSelected how to look.
 */
#include "tools/qeldesigner/ComponentMarker.h"

#include "tools/qeldesigner/PaletteBar.h"

#include "qeledit/framework/controls/Panel.h"
#include "qeledit/framework/controls/StdCtrlPaint.h"
#include "qeledit/framework/draw/GdiFont.h"

namespace qeldesigner {

using namespace fw;

TComponentMarker::TComponentMarker(TComponent* Component, std::function<void(bool Shift)> OnPress)
    : TCustomControl(nullptr), component_(Component), onPress_(std::move(OnPress)) {}

int TComponentMarker::FittingWidth() {
    TCanvas& canvas = *Canvas();
    canvas.SetFont(*Font());
    // The caption is drawn centred, so the 12 extra pixels become about 6 on either side, the
    // frame included.
    return canvas.TextWidth(PaletteCaption(component_->ClassType())) + 12;
}

void TComponentMarker::SetSelected(bool Value) {
    selected_ = Value;
    Invalidate();
}

void TComponentMarker::Paint() {
    TCanvas& canvas = *Canvas();
    RECT r = ClientRect();
    canvas.Brush().SetColor(clBtnFace);
    canvas.FillRect(r);
    if (selected_)
        Frame3D(canvas, r, clBtnShadow, clBtnHighlight, 1);
    else
        Frame3D(canvas, r, clBtnHighlight, clBtnShadow, 1);
    canvas.SetFont(*Font());
    DrawControlText(canvas, r, PaletteCaption(component_->ClassType()),
                    DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, true);
}

void TComponentMarker::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseDown(Button, Shift, X, Y);
    // Other buttons never reach the callback, so only a left press can change the selection.
    if (Button == mbLeft)
        onPress_(Shift.Contains(ssShift));
}

} // namespace qeldesigner
