#pragma once
// A component without a window of its own (a timer, a dialog) has nothing to show on the form,
// so the designer shows a marker for it along the form's bottom edge: a small face with the
// class's name, sunken while the component is selected. A press on it selects the component.

#include "qeledit/framework/controls/CustomControl.h"

#include <functional>

namespace qeldesigner {

class TComponentMarker : public fw::TCustomControl {
public:
    // OnPress(Shift held) selects.
    TComponentMarker(fw::TComponent* Component, std::function<void(bool Shift)> OnPress);

    fw::TComponent* Component() const { return component_; }
    void SetSelected(bool Value);
    // Wide enough for the class's name; measured once the marker has a parent.
    int FittingWidth();
    static constexpr int MarkerHeight = 24;

protected:
    void Paint() override;
    void MouseDown(fw::TMouseButton Button, fw::TShiftState Shift, int X, int Y) override;

private:
    fw::TComponent* component_;
    std::function<void(bool Shift)> onPress_;
    bool selected_ = false;
};

} // namespace qeldesigner
