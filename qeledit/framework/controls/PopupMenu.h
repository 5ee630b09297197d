#pragma once
// TPopupMenu: a menu shown at a point, as a control's context menu (TControl::PopupMenu) or on
// request. A right click on a control, Shift+F10 or the Menu key show the PopupMenu of the
// control, or of the nearest parent that has one, when its AutoPopup is set.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/WinTypes.h"
#include "qeledit/framework/controls/MenuItem.h"

namespace fw {

class TControl;

class QEL_API TPopupMenu : public TMenu {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TPopupMenu, TMenu>("TPopupMenu");
    TClass ClassType() const override { return &ClassInfo; }
    static void Publish(TPropertyBuilder<TPopupMenu>& p);

    explicit TPopupMenu(TComponent* AOwner) : TMenu(AOwner) {}

    bool AutoPopup() const { return autoPopup_; }
    void SetAutoPopup(bool Value) { autoPopup_ = Value; }
    // The control the menu was last shown for (nullptr when shown by Popup alone).
    TControl* PopupComponent() const { return popupComponent_; }
    void SetPopupComponent(TControl* Value) { popupComponent_ = Value; }

    // OnPopup, then the menu at (X, Y) in screen coordinates; it stays open while the program
    // goes on (the menu chooses or closes later, through the message loop).
    virtual void Popup(int X, int Y);

    const TNotifyEvent& OnPopup() const { return onPopup_; }
    void SetOnPopup(TNotifyEvent Value) { onPopup_ = std::move(Value); }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    bool autoPopup_ = true;
    TControl* popupComponent_ = nullptr;
    TNotifyEvent onPopup_;
};

// Shows the context menu of Control at Point (screen coordinates; (-1, -1) from the keyboard,
// which puts it at the control's top left): the PopupMenu with AutoPopup of Control or of its
// nearest parent that has one. False when none was shown.
QEL_API bool ShowContextPopup(TControl* Control, POINT Point);

} // namespace fw
