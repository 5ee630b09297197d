#include "qeledit/framework/controls/PopupTracker.h"

#include "qeledit/framework/base/VirtualKeys.h"
#include "qeledit/framework/controls/ControlsTracker.h"
#include "qeledit/framework/controls/Form.h"
#include "qeledit/framework/controls/WinControl.h"
#include "qeledit/framework/win/MessageQueue.h"
#include "qeledit/framework/win/Messages.h"

#include <algorithm>
#include <vector>

namespace fw {

namespace {

struct OpenPopup {
    TWinControl* popup;
    TControlTracker popupAlive;
    TControl* owner;
    TControlTracker ownerAlive;
    std::function<void()> cancel;
    bool ownsEscape;
};

// One GUI thread; popups are few, usually one.
std::vector<OpenPopup>& Popups() {
    static std::vector<OpenPopup> popups;
    return popups;
}

// The release of a press that closed a popup, still to come: it is swallowed with its press, so
// that a button beneath sees neither half. Zero when none is pending.
UINT& PendingRelease() {
    static UINT release = 0;
    return release;
}

UINT ReleaseOf(UINT Press) {
    switch (Press) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        return WM_LBUTTONUP;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        return WM_RBUTTONUP;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        return WM_MBUTTONUP;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        return WM_NCLBUTTONUP;
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK:
        return WM_NCRBUTTONUP;
    default:
        return WM_NCMBUTTONUP;
    }
}

// The client release and the frame release of the same button both end the press.
bool EndsPendingPress(UINT Msg) {
    const UINT pending = PendingRelease();
    if (pending == 0)
        return false;
    const bool left = Msg == WM_LBUTTONUP || Msg == WM_NCLBUTTONUP;
    const bool right = Msg == WM_RBUTTONUP || Msg == WM_NCRBUTTONUP;
    const bool middle = Msg == WM_MBUTTONUP || Msg == WM_NCMBUTTONUP;
    return (left && (pending == WM_LBUTTONUP || pending == WM_NCLBUTTONUP)) ||
           (right && (pending == WM_RBUTTONUP || pending == WM_NCRBUTTONUP)) ||
           (middle && (pending == WM_MBUTTONUP || pending == WM_NCMBUTTONUP));
}

int OpenCount() {
    int open = 0;
    for (const OpenPopup& p : Popups())
        if (p.popupAlive.Alive())
            ++open;
    return open;
}

void ForgetDead() {
    auto& popups = Popups();
    popups.erase(std::remove_if(popups.begin(), popups.end(),
                                [](const OpenPopup& p) { return p.popupAlive.Deleted(); }),
                 popups.end());
}

bool IsClientPress(UINT Msg) {
    return Msg == WM_LBUTTONDOWN || Msg == WM_RBUTTONDOWN || Msg == WM_MBUTTONDOWN ||
           Msg == WM_LBUTTONDBLCLK || Msg == WM_RBUTTONDBLCLK || Msg == WM_MBUTTONDBLCLK;
}

bool IsFramePress(UINT Msg) {
    return Msg == WM_NCLBUTTONDOWN || Msg == WM_NCRBUTTONDOWN || Msg == WM_NCMBUTTONDOWN ||
           Msg == WM_NCLBUTTONDBLCLK || Msg == WM_NCRBUTTONDBLCLK || Msg == WM_NCMBUTTONDBLCLK;
}

// The control a press lands on: a windowless child under the point, or the window's control.
TControl* PressedControl(TWinControl* Target, const TMessage& Message) {
    if (!IsClientPress(Message.Msg))
        return Target;
    const POINT p{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
    TControl* child = Target->ControlAtPos(p, true);
    return child != nullptr ? child : Target;
}

// Every open popup that does not hold Sender is offered to its owner or cancelled.
void Outside(TControl* Sender) {
    ForgetDead();
    const std::vector<OpenPopup> popups = Popups(); // a cancel changes the list
    for (const OpenPopup& p : popups) {
        if (p.popupAlive.Deleted() || !TPopupTracker::IsOpen(p.popup))
            continue;
        if (Sender != nullptr && p.popup->ContainsControl(Sender))
            continue;
        if (p.owner != nullptr && p.ownerAlive.Alive())
            p.owner->Perform(CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(Sender));
        else if (p.cancel)
            p.cancel();
    }
}

// True when there was a popup to cancel. ForEscape passes over the popups that handle Esc
// themselves.
bool CancelAll(bool ForEscape = false) {
    ForgetDead();
    const std::vector<OpenPopup> popups = Popups();
    bool any = false;
    for (const OpenPopup& p : popups) {
        if (ForEscape && p.ownsEscape)
            continue;
        any = true;
        if (p.popupAlive.Alive() && TPopupTracker::IsOpen(p.popup) && p.cancel)
            p.cancel();
    }
    return any;
}

bool InsideAnyPopup(HWND Wnd) {
    TWinControl* control = FindControl(Wnd);
    for (const OpenPopup& p : Popups())
        if (control != nullptr && p.popupAlive.Alive() && p.popup->ContainsControl(control))
            return true;
    return false;
}

// A press that closes a popup goes no further, as on the desktop: the button beneath is not
// pressed. A control that takes the focus on a press still takes it, so that a press into
// another edit moves there as it would with the popup closed. A press the owner keeps the popup
// open for (its own edit or drop button) goes on as usual.
bool PressOutside(TWinControl* Target, const TMessage& Message) {
    PendingRelease() = 0;
    TControl* pressed = PressedControl(Target, Message);
    const int openBefore = OpenCount();
    const TControlTracker alive(Target);
    Outside(pressed);
    ForgetDead();
    if (OpenCount() >= openBefore)
        return false;
    PendingRelease() = ReleaseOf(Message.Msg);
    if (alive.Alive() && pressed == Target && IsClientPress(Message.Msg) &&
        dynamic_cast<TCustomForm*>(Target) == nullptr && Target->TabStop() && Target->CanFocus())
        Target->SetFocus();
    return true;
}

} // namespace

void TPopupTracker::Open(TWinControl* Popup, TControl* Owner, std::function<void()> Cancel,
                         bool OwnsEscape) {
    Close(Popup);
    Popups().push_back(OpenPopup{Popup, TControlTracker(Popup), Owner, TControlTracker(Owner),
                                 std::move(Cancel), OwnsEscape});
}

void TPopupTracker::Close(const TWinControl* Popup) {
    auto& popups = Popups();
    popups.erase(std::remove_if(popups.begin(), popups.end(),
                                [Popup](const OpenPopup& p) {
                                    return p.popup == Popup || p.popupAlive.Deleted();
                                }),
                 popups.end());
}

bool TPopupTracker::AnyOpen() {
    return !Popups().empty() || PendingRelease() != 0;
}

bool TPopupTracker::IsOpen(const TWinControl* Popup) {
    for (const OpenPopup& p : Popups())
        if (p.popup == Popup && p.popupAlive.Alive())
            return true;
    return false;
}

bool TPopupTracker::Observe(TWinControl* Target, TMessage& Message) {
    if (EndsPendingPress(Message.Msg)) {
        PendingRelease() = 0;
        return true;
    }
    if (Popups().empty())
        return false;
    switch (Message.Msg) {
    case WM_ACTIVATE:
        // The activation leaves for a window that is no popup: another program, or nothing.
        if (LOWORD(Message.WParam) == WA_INACTIVE &&
            !InsideAnyPopup(reinterpret_cast<HWND>(Message.LParam)))
            CancelAll();
        return false;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        if (Message.WParam != VK_ESCAPE)
            return false;
        // The character of this Esc is queued already; it goes with the key.
        const HWND wnd = Target->Handle();
        if (!CancelAll(true))
            return false;
        MSG pending;
        if (PeekMessageA(&pending, wnd, WM_CHAR, WM_CHAR, PM_NOREMOVE) && pending.wParam == 0x1B)
            PeekMessageA(&pending, wnd, WM_CHAR, WM_CHAR, PM_REMOVE);
        // Esc that closed a popup does not also close the dialog.
        return true;
    }
    case WM_MOVE:
    case WM_SIZE:
        // A form dragged or resized by its title bar (the window manager's, which sends the
        // program no press): the popup would stay behind, away from its edit.
        if (dynamic_cast<TCustomForm*>(Target) != nullptr && !InsideAnyPopup(Target->Handle()))
            CancelAll();
        return false;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL: {
        ForgetDead();
        if (Popups().empty())
            return false;
        TWinControl* popup = Popups().back().popup;
        if (popup->ContainsControl(Target))
            return false;
        popup->Perform(Message.Msg, Message.WParam, Message.LParam);
        return true;
    }
    default:
        if (IsClientPress(Message.Msg) || IsFramePress(Message.Msg))
            return PressOutside(Target, Message);
        return false;
    }
}

void TPopupTracker::Handled(TWinControl* Target, const TMessage& Message) {
    // After the control took the focus, so that the exit of the control that lost it (which
    // closes its own popup) runs first, with its popup still open.
    if (Message.Msg == WM_SETFOCUS && !Popups().empty())
        Outside(Target);
}

} // namespace fw
