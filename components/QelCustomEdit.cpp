/*
 * Puts two collections of buttons, custom and fixed, into an edit, in one panel at its left end
 * and one at its right. The visible buttons' widths decide both the rectangle left for the text,
 * set by QelSetRectNP, and the place of panels and buttons, set by ResizeControls. Sizing and
 * focus changes run the two together, rectangle first. Changes to a collection, the flat look, the
 * 3D look or the search order recreate the window instead, and the rectangle is set again as soon
 * as the new one exists.
 */
#include "qeledit/components/QelCustomEdit.h"
#include "qeledit/components/QelEditEvents.h"

#include "qeledit/components/QelEditButtons.h"
#include "qeledit/components/QelSpeedbutton.h"
#include "qeledit/framework/controls/ControlsTracker.h"
#include "qeledit/framework/win/MessageQueue.h"

using namespace fw;

// Construction and destruction

TQelCustomEdit::TQelCustomEdit(TComponent* AOwner) : TCustomMaskEdit(AOwner) {
    // Both collections get the same wiring. A change recreates the window, which brings CreateWnd
    // and with it a new text rectangle; a click from either collection reaches the edit's single
    // click event.
    for (auto* buttons : {&customButtons_, &fixedButtons_}) {
        *buttons = std::make_unique<TQelEditButtons>(this, &TQelEditButton::ClassInfo);
        (*buttons)->SetOnChanged([this] { RecreateWnd(); });
        (*buttons)->SetOnButtonClick([this](TQelEditButton* Button) {
            // A copy: the handler may free the edit, and the slot with it.
            if (const TQelButtonClickEvent onButtonClick = buttonOnClick_)
                onButtonClick(this, Button);
        });
    }
}

TQelCustomEdit::~TQelCustomEdit() {
    paintCanvas_.reset();
    // Detached first, so that removing the items recreates no window.
    customButtons_->SetQelEdit(nullptr);
    customButtons_.reset();
    fixedButtons_->SetQelEdit(nullptr);
    fixedButtons_.reset();
    popupButton_ = nullptr;
    // The panels go with the inherited destruction, as children and owned components.
}

// Window

void TQelCustomEdit::CreateParams(TCreateParams& Params) {
    TCustomMaskEdit::CreateParams(Params);
    // The EDIT class applies a formatting rectangle only to a multi-line edit; the panels are
    // child windows that the edit's own drawing must leave alone.
    Params.Style |= WS_CLIPCHILDREN | ES_MULTILINE;
}

void TQelCustomEdit::CreateWnd() {
    TCustomMaskEdit::CreateWnd();
    // The formatting rectangle belongs to the EDIT window and is lost with it, so each new window
    // needs it again. The panels are not placed here but in ResizeControls.
    QelSetRectNP();
}

void TQelCustomEdit::Dispatch(TMessage& Message) {
    // A message handled here does not reach the inherited dispatch by itself; a handler that needs
    // it calls it, as WMSize does.
    switch (Message.Msg) {
    case WM_SIZE:
        WMSize(Message);
        return;
    case WM_PAINT:
        WMPaint(Message);
        return;
    case CM_ENTER:
        CMEnter(Message);
        return;
    case CM_EXIT:
        CMExit(Message);
        return;
    case CM_ENABLEDCHANGED:
        CMEnabledChanged(Message);
        return;
    case CM_CANCELMODE:
        CMCancelMode(Message);
        return;
    default:
        TCustomMaskEdit::Dispatch(Message);
        return;
    }
}

void TQelCustomEdit::WMSize(TMessage& Message) {
    const TControlTracker alive(this);
    // The inherited handling comes first, so that the rectangle and the panels are computed from
    // the new client size. It may free the edit or leave it without a window, and then there is
    // nothing to lay out.
    TCustomMaskEdit::Dispatch(Message);
    if (alive.Deleted() || !HandleAllocated())
        return;
    QelSetRectNP();
    ResizeControls();
}

// Layout

int TQelCustomEdit::QelGetLeftButtonsWidth() const {
    // The destructor frees one collection before the other, so a call in between may find only one
    // of them and must get 0.
    if (!customButtons_ || !fixedButtons_)
        return 0;
    // With true only the buttons visible now are counted; ResizeControls passes false to count the
    // hidden ones too.
    return fixedButtons_->QelGetWidthForPosition(ebp_left, true) +
           customButtons_->QelGetWidthForPosition(ebp_left, true);
}

