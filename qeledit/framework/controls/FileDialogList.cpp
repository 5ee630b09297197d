/*
 * Keeps a list of entries, draws it line by line and turns mouse and keys into a selection.
 * TListPosition holds the current line and the scroll position, while marked_ and anchor_ hold the
 * multiple selection and are indexed like entries_. Clicks and keys both end in Select, which
 * updates marks, anchor and current line, repaints and reports through OnSelect. Since handlers
 * may free the list, the mouse methods watch it with a tracker.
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

// A negative font height measures the characters, a positive one the whole cell, so the margins
// differ: -11 gives 11 + 7 = 18, 13 gives 13 + 4 = 17. The floor of 16 leaves room for the 12
// pixel symbol.
int TFileDialogList::ItemHeight() const {
    return std::max(Font()->Height() < 0 ? -Font()->Height() + 7 : Font()->Height() + 4, 16);
}

// Counts whole lines only, yet at least 1: 100 pixels with lines of 18 give 5.
int TFileDialogList::PageLines() const {
    return std::max(ClientHeight() / ItemHeight(), 1);
}

// The marks are resized together with the entries, because IsMarked and Select index them by entry
// without a check against their own size. OnSelect is not called for the lost selection.
void TFileDialogList::SetEntries(std::vector<TFileDialogEntry> Value) {
    entries_ = std::move(Value);
    position_.Reset(static_cast<int>(entries_.size()));
    marked_.assign(entries_.size(), false);
    anchor_ = -1;
    Invalidate();
}

void TFileDialogList::SetMultiSelect(bool Value) {
    multiSelect_ = Value;
    // Every mark is dropped but the current line stays, so after switching to multiple selection
    // that line counts as unmarked until the next Select.
    marked_.assign(entries_.size(), false);
    Invalidate();
}

bool TFileDialogList::IsMarked(int Index) const {
    if (Index < 0 || Index >= static_cast<int>(entries_.size()))
        return false;
    return multiSelect_ ? marked_[static_cast<std::size_t>(Index)] : Index == position_.ItemIndex();
}

std::vector<std::string> TFileDialogList::MarkedFiles() const {
    std::vector<std::string> files;
    for (int i = 0; i < static_cast<int>(entries_.size()); ++i)
        if (IsMarked(i) && !entries_[static_cast<std::size_t>(i)].Folder)
            files.push_back(entries_[static_cast<std::size_t>(i)].Name);
    return files;
}

void TFileDialogList::Select(int Index, TShiftState Shift) {
    if (!multiSelect_ || Index < 0 || (!Shift.Contains(ssCtrl) && !Shift.Contains(ssShift))) {
        // The marks are set before SetItemIndex, which may call OnSelect: a handler that asks for
        // MarkedFiles must find the new ones.
        if (multiSelect_) {
            marked_.assign(entries_.size(), false);
            if (Index >= 0)
                marked_[static_cast<std::size_t>(Index)] = true;
        }
        anchor_ = Index;
        SetItemIndex(Index);
        Invalidate();
        if (multiSelect_ && OnSelect)
            OnSelect(); // the marks changed even where the current line did not
        return;
    }
    // The run replaces the earlier marks and the anchor stays put: with the anchor at 2,
    // Shift+click on 5 marks 2 to 5, and another on 1 then marks 1 to 2.
    if (Shift.Contains(ssShift) && anchor_ >= 0) {
        marked_.assign(entries_.size(), false);
        for (int i = std::min(anchor_, Index); i <= std::max(anchor_, Index); ++i)
            marked_[static_cast<std::size_t>(i)] = true;
    } else {
        // Shift without an anchor also comes here: it toggles the one line, which becomes the
        // anchor.
        marked_[static_cast<std::size_t>(Index)] = !marked_[static_cast<std::size_t>(Index)];
        anchor_ = Index;
    }
    // Goes to position_ directly, since SetItemIndex would call OnSelect a second time when the
    // line changes.
    position_.SetItemIndex(Index, PageLines());
    Invalidate();
    if (OnSelect)
        OnSelect();
}

const TFileDialogEntry* TFileDialogList::Selected() const {
    const int index = position_.ItemIndex();
    return index >= 0 ? &entries_[static_cast<std::size_t>(index)] : nullptr;
}

void TFileDialogList::SetTopIndex(int Value) {
    if (position_.SetTopIndex(Value, PageLines()))
        Invalidate();
}

void TFileDialogList::SetItemIndex(int Value) {
    const int before = position_.ItemIndex();
    if (!position_.SetItemIndex(Value, PageLines()))
        return;
    Invalidate();
    // A change that only scrolled is repainted but not reported.
    if (position_.ItemIndex() != before && OnSelect)
        OnSelect();
}

int TFileDialogList::IndexAt(int Y) const {
    // Refused before the division, which would round a small negative Y to 0 and hit the top line.
    // With TopIndex 4 and lines of 18, Y = 40 gives 4 + 2 = 6.
    if (Y < 0)
        return -1;
    const int index = position_.TopIndex() + Y / ItemHeight();
    return index < static_cast<int>(entries_.size()) ? index : -1;
}

void TFileDialogList::PaintSymbol(TCanvas& Canvas, const RECT& Line, bool Folder) {
    // Centres the 12 pixel symbol: in a line of 18 it starts 3 pixels down.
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
    const int top = position_.TopIndex();
    // One line beyond the whole ones, for the line cut off at the bottom edge.
    const int last = std::min(static_cast<int>(entries_.size()), top + PageLines() + 1);
    for (int i = top; i < last; ++i) {
        const TFileDialogEntry& entry = entries_[static_cast<std::size_t>(i)];
        const int y = (i - top) * height;
        const RECT line{0, y, ClientWidth(), y + height};
        PaintSymbol(canvas, line, entry.Folder);
        const SIZE text = canvas.TextExtent(entry.Name);
        RECT label{kTextLeft - 2, y + 1, kTextLeft + text.cx + 2, y + height - 1};
        const bool selected = IsMarked(i);
        const bool focused = selected && Focused();
        canvas.Brush().SetColor(focused ? clHighlight : selected ? clBtnFace : Color());
        canvas.FillRect(label);
        canvas.Font().SetColor(focused ? clHighlightText : clWindowText);
        // A clear brush keeps the text from painting a background over the label; solid is
        // restored for the next line's fill.
        canvas.Brush().SetStyle(bsClear);
        canvas.TextOut(kTextLeft, y + (height - text.cy) / 2, entry.Name);
        canvas.Brush().SetStyle(bsSolid);
    }
}

void TFileDialogList::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // SetFocus and Select both run handlers that may free the list, so the tracker is asked after
    // each of them.
    const TControlTracker alive(this);
    if (CanFocus() && !Focused())
        SetFocus();
    if (alive.Deleted())
        return;
    if (Button == mbLeft)
        if (const int index = IndexAt(Y); index >= 0)
            Select(index, Shift);
    if (alive.Alive())
        TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TFileDialogList::DblClick() {
    const TControlTracker alive(this);
    TCustomControl::DblClick();
    if (alive.Alive() && Selected() != nullptr && OnOpen)
        OnOpen();
}

void TFileDialogList::KeyDown(WORD& Key, TShiftState Shift) {
    const bool extend = multiSelect_ && Shift == TShiftState{ssShift};
    if (Shift.Empty() || extend) {
        // One line less than a page, so that a line of the old page stays in view: 10 lines move
        // by 9.
        const int page = PageLines() - 1;
        int target = position_.ItemIndex();
        switch (Key) {
        case VK_UP:
            target = position_.Moved(-1);
            break;
        case VK_DOWN:
            target = position_.Moved(1);
            break;
        case VK_HOME:
            target = 0;
            break;
        case VK_END:
            target = position_.Count() - 1;
            break;
        case VK_PRIOR:
            target = position_.Moved(-page);
            break;
        case VK_NEXT:
            target = position_.Moved(page);
            break;
        default:
            break;
        }
        // A key that moves nothing, such as Up on the first line, keeps its value and goes on to
        // the inherited handler.
        if (target != position_.ItemIndex()) {
            Key = 0;
            Select(target, Shift);
        }
    }
    TCustomControl::KeyDown(Key, Shift);
}

// The label colours depend on Focused(), so entering and leaving both need a repaint.
void TFileDialogList::DoEnter() {
    TCustomControl::DoEnter();
    Invalidate();
}

void TFileDialogList::DoExit() {
    TCustomControl::DoExit();
    Invalidate();
}

void TFileDialogList::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_GETDLGCODE:
        // Claims the arrow keys, which dialog navigation would otherwise use to move between
        // controls.
        Message.Result = DLGC_WANTARROWS;
        return;
    case WM_MOUSEWHEEL: {
        // The high word is signed: without the cast, -120 would read as 65416. One notch towards
        // the user is -1 and moves the top line down by 3.
        const int notches = static_cast<short>(HIWORD(Message.WParam)) / WHEEL_DELTA;
        SetTopIndex(position_.TopIndex() - 3 * notches);
        Message.Result = 1;
        return;
    }
    default:
        TCustomControl::Dispatch(Message);
    }
}

} // namespace fw
