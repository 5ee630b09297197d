/*
 * Joins three controls into one: the combo box, an inner edit shown in csDropDown, and a popup
 * list box that also stores the items. Keys from the box and from the edit meet in ComboKey; keys,
 * wheel and list clicks that pick an item end in Choose, which updates index and text and then
 * fires the events. choosing_ tells text set by code from text the user typed. Handlers may free
 * the combo box, so DropDown, CloseUp and Choose ask a TControlTracker before they go on after an
 * event.
 */
#include "qeledit/framework/controls/ComboBox.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/VirtualKeys.h"
#include "qeledit/framework/controls/ControlMessages.h"
#include "qeledit/framework/controls/ControlsTracker.h"
#include "qeledit/framework/controls/CustomEdit.h"
#include "qeledit/framework/controls/FocusFrame.h"
#include "qeledit/framework/controls/ListBox.h"
#include "qeledit/framework/controls/PopupTracker.h"
#include "qeledit/framework/controls/ScrollBarPaint.h"
#include "qeledit/framework/controls/SingleBorder.h"
#include "qeledit/framework/graphics/Color.h"
#include "qeledit/framework/win/MessageQueue.h"
#include "qeledit/framework/win/Messages.h"
#include "qeledit/framework/win/SystemMetrics.h"
#include "qeledit/framework/win/WindowPos.h"

#include <algorithm>