int TQelCustomEdit::QelGetRightButtonsWidth() const {
    if (!customButtons_ || !fixedButtons_)
        return 0;
    return fixedButtons_->QelGetWidthForPosition(ebp_right, true) +
           customButtons_->QelGetWidthForPosition(ebp_right, true);
}

// Keeps the text clear of the panels. With a client area of 200 by 20, 20 pixels of buttons on the
// left and 40 on the right, the rectangle runs from 20 to 160 and down to 21.
void TQelCustomEdit::QelSetRectNP() {
    const int left = QelGetLeftButtonsWidth();
    const int right = QelGetRightButtonsWidth();
    RECT rect;
    // One pixel below the client area; not clamped when the buttons are wider than the edit.
    SetRect(&rect, left, 0, ClientWidth() - right, ClientHeight() + 1);
    // The NP form of the message sets the rectangle without a redraw.
    SendMessageA(Handle(), EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&rect));
}

// Makes the panel on first use, owned by the edit, and sets it up afresh on each call, since the
// flat and 3D settings may have changed since the last. Panel is the member itself, so a new panel
// is remembered there.
void TQelCustomEdit::PreparePanel(TPanel*& Panel, int X, int Width) {
    if (Panel == nullptr)
        Panel = new TPanel(this);
    Panel->SetBevelInner(bvNone);
    Panel->SetBevelOuter(bvNone);
    Panel->SetBorderWidth(0);
    Panel->SetBorderStyle(GetCtl3d() ? bsNone : bsSingle);
    if (flat_)
        Panel->SetBevelOuter(bvRaised);
    // Placed before it gets its parent, so that a new panel appears at its final position. Width
    // may be 0 when the side shows no button.
    Panel->SetBounds(X, 0, Width, ClientHeight());
    Panel->SetParent(this);
}

// The collection whose buttons are placed first. In both panels that means further left: at the
// outer edge on the left side, next to the text on the right side.
TQelEditButtons* TQelCustomEdit::FirstSearched() const {
    return fixedBeforeCustom_ ? fixedButtons_.get() : customButtons_.get();
}

TQelEditButtons* TQelCustomEdit::SecondSearched() const {
    return fixedBeforeCustom_ ? customButtons_.get() : fixedButtons_.get();
}

namespace {

// Frees a panel; any control still inside is taken out first, so that it does not go with it.
void FreePanel(TPanel*& Panel) {
    if (Panel == nullptr)
        return;
    // Each pass takes out the last control and so shortens the list, which ends the loop.
    while (Panel->ControlCount() > 0)
        Panel->Controls(Panel->ControlCount() - 1)->SetParent(nullptr);
    delete Panel;
    // Null tells PreparePanel to make a new panel when the side gets buttons again.
    Panel = nullptr;
}

} // namespace

