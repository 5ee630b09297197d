/*
 * Moves the keyboard focus, the activation and the mouse capture between windows; all three live
 * in the shared window system record. A change is stored first and announced afterwards, so a
 * handler may change it again, and the code checks the record before it sends the next message.
 * SetFocus activates the top-level window before it moves the focus, and ActivateWindow clears a
 * focus that the new active window does not contain.
 */
#include "qeledit/framework/win/InputFocus.h"

#include "qeledit/framework/draw/Style.h"
#include "qeledit/framework/win/InputFocus_p.h"
#include "qeledit/framework/win/Messages.h"
#include "qeledit/framework/win/Paint_p.h"
#include "qeledit/framework/win/WindowSystem_p.h"

namespace fw {

using namespace detail;

namespace {

bool CanTakeFocus(const WindowRecord& w) {
    return !w.destroying && IsVisibleChain(w) && IsEnabledChain(w);
}

// The focus moves without activation; a procedure may move it on meanwhile.
void MoveFocus(HWND target) {
    WindowSystem& s = Sys();
    const HWND old = s.focus;
    if (old == target)
        return;
    // A window that a handler passed over before it heard WM_SETFOCUS hears no WM_KILLFOCUS.
    const bool oldAnnounced = old != s.focusUnannounced;
    s.focus = target;
    // The target counts as unannounced until its WM_SETFOCUS is due. If focus goes from A to B and
    // A's WM_KILLFOCUS handler moves it to C, the nested call sends B no WM_KILLFOCUS, and this
    // call then finds C in s.focus and sends B no WM_SETFOCUS.
    s.focusUnannounced = target;
    // A style whose frames show a focus ring repaints the frames the focus leaves and enters.
    if (CurrentStyle().FrameFollowsFocus())
        for (HWND framed : {old, target})
            if (WindowRecord* w = framed ? Find(framed) : nullptr)
                InvalidateFrame(*w);
    StepRunner steps;
    if (old && oldAnnounced && Find(old))
        steps.Run([&] { Send(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(target), 0); });
    if (s.focus == target) {
        s.focusUnannounced = nullptr;
        if (target && Find(target))
            steps.Run([&] { Send(target, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0); });
    }
    steps.Finish();
}

} // namespace

namespace detail {

void ActivateWindow(HWND hwnd, WORD state) {
    WindowSystem& s = Sys();
    const HWND top = hwnd ? RootOf(hwnd) : nullptr;
    if (top)
        RaiseTopLevel(top);
    // An active window is still raised above, but gets no second WM_ACTIVATE.
    if (top == s.active)
        return;
    const HWND old = s.active;
    s.active = top;
    StepRunner steps;
    if (old && Find(old))
        steps.Run([&] {
            Send(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(top));
        });
    // The old window's handler may have activated another window or destroyed this one.
    if (top && s.active == top && Find(top))
        steps.Run(
            [&] { Send(top, WM_ACTIVATE, MAKEWPARAM(state, 0), reinterpret_cast<LPARAM>(old)); });
    // The focus never stays outside the active window.
    if (s.focus && RootOf(s.focus) != s.active)
        steps.Run([] { MoveFocus(nullptr); });
    steps.Finish();
}

// Prefers the owner, then the first usable window in topLevels order; with neither, nothing stays
// active.
void ActivateNextAfter(HWND leaving) {
    WindowSystem& s = Sys();
    if (s.active != leaving)
        return;
    auto usable = [leaving](HWND h) {
        const WindowRecord* w = Find(h);
        return w && h != leaving && !w->parent && CanTakeFocus(*w) &&
               !IsSelfOrDescendant(leaving, h);
    };
    HWND next = nullptr;
    if (const WindowRecord* w = Find(leaving); w && usable(w->owner))
        next = w->owner;
    for (std::size_t i = 0; !next && i < s.topLevels.size(); ++i)
        if (usable(s.topLevels[i]))
            next = s.topLevels[i];
    ActivateWindow(next, WA_ACTIVE);
}

void FocusLeavingSubtree(HWND root, bool toParent) {
    WindowSystem& s = Sys();
    if (!s.focus || !IsSelfOrDescendant(root, s.focus))
        return;
    HWND target = nullptr;
    // Only the direct parent is tried; if it cannot take the focus, nobody has it.
    if (toParent)
        if (const WindowRecord* w = Find(root); w && w->parent)
            if (const WindowRecord* p = Find(w->parent); p && CanTakeFocus(*p))
                target = w->parent;
    MoveFocus(target);
}

} // namespace detail

HWND SetFocus(HWND hwnd) {
    WindowSystem& s = Sys();
    const HWND old = s.focus;
    if (!hwnd) {
        MoveFocus(nullptr);
        return old;
    }
    WindowRecord* w = FindOrFail(hwnd);
    if (!w || !CanTakeFocus(*w))
        return nullptr;
    const HWND top = RootOf(hwnd);
    if (s.active != top) {
        ActivateWindow(top, WA_ACTIVE);
        // Handlers run by the activation may have destroyed, hidden or disabled the window, so the
        // earlier record pointer must not be used and the window is looked up again.
        if (!(w = Find(hwnd)) || !CanTakeFocus(*w) || s.active != top)
            return nullptr;
    }
    MoveFocus(hwnd);
    return old;
}

HWND GetFocus() {
    return Sys().focus;
}

HWND SetActiveWindow(HWND hwnd) {
    WindowSystem& s = Sys();
    const HWND old = s.active;
    // 0 skips the lookup and deactivates the current window. Unlike SetFocus, this does not ask
    // whether the window is visible or enabled.
    if (hwnd) {
        WindowRecord* w = FindOrFail(hwnd);
        if (!w || w->destroying)
            return nullptr;
    }
    ActivateWindow(hwnd, WA_ACTIVE);
    return old;
}

HWND GetActiveWindow() {
    return Sys().active;
}

HWND GetForegroundWindow() {
    return Sys().active;
}

BOOL SetForegroundWindow(HWND hwnd) {
    if (!FindOrFail(hwnd))
        return FALSE;
    SetActiveWindow(hwnd);
    return TRUE;
}

HWND SetCapture(HWND hwnd) {
    WindowSystem& s = Sys();
    if (!FindOrFail(hwnd))
        return nullptr;
    const HWND old = s.capture;
    if (old == hwnd)
        return old;
    // Stored before the message goes out, so the loser's handler already sees the new capture.
    s.capture = hwnd;
    if (old && Find(old))
        Send(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return old;
}

BOOL ReleaseCapture() {
    WindowSystem& s = Sys();
    const HWND old = s.capture;
    s.capture = nullptr;
    if (old && Find(old))
        Send(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() {
    return Sys().capture;
}

} // namespace fw
