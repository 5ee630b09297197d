#pragma once
// TCheckBox: a box with a tick and a caption beside it. Space, a click or the caption's
// accelerator toggles it: unchecked, checked, and with AllowGrayed grayed in between (the state
// that says "some of them"). Every change of State, from the user or the program, runs OnClick.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/controls/ButtonControl.h"

#include <string>
#include <vector>

namespace fw {

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
QEL_API const std::vector<std::string>& CheckBoxStateNames();

class QEL_API TCheckBox : public TCheckControl {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TCheckBox, TCheckControl>("TCheckBox");
    TClass ClassType() const override { return &ClassInfo; }
    static void Publish(TPropertyBuilder<TCheckBox>& p);

    explicit TCheckBox(TComponent* AOwner);

    bool AllowGrayed() const { return allowGrayed_; }
    void SetAllowGrayed(bool Value) { allowGrayed_ = Value; }
    // Grayed reads as not checked; setting Checked leaves grayed.
    bool Checked() const { return state_ == cbChecked; }
    void SetChecked(bool Value) { SetState(Value ? cbChecked : cbUnchecked); }
    TCheckBoxState State() const { return state_; }
    void SetState(TCheckBoxState Value);
    // The next state: unchecked, then grayed when allowed, then checked, then unchecked.
    void Toggle();

protected:
    void Activated() override { Toggle(); }
    void Paint() override;

private:
    bool allowGrayed_ = false;
    TCheckBoxState state_ = cbUnchecked;
};

} // namespace fw