// Lays out both panels and their buttons. With visible right-hand buttons of 20 and 16 pixels in a
// client area of 200, the right panel starts at 164 and is 36 wide, and the buttons stand at 0 and
// 20 inside it.
void TQelCustomEdit::ResizeControls() {
    if (!customButtons_ || !fixedButtons_)
        return;
    const int visibleLeft = QelGetLeftButtonsWidth();
    const int visibleRight = QelGetRightButtonsWidth();
    // Both panels exist through the loop below, whichever side a button is on; one that no button
    // needs is freed at the end.
    PreparePanel(leftPanel_, 0, visibleLeft);
    PreparePanel(rightPanel_, ClientWidth() - visibleRight, visibleRight);

    // A button that takes no room now is hidden in its side's panel and moves no other button.
    int runningLeft = 0;
    int runningRight = 0;
    const int height = ClientHeight();
    // The running offsets carry over from the first collection to the second, so the buttons of
    // both stand in one row without gaps.
    for (TQelEditButtons* buttons : {FirstSearched(), SecondSearched()}) {
        for (int i = 0; i < buttons->Count(); ++i) {
            TQelEditButton* button = buttons->GetQELEditButton(i);
            if (button == nullptr)
                continue;
            const bool left = button->QelPosition() == ebp_left;
            TPanel* panel = left ? leftPanel_ : rightPanel_;
            int& running = left ? runningLeft : runningRight;
            TQelSpeedbutton* inner = button->QelSpeedButton();
            if (button->GetQelButtonCurrentlyVisible()) {
                // Put in place before it is shown, so that it does not flash at its old position.
                button->QelSetBounds(running, 0, button->QelWidth(), height, panel, flat_);
                inner->SetVisible(true);
                running += button->QelWidth();
            } else {
                // Hidden before it moves to 0, where it would otherwise cover the first button.
                // The running offset stays as it is.
                inner->SetVisible(false);
                button->QelSetBounds(0, 0, button->QelWidth(), height, panel, flat_);
            }
        }
    }

    // Hidden buttons count here, because they are children of the panel as well: a side with one
    // hidden button of 20 pixels has a visible width of 0 but keeps its panel.
    const int allLeft = fixedButtons_->QelGetWidthForPosition(ebp_left, false) +
                        customButtons_->QelGetWidthForPosition(ebp_left, false);
    const int allRight = fixedButtons_->QelGetWidthForPosition(ebp_right, false) +
                         customButtons_->QelGetWidthForPosition(ebp_right, false);
    // Only now, after the loop has moved each button to the panel of its present side, can an
    // empty panel go.
    if (allLeft == 0)
        FreePanel(leftPanel_);
    if (allRight == 0)
        FreePanel(rightPanel_);
    // The buttons may have changed place while a panel kept its window: show the new row.
    for (TPanel* panel : {leftPanel_, rightPanel_})
        if (panel != nullptr)
            panel->Invalidate();
}

// Focus

void TQelCustomEdit::QelSetFocused(bool Value) {
    // An unchanged state costs neither a repaint nor a new layout.
    if (Value == focused_)
        return;
    // Stored before anything else, because the update of the buttons below passes this value on.
    focused_ = Value;
    // The unfocused edit paints its text aligned; the focused one leaves it to the EDIT class.
    if (alignment_ != taLeftJustify)
        Invalidate();
    QelUpdateButtonsFocusedStatus();
}

// Tells each button the focus state and then lays out again, since a button's visibility, and with
// it the room for the text, may depend on the focus.
void TQelCustomEdit::QelUpdateButtonsFocusedStatus() {
    try {
        for (TQelEditButtons* buttons : {customButtons_.get(), fixedButtons_.get()})
            for (int i = 0; i < buttons->Count(); ++i)
                if (TQelEditButton* button = buttons->GetQELEditButton(i))
                    button->SetQelEditFocused(focused_);
    } catch (...) {
        // If a button throws, those after it are not told, but the layout is still brought in line
        // with the ones that were before the error goes on.
        QelSetRectNP();
        ResizeControls();
        throw;
    }
    QelSetRectNP();
    ResizeControls();
}

// Property writers

void TQelCustomEdit::SeTQELEditButtons(const TQelEditButtons* Value) {
    // The collection object stays and only its content is assigned, so the edit's handlers set in
    // the constructor remain attached.
    customButtons_->Assign(Value);
}

void TQelCustomEdit::SetQelFixedEditButtonCollection(const TQelEditButtons* Value) {
    fixedButtons_->Assign(Value);
}

void TQelCustomEdit::SetQELFlat(bool Value) {
    // PreparePanel and the buttons' bounds take the flat look from this field at the next layout.
    // The window is recreated even when the value is the same.
    flat_ = Value;
    RecreateWnd();
}

bool TQelCustomEdit::GetCtl3d() const {
    return TCustomMaskEdit::Ctl3D();
}

void TQelCustomEdit::SetCtl3d(bool Value) {
    // The inherited value has to be set first: PreparePanel reads it through GetCtl3d to choose
    // the panel's border.
    TCustomMaskEdit::SetCtl3D(Value);
    RecreateWnd();
}

void TQelCustomEdit::SetQelFixedButtonsBeforeCustom(bool Value) {
    // Changes only which collection FirstSearched returns, and so the order of the buttons within
    // each panel.
    fixedBeforeCustom_ = Value;
    RecreateWnd();
}