namespace fw {

// The edit of csDropDown: frameless, inside the combo box's frame; the combo box's own keys
// come first.
class TComboBox::TInnerEdit : public TCustomEdit {
public:
    explicit TInnerEdit(TComboBox* Combo) : TCustomEdit(Combo), combo_(Combo) {
        SetBorderStyle(bsNone);
        SetAutoSize(false);
        // The combo box is the tab stop; its DoEnter hands the focus on to this edit.
        SetTabStop(false);
        SetParentColor(true);
    }

protected:
    void KeyDown(WORD& Key, TShiftState Shift) override {
        // ComboKey can run user handlers that free the combo box, and its edit with it, so the
        // tracker is asked before the base class uses this object.
        const TControlTracker alive(this);
        if (combo_->ComboKey(Key, Shift)) {
            // Zero marks the key as used up.
            Key = 0;
            return;
        }
        if (alive.Alive())
            TCustomEdit::KeyDown(Key, Shift);
    }
    void Change() override {
        TCustomEdit::Change();
        // Called for text set by code as well; EditChanged sorts that out by choosing_.
        combo_->EditChanged();
    }

private:
    TComboBox* combo_;
};

// The open list: a top-level popup window with a thin border that never takes the activation;
// the pointer moving over it marks a line, a release on a line takes it.
class TComboBox::TDropList : public TListBox {
public:
    explicit TDropList(TComboBox* Combo) : TListBox(Combo), combo_(Combo) {
        SetVisible(false);
        SetBorderStyle(bsNone);
        SetTabStop(false);
    }
    // Type-to-find for the closed csDropDownList: the line Key finds from the current one.
    int Find(char32_t Key) {
        // Borrows the list box's own search, which moves ItemIndex. The search starts at the
        // current line, so the caller has to set that first, as TComboBox::KeyPress does.
        KeyPress(Key);
        return ItemIndex();
    }

protected:
    void CreateParams(TCreateParams& Params) override {
        TListBox::CreateParams(Params);
        // Replaces the inherited style outright: as a popup instead of a child, the list is not
        // clipped to the form and can hang over its lower edge.
        Params.Style = WS_POPUP | WS_BORDER | WS_CLIPCHILDREN;
        // A tool window gets no button on the taskbar.
        Params.ExStyle = WS_EX_TOOLWINDOW;
        Params.WndParent = nullptr;
    }
    // Says yes although the combo box gives the list only an owner and no parent control.
    bool CanCreateWindow() const override { return true; }
    void MouseMove(TShiftState Shift, int X, int Y) override {
        TListBox::MouseMove(Shift, X, Y);
        // Off the lines the index is negative and the mark stays where it was. The comparison
        // below avoids setting the same line again at each small move.
        const int index = ItemAtPos(POINT{X, Y}, true);
        if (index >= 0 && index != ItemIndex())
            SetItemIndex(index);
    }
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override {
        // The base class may run handlers that free the list, so combo_ is read only if the list
        // is still alive. A release that is not on a line leaves the list open.
        const TControlTracker alive(this);
        TListBox::MouseUp(Button, Shift, X, Y);
        if (alive.Alive() && Button == mbLeft && ItemAtPos(POINT{X, Y}, true) >= 0)
            combo_->CloseUp(true);
    }
    void Dispatch(TMessage& Message) override {
        if (Message.Msg == WM_MOUSEACTIVATE) {
            // The form stays active and the press goes on to the list. Were the focus to leave the
            // combo box, DoExit would close the list before the release could take a line.
            Message.Result = MA_NOACTIVATE;
            return;
        }
        TListBox::Dispatch(Message);
    }

private:
    TComboBox* combo_;
};

// The names stand in the order of TComboBoxStyle, which has to stay the same in both places.
const std::vector<std::string>& ComboBoxStyleNames() {
    static const std::vector<std::string> names = {"csDropDown", "csDropDownList"};
    return names;
}

TComboBox::TComboBox(TComponent* AOwner) : TCustomControl(AOwner) {
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
    // csClickEvents is left out, so a mouse click does not run Click by itself; Choose does when
    // the item changes. csSetCaption is left out too, so a new Name is not copied into the text.
    // csOpaque fits because Paint fills the whole client area.
    SetControlStyle({csCaptureMouse, csDoubleClicks, csOpaque});
    // The list comes first because Items() reads through it.
    list_ = new TDropList(this);
    edit_ = new TInnerEdit(this);
    edit_->SetParent(this);
    // Set last, so that Resize finds the edit and lays it out.
    SetBounds(Left(), Top(), 145, 21);
}

TComboBox::~TComboBox() {
    // The list is freed later, as an owned component. The tracker has to let go of it first, along
    // with the callback that holds this.
    TPopupTracker::Close(list_);
}

TStrings* TComboBox::Items() const {
    return list_->Items();
}

void TComboBox::SetItems(TStrings* Value) {
    list_->Items()->Assign(Value);
}

bool TComboBox::Sorted() const {
    return list_->Sorted();
}

void TComboBox::SetSorted(bool Value) {
    list_->SetSorted(Value);
}

TListBox* TComboBox::DropList() const {
    return list_;
}

TCustomEdit* TComboBox::Edit() const {
    return style_ == csDropDown ? edit_ : nullptr;
}

void TComboBox::SetStyle(TComboBoxStyle Value) {
    style_ = Value;
    edit_->SetVisible(style_ == csDropDown);
    // The line is built anew from the index: text typed in csDropDown that matches no item has
    // index -1 and leaves the line empty.
    if (style_ == csDropDownList)
        listText_ = itemIndex_ >= 0 ? Items()->Get(itemIndex_) : std::string();
    Invalidate();
}

void TComboBox::SetDropDownCount(int Value) {
    // DropDown uses this value as the upper bound of a clamp whose lower bound is 1, so a smaller
    // one must not get in.
    if (Value < 1)
        throw EInvalidOperation("DropDownCount must be at least 1, not " + std::to_string(Value));
    dropDownCount_ = Value;
}

void TComboBox::SetItemIndex(int Value) {
    // An index out of range means no choice: with three items, 3 becomes -1 and the text is
    // emptied. No event is fired from here; that is left to Choose.
    itemIndex_ = Value >= 0 && Value < Items()->Count() ? Value : -1;
    const std::string text = itemIndex_ >= 0 ? Items()->Get(itemIndex_) : std::string();
    listText_ = text;
    // The edit reports this change through EditChanged like typed text. Without the flag OnChange
    // would run for it, and the index would be looked up again by text: with the items a, b, a, a
    // choice of 2 could come back as 0.
    choosing_ = true;
    edit_->SetText(text);
    choosing_ = false;
    Invalidate();
}

std::string TComboBox::Text() const {
    return style_ == csDropDown ? edit_->Text() : listText_;
}

void TComboBox::SetText(const std::string& Value) {
    const int index = Items()->IndexOf(Value);
    // A text that is no item gives index -1, which clears the line in csDropDownList. In
    // csDropDown the text stands and only the index is -1.
    if (style_ == csDropDownList) {
        SetItemIndex(index);
        return;
    }
    itemIndex_ = index;
    choosing_ = true;
    edit_->SetText(Value);
    choosing_ = false;
    listText_ = Value;
}

void TComboBox::EditChanged() {
    if (choosing_)
        return;
    // Typed: the choice follows the text.
    itemIndex_ = Items()->IndexOf(edit_->Text());
    if (onChange_)
        onChange_(this);
}

void TComboBox::Choose(int Index) {
    if (Index < 0 || Index >= Items()->Count())
        return;
    // Worked out before SetItemIndex overwrites both sides. The text is compared as well because
    // the index can be the same while the text differs, for example after the item's string was
    // replaced.
    const bool changed = Index != itemIndex_ || Text() != Items()->Get(Index);
    SetItemIndex(Index);
    if (style_ == csDropDown && edit_->Focused())
        edit_->SelectAll();
    // The order is OnChange, Click, OnSelect, and each handler may free the combo box. OnSelect
    // also runs when the same item is taken again; the other two need a real change.
    const TControlTracker alive(this);
    if (changed && onChange_)
        onChange_(this);
    if (alive.Alive() && changed)
        Click();
    if (alive.Alive() && onSelect_)
        onSelect_(this);
}

bool TComboBox::DroppedDown() const {
    return TPopupTracker::IsOpen(list_);
}

void TComboBox::SetDroppedDown(bool Value) {
    if (Value == DroppedDown())
        return;
    if (Value)
        DropDown();
    else
        CloseUp(false);
}

void TComboBox::DropDown() {
    const TControlTracker alive(this);
    // The handler runs before the items are counted, so it may fill the list at this point.
    if (onDropDown_)
        onDropDown_(this);
    if (alive.Deleted() || !HandleAllocated())
        return;
    // The open list gets its keys through the combo box or its edit, and DoExit closes it, so one
    // of the two should have the focus. Focus already in the visible edit is left there.
    if (!Focused() && !(edit_->Visible() && edit_->Focused()) && CanFocus())
        SetFocus();
    // An empty list still shows one line, and 20 items show 8 with the default count. At an item
    // height of 13 that makes 8 * 13 + 2 = 106 pixels.
    const int lines = std::clamp(Items()->Count(), 1, dropDownCount_);
    RECT frame;
    GetWindowRect(Handle(), &frame);
    // Inside its one-pixel border the list shows whole lines.
    list_->SetBounds(frame.left, frame.bottom, frame.right - frame.left,
                     lines * list_->ItemHeight() + 2);
    // The mark starts on the present choice, so opening the list and pressing Enter at once keeps
    // it.
    list_->SetItemIndex(itemIndex_);
    // SWP_NOSIZE keeps the size set just above; the two zeros are ignored.
    SetWindowPos(list_->Handle(), HWND_TOP, frame.left, frame.bottom, 0, 0,
                 SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    list_->SetVisible(true);
    // A close that comes from the tracker arrives through this callback and keeps the old choice.
    TPopupTracker::Open(list_, this, [this] { CloseUp(false); });
    Invalidate();
}

void TComboBox::CloseUp(bool Take) {
    // Makes the call harmless when nothing is open, which DoExit and CM_CANCELMODE rely on.
    if (!DroppedDown())
        return;
    // The popup is closed before any handler runs, so handlers see DroppedDown as false and a
    // nested CloseUp returns at once.
    TPopupTracker::Close(list_);
    list_->SetVisible(false);
    Invalidate();
    const TControlTracker alive(this);
    // The list keeps its current line after closing. If it has none, Choose gets -1 and does
    // nothing.
    if (Take)
        Choose(list_->ItemIndex());
    if (alive.Alive() && onCloseUp_)
        onCloseUp_(this);
}

bool TComboBox::ComboKey(WORD Key, TShiftState Shift) {
    const bool open = DroppedDown();
    // Tested before the switch, where Up and Down would otherwise step through the items even with
    // Alt held.
    if (Key == VK_F4 || (Key == VK_DOWN && Shift.Contains(ssAlt)) ||
        (Key == VK_UP && Shift.Contains(ssAlt))) {
        SetDroppedDown(!open);
        return true;
    }
    if (open && Key == VK_RETURN) {
        // The character of this Enter is queued already; with the list it is no dialog key.
        MSG pending;
        PeekMessageA(&pending, nullptr, WM_CHAR, WM_CHAR, PM_REMOVE);
        CloseUp(true);
        return true;
    }
    int target = -2;
    switch (Key) {
    case VK_UP:
        // While the list is open the keys start from its marked line, otherwise from the choice.
        target = open ? list_->ItemIndex() - 1 : itemIndex_ - 1;
        break;
    case VK_DOWN:
        target = open ? list_->ItemIndex() + 1 : itemIndex_ + 1;
        break;
    case VK_PRIOR:
    case VK_NEXT:
        // Returning false leaves the key to the edit.
        if (!open && style_ == csDropDown)
            return false;
        // A page is one line less than the list shows: 7 for a count of 8. The max keeps a count
        // of 1 moving by one line.
        target = (open ? list_->ItemIndex() : itemIndex_) +
                 (Key == VK_NEXT ? 1 : -1) * std::max(dropDownCount_ - 1, 1);
        break;
    case VK_HOME:
    case VK_END:
        // In the edit these move the caret.
        if (style_ == csDropDown)
            return false;
        target = Key == VK_HOME ? 0 : Items()->Count() - 1;
        break;
    default:
        return false;
    }
    // The key counts as used even with no items. The clamp below needs at least one, or its upper
    // bound would be -1.
    if (Items()->Count() == 0)
        return true;
    // Stops at both ends: Down from no choice gives 0, and Up from item 0 gives -1, which is
    // brought back to 0.
    target = std::clamp(target, 0, Items()->Count() - 1);
    // In the open list only the mark moves, and closing without taking it leaves the choice alone.
    // With the list closed each step is a choice with its events.
    if (open)
        list_->SetItemIndex(target);
    else
        Choose(target);
    return true;
}

void TComboBox::KeyDown(WORD& Key, TShiftState Shift) {
    // The base class goes first; if it leaves Key at zero, ComboKey does not see the key.
    TCustomControl::KeyDown(Key, Shift);
    if (Key != 0 && ComboKey(Key, Shift))
        Key = 0;
}

void TComboBox::KeyPress(char32_t& Key) {
    TCustomControl::KeyPress(Key);
    // Codes below 0x20 are control characters such as Enter, Esc and Backspace, not text to search
    // for.
    if (Key < 0x20 || style_ != csDropDownList)
        return;
    // Sets the line the search goes on from: the mark while open, the choice while closed.
    list_->SetItemIndex(DroppedDown() ? list_->ItemIndex() : itemIndex_);
    const int found = list_->Find(Key);
    if (!DroppedDown())
        Choose(found);
    Key = 0;
}

RECT TComboBox::ButtonRect() const {
    const int width = GetSystemMetrics(SM_CXVSCROLL);
    const RECT client = ClientRect();
    // In a client area 143 wide with scroll bars 17 wide, the button starts at 126. A control
    // narrower than the button starts it at 0.
    return RECT{std::max(client.right - width, 0), client.top, client.right, client.bottom};
}

void TComboBox::LayOutEdit() {
    const RECT button = ButtonRect();
    // Two pixels in from the left, top and bottom, and one short of the button: with the button at
    // 126 the width is 123, so the edit ends at 125. Tiny sizes stop at zero.
    edit_->SetBounds(2, 2, std::max(button.left - 3, 0), std::max(ClientHeight() - 4, 0));
}

void TComboBox::Resize() {
    TCustomControl::Resize();
    // A resize before the constructor has made the edit has nothing to lay out.
    if (edit_ != nullptr)
        LayOutEdit();
}

void TComboBox::CreateParams(TCreateParams& Params) {
    TCustomControl::CreateParams(Params);
    AddSingleBorder(Params, Ctl3D());
}

void TComboBox::Paint() {
    TCanvas& canvas = *Canvas();
    canvas.SetFont(*Font());
    canvas.Brush().SetColor(Enabled() ? Color() : clBtnFace);
    canvas.FillRect(ClientRect());
    const RECT button = ButtonRect();
    PaintScrollBarButton(canvas, button, true, false, DroppedDown(), Enabled());
    // In csDropDown the edit paints the text itself.
    if (style_ != csDropDownList)
        return;
    // The chosen item on the selection colours while the focus is here and the list closed.
    RECT line{1, 1, button.left - 1, ClientHeight() - 1};
    const bool marked = Focused() && !DroppedDown();
    // The button's arrow left its colour in the brush; the text is drawn on the line's.
    canvas.Brush().SetColor(marked ? clHighlight : Enabled() ? Color() : clBtnFace);
    canvas.FillRect(line);
    canvas.Font().SetColor(!Enabled() ? clGrayText : marked ? clHighlightText : Font()->Color());
    // Measured on a fixed sample with a tall letter and a descender, so the text sits at the same
    // height whatever the item says.
    const int textTop = (ClientHeight() - canvas.TextHeight("Ag")) / 2;
    canvas.TextOut(line.left + 2, textTop, listText_);
    if (marked)
        DrawFocusFrame(canvas, line, clHighlightText);
}

void TComboBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    const TControlTracker alive(this);
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (alive.Deleted() || Button != mbLeft || !Enabled())
        return;
    const RECT button = ButtonRect();
    // X alone decides, since the button takes the full height of the client area.
    const bool onButton = X >= button.left;
    // In csDropDownList the whole line drops the list, as the button does.
    if (onButton || style_ == csDropDownList)
        SetDroppedDown(!DroppedDown());
    else if (CanFocus())
        SetFocus();
}

// WHEEL_DELTA is 120: from item 3 a delta of 120 chooses item 2 and -240 chooses item 5. The
// division drops anything less than a whole notch.
bool TComboBox::DoMouseWheel(TShiftState Shift, int WheelDelta, POINT MousePos) {
    if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos))
        return true;
    if (Items()->Count() == 0)
        return true;
    // Closed, a notch steps one item; away from the user goes up the list.
    Choose(std::clamp(itemIndex_ - WheelDelta / WHEEL_DELTA, 0, Items()->Count() - 1));
    return true;
}

