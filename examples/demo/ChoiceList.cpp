#include "examples/demo/ChoiceList.h"

#include "qeledit/framework/graphics/Canvas.h"
#include "qeledit/framework/graphics/Color.h"
#include "qeledit/framework/win/Messages.h"

#include <algorithm>

using namespace fw;

TDemoChoiceList::TDemoChoiceList(TComponent* AOwner) : TCustomControl(AOwner) {}

void TDemoChoiceList::SetItems(std::vector<std::string> Value) {
    items_ = std::move(Value);
    itemIndex_ = -1;
    topIndex_ = 0;
    Invalidate();
}

int TDemoChoiceList::PageLines() const {
    return std::max(Height() / ItemHeight, 1);
}

void TDemoChoiceList::SetTopIndex(int Value) {
    const int last = std::max(static_cast<int>(items_.size()) - PageLines(), 0);
    const int top = std::clamp(Value, 0, last);
    if (top == topIndex_)
        return;
    topIndex_ = top;
    Invalidate();
}

void TDemoChoiceList::SetItemIndex(int Value) {
    const int index = Value < 0 || Value >= static_cast<int>(items_.size()) ? -1 : Value;
    if (index >= 0) {
        if (index < topIndex_)
            SetTopIndex(index);
        else if (index >= topIndex_ + PageLines())
            SetTopIndex(index - PageLines() + 1);
    }
    if (index == itemIndex_)
        return;
    itemIndex_ = index;
    Invalidate();
}

void TDemoChoiceList::MoveSelection(int Delta) {
    if (items_.empty())
        return;
    const int from =
        itemIndex_ < 0 ? (Delta > 0 ? -1 : static_cast<int>(items_.size())) : itemIndex_;
    SetItemIndex(std::clamp(from + Delta, 0, static_cast<int>(items_.size()) - 1));
}

int TDemoChoiceList::IndexAt(int Y) const {
    if (Y < 0)
        return -1;
    const int index = topIndex_ + Y / ItemHeight;
    return index < static_cast<int>(items_.size()) ? index : -1;
}

void TDemoChoiceList::Paint() {
    TCanvas& canvas = *Canvas();
    canvas.Brush().SetColor(clWindow);
    canvas.FillRect(ClientRect());
    const int last = std::min(static_cast<int>(items_.size()), topIndex_ + PageLines() + 1);
    for (int i = topIndex_; i < last; ++i) {
        const int y = (i - topIndex_) * ItemHeight;
        const RECT line{0, y, Width(), y + ItemHeight};
        const bool selected = i == itemIndex_;
        canvas.Brush().SetColor(selected ? clHighlight : clWindow);
        canvas.Font().SetColor(selected ? clHighlightText : clWindowText);
        canvas.FillRect(line);
        canvas.TextOut(4, line.top + 2, items_[static_cast<std::size_t>(i)]);
    }
    // A thin bar at the right edge shows where the page lies in a longer list.
    if (static_cast<int>(items_.size()) > PageLines()) {
        const int total = static_cast<int>(items_.size());
        const int top = Height() * topIndex_ / total;
        const int bottom = Height() * (topIndex_ + PageLines()) / total;
        canvas.Brush().SetColor(clBtnShadow);
        canvas.FillRect(RECT{Width() - 3, top, Width() - 1, bottom});
    }
}

void TDemoChoiceList::MouseMove(TShiftState Shift, int X, int Y) {
    TCustomControl::MouseMove(Shift, X, Y);
    if (const int index = IndexAt(Y); index >= 0)
        SetItemIndex(index);
}

void TDemoChoiceList::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseUp(Button, Shift, X, Y);
    const int index = IndexAt(Y);
    if (Button == mbLeft && index >= 0 && OnPick)
        OnPick(index);
}

void TDemoChoiceList::Dispatch(TMessage& Message) {
    if (Message.Msg == WM_MOUSEWHEEL) {
        // One line per notch, away from the user scrolls up.
        const int notches = static_cast<short>(HIWORD(Message.WParam)) / WHEEL_DELTA;
        SetTopIndex(topIndex_ - notches);
        Message.Result = 1;
        return;
    }
    TCustomControl::Dispatch(Message);
}
