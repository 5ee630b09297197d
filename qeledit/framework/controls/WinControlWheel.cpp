// The mouse wheel: a turn goes to the control with the focus (the window system sends it there),
// which offers it to its events and its own scrolling, and then up through its parents until one
// uses it.

#include "qeledit/framework/controls/Control.h"
#include "qeledit/framework/controls/ControlsTracker.h"
#include "qeledit/framework/controls/WinControl.h"
#include "qeledit/framework/win/Messages.h"

namespace fw {

bool TControl::DoMouseWheel(TShiftState Shift, int WheelDelta, POINT MousePos) {
    bool handled = false;
    if (events_ && events_->onMouseWheel_)
        events_->onMouseWheel_(this, Shift, WheelDelta, MousePos, handled);
    if (handled)
        return true;
    if (WheelDelta < 0)
        return DoMouseWheelDown(Shift, MousePos);
    if (WheelDelta > 0)
        return DoMouseWheelUp(Shift, MousePos);
    return false;
}

bool TControl::DoMouseWheelDown(TShiftState Shift, POINT MousePos) {
    bool handled = false;
    if (events_ && events_->onMouseWheelDown_)
        events_->onMouseWheelDown_(this, Shift, MousePos, handled);
    return handled;
}

bool TControl::DoMouseWheelUp(TShiftState Shift, POINT MousePos) {
    bool handled = false;
    if (events_ && events_->onMouseWheelUp_)
        events_->onMouseWheelUp_(this, Shift, MousePos, handled);
    return handled;
}

bool TControl::DoMouseHWheel(TShiftState, int, POINT) {
    return false;
}

void TWinControl::WMMouseWheel(TMessage& Message) {
    const TShiftState shift = KeysToShiftState(LOWORD(Message.WParam));
    const int delta = static_cast<short>(HIWORD(Message.WParam));
    const POINT pos{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
    const TControlTracker alive(this);
    const bool used = Message.Msg == WM_MOUSEHWHEEL ? DoMouseHWheel(shift, delta, pos)
                                                    : DoMouseWheel(shift, delta, pos);
    if (used) {
        Message.Result = 1;
        return;
    }
    if (alive.Deleted())
        return;
    if (TWinControl* parent = Parent(); parent != nullptr) {
        Message.Result = parent->Perform(Message.Msg, Message.WParam, Message.LParam);
        return;
    }
    DefaultHandler(Message);
}

} // namespace fw
