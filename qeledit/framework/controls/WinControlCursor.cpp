// TWinControl's WM_SETCURSOR: the pointer's shape over a windowed control.

#include "qeledit/framework/controls/Screen.h"
#include "qeledit/framework/controls/WinControl.h"
#include "qeledit/framework/win/Input.h"
#include "qeledit/framework/win/InputCursor.h"
#include "qeledit/framework/win/WindowPos.h"

namespace fw {

// Screen->Cursor wins everywhere; over this window's client area the Cursor of the windowless
// control under the pointer, else this control's own. crDefault leaves the choice to the window
// class (the I-beam of an edit, the arrow elsewhere) and the frame.
void TWinControl::WMSetCursor(TMessage& Message) {
    TCursor cursor = Screen != nullptr ? Screen->Cursor() : crDefault;
    const auto hit = static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(Message.LParam)));
    const bool overMe = reinterpret_cast<HWND>(Message.WParam) == Handle();
    if (cursor == crDefault && overMe && hit == HTCLIENT) {
        POINT pointer{};
        GetCursorPos(&pointer);
        const POINT client = ScreenToClient(pointer);
        const TControl* under = ControlAtPos(client, false);
        cursor = under != nullptr ? under->Cursor() : Cursor();
    }
    if (cursor != crDefault && Screen != nullptr) {
        ::fw::SetCursor(Screen->Cursors(cursor));
        Message.Result = TRUE;
        return;
    }
    DefaultHandler(Message);
}

} // namespace fw
