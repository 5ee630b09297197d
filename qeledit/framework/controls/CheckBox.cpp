#include "qeledit/framework/controls/CheckBox.h"

#include "qeledit/framework/controls/Controls.h"
#include "qeledit/framework/controls/Panel.h"
#include "qeledit/framework/draw/Gdi.h"

namespace fw {

const std::vector<std::string>& CheckBoxStateNames() {
    static const std::vector<std::string> names = {"cbUnchecked", "cbChecked", "cbGrayed"};
    return names;
}

TCheckBox::TCheckBox(TComponent* AOwner) : TCheckControl(AOwner) {
    SetBounds(Left(), Top(), 97, 17);
}

void TCheckBox::SetState(TCheckBoxState Value) {
    if (state_ == Value)
        return;
    state_ = Value;
    Invalidate();
    if (!ComponentState().Contains(csLoading))
        Click();
}

void TCheckBox::Toggle() {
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
        // The sunken box of the classic look, white inside; grey while pushed, grayed or
        // disabled.
        Frame3D(Canvas, Box, clBtnShadow, clBtnHighlight, 1);
        Frame3D(Canvas, Box, cl3DDkShadow, cl3DLight, 1);
        const bool grey = Pushed() || state_ == cbGrayed || !Enabled();
        Canvas.Brush().SetColor(grey ? clBtnFace : clWindow);
        Canvas.FillRect(Box);
        if (state_ == cbUnchecked)
            return;
        // The tick: seven columns three pixels high, down to the fourth and up again.
        const COLORREF ink =
            ColorToRGB(state_ == cbGrayed || !Enabled() ? clBtnShadow : clWindowText);
        static constexpr int kTickTop[7] = {2, 3, 4, 3, 2, 1, 0};
        HDC dc = Canvas.Handle();
        for (int column = 0; column < 7; ++column)
            for (int row = 0; row < 3; ++row)
                SetPixel(dc, Box.left + 1 + column, Box.top + 1 + kTickTop[column] + row, ink);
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
