/*
 * Turns injected keys, characters and mouse events into queue entries, and turns those entries
 * into window messages when they are read. Injecting updates asyncKeys or the cursor at once and
 * appends an entry; ResolveInput later picks the window, message and parameters from the focus,
 * the capture and syncKeys. With commit it also advances syncKeys, so GetKeyState follows the
 * messages read while GetAsyncKeyState runs ahead with the injected input. MouseActivate,
 * MouseSetCursor and PostLeaveBefore cover what has to happen around a mouse message. All of them
 * share the one WindowSystem that Sys() returns.
 */
#include "qeledit/framework/win/Input.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/base/Utf8.h"
#include "qeledit/framework/win/Clock.h"
#include "qeledit/framework/win/InputFocus_p.h"
#include "qeledit/framework/win/MessageBeep.h"
#include "qeledit/framework/win/Messages.h"
#include "qeledit/framework/win/SystemMetrics.h"
#include "qeledit/framework/win/Window.h"
#include "qeledit/framework/win/WindowPos.h"
#include "qeledit/framework/win/WindowSystem_p.h"

#include <cstdlib>

namespace fw {

using namespace detail;

namespace {

constexpr BYTE kDown = 0x80;
constexpr BYTE kToggled = 0x01;

using KeyTable = std::array<BYTE, 256>;

TVirtualKey Common(TVirtualKey vk) {
    switch (vk) {
    case VK_LSHIFT:
    case VK_RSHIFT:
        return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL:
        return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU:
        return VK_MENU;
    default:
        return vk;
    }
}

// Returns 0 for a key without sides, the common VK_SHIFT, VK_CONTROL and VK_MENU included;
// ApplyKey then changes that one entry alone.
TVirtualKey OtherSide(TVirtualKey vk) {
    switch (vk) {
    case VK_LSHIFT:
        return VK_RSHIFT;
    case VK_RSHIFT:
        return VK_LSHIFT;
    case VK_LCONTROL:
        return VK_RCONTROL;
    case VK_RCONTROL:
        return VK_LCONTROL;
    case VK_LMENU:
        return VK_RMENU;
    case VK_RMENU:
        return VK_LMENU;
    default:
        return 0;
    }
}

// The toggle bit flips only when a key goes from up to down, so a repeated press leaves it alone.
// Starting from 0, a Caps Lock entry goes 0x81 on press, 0x01 on release, 0x80 on the next press
// and 0x00 on release.
void ApplyKey(KeyTable& keys, TVirtualKey vk, bool down) {
    auto set = [&keys, down](TVirtualKey k) {
        if (down) {
            if (!(keys[k] & kDown))
                keys[k] ^= kToggled;
            keys[k] |= kDown;
        } else {
            keys[k] &= static_cast<BYTE>(~kDown);
        }
    };
    set(vk);
    if (TVirtualKey other = OtherSide(vk)) {
        // The common key stays down while either side is.
        const TVirtualKey common = Common(vk);
        // With both Shift keys held, releasing the left one finds the right one still down and
        // skips VK_SHIFT; releasing the right one then clears it.
        if (down || !(keys[other] & kDown))
            set(common);
    }
}

// Needs the sided code: VK_RCONTROL and VK_RMENU count as extended, while the common codes that
// Common returns for them do not.
bool IsExtendedKey(TVirtualKey vk) {
    switch (vk) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_INSERT:
    case VK_DELETE:
    case VK_DIVIDE:
    case VK_RCONTROL:
    case VK_RMENU:
        return true;
    default:
        return false;
    }
}

// Accepts 1 to 254 and throws for the rest, before the code is used as an index into a key table.
void CheckKey(TVirtualKey vk) {
    if (vk == 0 || vk > 254)
        throw EInvalidOperation("Not a virtual-key code: " + IntToStr(vk));
}

void PostInput(QueueEntry entry) {
    WindowSystem& s = Sys();
    // The time is that of posting, not of reading, so IsDoubleClick measures the interval between
    // the injected presses however late the queue is emptied.
    entry.msg.time = GetTickCount();
    if (entry.input != InputKind::Mouse)
        entry.msg.pt = s.cursor;
    s.queue.push_back(entry);
}

TVirtualKey ButtonKey(MouseButton button) {
    switch (button) {
    case MouseButton::Right:
        return VK_RBUTTON;
    case MouseButton::Middle:
        return VK_MBUTTON;
    default:
        return VK_LBUTTON;
    }
}

void InjectButton(MouseButton button, int x, int y, bool down) {
    WindowSystem& s = Sys();
    // The cursor moves before the entry is built, since the entry takes its point from it. Only
    // asyncKeys learns of the button here; syncKeys follows when the entry is resolved with
    // commit.
    s.cursor = POINT{x, y};
    s.cursorOutside = false;
    ApplyKey(s.asyncKeys, ButtonKey(button), down);
    QueueEntry entry;
    entry.input = InputKind::Mouse;
    entry.vk = ButtonKey(button);
    entry.down = down;
    entry.msg.pt = s.cursor;
    PostInput(entry);
}

// dbl takes precedence over down, so callers set it for presses only. For the right button the
// results are 0x204 for a press, 0x205 for a release and 0x206 for a double click.
UINT ButtonMessage(TVirtualKey button, bool down, bool dbl) {
    const UINT base = button == VK_RBUTTON   ? WM_RBUTTONDOWN
                      : button == VK_MBUTTON ? WM_MBUTTONDOWN
                                             : WM_LBUTTONDOWN;
    // DOWN, UP, DBLCLK follow each other in Win32.
    return base + (dbl ? 2 : down ? 0 : 1);
}

// Only ever sets sys to true, so the caller must give it a value first. A focus or active handle
// whose window is gone is passed over, and nullptr means there is nobody to take the key.
HWND KeyTarget(bool& sys) {
    WindowSystem& s = Sys();
    if (s.focus && Find(s.focus))
        return s.focus;
    sys = true; // without a focus the active window gets the keys as system keys
    return s.active && Find(s.active) ? s.active : nullptr;
}

// Builds the message from the key state before this event, which is why ApplyKey comes last. In
// lParam bit 24 marks an extended key, bit 30 a key that was down before and bit 31 a release:
// letting go of the Left arrow without Alt gives 0xC1000001.
bool ResolveKey(const QueueEntry& e, MSG* msg, bool commit) {
    KeyTable& keys = Sys().syncKeys;
    const TVirtualKey common = Common(e.vk);
    // Looked up by the common code, so pressing the right Shift while the left is held counts as
    // already down.
    const bool wasDown = (keys[common] & kDown) != 0;
    const bool altDown = (keys[VK_MENU] & kDown) != 0;
    // For the Alt key itself the table is one step behind, so the event counts too: its press and
    // the release after it both come out as system keys.
    const bool alt = common == VK_MENU ? (e.down || wasDown) : altDown;
    const bool ctrl = common == VK_CONTROL ? e.down : (keys[VK_CONTROL] & kDown) != 0;
    // Ctrl together with Alt cancels the system form, so Ctrl+Alt+E arrives as WM_KEYDOWN, while
    // Alt+E arrives as WM_SYSKEYDOWN. F10 is a system key even without Alt.
    bool sys = (alt && !ctrl) || common == VK_F10;
    const HWND target = KeyTarget(sys);
    LPARAM lParam = 1;
    if (IsExtendedKey(e.vk))
        lParam |= LPARAM{1} << 24;
    if (alt)
        lParam |= KF_ALTDOWN_LPARAM;
    if (wasDown || !e.down)
        lParam |= LPARAM{1} << 30;
    if (!e.down)
        lParam |= LPARAM{1} << 31;
    const UINT message =
        e.down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    *msg = MSG{target, message, common, lParam, e.msg.time, e.msg.pt};
    // Applied even when there is no target, so a key that reaches no window still leaves syncKeys
    // correct for the next one.
    if (commit)
        ApplyKey(keys, e.vk, e.down);
    return target != nullptr;
}

bool IsDoubleClick(const ClickRecord& last, HWND target, TVirtualKey button, const MSG& m) {
    const WindowRecord* w = Find(target);
    if (!w || !(w->windowClass->info.style & CS_DBLCLKS) || !last.valid || last.hwnd != target ||
        last.button != button)
        return false;
    // The limits are inclusive and half the metric to each side: with a width of 4, presses at x
    // 100 and 102 pair, 100 and 103 do not.
    return m.time - last.time <= GetDoubleClickTime() &&
           std::abs(m.pt.x - last.pt.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
           std::abs(m.pt.y - last.pt.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
}

// The window whose client area is under the point, 0 over a frame or nowhere.
HWND ClientUnder(POINT screen) {
    const HWND hwnd = WindowFromPoint(screen);
    const WindowRecord* w = Find(hwnd);
    return w && HitTestWindow(*w, screen) == HTCLIENT ? hwnd : nullptr;
}

// The visible top-level window under the point when it is disabled; 0 otherwise.
HWND DisabledTopAt(POINT screen) {
    for (HWND top : Sys().topLevels) {
        const WindowRecord* t = Find(top);
        if (!t || !(t->style & WS_VISIBLE) || t->destroying || !PtInRect(&t->rect, screen))
            continue;
        // The first visible window containing the point decides, so an enabled window hides a
        // disabled one later in the list.
        return (t->style & WS_DISABLED) ? top : nullptr;
    }
    return nullptr;
}

// Follows the whole chain of owners, so a dialog opened from another dialog also counts as owned
// by the form beneath both.
bool OwnedBy(HWND window, HWND owner) {
    for (const WindowRecord* w = Find(window); w && w->owner; w = Find(w->owner))
        if (w->owner == owner)
            return true;
    return false;
}

// A press on a window disabled by a modal one brings the modal window back: the enabled
// window it owns, else the topmost enabled form. The press itself goes nowhere.
void PressOnDisabled(HWND disabled) {
    HWND modal = nullptr;
    HWND topForm = nullptr;
    for (HWND top : Sys().topLevels) {
        const WindowRecord* t = Find(top);
        if (!t || !(t->style & WS_VISIBLE) || (t->style & WS_DISABLED) || t->destroying)
            continue;
        // An owned window ends the search at once, while a captioned form is only remembered as
        // the fallback, because an owned one may still follow in the list.
        if (OwnedBy(top, disabled)) {
            modal = top;
            break;
        }
        // WS_CAPTION consists of two bits, so both are compared; a plain non-zero test would also
        // accept a window that merely has a border.
        if (!topForm && (t->style & WS_CAPTION) == WS_CAPTION)
            topForm = top;
    }
    if (!modal)
        modal = topForm;
    MessageBeep(0);
    if (modal)
        ActivateWindow(modal, WA_CLICKACTIVE);
}

bool IsNonClientMouse(UINT message) {
    return message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK;
}

// Client and non-client mouse messages lie in the same order, this far apart.
constexpr UINT kNonClientOffset = WM_MOUSEMOVE - WM_NCMOUSEMOVE;

// Returns false, leaving msg untouched, when no window takes the event. Without commit the key
// state and the last click stay as they are, so the same entry can be looked at repeatedly.
bool ResolveMouse(const QueueEntry& e, MSG* msg, bool commit) {
    WindowSystem& s = Sys();
    const bool captured = s.capture && Find(s.capture);
    HWND target = captured ? s.capture : WindowFromPoint(e.msg.pt);
    // Works on a copy, so the MK_ flags already include this event even without commit: a left
    // press carries MK_LBUTTON and its release does not.
    KeyTable after = s.syncKeys;
    if (e.vk)
        ApplyKey(after, e.vk, e.down);
    // Stored before the target is checked, so a button released over no window does not stay down
    // in syncKeys.
    if (commit)
        s.syncKeys = after;
    if (!target) {
        if (commit && e.vk && e.down && !captured)
            if (const HWND disabled = DisabledTopAt(e.msg.pt))
                PressOnDisabled(disabled);
        return false;
    }
    UINT message = WM_MOUSEMOVE;
    if (e.vk) {
        const bool dbl = e.down && IsDoubleClick(s.lastClick, target, e.vk, e.msg);
        message = ButtonMessage(e.vk, e.down, dbl);
        // Recorded only with commit; otherwise peeking at a press and then reading it would make
        // it pair with itself.
        if (commit && e.down) {
            // A double click starts a new pair; a third press is a single click again.
            s.lastClick =
                dbl ? ClickRecord{} : ClickRecord{target, e.vk, e.msg.time, e.msg.pt, true};
        }
    }
    WPARAM keys = 0;
    if (after[VK_LBUTTON] & kDown)
        keys |= MK_LBUTTON;
    if (after[VK_RBUTTON] & kDown)
        keys |= MK_RBUTTON;
    if (after[VK_MBUTTON] & kDown)
        keys |= MK_MBUTTON;
    if (after[VK_SHIFT] & kDown)
        keys |= MK_SHIFT;
    if (after[VK_CONTROL] & kDown)
        keys |= MK_CONTROL;
    const WindowRecord& w = *Find(target);
    // Over a frame the message moves to the non-client range, wParam holds the hit code instead of
    // the MK_ flags and lParam keeps screen coordinates: WM_LBUTTONDOWN 0x201 less 0x160 is
    // WM_NCLBUTTONDOWN 0xA1. A capturing window skips this and gets client messages wherever the
    // pointer is.
    if (const LRESULT hit = HitTestWindow(w, e.msg.pt); !captured && hit != HTCLIENT) {
        *msg = MSG{target,
                   message - kNonClientOffset,
                   static_cast<WPARAM>(hit),
                   MAKELPARAM(e.msg.pt.x, e.msg.pt.y),
                   e.msg.time,
                   e.msg.pt};
        return true;
    }
    // Relative to the client area, so under capture the values can be negative: 5 pixels left of
    // the origin is packed as 0xFFFB and has to be read back as a signed 16-bit number.
    const POINT origin = ScreenOrigin(w);
    *msg = MSG{target,     message, keys, MAKELPARAM(e.msg.pt.x - origin.x, e.msg.pt.y - origin.y),
               e.msg.time, e.msg.pt};
    return true;
}

} // namespace

namespace detail {

// Returns whether the entry has a window to go to. commit is for taking the entry off for good:
// only then do key state, last click and mouse tracking move on.
bool ResolveInput(const QueueEntry& entry, MSG* msg, bool commit) {
    switch (entry.input) {
    case InputKind::Key:
        return ResolveKey(entry, msg, commit);
    case InputKind::Char: {
        // Needed for the call but not used: a character becomes WM_CHAR even when it goes to the
        // active window for want of a focus.
        bool sys = false;
        const HWND target = KeyTarget(sys);
        *msg = MSG{target, WM_CHAR, entry.ch, 1, entry.msg.time, entry.msg.pt};
        return target != nullptr;
    }
    case InputKind::Mouse:
        return ResolveMouse(entry, msg, commit);
    case InputKind::Wheel: {
        // As in Win32: to the focus window, screen coordinates in lParam.
        bool sys = false;
        const HWND target = KeyTarget(sys);
        const KeyTable& keys = Sys().syncKeys;
        // Shares the low word of wParam with nothing else; the delta goes in the high word as 16
        // bits, so -120 becomes 0xFF88.
        int flags = 0;
        if (keys[VK_SHIFT] & kDown)
            flags |= MK_SHIFT;
        if (keys[VK_CONTROL] & kDown)
            flags |= MK_CONTROL;
        *msg = MSG{target,
                   entry.wheelHorizontal ? WM_MOUSEHWHEEL : WM_MOUSEWHEEL,
                   MAKEWPARAM(flags, entry.wheelDelta),
                   MAKELPARAM(entry.msg.pt.x, entry.msg.pt.y),
                   entry.msg.time,
                   entry.msg.pt};
        return target != nullptr;
    }
    case InputKind::MouseLeave: {
        WindowSystem& s = Sys();
        const HWND tracked = Find(s.mouseTrack) ? s.mouseTrack : nullptr;
        *msg = MSG{tracked, WM_MOUSELEAVE, 0, 0, entry.msg.time, entry.msg.pt};
        // The message uses up the tracking request, so a window that wants another one has to call
        // TrackMouseEvent again.
        if (commit)
            s.mouseTrack = nullptr;
        return tracked != nullptr;
    }
    // Entries that already carry a finished message pass through unchanged, such as the leave
    // messages built by PostLeaveBefore and TrackMouseEvent.
    default:
        *msg = entry.msg;
        return true;
    }
}

// Returns whether the press should still reach its window. Nothing is asked when the top-level
// window is already active or while the mouse is captured.
bool MouseActivate(const MSG& press) {
    WindowSystem& s = Sys();
    const HWND target = press.hwnd;
    const HWND top = RootOf(target);
    if (!top || top == s.active || s.capture)
        return true;
    const LRESULT hit =
        IsNonClientMouse(press.message) ? static_cast<LRESULT>(press.wParam) : HTCLIENT;
    const LRESULT result = Send(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top),
                                MAKELPARAM(static_cast<int>(hit), static_cast<int>(press.message)));
    // The handler of WM_MOUSEACTIVATE may have destroyed the window, so it is looked up again
    // here, and once more after the activation below.
    if (!Find(target))
        return false;
    if (result == MA_NOACTIVATE)
        return true;
    if (result == MA_NOACTIVATEANDEAT)
        return false;
    // Any answer other than the two MA_NOACTIVATE ones activates, an unhandled 0 included;
    // MA_ACTIVATEANDEAT differs only in that the press is then dropped.
    ActivateWindow(top, WA_CLICKACTIVE);
    return result != MA_ACTIVATEANDEAT && Find(target);
}

bool IsMousePress(UINT message) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
        return true;
    default:
        return false;
    }
}

