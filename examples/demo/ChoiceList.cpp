#include "examples/demo/ChoiceList.h"

#include "qeledit/framework/graphics/Canvas.h"
#include "qeledit/framework/graphics/Color.h"

using namespace fw;

TDemoChoiceList::TDemoChoiceList(TComponent* AOwner) : TCustomControl(AOwner) {}

void TDemoChoiceList::SetItems(std::vector<std::string> Value) {
    items_ = std::move(Value);
    hotIndex_ = -1;
    Invalidate();
}

int TDemoChoiceList::IndexAt(int Y) const {
    const int index = Y / ItemHeight;
    return Y >= 0 && index < static_cast<int>(items_.size()) ? index : -1;
}

void TDemoChoiceList::Paint() {
    TCanvas& canvas = *Canvas();
    canvas.Brush().SetColor(clWindow);
    canvas.FillRect(ClientRect());
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
        const RECT line{0, i * ItemHeight, Width(), (i + 1) * ItemHeight};
        const bool hot = i == hotIndex_;
        canvas.Brush().SetColor(hot ? clHighlight : clWindow);
        canvas.Font().SetColor(hot ? clHighlightText : clWindowText);
        canvas.FillRect(line);
        canvas.TextOut(4, line.top + 2, items_[static_cast<std::size_t>(i)]);
    }
}

void TDemoChoiceList::MouseMove(TShiftState Shift, int X, int Y) {
    TCustomControl::MouseMove(Shift, X, Y);
    if (const int index = IndexAt(Y); index != hotIndex_) {
        hotIndex_ = index;
        Invalidate();
    }
}

void TDemoChoiceList::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseUp(Button, Shift, X, Y);
    const int index = IndexAt(Y);
    if (Button == mbLeft && index >= 0 && OnPick)
        OnPick(index);
}
