/*
 * Keeps one of three states, decides which comes next on a toggle, and paints the mark to match.
 * User input arrives through Toggle and program changes through the property setters, but both end
 * in SetState, the one place after construction where state_ is written, so the repaint and the
 * click cannot get out of step with the value.
 */
#include "qeledit/framework/controls/CheckBox.h"

#include "qeledit/framework/controls/Controls.h"
#include "qeledit/framework/draw/Gdi.h"
#include "qeledit/framework/draw/Style.h"

namespace fw {

const std::vector<std::string>& CheckBoxStateNames() {
    static const std::vector<std::string> names = {"cbUnchecked", "cbChecked", "cbGrayed"};
    return names;
}

TCheckBox::TCheckBox(TComponent* AOwner) : TCheckControl(AOwner) {
    SetBounds(Left(), Top(), 97, 17);
}

// Setting the present state again does nothing, so no click is reported for it. Click comes last,
// so a handler already reads the new state.
void TCheckBox::SetState(TCheckBoxState Value) {
    if (state_ == Value)
        return;
    state_ = Value;
    Invalidate();
    // While csLoading is set the state changes without a click.
    if (!ComponentState().Contains(csLoading))
        Click();
}

void TCheckBox::Toggle() {
    // With AllowGrayed three toggles from unchecked give grayed, checked, unchecked. A grayed box
    // goes to checked even when AllowGrayed is off.
    switch (state_) {
    case cbUnchecked:
        SetState(allowGrayed_ ? cbGrayed : cbChecked);
        break;
    case cbGrayed:
        SetState(cbChecked);
        break;
    case cbChecked:
        SetState(cbUnchecked);
        break;
    }
}

void TCheckBox::Paint() {
    PaintWithMark([this](TCanvas& Canvas, RECT Box) {
        CurrentStyle().DrawCheckMark(
            Canvas.Handle(), Box,
            TCheckMarkState{state_ == cbChecked, state_ == cbGrayed, Pushed(), Enabled()});
    });
}

} // namespace fw

namespace fw {

void TCheckBox::Publish(TPropertyBuilder<TCheckBox>& p) {
    using B = TCheckBox;
    p.Enum("Alignment", &B::Alignment, &B::SetAlignment, AlignmentNames(), taRightJustify)
        .Bool("AllowGrayed", &B::AllowGrayed, &B::SetAllowGrayed, false)
        .Set("Anchors", &B::Anchors, &B::SetAnchors, AnchorNames(), TAnchors{akLeft, akTop})
        .Enum("BiDiMode", &B::BiDiMode, &B::SetBiDiMode, BiDiModeNames())
        .Stored(&B::IsBiDiModeStored)
        .Str("Caption", &B::Caption, &B::SetCaption);
    PublishCheckControlMiddle(p);
    p.Enum("State", &B::State, &B::SetState, CheckBoxStateNames(), cbUnchecked)
        .Stored([](const B& b) { return b.State() == cbGrayed; }) // Checked says the rest
        .Int("TabOrder", &B::TabOrder, &B::SetTabOrder, -1)
        .Bool("TabStop", &B::TabStop, &B::SetTabStop, true)
        .Bool("Visible", &B::Visible, &B::SetVisible, true);
    PublishButtonControlEvents(p);
}

} // namespace fw