// False means that the window vanished while handling WM_SETCURSOR, so the move has nobody left to
// go to.
bool MouseSetCursor(const MSG& move) {
    // The capture window keeps its cursor, as in Win32.
    if (Sys().capture)
        return true;
    const LRESULT hit =
        move.message == WM_NCMOUSEMOVE ? static_cast<LRESULT>(move.wParam) : HTCLIENT;
    Send(move.hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(move.hwnd),
         MAKELPARAM(static_cast<int>(hit), static_cast<int>(move.message)));
    return Find(move.hwnd) != nullptr;
}

// Puts a WM_MOUSELEAVE in front of the mouse entry at index when the pointer is no longer over the
// tracked client area. After true, index holds the leave message and the mouse entry sits one
// place further on.
bool PostLeaveBefore(std::size_t index) {
    WindowSystem& s = Sys();
    const QueueEntry& entry = s.queue[index];
    if (entry.input != InputKind::Mouse || !s.mouseTrack)
        return false;
    if (!Find(s.mouseTrack)) {
        s.mouseTrack = nullptr;
        return false;
    }
    // A frame counts as outside, because ClientUnder returns nullptr there. While the tracked
    // window holds the capture the pointer does not count as gone.
    if (s.capture == s.mouseTrack || ClientUnder(entry.msg.pt) == s.mouseTrack)
        return false;
    QueueEntry leave;
    // Time and point are copied out first, since entry refers into the queue and the insertion
    // below can invalidate it.
    leave.msg = MSG{s.mouseTrack, WM_MOUSELEAVE, 0, 0, entry.msg.time, entry.msg.pt};
    // Clearing the request keeps a second call for the same mouse entry from inserting another
    // leave message.
    s.mouseTrack = nullptr;
    s.queue.insert(s.queue.begin() + static_cast<std::ptrdiff_t>(index), leave);
    return true;
}

} // namespace detail