void TQelCustomEdit::SetQelAlignment(TAlignment Value) {
    alignment_ = Value;
    // A repaint is enough, since neither the text rectangle nor the panels depend on the
    // alignment.
    Invalidate();
}

// The published surface

void TQelEdit::Publish(TPropertyBuilder<TQelEdit>& p) {
    using E = TQelEdit;
    // QelChecked can be read and written by name but is not stored with the form. Text, EditMask
    // and QelAlignment are published here because no field supplies them.
    p.Bool("QelFlat", &E::QelFlat, &E::SetQELFlat, false)
        .Enum("QelAlignment", &E::QelAlignment, &E::SetQelAlignment, AlignmentNames(),
              taLeftJustify)
        .Bool("QelChecked", &E::GetQelChecked, &E::SetQelChecked)
        .Stored(false)
        .Object("QelButtons", &E::QelButtons, &E::SeTQELEditButtons)
        .Event("QelButtonOnClick", &E::QelButtonOnClick, &E::SetQelButtonOnClick)
        .Set("Anchors", &E::Anchors, &E::SetAnchors, AnchorNames(), TAnchors{akLeft, akTop})
        .Bool("AutoSelect", &E::AutoSelect, &E::SetAutoSelect, true)
        .Bool("AutoSize", &E::AutoSize, &E::SetAutoSize, true)
        .Enum("BiDiMode", &E::BiDiMode, &E::SetBiDiMode, BiDiModeNames())
        .Stored(&E::IsBiDiModeStored)
        .Enum("BorderStyle", &E::BorderStyle, &E::SetBorderStyle, BorderStyleNames(), bsSingle)
        .Enum("CharCase", &E::CharCase, &E::SetCharCase, EditCharCaseNames(), ecNormal)
        .Int("Color", &E::Color, &E::SetColor, clWindow)
        .Stored(&E::IsColorStored)
        .Object("Constraints", &E::Constraints, &E::SetConstraints)
        .Bool("Ctl3D", &E::GetCtl3d, &E::SetCtl3d)
        // Writing it clears ParentCtl3D; stored only then, so that a form reads back the same.
        .Stored([](const E& e) { return !e.ParentCtl3D(); })
        .Int("DragCursor", &E::DragCursor, &E::SetDragCursor, crDrag)
        .Enum("DragKind", &E::DragKind, &E::SetDragKind, DragKindNames(), dkDrag)
        .Enum("DragMode", &E::DragMode, &E::SetDragMode, DragModeNames(), dmManual)
        .Bool("Enabled", &E::Enabled, &E::SetEnabled, true)
        .Str("EditMask", &E::EditMask, &E::SetEditMask, "")
        .Object("Font", &E::Font, &E::SetFont)
        .Stored(&E::IsFontStored)
        .Int("MaxLength", &E::MaxLength, &E::SetMaxLength, 0)
        .Bool("ParentBiDiMode", &E::ParentBiDiMode, &E::SetParentBiDiMode, true)
        .Bool("ParentColor", &E::ParentColor, &E::SetParentColor, false)
        .Bool("ParentCtl3D", &E::ParentCtl3D, &E::SetParentCtl3D, true)
        .Bool("ParentFont", &E::ParentFont, &E::SetParentFont, true)
        .Bool("ParentShowHint", &E::ParentShowHint, &E::SetParentShowHint, true)
        .Char("PasswordChar", &E::PasswordChar, &E::SetPasswordChar, '\0')
        .Component("PopupMenu", &E::PopupMenu, &E::SetPopupMenu)
        .Bool("ReadOnly", &E::ReadOnly, &E::SetReadOnly, false)
        .Bool("ShowHint", &E::ShowHint, &E::SetShowHint)
        .Stored(&E::IsShowHintStored)
        .Int("TabOrder", &E::TabOrder, &E::SetTabOrder, -1)
        .Bool("TabStop", &E::TabStop, &E::SetTabStop, true)
        .Str("Text", &E::Text, &E::SetText)
        .Bool("Visible", &E::Visible, &E::SetVisible, true);
    // The events shared with TQelDBEdit are added by one common function, so that both classes
    // publish the same set.
    PublishQelEditEvents(p);
}
