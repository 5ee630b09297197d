// TCustomForm's menus: the menu bar in the form's non-client area and the keys that reach the
// menus before the focused control.

#include "qeledit/framework/controls/Form.h"

#include "qeledit/framework/base/ShortCut.h"
#include "qeledit/framework/controls/MenuItem.h"
#include "qeledit/framework/controls/MenuWindow.h"
#include "qeledit/framework/controls/PopupMenu.h"
#include "qeledit/framework/draw/Gdi.h"
#include "qeledit/framework/win/Paint.h"
#include "qeledit/framework/win/WindowPos.h"

namespace fw {

void TCustomForm::SetMenu(TMainMenu* Value) {
    if (menu_ != nullptr)
        menu_->RemoveFreeNotification(this);
    if (menu_ != nullptr && MenuBarHotItem(this) != nullptr)
        CloseMenus();
    menu_ = Value;
    if (menu_ != nullptr)
        menu_->FreeNotification(this);
    // The client area grows or shrinks by the bar; a form file's client size, though, is the room
    // below the bar as it was designed, so while loading the window changes instead (it needs its
    // handle for that, to learn the bar's room).
    const bool loading = ComponentState().Contains(csLoading);
    const int clientHeight = ClientHeight();
    if (loading && menu_ != nullptr)
        HandleNeeded();
    if (HandleAllocated())
        SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (loading && ClientHeight() != clientHeight)
        SetClientHeight(clientHeight);
}

bool TCustomForm::MenuBarMessage(TMessage& Message) {
    switch (Message.Msg) {
    case WM_NCCALCSIZE: {
        RECT* r = Message.WParam != 0
                      ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(Message.LParam)->rgrc[0]
                      : reinterpret_cast<RECT*>(Message.LParam);
        if (r == nullptr)
            return false;
        const RECT window = *r;
        DefaultHandler(Message);
        const int height = std::min<int>(MenuBarHeight(), r->bottom - r->top);
        menuBar_ = RECT{r->left - window.left, r->top - window.top, r->right - window.left,
                        r->top - window.top + height};
        r->top += height;
        return true;
    }
    case WM_NCPAINT: {
        DefaultHandler(Message);
        const HWND wnd = Handle();
        HDC dc = GetWindowDC(wnd);
        PaintMenuBar(dc, menu_->Items(), menuBar_, MenuBarHotItem(this));
        ReleaseDC(wnd, dc);
        return true;
    }
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK: {
        RECT window{};
        GetWindowRect(Handle(), &window);
        const POINT p{GET_X_LPARAM(Message.LParam) - window.left,
                      GET_Y_LPARAM(Message.LParam) - window.top};
        for (const TMenuItemPlace& place : MenuBarPlaces(menu_->Items(), menuBar_))
            if (PtInRect(&place.Rect, p)) {
                TrackMenuBar(this, menu_->Items(), menuBar_, place.Item, false);
                return true;
            }
        return PtInRect(&menuBar_, p) != FALSE;
    }
    default:
        return false;
    }
}

bool TCustomForm::MenuKey(TWinControl* Control, TMessage& Message) {
    if (MenuKeyMessage(Message)) {
        altAlone_ = false;
        return true;
    }
    const UINT msg = Message.Msg;
    const auto key = static_cast<WORD>(Message.WParam);
    if (msg == WM_KEYUP || msg == WM_SYSKEYUP) {
        // Alt pressed and let go alone enters the menu bar.
        const bool enter = key == VK_MENU && altAlone_ && menu_ != nullptr;
        altAlone_ = false;
        if (enter)
            TrackMenuBar(this, menu_->Items(), menuBar_, nullptr, false);
        return enter;
    }
    if (msg != WM_KEYDOWN && msg != WM_SYSKEYDOWN)
        return false;
    altAlone_ = key == VK_MENU;
    if (key == VK_MENU || key == VK_SHIFT || key == VK_CONTROL)
        return false;
    const TShiftState shift = KeyDataToShiftState(Message.LParam);
    if (key == VK_APPS || (key == VK_F10 && shift == TShiftState{ssShift})) {
        Control->Perform(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Control->Handle()),
                         MAKELPARAM(-1, -1));
        DropQueuedKeyChar();
        return true;
    }
    const TShortCut shortCut = ShortCut(static_cast<TVirtualKey>(key), shift);
    bool used = false;
    for (TControl* c = Control; c != nullptr && !used; c = c->Parent())
        if (auto* popup = dynamic_cast<TMenu*>(c->PopupMenu()))
            used = popup->IsShortCut(shortCut);
    if (!used && menu_ != nullptr)
        used = menu_->IsShortCut(shortCut);
    if (!used && menu_ != nullptr && key == VK_F10 && shift.Empty()) {
        TrackMenuBar(this, menu_->Items(), menuBar_, nullptr, false);
        used = true;
    }
    if (!used && menu_ != nullptr && msg == WM_SYSKEYDOWN && shift == TShiftState{ssAlt}) {
        for (const TMenuItemPlace& place : MenuBarPlaces(menu_->Items(), menuBar_))
            if (place.Item->Enabled() && place.Item->Mnemonic() == key) {
                TrackMenuBar(this, menu_->Items(), menuBar_, place.Item, true);
                used = true;
                break;
            }
    }
    if (used)
        DropQueuedKeyChar();
    return used;
}

void TCustomForm::ContextPopup(TControl* Control, POINT Point) {
    ShowContextPopup(Control, Point);
}

} // namespace fw