void InjectKey(TVirtualKey vk, bool down) {
    CheckKey(vk);
    ApplyKey(Sys().asyncKeys, vk, down);
    QueueEntry entry;
    entry.input = InputKind::Key;
    entry.vk = vk;
    entry.down = down;
    PostInput(entry);
}

void InjectKeyPress(TVirtualKey vk) {
    InjectKeyDown(vk);
    InjectKeyUp(vk);
}

// Posts a character without a key, so neither key table changes and GetKeyState shows nothing
// pressed for it.
void InjectChar(char32_t ch) {
    QueueEntry entry;
    entry.input = InputKind::Char;
    entry.ch = ch;
    PostInput(entry);
}

void InjectText(std::string_view utf8) {
    for (char32_t c : Utf8ToCodePoints(utf8))
        InjectChar(c);
}

void InjectMouseMove(int x, int y) {
    WindowSystem& s = Sys();
    s.cursor = POINT{x, y};
    s.cursorOutside = false;
    QueueEntry entry;
    // vk is left unset, which is how ResolveMouse tells a move from a button event.
    entry.input = InputKind::Mouse;
    entry.msg.pt = s.cursor;
    PostInput(entry);
}

namespace {

// The point becomes the cursor position and is reported in the message, but does not choose the
// window: ResolveInput sends the wheel to the focus.
void PostWheel(int delta, bool horizontal, int x, int y) {
    WindowSystem& s = Sys();
    s.cursor = POINT{x, y};
    s.cursorOutside = false;
    QueueEntry entry;
    entry.input = InputKind::Wheel;
    entry.wheelDelta = delta;
    entry.wheelHorizontal = horizontal;
    entry.msg.pt = s.cursor;
    PostInput(entry);
}

} // namespace

