#pragma once
// The list inside the demo's popup: one line per choice; releasing the left button over a line
// picks it.

#include "qeledit/framework/controls/CustomControl.h"

#include <functional>
#include <string>
#include <vector>

class TDemoChoiceList : public fw::TCustomControl {
public:
    static constexpr int ItemHeight = 18;

    explicit TDemoChoiceList(fw::TComponent* AOwner);

    const std::vector<std::string>& Items() const { return items_; }
    void SetItems(std::vector<std::string> Value);
    // The line under the pointer, painted highlighted; -1 for none.
    int HotIndex() const { return hotIndex_; }

    std::function<void(int Index)> OnPick;

protected:
    void Paint() override;
    void MouseMove(fw::TShiftState Shift, int X, int Y) override;
    void MouseUp(fw::TMouseButton Button, fw::TShiftState Shift, int X, int Y) override;

private:
    int IndexAt(int Y) const;

    std::vector<std::string> items_;
    int hotIndex_ = -1;
};
