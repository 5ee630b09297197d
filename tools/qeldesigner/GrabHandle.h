#pragma once
// One of the eight small squares around a selected control. It is a window of its own above
// the form's controls, so that it shows over them and takes the mouse for resizing.

#include "qeledit/framework/controls/CustomControl.h"

#include <functional>

namespace qeldesigner {

// Which edges a handle drags, clockwise from the top left.
enum class THandlePosition { TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left };

class TGrabHandle : public fw::TCustomControl {
public:
    // Screen position of the pointer while the handle is pressed; Done is true on release.
    using TDragEvent = std::function<void(THandlePosition Position, fw::POINT Screen, bool Done)>;

    TGrabHandle(THandlePosition Position, TDragEvent OnDrag);

    THandlePosition Position() const { return position_; }
    // A filled square for the one selected control, an outlined one in a multiple selection.
    void SetFilled(bool Value);

    static constexpr int Size = 6;

protected:
    void Paint() override;
    void MouseDown(fw::TMouseButton Button, fw::TShiftState Shift, int X, int Y) override;
    void MouseMove(fw::TShiftState Shift, int X, int Y) override;
    void MouseUp(fw::TMouseButton Button, fw::TShiftState Shift, int X, int Y) override;

private:
    THandlePosition position_;
    TDragEvent onDrag_;
    bool filled_ = true;
    bool dragging_ = false;
};

} // namespace qeldesigner