void InjectMouseWheel(int delta, int x, int y) {
    PostWheel(delta, false, x, y);
}

void InjectMouseHWheel(int delta, int x, int y) {
    PostWheel(delta, true, x, y);
}

void InjectMouseLeave() {
    // The last cursor position is kept and only marked as outside, so TrackMouseEvent does not
    // take the pointer to be still over a window there.
    Sys().cursorOutside = true;
    QueueEntry entry;
    entry.input = InputKind::MouseLeave;
    PostInput(entry);
}

BOOL TrackMouseEvent(TRACKMOUSEEVENT* track) {
    WindowSystem& s = Sys();
    if (!track || track->cbSize != sizeof(TRACKMOUSEEVENT)) {
        s.lastError = ERROR_INVALID_PARAMETER;
        return FALSE;
    }
    if (s.mouseTrack && !Find(s.mouseTrack))
        s.mouseTrack = nullptr;
    // A query is answered before the window handle is looked at, so hwndTrack need not be filled
    // in; it is overwritten with the tracked window.
    if (track->dwFlags & TME_QUERY) {
        track->dwFlags = s.mouseTrack ? TME_LEAVE : 0;
        track->hwndTrack = s.mouseTrack;
        track->dwHoverTime = 0;
        return TRUE;
    }
    if (track->dwFlags & (TME_HOVER | TME_NONCLIENT)) {
        s.lastError = ERROR_INVALID_FLAGS;
        return FALSE;
    }
    if (!FindOrFail(track->hwndTrack))
        return FALSE;
    if (!(track->dwFlags & TME_LEAVE))
        return TRUE;
    if (track->dwFlags & TME_CANCEL) {
        // Cancelling on behalf of a window that is not the tracked one succeeds and leaves the
        // current request in place.
        if (s.mouseTrack == track->hwndTrack)
            s.mouseTrack = nullptr;
        return TRUE;
    }
    // One window is tracked at a time; a new request replaces the old one.
    s.mouseTrack = nullptr;
    // The pointer is already elsewhere, so no later move would cross the edge; the leave message
    // is posted now and no request is kept.
    if (s.cursorOutside || ClientUnder(s.cursor) != track->hwndTrack) {
        // Posted as PostMessageA posts: a plain entry, stamped like every other.
        QueueEntry leave;
        leave.msg = MSG{track->hwndTrack, WM_MOUSELEAVE, 0, 0, 0, POINT{}};
        PostInput(leave);
        return TRUE;
    }
    s.mouseTrack = track->hwndTrack;
    return TRUE;
}

