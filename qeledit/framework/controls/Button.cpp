/*
 * Implements a push button on top of the shared press handling of TButtonControl. Completed
 * presses, accelerators and the form's Enter and Esc keys all end in Click, which hands the modal
 * result to the form before the inherited click runs. Whether Enter belongs to this button is
 * worked out on demand by ShowsDefault from the form's active control, and Dispatch and Paint both
 * ask it, so key handling and frame agree. Because that answer changes with the focus, entering or
 * leaving a button repaints the form's default buttons.
 */
#include "qeledit/framework/controls/Button.h"

#include "qeledit/framework/controls/Panel.h"
#include "qeledit/framework/controls/StdCtrlPaint.h"
#include "qeledit/framework/draw/GdiFont.h"
#include "qeledit/framework/draw/Style.h"
#include "qeledit/framework/win/Input.h"

namespace fw {

namespace {

// Which button shows the default frame depends on where the focus is: every default button of
// the form repaints when the focus enters or leaves a button.
void InvalidateDefaultButtons(TWinControl* Parent) {
    for (int i = 0; i < Parent->ControlCount(); ++i) {
        TControl* child = Parent->Controls(i);
        if (auto* button = dynamic_cast<TButton*>(child); button != nullptr && button->Default())
            button->Invalidate();
        // Buttons can sit inside nested panels, so the walk goes down into each windowed child,
        // however deep.
        if (auto* windowed = dynamic_cast<TWinControl*>(child))
            InvalidateDefaultButtons(windowed);
    }
}

} // namespace

TButton::TButton(TComponent* AOwner) : TButtonControl(AOwner) {
    SetBounds(Left(), Top(), 75, 25);
    SetColor(clBtnFace);
}

// Only this button's flag changes; another button marked as default keeps its own.
void TButton::SetDefault(bool Value) {
    default_ = Value;
    Invalidate();
}

bool TButton::ShowsDefault() const {
    TCustomForm* form = GetParentForm(this);
    if (form == nullptr)
        return default_;
    // A focused edit or check box is not a TButton, so the cast gives null and the stored flag
    // decides. With the focus on a second button, the default one answers false here and the
    // focused one true.
    if (auto* focused = dynamic_cast<TButton*>(form->ActiveControl()))
        return focused == this;
    return default_;
}

void TButton::Click() {
    // The form gets its result first, so anything the click handler then sets on the form comes
    // after it. With mrNone the form is left alone.
    if (modalResult_ != mrNone)
        if (TCustomForm* form = GetParentForm(this))
            form->SetModalResult(modalResult_);
    TButtonControl::Click();
}

void TButton::DoEnter() {
    if (TCustomForm* form = GetParentForm(this))
        InvalidateDefaultButtons(form);
    TButtonControl::DoEnter();
}

void TButton::DoExit() {
    if (TCustomForm* form = GetParentForm(this))
        InvalidateDefaultButtons(form);
    TButtonControl::DoExit();
}

void TButton::Dispatch(TMessage& Message) {
    if (Message.Msg != CM_DIALOGKEY) {
        TButtonControl::Dispatch(Message);
        return;
    }
    const WORD key = static_cast<WORD>(Message.WParam);
    const TShiftState shift = GetShiftState();
    // Shift is not tested, so Shift+Enter still clicks, while Alt+Enter and Ctrl+Esc go to the
    // inherited handling.
    const bool plain = !shift.Contains(ssAlt) && !shift.Contains(ssCtrl);
    if (plain && CanFocus() &&
        ((key == VK_RETURN && ShowsDefault()) || (key == VK_ESCAPE && cancel_))) {
        // The key is marked as handled before Click, and nothing of the button is used after it,
        // since a click handler may destroy the button.
        Message.Result = 1;
        Click();
        return;
    }
    TButtonControl::Dispatch(Message);
}

void TButton::Paint() {
    TCanvas& canvas = *Canvas();
    RECT rect = ClientRect();
    canvas.Brush().SetColor(clBtnFace);
    canvas.Brush().SetStyle(bsSolid);
    const TStyle& style = CurrentStyle();
    style.DrawButtonFace(canvas.Handle(), rect,
                         TButtonFaceState{Pushed(), ShowsDefault(), Focused(), Enabled()});
    canvas.SetFont(*Font());
    DrawControlText(canvas, rect, Caption(), DT_CENTER | DT_VCENTER | DT_SINGLELINE, Enabled());
    // The focus frame asks for the client rectangle again instead of using rect, which has already
    // been through DrawButtonFace.
    if (Focused())
        style.DrawButtonFocus(canvas.Handle(), ClientRect());
}

} // namespace fw

namespace fw {

void TButton::Publish(TPropertyBuilder<TButton>& p) {
    using B = TButton;
    // The defaults given in this table match the constructors and field initialisers, such as
    // false for Default and true for TabStop; change both together.
    p.Set("Anchors", &B::Anchors, &B::SetAnchors, AnchorNames(), TAnchors{akLeft, akTop})
        .Enum("BiDiMode", &B::BiDiMode, &B::SetBiDiMode, BiDiModeNames())
        .Stored(&B::IsBiDiModeStored)
        .Bool("Cancel", &B::Cancel, &B::SetCancel, false)
        .Str("Caption", &B::Caption, &B::SetCaption)
        .Object("Constraints", &B::Constraints, &B::SetConstraints)
        .Bool("Default", &B::Default, &B::SetDefault, false)
        .Bool("Enabled", &B::Enabled, &B::SetEnabled, true)
        .Object("Font", &B::Font, &B::SetFont)
        .Stored([](const B& b) { return !b.ParentFont(); })
        .Int("ModalResult", &B::ModalResult, &B::SetModalResult, mrNone);
    // False leaves ParentColor out, as this table has no Color either.
    PublishButtonControlParents(p, false);
    p.Int("TabOrder", &B::TabOrder, &B::SetTabOrder, -1)
        .Bool("TabStop", &B::TabStop, &B::SetTabStop, true)
        .Bool("Visible", &B::Visible, &B::SetVisible, true);
    PublishButtonControlEvents(p);
}

} // namespace fw
