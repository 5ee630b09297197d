/*
 * Keeps a list of lines on screen and turns keys, typed characters, mouse and wheel into a current
 * line and, with several selected, a flag for each line. items_ holds the text, position_ the
 * current and top line, and selected_ runs parallel to items_. A change of the items, the line
 * height or the size goes through ItemsChanged, which refits all three and the scroll bar. User
 * moves that can select meet in UserSelect, which raises OnClick, while the setters change the
 * same state silently. The bar and the list drive each other through SetTopIndex, which does
 * nothing when the top line stays.
 */
#include "qeledit/framework/controls/ListBox.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/base/Utf8.h"
#include "qeledit/framework/base/VirtualKeys.h"
#include "qeledit/framework/controls/ControlsTracker.h"
#include "qeledit/framework/controls/FocusFrame.h"
#include "qeledit/framework/controls/ScrollBar.h"
#include "qeledit/framework/controls/SingleBorder.h"
#include "qeledit/framework/draw/Gdi.h"
#include "qeledit/framework/graphics/Color.h"
#include "qeledit/framework/win/Clock.h"
#include "qeledit/framework/win/Messages.h"
#include "qeledit/framework/win/SystemMetrics.h"

#include <algorithm>

namespace fw {

namespace {

constexpr int kWheelLines = 3;
constexpr DWORD kTypeAheadMs = 1000;

} // namespace

// The names stand in the order of TListBoxStyle's values, so a new style needs its name at the
// same place.
const std::vector<std::string>& ListBoxStyleNames() {
    static const std::vector<std::string> names = {"lbStandard", "lbOwnerDrawFixed"};
    return names;
}

TListBox::TListBox(TComponent* AOwner)
    : TCustomControl(AOwner), items_(std::make_unique<TStringList>()) {
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
    // Each flag has its user here: MouseMove drags only under mouse capture, MouseDown looks for
    // ssDouble, and Paint fills the whole client area itself.
    SetControlStyle({csCaptureMouse, csDoubleClicks, csOpaque});
    items_->SetOnChange([this](TObject*) { ItemsChanged(); });
    scrollBar_ = new TScrollBar(this);
    scrollBar_->SetKind(sbVertical);
    scrollBar_->SetTabStop(false);
    scrollBar_->SetVisible(false);
    scrollBar_->SetParent(this);
    // The bar reports its moves here, and UpdateScrollBar writes the top line back to it. The
    // exchange ends because SetTopIndex acts only on a real change.
    scrollBar_->SetOnChange([this](TObject*) { SetTopIndex(scrollBar_->Position()); });
    // After the bar: a size change lays it out.
    SetBounds(Left(), Top(), 121, 97);
}

TListBox::~TListBox() {
    // items_ is declared first and so is destroyed last. A change notice raised at that point
    // would run ItemsChanged on members that are already gone.
    items_->SetOnChange(nullptr);
}

void TListBox::SetItems(TStrings* Value) {
    // The list object itself stays, so the pointer Items() handed out and the OnChange hook both
    // outlive the assignment.
    items_->Assign(Value);
}

// Refits everything that depends on the line count or the page size, so SetItemHeight and Resize
// call it too. Reset forgets the current line and the top, hence the copies taken first. With 20
// lines, a page of 5 and top 15, cutting the list to 10 lines brings the top to 5, and a current
// line of 12 becomes -1.
void TListBox::ItemsChanged() {
    const int count = items_->Count();
    const int index = position_.ItemIndex();
    const int top = position_.TopIndex();
    position_.Reset(count);
    // The top goes back before the current line, because SetItemIndex scrolls relative to the top
    // it finds.
    position_.SetTopIndex(top, PageLines());
    position_.SetItemIndex(index < count ? index : -1, PageLines());
    // The flags keep one entry a line in single selection too, since SetMultiSelect indexes them
    // by ItemIndex without resizing.
    selected_.resize(static_cast<std::size_t>(count), false);
    // An emptied list brings the anchor to -1, which UserSelect reads as no anchor.
    anchor_ = std::min(anchor_, count - 1);
    UpdateScrollBar();
    Invalidate();
}

// The division drops a partly visible line: a client height of 93 with lines of 16 gives 5. The
// floor of 1 keeps paging and scrolling moving in a control lower than one line. itemHeight_ is
// never 0, as SetItemHeight refuses it.
int TListBox::PageLines() const {
    return std::max(ClientHeight() / itemHeight_, 1);
}

void TListBox::UpdateScrollBar() {
    const int count = items_->Count();
    const int page = PageLines();
    const bool overflow = count > page;
    if (overflow) {
        const int width = GetSystemMetrics(SM_CXVSCROLL);
        scrollBar_->SetBounds(ClientWidth() - width, 0, width, ClientHeight());
        scrollBar_->SetPageSize(0); // the range changes under it
        // The range counts lines, not possible top lines. TListPosition stops the top at count -
        // page, so 20 lines with a page of 5 reach at most 15 in a range of 0 to 19.
        scrollBar_->SetParams(position_.TopIndex(), 0, count - 1);
        scrollBar_->SetPageSize(page);
        scrollBar_->SetLargeChange(std::max(page - 1, 1));
    }
    scrollBar_->SetVisible(overflow);
}

// Raises no OnClick, unlike UserSelect. The line also becomes the anchor for the next Shift
// selection, and the bar is updated because bringing the line into view may have scrolled.
void TListBox::SetItemIndex(int Value) {
    if (multiSelect_) {
        std::fill(selected_.begin(), selected_.end(), false);
        if (Value >= 0 && Value < items_->Count())
            selected_[static_cast<std::size_t>(Value)] = true;
    }
    anchor_ = Value;
    position_.SetItemIndex(Value, PageLines());
    UpdateScrollBar();
    Invalidate();
}

// The value is clamped in TListPosition, so callers such as the wheel may pass one beyond either
// end.
void TListBox::SetTopIndex(int Value) {
    if (position_.SetTopIndex(Value, PageLines())) {
        UpdateScrollBar();
        Invalidate();
    }
}

bool TListBox::Selected(int Index) const {
    if (Index < 0 || Index >= items_->Count())
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    return multiSelect_ ? selected_[static_cast<std::size_t>(Index)] : Index == ItemIndex();
}

void TListBox::SetSelected(int Index, bool Value) {
    if (Index < 0 || Index >= items_->Count())
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    // With MultiSelect only the flag changes and the current line stays where it is. Without it,
    // true moves the current line, and false has an effect only on the line that is current.
    if (multiSelect_)
        selected_[static_cast<std::size_t>(Index)] = Value;
    else if (Value)
        position_.SetItemIndex(Index, PageLines());
    else if (Index == ItemIndex())
        position_.SetItemIndex(-1, PageLines());
    Invalidate();
}

int TListBox::SelCount() const {
    if (!multiSelect_)
        return ItemIndex() >= 0 ? 1 : 0;
    return static_cast<int>(std::count(selected_.begin(), selected_.end(), true));
}

// The flags start afresh in both directions. Switching on carries the current line over as the one
// selected line; switching off leaves ItemIndex alone to say what is selected.
void TListBox::SetMultiSelect(bool Value) {
    multiSelect_ = Value;
    std::fill(selected_.begin(), selected_.end(), false);
    if (Value && ItemIndex() >= 0)
        selected_[static_cast<std::size_t>(ItemIndex())] = true;
    Invalidate();
}

void TListBox::SetStyle(TListBoxStyle Value) {
    style_ = Value;
    Invalidate();
}

void TListBox::ChangeScale(int Multiplier, int Divider, const RECT& Original) {
    TCustomControl::ChangeScale(Multiplier, Divider, Original);
    // Adding half the divider rounds to the nearest pixel: 15 scaled by 120/96 is (1800 + 48) / 96
    // = 19. The product is taken in long long so that it can't overflow, and the floor of 1 keeps
    // SetItemHeight from throwing on a strong reduction.
    const long long scaled =
        (static_cast<long long>(itemHeight_) * Multiplier + Divider / 2) / Divider;
    SetItemHeight(static_cast<int>(std::max(1LL, scaled)));
}

void TListBox::SetItemHeight(int Value) {
    if (Value < 1)
        throw EInvalidOperation("ItemHeight must be at least 1, not " + std::to_string(Value));
    itemHeight_ = Value;
    ItemsChanged();
}

void TListBox::SetBorderStyle(TBorderStyle Value) {
    if (Value != bsNone && Value != bsSingle)
        throw EInvalidOperation("A list box's BorderStyle is bsNone or bsSingle");
    borderStyle_ = Value;
    // The frame is part of the parameters CreateParams fills in, so a new style needs a new
    // window.
    RecreateWnd();
}

void TListBox::CreateParams(TCreateParams& Params) {
    TCustomControl::CreateParams(Params);
    if (borderStyle_ == bsSingle)
        AddSingleBorder(Params, Ctl3D());
}

int TListBox::ItemAtPos(POINT Pos, bool Existing) const {
    // Integer division rounds toward zero, so y = -5 would give 0 and hit the top line; the case
    // for negative y prevents that.
    const int index = position_.TopIndex() + (Pos.y < 0 ? -1 : Pos.y / itemHeight_);
    if (index >= 0 && index < items_->Count())
        return index;
    return Existing ? -1 : items_->Count();
}

RECT TListBox::ItemRect(int Index) const {
    const int width = ClientWidth() - (scrollBar_->Visible() ? scrollBar_->Width() : 0);
    const int y = (Index - position_.TopIndex()) * itemHeight_;
    return RECT{0, y, width, y + itemHeight_};
}

void TListBox::DrawItem(int Index, RECT Rect, TOwnerDrawState State) {
    // The handler takes over the line completely, background included. With the owner-draw style
    // but no handler, the line is painted as text.
    if (style_ == lbOwnerDrawFixed && onDrawItem_) {
        onDrawItem_(this, Index, Rect, State);
        return;
    }
    TCanvas& canvas = *Canvas();
    const bool selected = State.Contains(odSelected);
    canvas.Brush().SetColor(selected ? clHighlight : Color());
    canvas.FillRect(Rect);
    // Disabled wins over selected, so a selected line in a disabled list has grey text on the
    // highlight.
    canvas.Font().SetColor(State.Contains(odDisabled) ? clGrayText
                           : selected                 ? clHighlightText
                                                      : Font()->Color());
    // Measuring a fixed sample instead of the line's own text puts every line's text at the same
    // height.
    const int textTop = Rect.top + (itemHeight_ - canvas.TextHeight("Ag")) / 2;
    canvas.TextOut(Rect.left + 2, textTop, items_->Get(Index));
}

void TListBox::Paint() {
    TCanvas& canvas = *Canvas();
    // DrawItem recolours the canvas font, so each paint starts again from the control's own.
    canvas.SetFont(*Font());
    canvas.Brush().SetColor(Color());
    canvas.FillRect(ClientRect());
    const int top = position_.TopIndex();
    // One line more than a page, for the one cut off at the bottom edge.
    const int last = std::min(items_->Count(), top + PageLines() + 1);
    for (int i = top; i < last; ++i) {
        TOwnerDrawState state;
        if (Selected(i))
            state.Include(odSelected);
        if (!Enabled())
            state.Include(odDisabled);
        if (Focused() && i == ItemIndex())
            state.Include(odFocused);
        const RECT rect = ItemRect(i);
        DrawItem(i, rect, state);
        // Drawn after DrawItem, so the frame also lies over an owner-drawn line.
        if (state.Contains(odFocused))
            DrawFocusFrame(canvas, rect, clWindowText);
    }
}

// Replaces the whole selection, taking the ends in either order and skipping numbers outside the
// list.
void TListBox::SelectRange(int From, int To) {
    std::fill(selected_.begin(), selected_.end(), false);
    for (int i = std::min(From, To); i <= std::max(From, To); ++i)
        if (i >= 0 && i < items_->Count())
            selected_[static_cast<std::size_t>(i)] = true;
}

// The order of the branches sets the precedence: a Shift range comes before a toggle, and a toggle
// before selecting the line alone. The range leaves the anchor in place, so from anchor 3 a Shift
// click on 6 selects 3 to 6 and a following one on 1 selects 1 to 3. The last branch serves single
// selection and the typed search under plain MultiSelect, where the flags stay.
void TListBox::UserSelect(int Index, TShiftState Shift, bool Toggle) {
    if (Index < 0 || Index >= items_->Count())
        return;
    const int oldIndex = ItemIndex();
    const std::vector<bool> oldSelected = selected_;
    if (multiSelect_ && extendedSelect_ && Shift.Contains(ssShift) && anchor_ >= 0) {
        SelectRange(anchor_, Index);
    } else if (multiSelect_ && Toggle) {
        selected_[static_cast<std::size_t>(Index)] = !selected_[static_cast<std::size_t>(Index)];
        anchor_ = Index;
    } else if (multiSelect_ && extendedSelect_) {
        SelectRange(Index, Index);
        anchor_ = Index;
    } else {
        anchor_ = Index;
    }
    position_.SetItemIndex(Index, PageLines());
    UpdateScrollBar();
    Invalidate();
    // OnClick comes only when the current line or a flag really changed. It stays last because a
    // handler may free the list; the callers touch no member after UserSelect.
    if (ItemIndex() != oldIndex || selected_ != oldSelected)
        Click();
}

void TListBox::KeyDown(WORD& Key, TShiftState Shift) {
    TCustomControl::KeyDown(Key, Shift);
    // One line less than a page, so that a line of the old page stays in sight: with 5 lines
    // shown, PgDn moves by 4.
    const int page = std::max(PageLines() - 1, 1);
    int target = -2;
    switch (Key) {
    case VK_UP:
        target = position_.Moved(-1);
        break;
    case VK_DOWN:
        target = position_.Moved(1);
        break;
    case VK_PRIOR:
        target = position_.Moved(-page);
        break;
    case VK_NEXT:
        target = position_.Moved(page);
        break;
    case VK_HOME:
        target = items_->Count() > 0 ? 0 : -1;
        break;
    case VK_END:
        target = items_->Count() - 1;
        break;
    case VK_SPACE:
        // Without the extended rules, Space toggles the current line.
        if (multiSelect_ && ItemIndex() >= 0)
            UserSelect(ItemIndex(), Shift, true);
        Key = 0;
        return;
    default:
        return;
    }
    // The key counts as used even when the list is empty, which is what a negative target means.
    Key = 0;
    if (target < 0)
        return;
    if (multiSelect_ && !extendedSelect_) {
        // The caret moves; the selection stays until Space.
        position_.SetItemIndex(target, PageLines());
        UpdateScrollBar();
        Invalidate();
        return;
    }
    UserSelect(target, Shift, false);
}

void TListBox::KeyPress(char32_t& Key) {
    TCustomControl::KeyPress(Key);
    if (Key < 0x20 || items_->Count() == 0)
        return;
    const DWORD now = GetTickCount();
    // The unsigned difference stays right when the tick count wraps around to 0.
    if (typed_.empty() || now - lastTypedMs_ > kTypeAheadMs)
        typed_.clear();
    lastTypedMs_ = now;
    AppendUtf8(typed_, Key);
    // A single character goes on to the next line that starts with it; more look from here.
    const int count = items_->Count();
    const bool first = typed_ == EncodeUtf8(Key);
    const int from = std::max(ItemIndex(), 0) + (first && ItemIndex() >= 0 ? 1 : 0);
    // Each line is tried once, wrapping at the end. With Alpha, Beta, Bravo and Alpha current, "b"
    // starts at 1 and finds Beta; "r" soon after makes "br", starts at Beta and finds Bravo.
    for (int n = 0; n < count; ++n) {
        const int i = (from + n) % count;
        const std::string item = items_->Get(i);
        if (item.size() >= typed_.size() && SameText(item.substr(0, typed_.size()), typed_)) {
            // An empty shift state, so that a capital typed with Shift selects the line found and
            // doesn't extend a range.
            UserSelect(i, TShiftState{}, false);
            break;
        }
    }
    Key = 0;
}

void TListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // Taking the focus and the inherited MouseDown both run handlers that may free the list, so
    // each is followed by a check.
    const TControlTracker alive(this);
    if (TabStop() && CanFocus() && !Focused())
        SetFocus();
    if (alive.Deleted())
        return;
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (alive.Deleted() || Button != mbLeft)
        return;
    const int index = ItemAtPos(POINT{X, Y}, true);
    const bool toggle = multiSelect_ && (!extendedSelect_ || Shift.Contains(ssCtrl));
    // The second press of a double click selects nothing new; OnDblClick sees the line chosen
    // by the first. (OnClick comes from the selection, so the list has no click events.)
    if (Shift.Contains(ssDouble)) {
        DblClick();
        return;
    }
    // Below the last line the index is -1, which UserSelect ignores, so such a click leaves the
    // selection as it was.
    UserSelect(index, Shift, toggle);
}

