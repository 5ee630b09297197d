#pragma once
// TButtonControl: the windowed, focusable base of the push button, the check box and the radio
// button. It keeps the one press state they share: a left press shows the control pushed and
// takes the mouse, moving out shows it up, moving back shows it pushed, releasing over it
// activates it; Space pushes it on key down and activates it on key up. The caption's
// accelerator ('&') activates it too, through CM_DIALOGCHAR from the form.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/classes/Alignment.h"
#include "qeledit/framework/classes/PropertyBuilder.h"
#include "qeledit/framework/controls/CustomControl.h"

#include <functional>

namespace fw {

class QEL_API TButtonControl : public TCustomControl {
public:
    static constexpr TClassInfo ClassInfo =
        DescribeClass<TButtonControl, TCustomControl>("TButtonControl");
    TClass ClassType() const override { return &ClassInfo; }

    explicit TButtonControl(TComponent* AOwner);
    ~TButtonControl() override;

    // Shown pushed: the mouse held down over it, or Space held.
    bool Pushed() const { return pushed_; }

    void Dispatch(TMessage& Message) override;

protected:
    // What a completed press does: a button clicks, a check box toggles, a radio button checks.
    virtual void Activated() = 0;
    // The accelerator was typed: the default takes the focus, then activates.
    virtual void AcceleratorPressed();

    void CreateParams(TCreateParams& Params) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
    void KeyUp(WORD& Key, TShiftState Shift) override;
    void DoEnter() override;
    void DoExit() override;

private:
    void SetPushed(bool Value);
    // Forgets a press in progress (the focus left, the mode was cancelled).
    void CancelPress();

    bool pushed_ = false;
    bool mouseHeld_ = false; // a left press started on the control and is not released
    bool spaceHeld_ = false;
};

// TCheckControl: the base of the check box and the radio button, a mark with the caption
// beside it: taRightJustify (the default) puts the caption right of the mark, taLeftJustify
// left of it.
class QEL_API TCheckControl : public TButtonControl {
public:
    static constexpr TClassInfo ClassInfo =
        DescribeClass<TCheckControl, TButtonControl>("TCheckControl");
    TClass ClassType() const override { return &ClassInfo; }

    explicit TCheckControl(TComponent* AOwner);

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment Value);

protected:
    // The face: the background, the mark (drawn by DrawMark in the rectangle it gets) on its
    // side, the caption and the focus frame round it.
    void PaintWithMark(const std::function<void(TCanvas&, RECT)>& DrawMark);

private:
    TAlignment alignment_ = taRightJustify;
};

// The parts of the published tables the button controls share, in the tables' order.
template <class T> void PublishButtonControlParents(TPropertyBuilder<T>& p, bool ParentColor) {
    p.Bool("ParentBiDiMode", &T::ParentBiDiMode, &T::SetParentBiDiMode, true);
    if (ParentColor)
        p.Bool("ParentColor", &T::ParentColor, &T::SetParentColor, false);
    p.Bool("ParentFont", &T::ParentFont, &T::SetParentFont, true)
        .Bool("ParentShowHint", &T::ParentShowHint, &T::SetParentShowHint, true)
        .Component("PopupMenu", &T::PopupMenu, &T::SetPopupMenu)
        .Bool("ShowHint", &T::ShowHint, &T::SetShowHint)
        .Stored(&T::IsShowHintStored);
}

// From Checked to ShowHint, for the check box and the radio button.
template <class T> void PublishCheckControlMiddle(TPropertyBuilder<T>& p) {
    p.Bool("Checked", &T::Checked, &T::SetChecked, false)
        .Int("Color", &T::Color, &T::SetColor, clBtnFace)
        .Stored(&T::IsColorStored)
        .Object("Constraints", &T::Constraints, &T::SetConstraints)
        .Bool("Enabled", &T::Enabled, &T::SetEnabled, true)
        .Object("Font", &T::Font, &T::SetFont)
        .Stored([](const T& t) { return !t.ParentFont(); });
    PublishButtonControlParents(p, true);
}

template <class T> void PublishButtonControlEvents(TPropertyBuilder<T>& p) {
    p.Event("OnClick", &T::OnClick, &T::SetOnClick)
        .Event("OnEnter", &T::OnEnter, &T::SetOnEnter)
        .Event("OnExit", &T::OnExit, &T::SetOnExit)
        .Event("OnKeyDown", &T::OnKeyDown, &T::SetOnKeyDown)
        .Event("OnKeyPress", &T::OnKeyPress, &T::SetOnKeyPress)
        .Event("OnKeyUp", &T::OnKeyUp, &T::SetOnKeyUp)
        .Event("OnMouseDown", &T::OnMouseDown, &T::SetOnMouseDown)
        .Event("OnMouseMove", &T::OnMouseMove, &T::SetOnMouseMove)
        .Event("OnMouseUp", &T::OnMouseUp, &T::SetOnMouseUp);
}

} // namespace fw