void InjectMouseDown(MouseButton button, int x, int y) {
    InjectButton(button, x, y, true);
}

void InjectMouseUp(MouseButton button, int x, int y) {
    InjectButton(button, x, y, false);
}

// The second press becomes a double click only in ResolveMouse, and only for a window class with
// CS_DBLCLKS; other windows get two single clicks.
void InjectDoubleClick(MouseButton button, int x, int y) {
    for (int i = 0; i < 2; ++i) {
        InjectButton(button, x, y, true);
        InjectButton(button, x, y, false);
    }
}

// Gives the character of a key on a US layout, or 0 when it has none. Caps Lock matters for
// letters only.
unsigned char CharFromKey(TVirtualKey vk, bool shift, bool ctrl, bool capsLock) {
    if (vk >= 'A' && vk <= 'Z') {
        // Ctrl overrides Shift and Caps Lock: Ctrl+C is 'C' - 'A' + 1 = 3 in either case.
        if (ctrl)
            return static_cast<unsigned char>(vk - 'A' + 1);
        // Shift and Caps Lock cancel each other, so a letter is upper case when exactly one of
        // them is on.
        return static_cast<unsigned char>(shift != capsLock ? vk : vk + ('a' - 'A'));
    }
    if (ctrl) {
        // The bracket and backslash keys give their character less 0x40, as '[' 0x5B becomes 0x1B.
        // Digits and the remaining punctuation give 0 with Ctrl.
        switch (vk) {
        case VK_OEM_4:
            return 0x1B;
        case VK_OEM_5:
            return 0x1C;
        case VK_OEM_6:
            return 0x1D;
        case VK_RETURN:
            return '\n';
        case VK_BACK:
            return 0x7F;
        case VK_SPACE:
            return ' ';
        default:
            return 0;
        }
    }
    // The string is indexed by the digit, so Shift+2 picks entry 2, '@'.
    if (vk >= '0' && vk <= '9')
        return static_cast<unsigned char>(shift ? ")!@#$%^&*("[vk - '0'] : vk);
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9)
        return static_cast<unsigned char>('0' + (vk - VK_NUMPAD0));
    struct Punctuation {
        TVirtualKey vk;
        char plain;
        char shifted;
    };
    static constexpr Punctuation kKeys[] = {
        {VK_SPACE, ' ', ' '},     {VK_RETURN, '\r', '\r'},  {VK_BACK, '\b', '\b'},
        {VK_TAB, '\t', '\t'},     {VK_ESCAPE, 0x1B, 0x1B},  {VK_MULTIPLY, '*', '*'},
        {VK_ADD, '+', '+'},       {VK_SUBTRACT, '-', '-'},  {VK_DECIMAL, '.', '.'},
        {VK_DIVIDE, '/', '/'},    {VK_OEM_1, ';', ':'},     {VK_OEM_PLUS, '=', '+'},
        {VK_OEM_COMMA, ',', '<'}, {VK_OEM_MINUS, '-', '_'}, {VK_OEM_PERIOD, '.', '>'},
        {VK_OEM_2, '/', '?'},     {VK_OEM_3, '`', '~'},     {VK_OEM_4, '[', '{'},
        {VK_OEM_5, '\\', '|'},    {VK_OEM_6, ']', '}'},     {VK_OEM_7, '\'', '"'},
    };
    for (const Punctuation& k : kKeys)
        if (k.vk == vk)
            return static_cast<unsigned char>(shift ? k.shifted : k.plain);
    return 0;
}

