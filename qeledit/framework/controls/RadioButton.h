#pragma once
// TRadioButton: one choice of several. The radio buttons of one parent form a group: checking
// one (a click, Space, its accelerator, or Checked) unchecks the others. Only the checked one
// of a group is a tab stop, so Tab enters the group at its choice (every one while none is
// checked); the arrow keys move the focus round the group in tab order and check as they go.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/controls/ButtonControl.h"

namespace fw {

class QEL_API TRadioButton : public TCheckControl {
public:
    static constexpr TClassInfo ClassInfo =
        DescribeClass<TRadioButton, TCheckControl>("TRadioButton");
    TClass ClassType() const override { return &ClassInfo; }
    static void Publish(TPropertyBuilder<TRadioButton>& p);

    explicit TRadioButton(TComponent* AOwner);

    bool Checked() const { return checked_; }
    // Checking unchecks the group's others and runs OnClick.
    void SetChecked(bool Value);
    // The old group and the new one both see their tab stops again.
    void SetParent(TWinControl* AParent) override;

protected:
    void Activated() override { SetChecked(true); }
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void Paint() override;

private:
    // Tab stops follow the group's choice.
    void UpdateGroupTabStops();

    bool checked_ = false;
};

} // namespace fw
