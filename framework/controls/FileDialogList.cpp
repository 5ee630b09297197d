/*
 * Shows folders and files as a scrolling single-column list with at most one selected line. Keys
 * and clicks go through SetItemIndex, which scrolls the line into view, repaints and reports
 * through OnSelect; the wheel moves the top line alone. Painting and hit testing both derive
 * positions from topIndex_ and ItemHeight, so they have to agree on these. An itemIndex_ of -1
 * means no selection.
 */
#include "qeledit/framework/controls/FileDialogList.h"

#include "qeledit/framework/base/VirtualKeys.h"
#include "qeledit/framework/controls/ControlsTracker.h"
#include "qeledit/framework/graphics/Canvas.h"

#include <algorithm>

namespace fw {

namespace {
constexpr int kTextLeft = 24; // after the symbol
} // namespace

TFileDialogList::TFileDialogList(TComponent* AOwner) : TCustomControl(AOwner) {
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
    TControlStyle style = ControlStyle();
    style.Include(csDoubleClicks);
    SetControlStyle(style);
}

// A negative font height gets 7 pixels added to its size, a positive one 4, with 16 as the least
// so that the 12-pixel symbol fits: -11 gives 18, 13 gives 17.
int TFileDialogList::ItemHeight() const {
    return std::max(Font()->Height() < 0 ? -Font()->Height() + 7 : Font()->Height() + 4, 16);
}

int TFileDialogList::PageLines() const {
    // At least one, even when the client area is lower than a line; the scrolling arithmetic
    // counts on a page that is not empty.
    return std::max(ClientHeight() / ItemHeight(), 1);
}

// Resets the selection and the scroll position directly, so OnSelect is not called. Pointers from
// Selected into the former entries must not be used afterwards.
void TFileDialogList::SetEntries(std::vector<TFileDialogEntry> Value) {
    entries_ = std::move(Value);
    itemIndex_ = -1;
    topIndex_ = 0;
    Invalidate();
}

const TFileDialogEntry* TFileDialogList::Selected() const {
    return itemIndex_ >= 0 ? &entries_[static_cast<std::size_t>(itemIndex_)] : nullptr;
}

void TFileDialogList::SetTopIndex(int Value) {
    // The last full page is the limit: 20 entries with 8 lines a page allow a top of 0 to 12, and
    // a list shorter than a page stays at 0.
    const int last = std::max(static_cast<int>(entries_.size()) - PageLines(), 0);
    const int top = std::clamp(Value, 0, last);
    if (top == topIndex_)
        return;
    topIndex_ = top;
    Invalidate();
}

void TFileDialogList::SetItemIndex(int Value) {
    const int count = static_cast<int>(entries_.size());
    const int index = count == 0 ? -1 : std::clamp(Value, -1, count - 1);
    // Scrolls by the least amount that shows the line: with 8 lines from top 0, index 10 moves the
    // top to 3. This happens before the test for an unchanged index, so selecting the current line
    // again brings it back into view.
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
    if (OnSelect)
        OnSelect();
}

int TFileDialogList::IndexAt(int Y) const {
    // Division rounds toward zero, so without this test a Y just above the control would hit the
    // top line.
    if (Y < 0)
        return -1;
    const int index = topIndex_ + Y / ItemHeight();
    return index < static_cast<int>(entries_.size()) ? index : -1;
}

void TFileDialogList::PaintSymbol(TCanvas& Canvas, const RECT& Line, bool Folder) {
    const int top = Line.top + (Line.bottom - Line.top - 12) / 2;
    Canvas.Pen().SetColor(clBlack);
    if (Folder) {
        // A folder: a tab on top of a yellow body.
        Canvas.Brush().SetColor(clYellow);
        Canvas.Rectangle(5, top, 11, top + 3);
        Canvas.Rectangle(4, top + 2, 19, top + 12);
    } else {
        // A page with a folded corner.
        Canvas.Brush().SetColor(clWhite);
        Canvas.Rectangle(6, top, 16, top + 12);
        Canvas.MoveTo(12, top);
        Canvas.LineTo(12, top + 4);
        Canvas.LineTo(16, top + 4);
    }
}

void TFileDialogList::Paint() {
    TCanvas& canvas = *Canvas();
    canvas.SetFont(*Font());
    canvas.Brush().SetColor(Color());
    canvas.FillRect(ClientRect());
    const int height = ItemHeight();
    // One line more than a page, for the line that is partly visible at the bottom.
    const int last = std::min(static_cast<int>(entries_.size()), topIndex_ + PageLines() + 1);
    for (int i = topIndex_; i < last; ++i) {
        const TFileDialogEntry& entry = entries_[static_cast<std::size_t>(i)];
        const int y = (i - topIndex_) * height;
        const RECT line{0, y, ClientWidth(), y + height};
        PaintSymbol(canvas, line, entry.Folder);
        const SIZE text = canvas.TextExtent(entry.Name);
        RECT label{kTextLeft - 2, y + 1, kTextLeft + text.cx + 2, y + height - 1};
        const bool selected = i == itemIndex_;
        const bool focused = selected && Focused();
        // The selection stays visible without the focus, but in the button colour instead of the
        // highlight.
        canvas.Brush().SetColor(focused ? clHighlight : selected ? clBtnFace : Color());
        canvas.FillRect(label);
        canvas.Font().SetColor(focused ? clHighlightText : clWindowText);
        // The label's background is already filled, so the text is drawn without one; the solid
        // style is restored for the next line's fills.
        canvas.Brush().SetStyle(bsClear);
        canvas.TextOut(kTextLeft, y + (height - text.cy) / 2, entry.Name);
        canvas.Brush().SetStyle(bsSolid);
    }
}

void TFileDialogList::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // Taking the focus and selecting a line can run handlers that free this control, so the
    // tracker is asked before members are used again.
    const TControlTracker alive(this);
    if (CanFocus() && !Focused())
        SetFocus();
    if (alive.Deleted())
        return;
    if (Button == mbLeft)
        if (const int index = IndexAt(Y); index >= 0)
            SetItemIndex(index);
    if (alive.Alive())
        TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TFileDialogList::DblClick() {
    const TControlTracker alive(this);
    TCustomControl::DblClick();
    // The inherited call may run a handler that frees the control, hence the tracker comes first
    // in the test. Without a selection there is nothing to open.
    if (alive.Alive() && Selected() != nullptr && OnOpen)
        OnOpen();
}

void TFileDialogList::KeyDown(WORD& Key, TShiftState Shift) {
    if (Shift.Empty()) {
        int target = itemIndex_;
        switch (Key) {
        case VK_UP:
            target = itemIndex_ < 0 ? 0 : itemIndex_ - 1;
            break;
        case VK_DOWN:
            target = itemIndex_ + 1;
            break;
        case VK_HOME:
            target = 0;
            break;
        case VK_END:
            target = static_cast<int>(entries_.size()) - 1;
            break;
        case VK_PRIOR:
            // A page step is one line less than a page, so one line stays in view: with 8 lines,
            // index 10 goes up to 3 or down to 17. Targets past the end are limited by
            // SetItemIndex.
            target = std::max(itemIndex_ - PageLines() + 1, 0);
            break;
        case VK_NEXT:
            target = itemIndex_ + PageLines() - 1;
            break;
        default:
            break;
        }
        // A key that aims at another line is consumed by setting it to 0. One that would not move,
        // such as Home on the first line, is passed on unchanged.
        if (target != itemIndex_) {
            Key = 0;
            SetItemIndex(std::max(target, 0));
        }
    }
    TCustomControl::KeyDown(Key, Shift);
}

void TFileDialogList::DoEnter() {
    TCustomControl::DoEnter();
    // The colour of the selected line depends on the focus, so gaining it needs a repaint, as
    // losing it does in DoExit.
    Invalidate();
}

void TFileDialogList::DoExit() {
    TCustomControl::DoExit();
    Invalidate();
}

void TFileDialogList::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_GETDLGCODE:
        Message.Result = DLGC_WANTARROWS;
        return;
    case WM_MOUSEWHEEL: {
        // The high word is signed, hence the cast to short: 120 is one notch and scrolls up three
        // lines, -240 scrolls down six.
        const int notches = static_cast<short>(HIWORD(Message.WParam)) / WHEEL_DELTA;
        SetTopIndex(topIndex_ - 3 * notches);
        Message.Result = 1;
        return;
    }
    default:
        TCustomControl::Dispatch(Message);
    }
}

} // namespace fw
