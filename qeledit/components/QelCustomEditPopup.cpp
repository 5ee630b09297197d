// The popup window protocol, the edit's side: the hook that makes the popup window, its
// placement under (or over) the edit on the screen, taking its value back, and closing it when
// another control takes the mouse or the focus, or when the edit loses the focus.

#include "qeledit/components/QelCustomEdit.h"
#include "qeledit/components/QelEditButton.h"
#include "qeledit/components/QelEditButtons.h"
#include "qeledit/components/QelPopupBase.h"
#include "qeledit/components/QelSpeedbutton.h"
#include "qeledit/framework/controls/ControlsTracker.h"
#include "qeledit/framework/controls/Screen.h"
#include "qeledit/framework/win/MessageBeep.h"
#include "qeledit/framework/win/SystemMetrics.h"

using namespace fw;

namespace {
// The screen's size; the window system's metrics when the application has no screen object.
int ScreenWidth() {
    return Screen != nullptr ? Screen->Width() : GetSystemMetrics(SM_CXSCREEN);
}

int ScreenHeight() {
    return Screen != nullptr ? Screen->Height() : GetSystemMetrics(SM_CYSCREEN);
}

bool HoldsItem(const TQelEditButtons* Buttons, const TQelEditButton* Item) {
    for (int i = 0; Buttons != nullptr && i < Buttons->Count(); ++i)
        if (Buttons->GetQELEditButton(i) == Item)
            return true;
    return false;
}
} // namespace

void TQelCustomEdit::QelCreatePopupWindow() {}

void TQelCustomEdit::QelShowPopupWindow() {
    TControlTracker tracker(this);
    QelCreatePopupWindow();
    if (!tracker.Alive() || QelPopupWindow() == nullptr)
        return;
    TQelPopupBase* popup = QelPopupWindow();
    // The popup may outlive the edit when another component owns it.
    popup->FreeNotification(this);
    popup->SetOnHidePopup([this, tracker](TObject* Sender, bool UseNewValue) {
        if (tracker.Alive())
            HidePopupWindowEvent(Sender, UseNewValue);
    });
    // Without a parent the edit is nowhere on the screen: there is no place to open at.
    if (Parent() == nullptr)
        return;
    const POINT origin = Parent()->ClientToScreen(POINT{Left(), Top()});

    int y = origin.y + Height();
    if (ScreenHeight() < y + popup->Height())
        y -= popup->Height();

    int x = origin.x - (popup->Width() - Width());
    if (x < 0)
        x = origin.x;
    if (x < 0)
        x = 0;
    else if (ScreenWidth() < x + popup->Width())
        x = ScreenWidth() - popup->Width();

    popup->QelShowPopup(POINT{x, y});
    if (!tracker.Alive())
        return;
    Repaint();
}

bool TQelCustomEdit::QelCanSetValueFromPopup() {
    return true;
}

bool TQelCustomEdit::QelIsPopupVisible() const {
    return QelPopupWindow() != nullptr && QelPopupWindow()->Visible();
}

void TQelCustomEdit::HidePopupWindowEvent(TObject*, bool UseNewValue) {
    if (!UseNewValue || QelPopupWindow() == nullptr)
        return;
    TControlTracker tracker(this);
    if (QelCanSetValueFromPopup()) {
        if (!tracker.Alive() || QelPopupWindow() == nullptr)
            return;
        const std::string value = QelPopupWindow()->QelGetText();
        if (!tracker.Alive())
            return;
        // OnChange may free the edit.
        SetText(value);
    } else {
        MessageBeep(0);
    }
    // An edit without a window has no selection to make (and may have no parent for one).
    if (tracker.Alive() && HandleAllocated())
        SelectAll();
}

void TQelCustomEdit::DoExit() {
    TControlTracker tracker(this);
    TCustomMaskEdit::DoExit();
    if (tracker.Alive() && QelPopupWindow() != nullptr)
        QelPopupWindow()->QelHidePopup(false);
}

void TQelCustomEdit::CMCancelMode(TMessage& Message) {
    if (QelPopupWindow() == nullptr)
        return;
    const auto* sender = reinterpret_cast<const TControl*>(Message.LParam);
    if (sender == this || sender == QelPopupWindow())
        return;
    // Only a button this edit still holds has an inner speed button to ask about.
    if (QelPopupButton() != nullptr &&
        (HoldsItem(Seen().CustomButtons.get(), QelPopupButton()) ||
         HoldsItem(Seen().FixedButtons.get(), QelPopupButton())) &&
        sender == QelPopupButton()->QelSpeedButton())
        return;
    if (sender != nullptr && QelPopupWindow()->ContainsControl(sender))
        return;
    QelPopupWindow()->QelHidePopup(false);
}

void TQelCustomEdit::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomMaskEdit::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == QelPopupWindow())
        Attached().PopupWindow = nullptr;
}
