/*
 * Settles which keys the control asks to receive and when it repaints, leaving the rest to the
 * base class.
 */
#include "tools/qeldesigner/KeyboardControl.h"

#include "qeledit/framework/base/VirtualKeys.h"
#include "qeledit/framework/win/Input.h"

namespace qeldesigner {

using namespace fw;

TKeyboardControl::TKeyboardControl(TComponent* AOwner) : TCustomControl(AOwner) {
    SetTabStop(true);
}

void TKeyboardControl::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_GETDLGCODE:
        // GetKeyState is negative while a key is down, so Tab is claimed only with Ctrl held.
        Message.Result = DLGC_WANTARROWS | (GetKeyState(VK_CONTROL) < 0 ? DLGC_WANTTAB : 0);
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        TCustomControl::Dispatch(Message);
        Invalidate();
        break;
    default:
        TCustomControl::Dispatch(Message);
    }
}

} // namespace qeldesigner