short GetKeyState(int vk) {
    if (vk < 0 || vk > 255)
        return 0;
    const BYTE b = Sys().syncKeys[static_cast<std::size_t>(vk)];
    // A pressed key gives a negative short, which GetShiftState tests for; one that is down and
    // toggled gives 0x8001.
    return static_cast<short>(((b & kDown) ? 0x8000 : 0) | (b & kToggled));
}

// Tells only whether the key is down after all injected input, read or not; the toggle bit is left
// out.
short GetAsyncKeyState(int vk) {
    if (vk < 0 || vk > 255)
        return 0;
    const BYTE b = Sys().asyncKeys[static_cast<std::size_t>(vk)];
    return static_cast<short>((b & kDown) ? 0x8000 : 0);
}

// Built from syncKeys, so it matches the message last read rather than input still waiting in the
// queue.
TShiftState GetShiftState() {
    TShiftState state;
    const std::pair<int, TShiftStateItem> keys[] = {{VK_SHIFT, ssShift},   {VK_MENU, ssAlt},
                                                    {VK_CONTROL, ssCtrl},  {VK_LBUTTON, ssLeft},
                                                    {VK_RBUTTON, ssRight}, {VK_MBUTTON, ssMiddle}};
    for (const auto& [vk, item] : keys)
        if (GetKeyState(vk) < 0)
            state.Include(item);
    return state;
}

BOOL GetCursorPos(POINT* point) {
    if (!point)
        return FALSE;
    *point = Sys().cursor;
    return TRUE;
}

// Queues no entry, so no window gets a WM_MOUSEMOVE from it; keys and characters posted afterwards
// are stamped with the new point.
BOOL SetCursorPos(int x, int y) {
    Sys().cursor = POINT{x, y};
    return TRUE;
}

} // namespace fw