void TListBox::MouseMove(TShiftState Shift, int X, int Y) {
    TCustomControl::MouseMove(Shift, X, Y);
    // Dragging with the button down moves a single selection along.
    if (!MouseCapture() || !Shift.Contains(ssLeft) || multiSelect_)
        return;
    // Held inside the client area, a pointer dragged past an edge picks the line at that edge. A
    // line cut off at the bottom scrolls fully into view when it becomes current.
    const int index = ItemAtPos(POINT{X, std::clamp(Y, 0, ClientHeight() - 1)}, true);
    if (index >= 0 && index != ItemIndex()) {
        position_.SetItemIndex(index, PageLines());
        UpdateScrollBar();
        Invalidate();
    }
}

bool TListBox::DoMouseWheel(TShiftState Shift, int WheelDelta, POINT MousePos) {
    if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos))
        return true;
    // A notch away from the user is +120 and lowers the top line by 3. The wheel counts as handled
    // even when the list is already at its end.
    SetTopIndex(TopIndex() - kWheelLines * (WheelDelta / WHEEL_DELTA));
    return true;
}

void TListBox::DoEnter() {
    TCustomControl::DoEnter();
    // Paint draws the focus frame only while the list has the focus, so gaining or losing it needs
    // a repaint.
    Invalidate();
}