void TComboBox::DoEnter() {
    TCustomControl::DoEnter();
    // The edit takes the focus given to the combo box.
    if (style_ == csDropDown && edit_->CanFocus()) {
        edit_->SetFocus();
        // With everything selected, the first typed character replaces the old text.
        edit_->SelectAll();
    }
    Invalidate();
}

void TComboBox::DoExit() {
    TCustomControl::DoExit();
    // Losing the focus closes the list without taking its marked line.
    CloseUp(false);
    Invalidate();
}

void TComboBox::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_GETDLGCODE:
        // Asks for arrows and characters, so the dialog's keyboard navigation does not use them to
        // move between controls.
        Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
        return;
    case CM_CANCELMODE: {
        // A press on the combo box itself or its edit keeps the list: the button toggles it.
        const auto* sender = reinterpret_cast<const TControl*>(Message.LParam);
        if (sender != this && sender != edit_)
            CloseUp(false);
        return;
    }
    default:
        TCustomControl::Dispatch(Message);
    }
}

void TComboBox::Publish(TPropertyBuilder<TComboBox>& p) {
    using B = TComboBox;
    // Style and Items stand before Text. When values are set in this order, SetText finds both
    // ready; in csDropDownList it keeps only a text that is an item.
    p.Enum("Style", &B::Style, &B::SetStyle, ComboBoxStyleNames(), csDropDown)
        .Enum("Align", &B::Align, &B::SetAlign, AlignNames(), alNone)
        .Set("Anchors", &B::Anchors, &B::SetAnchors, AnchorNames(), TAnchors{akLeft, akTop})
        .Int("Color", &B::Color, &B::SetColor, clWindow)
        .Object("Constraints", &B::Constraints, &B::SetConstraints)
        .Bool("Ctl3D", &B::Ctl3D, &B::SetCtl3D)
        .Stored(&B::IsCtl3DStored)
        .Int("DropDownCount", &B::DropDownCount, &B::SetDropDownCount, 8)
        .Bool("Enabled", &B::Enabled, &B::SetEnabled, true)
        .Object("Font", &B::Font, &B::SetFont)
        .Stored([](const B& b) { return !b.ParentFont(); })
        .Bool("ParentColor", &B::ParentColor, &B::SetParentColor, false)
        .Bool("ParentCtl3D", &B::ParentCtl3D, &B::SetParentCtl3D, true)
        .Bool("ParentFont", &B::ParentFont, &B::SetParentFont, true)
        .Bool("ParentShowHint", &B::ParentShowHint, &B::SetParentShowHint, true)
        .Component("PopupMenu", &B::PopupMenu, &B::SetPopupMenu)
        .Bool("ShowHint", &B::ShowHint, &B::SetShowHint)
        .Stored(&B::IsShowHintStored)
        .Bool("Sorted", &B::Sorted, &B::SetSorted, false)
        .Int("TabOrder", &B::TabOrder, &B::SetTabOrder, -1)
        .Bool("TabStop", &B::TabStop, &B::SetTabStop, true)
        .Object("Items", &B::Items, &B::SetItems)
        .Stored([](const B& b) { return b.Items()->Count() > 0; })
        .Str("Text", &B::Text, &B::SetText)
        .Bool("Visible", &B::Visible, &B::SetVisible, true)
        .Event("OnChange", &B::OnChange, &B::SetOnChange)
        .Event("OnClick", &B::OnClick, &B::SetOnClick)
        .Event("OnCloseUp", &B::OnCloseUp, &B::SetOnCloseUp)
        .Event("OnDropDown", &B::OnDropDown, &B::SetOnDropDown)
        .Event("OnEnter", &B::OnEnter, &B::SetOnEnter)
        .Event("OnExit", &B::OnExit, &B::SetOnExit)
        .Event("OnKeyDown", &B::OnKeyDown, &B::SetOnKeyDown)
        .Event("OnKeyPress", &B::OnKeyPress, &B::SetOnKeyPress)
        .Event("OnSelect", &B::OnSelect, &B::SetOnSelect);
}

} // namespace fw
