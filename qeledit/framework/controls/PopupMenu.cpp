/*
 * Opens popup menus at a point and keeps track of the control each was opened for.
 * ShowContextPopup climbs from a control through its parents to the first menu with AutoPopup,
 * ties it to the control and calls Popup. Notification drops that reference when the control goes.
 */
#include "qeledit/framework/controls/PopupMenu.h"

#include "qeledit/framework/classes/PropertyBuilder.h"
#include "qeledit/framework/controls/Control.h"
#include "qeledit/framework/controls/MenuWindow.h"
#include "qeledit/framework/controls/WinControl.h"

namespace fw {

void TPopupMenu::Publish(TPropertyBuilder<TPopupMenu>& p) {
    p.Bool("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup, true)
        .Event("OnPopup", &TPopupMenu::OnPopup, &TPopupMenu::SetOnPopup);
}

void TPopupMenu::Popup(int X, int Y) {
    // Made before the handler runs, since the handler may destroy the menu; no member is touched
    // afterwards unless the items are still alive.
    const TLifeTracker alive(Items());
    // A copy: the handler may change the slot, or fill the menu in.
    if (const TNotifyEvent onPopup = onPopup_)
        onPopup(this);
    if (alive.Alive())
        TrackPopupItems(Items(), POINT{X, Y}, popupComponent_);
}

void TPopupMenu::Notification(TComponent* AComponent, TOperation Operation) {
    TMenu::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == popupComponent_)
        popupComponent_ = nullptr;
}

bool ShowContextPopup(TControl* Control, POINT Point) {
    for (TControl* c = Control; c != nullptr; c = c->Parent()) {
        auto* menu = dynamic_cast<TPopupMenu*>(c->PopupMenu());
        if (menu == nullptr || !menu->AutoPopup())
            continue;
        // A point of -1, -1 means the request came from the keyboard, so the control's own corner
        // is used.
        if (Point.x == -1 && Point.y == -1)
            Point = Control->ClientToScreen(POINT{0, 0});
        // The previous control is released first, so the menu follows only the current one.
        if (menu->PopupComponent() != nullptr)
            menu->PopupComponent()->RemoveFreeNotification(menu);
        menu->SetPopupComponent(Control);
        Control->FreeNotification(menu);
        menu->Popup(Point.x, Point.y);
        return true;
    }
    return false;
}

} // namespace fw