void TListBox::DoExit() {
    TCustomControl::DoExit();
    Invalidate();
}

void TListBox::Resize() {
    TCustomControl::Resize();
    // The page size follows the height: at the end of 20 lines, growing from 5 to 10 shown lines
    // pulls the top from 15 back to 10.
    ItemsChanged();
}

void TListBox::Dispatch(TMessage& Message) {
    if (Message.Msg == WM_GETDLGCODE) {
        // Without this answer, dialog navigation would take the arrow keys to move between
        // controls and KeyDown wouldn't see them.
        Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
        return;
    }
    TCustomControl::Dispatch(Message);
}

void TListBox::Publish(TPropertyBuilder<TListBox>& p) {
    using B = TListBox;
    // The defaults given here repeat what the constructor and the member initialisers set, so the
    // two must change together. Each Stored belongs to the property just before it.
    p.Enum("Align", &B::Align, &B::SetAlign, AlignNames(), alNone)
        .Set("Anchors", &B::Anchors, &B::SetAnchors, AnchorNames(), TAnchors{akLeft, akTop})
        .Enum("BorderStyle", &B::BorderStyle, &B::SetBorderStyle, BorderStyleNames(), bsSingle)
        .Int("Color", &B::Color, &B::SetColor, clWindow)
        .Object("Constraints", &B::Constraints, &B::SetConstraints)
        .Bool("Ctl3D", &B::Ctl3D, &B::SetCtl3D)
        .Stored(&B::IsCtl3DStored)
        .Bool("Enabled", &B::Enabled, &B::SetEnabled, true)
        .Bool("ExtendedSelect", &B::ExtendedSelect, &B::SetExtendedSelect, true)
        .Object("Font", &B::Font, &B::SetFont)
        .Stored([](const B& b) { return !b.ParentFont(); })
        .Int("ItemHeight", &B::ItemHeight, &B::SetItemHeight, 16)
        .Object("Items", &B::Items, &B::SetItems)
        .Stored([](const B& b) { return b.Items()->Count() > 0; })
        .Bool("MultiSelect", &B::MultiSelect, &B::SetMultiSelect, false)
        .Bool("ParentColor", &B::ParentColor, &B::SetParentColor, false)
        .Bool("ParentCtl3D", &B::ParentCtl3D, &B::SetParentCtl3D, true)
        .Bool("ParentFont", &B::ParentFont, &B::SetParentFont, true)
        .Bool("ParentShowHint", &B::ParentShowHint, &B::SetParentShowHint, true)
        .Component("PopupMenu", &B::PopupMenu, &B::SetPopupMenu)
        .Bool("ShowHint", &B::ShowHint, &B::SetShowHint)
        .Stored(&B::IsShowHintStored)
        .Bool("Sorted", &B::Sorted, &B::SetSorted, false)
        .Enum("Style", &B::Style, &B::SetStyle, ListBoxStyleNames(), lbStandard)
        .Int("TabOrder", &B::TabOrder, &B::SetTabOrder, -1)
        .Bool("TabStop", &B::TabStop, &B::SetTabStop, true)
        .Bool("Visible", &B::Visible, &B::SetVisible, true)
        .Event("OnClick", &B::OnClick, &B::SetOnClick)
        .Event("OnDblClick", &B::OnDblClick, &B::SetOnDblClick)
        .Event("OnDrawItem", &B::OnDrawItem, &B::SetOnDrawItem)
        .Event("OnEnter", &B::OnEnter, &B::SetOnEnter)
        .Event("OnExit", &B::OnExit, &B::SetOnExit)
        .Event("OnKeyDown", &B::OnKeyDown, &B::SetOnKeyDown)
        .Event("OnKeyPress", &B::OnKeyPress, &B::SetOnKeyPress)
        .Event("OnMouseDown", &B::OnMouseDown, &B::SetOnMouseDown)
        .Event("OnMouseUp", &B::OnMouseUp, &B::SetOnMouseUp);
}

} // namespace fw
