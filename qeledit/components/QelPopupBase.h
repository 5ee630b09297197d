#pragma once
// TQelPopupBase: the base of the drop-down windows that derived edits show next to themselves.
// It is a top-level window with a thin border that shows without being activated (so the edit
// keeps the focus), is not activated by a click either, and tells its listener at every hide
// whether the value chosen in it is to be taken over. Derived classes put their content on it as
// child controls and return the chosen value from QelGetText / QelGetId.
//
// The owner becomes the parent when it is a windowed control; the window is then owned by the
// owner's window. Any other owner (or none) leaves the popup without a parent: a top-level window
// of its own.

#include "qeledit/components/QelEditTypes.h"
#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/Variant.h"
#include "qeledit/framework/controls/CustomControl.h"

#include <string>

class QEL_API TQelPopupBase : public fw::TCustomControl {
public:
    static constexpr fw::TClassInfo ClassInfo =
        fw::DescribeClass<TQelPopupBase, fw::TCustomControl>("TQelPopupBase");
    fw::TClass ClassType() const override { return &ClassInfo; }

    // Invisible, 400 x 200, without 3D look, parented to AOwner when it is windowed.
    explicit TQelPopupBase(fw::TComponent* AOwner);

    // Moves the window's top-left corner to Point (screen coordinates) and shows it on top
    // without activating it.
    void QelShowPopup(const fw::POINT& Point);
    // Hides the window and then calls OnHidePopup, every time (also when already hidden).
    void QelHidePopup(bool UseNewValue);

    // The text the edit takes over; the base has none.
    virtual std::string QelGetText();
    // An identifier of the chosen entry; the base gives Null.
    virtual fw::Variant QelGetId();

    const TQelHidePopupEvent& OnHidePopup() const { return onHidePopup_; }
    void SetOnHidePopup(TQelHidePopupEvent Value) { onHidePopup_ = std::move(Value); }
    // The owner given to the constructor, for derived popups.
    fw::TComponent* QelInstanceOwner() const { return instanceOwner_; }

    void Dispatch(fw::TMessage& Message) override;

protected:
    // Replaces the styles: a popup with a border that clips its children, a tool window, and a
    // class that saves the screen bits below it.
    void CreateParams(fw::TCreateParams& Params) override;
    // A top-level window may always be made, with or without a parent.
    bool CanCreateWindow() const override { return true; }
    // MA_NOACTIVATE: a click into the popup leaves the activation where it is.
    void WMMouseActivate(fw::TMessage& Message);

private:
    fw::TComponent* instanceOwner_ = nullptr;
    TQelHidePopupEvent onHidePopup_;
};
