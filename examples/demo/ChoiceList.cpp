/*
 * Draws a scrolling list of text lines and turns pointer, wheel and selection calls into changes
 * of one shared position. position_ holds the top line and the selected line; SetTopIndex and
 * SetItemIndex pass it the current page size and repaint only when it reports a change. IndexAt is
 * the inverse of the layout in Paint, so both must use the same ItemHeight. A pick is only
 * announced through OnPick; what follows from it is up to the owner.
 */
#include "examples/demo/ChoiceList.h"

#include "qeledit/framework/graphics/Canvas.h"
#include "qeledit/framework/graphics/Color.h"
#include "qeledit/framework/win/Messages.h"

#include <algorithm>

using namespace fw;

TDemoChoiceList::TDemoChoiceList(TComponent* AOwner) : TCustomControl(AOwner) {}

void TDemoChoiceList::SetItems(std::vector<std::string> Value) {
    items_ = std::move(Value);
    position_.Reset(static_cast<int>(items_.size()));
    Invalidate();
}

int TDemoChoiceList::PageLines() const {
    // At least one, even while the height is still below one line; 108 pixels give 108 / 18 = 6.
    return std::max(Height() / ItemHeight, 1);
}

void TDemoChoiceList::SetTopIndex(int Value) {
    if (position_.SetTopIndex(Value, PageLines()))
        Invalidate();
}

void TDemoChoiceList::SetItemIndex(int Value) {
    if (position_.SetItemIndex(Value, PageLines()))
        Invalidate();
}

void TDemoChoiceList::MoveSelection(int Delta) {
    SetItemIndex(position_.Moved(Delta));
}

int TDemoChoiceList::IndexAt(int Y) const {
    if (Y < 0)
        return -1;
    const int index = position_.TopIndex() + Y / ItemHeight;
    return index < static_cast<int>(items_.size()) ? index : -1;
}

void TDemoChoiceList::Paint() {
    TCanvas& canvas = *Canvas();
    canvas.Brush().SetColor(clWindow);
    canvas.FillRect(ClientRect());
    const int top = position_.TopIndex();
    // One line beyond the page covers a partly visible line at the bottom.
    const int last = std::min(static_cast<int>(items_.size()), top + PageLines() + 1);
    for (int i = top; i < last; ++i) {
        const int y = (i - top) * ItemHeight;
        const RECT line{0, y, Width(), y + ItemHeight};
        const bool selected = i == position_.ItemIndex();
        canvas.Brush().SetColor(selected ? clHighlight : clWindow);
        canvas.Font().SetColor(selected ? clHighlightText : clWindowText);
        canvas.FillRect(line);
        canvas.TextOut(4, line.top + 2, items_[static_cast<std::size_t>(i)]);
    }
    // A thin bar at the right edge shows where the page lies in a longer list.
    if (static_cast<int>(items_.size()) > PageLines()) {
        const int total = static_cast<int>(items_.size());
        const int barTop = Height() * top / total;
        const int barBottom = Height() * (top + PageLines()) / total;
        canvas.Brush().SetColor(clBtnShadow);
        canvas.FillRect(RECT{Width() - 3, barTop, Width() - 1, barBottom});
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
        // The high word is signed: a delta of -240 gives -2 notches, so the top line moves on by
        // two.
        SetTopIndex(position_.TopIndex() - notches);
        Message.Result = 1;
        return;
    }
    TCustomControl::Dispatch(Message);
}
