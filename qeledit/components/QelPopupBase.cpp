#include "qeledit/components/QelPopupBase.h"

#include "qeledit/framework/controls/PopupTracker.h"
#include "qeledit/framework/win/WindowPos.h"

using namespace fw;

TQelPopupBase::TQelPopupBase(TComponent* AOwner) : TCustomControl(AOwner), instanceOwner_(AOwner) {
    TControlStyle style = ControlStyle();
    style.Include(csAcceptsControls).Include(csNoDesignVisible).Include(csReplicatable);
    SetControlStyle(style);
    SetCtl3D(false);
    SetParentCtl3D(false);
    SetVisible(false);
    // Any other owner leaves the popup top-level without a parent instead of a bad cast.
    SetParent(dynamic_cast<TWinControl*>(AOwner));
    SetHeight(200);
    SetWidth(400);
}

void TQelPopupBase::QelShowPopup(const POINT& Point) {
    SetWindowPos(Handle(), HWND_TOP, Point.x, Point.y, 0, 0,
                 SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    SetVisible(true);
    // A press elsewhere, a focus change, Esc or the loss of activation closes it, through the
    // owner's cancel mode where the owner is a control.
    TPopupTracker::Open(this, dynamic_cast<TControl*>(instanceOwner_),
                        [this] { QelHidePopup(false); });
}

void TQelPopupBase::QelHidePopup(bool UseNewValue) {
    TPopupTracker::Close(this);
    // A window that was never made has nothing to hide; making one here could fail (an owner
    // without a parent) when all that is asked is to stay hidden.
    if (HandleAllocated())
        SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    SetVisible(false);
    // A copy: the listener may free this popup (with the edit that owns it).
    if (const TQelHidePopupEvent onHide = onHidePopup_)
        onHide(this, UseNewValue);
}

std::string TQelPopupBase::QelGetText() {
    return std::string();
}

Variant TQelPopupBase::QelGetId() {
    return Variant::Null();
}

void TQelPopupBase::CreateParams(TCreateParams& Params) {
    TCustomControl::CreateParams(Params);
    Params.Style = WS_POPUP | WS_BORDER | WS_CLIPCHILDREN;
    Params.ExStyle = WS_EX_TOOLWINDOW;
    Params.WindowClass.style |= CS_SAVEBITS;
}

void TQelPopupBase::WMMouseActivate(TMessage& Message) {
    Message.Result = MA_NOACTIVATE;
}

void TQelPopupBase::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_MOUSEACTIVATE:
        WMMouseActivate(Message);
        return;
    default:
        TCustomControl::Dispatch(Message);
    }
}
