/*
 * Unchecks a parent's other radio buttons when one is checked, moves the choice with the arrow
 * keys and draws the round mark. The group is not stored: GroupOf collects it afresh from the
 * parent's controls at each use, so nothing has to be kept in step as buttons come and go.
 * Activated and the arrow keys both end in SetChecked, which settles the group and its tab stops
 * before it runs Click.
 */
#include "qeledit/framework/controls/RadioButton.h"

#include "qeledit/framework/base/VirtualKeys.h"
#include "qeledit/framework/controls/Controls.h"
#include "qeledit/framework/controls/ControlsTracker.h"
#include "qeledit/framework/draw/Gdi.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace fw {

namespace {

// The radio buttons of Parent in tab order.
std::vector<TRadioButton*> GroupOf(TWinControl* Parent) {
    std::vector<TRadioButton*> group;
    if (Parent == nullptr)
        return group;
    for (int i = 0; i < Parent->ControlCount(); ++i)
        if (auto* radio = dynamic_cast<TRadioButton*>(Parent->Controls(i)))
            group.push_back(radio);
    std::sort(group.begin(), group.end(), [](const TRadioButton* a, const TRadioButton* b) {
        return a->TabOrder() < b->TabOrder();
    });
    return group;
}

} // namespace

TRadioButton::TRadioButton(TComponent* AOwner) : TCheckControl(AOwner) {
    SetBounds(Left(), Top(), 113, 17);
}

void TRadioButton::SetChecked(bool Value) {
    if (checked_ == Value)
        return;
    // Set before the others are unchecked, because each of them updates the tab stops in its own
    // SetChecked(false) and must find the new choice in place. When B is checked while A was, A's
    // update already leaves B as the tab stop.
    checked_ = Value;
    Invalidate();
    if (Value)
        for (TRadioButton* other : GroupOf(Parent()))
            if (other != this)
                other->SetChecked(false);
    UpdateGroupTabStops();
    // Unchecking gives no click, so a change of choice clicks once, for the button that became
    // checked. It comes last, so that a handler finds the group and its tab stops settled.
    if (Value && !ComponentState().Contains(csLoading))
        Click();
}

void TRadioButton::SetParent(TWinControl* AParent) {
    TWinControl* old = Parent();
    TCheckControl::SetParent(AParent);
    // Both groups change: the one left and the one joined.
    for (TRadioButton* member : GroupOf(old)) {
        // One member is enough, since its update covers its whole group; without an old parent the
        // loop does not run.
        member->UpdateGroupTabStops();
        break;
    }
    UpdateGroupTabStops();
}

// With the second of three checked the stops become false, true, false; with none checked all
// three are true. A button without a parent has an empty group and is made a tab stop by itself.
void TRadioButton::UpdateGroupTabStops() {
    const std::vector<TRadioButton*> group = GroupOf(Parent());
    bool anyChecked = false;
    for (const TRadioButton* member : group)
        anyChecked = anyChecked || member->Checked();
    for (TRadioButton* member : group)
        member->SetTabStop(member->Checked() || !anyChecked);
    if (group.empty())
        SetTabStop(true);
}

void TRadioButton::KeyDown(WORD& Key, TShiftState Shift) {
    // The inherited KeyDown may run a handler that frees this button.
    TControlTracker tracker(this);
    TCheckControl::KeyDown(Key, Shift);
    if (!tracker.Alive())
        return;
    int step = 0;
    if (Key == VK_DOWN || Key == VK_RIGHT)
        step = 1;
    else if (Key == VK_UP || Key == VK_LEFT)
        step = -1;
    if (step == 0 || !Shift.Empty())
        return;
    Key = 0;
    const std::vector<TRadioButton*> group = GroupOf(Parent());
    const int count = static_cast<int>(group.size());
    int at = static_cast<int>(std::find(group.begin(), group.end(), this) - group.begin());
    // Goes round the group past members that cannot take the focus and stops short of this button.
    // The added count keeps the index positive: at 0 with step -1 in a group of 3, (-1 % 3 + 3) %
    // 3 gives 2, the last one.
    for (int tried = 1; tried < count; ++tried) {
        TRadioButton* next =
            group[static_cast<std::size_t>(((at + step * tried) % count + count) % count)];
        if (!next->CanFocus())
            continue;
        TControlTracker nextTracker(next);
        next->SetFocus();
        // Changing the focus can run handlers that free the button or send the focus elsewhere; it
        // is checked only if the focus really arrived.
        if (nextTracker.Alive() && next->Focused())
            next->SetChecked(true);
        return;
    }
}

void TRadioButton::Paint() {
    PaintWithMark([this](TCanvas& Canvas, RECT Mark) {
        // The round mark of the classic look, pixel by pixel: two rings lit from the top left
        // round a white well, and the dot when checked.
        const bool grey = Pushed() || !Enabled();
        const COLORREF outerDark = ColorToRGB(clBtnShadow);
        const COLORREF outerLight = ColorToRGB(clBtnHighlight);
        const COLORREF innerDark = ColorToRGB(cl3DDkShadow);
        const COLORREF innerLight = ColorToRGB(cl3DLight);
        const COLORREF well = ColorToRGB(grey ? clBtnFace : clWindow);
        const COLORREF dot = ColorToRGB(Enabled() ? clWindowText : clBtnShadow);
        const int size = 12;
        const double centre = size / 2.0;
        HDC dc = Canvas.Handle();
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // Measured from the middle of the pixel, which keeps the mark symmetric about 6.0.
                // Pixel (0, 0) is about 7.8 away and stays unpainted; (5, 0) is about 5.5 away and
                // falls in the outer ring.
                const double dx = x + 0.5 - centre;
                const double dy = y + 0.5 - centre;
                const double distance = std::sqrt(dx * dx + dy * dy);
                const bool upperLeft = dx + dy < 0;
                COLORREF color;
                if (distance > centre)
                    continue;
                if (distance > centre - 1)
                    color = upperLeft ? outerDark : outerLight;
                else if (distance > centre - 2)
                    color = upperLeft ? innerDark : innerLight;
                else if (checked_ && distance <= 2)
                    color = dot;
                else
                    color = well;
                SetPixel(dc, Mark.left + x, Mark.top + y, color);
            }
        }
    });
}

} // namespace fw

namespace fw {

void TRadioButton::Publish(TPropertyBuilder<TRadioButton>& p) {
    using B = TRadioButton;
    p.Enum("Alignment", &B::Alignment, &B::SetAlignment, AlignmentNames(), taRightJustify)
        .Set("Anchors", &B::Anchors, &B::SetAnchors, AnchorNames(), TAnchors{akLeft, akTop})
        .Enum("BiDiMode", &B::BiDiMode, &B::SetBiDiMode, BiDiModeNames())
        .Stored(&B::IsBiDiModeStored)
        .Str("Caption", &B::Caption, &B::SetCaption);
    PublishCheckControlMiddle(p);
    p.Int("TabOrder", &B::TabOrder, &B::SetTabOrder, -1)
        .Bool("Visible", &B::Visible, &B::SetVisible, true);
    PublishButtonControlEvents(p);
}

} // namespace fw
