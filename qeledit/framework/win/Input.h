#pragma once
// Input (user32): injecting keys and mouse events the way the system delivers them, and the
// keyboard state. Injection is what tests and the live presenter use; it posts to the queue,
// and a pump (ProcessPendingMessages) routes and dispatches.
//
// Keys go to the focus window, or as WM_SYSKEYDOWN/WM_SYSKEYUP to the active window when nothing
// has the focus; with Alt held (and not Ctrl) they come as WM_SYSKEYDOWN/WM_SYSKEYUP with bit 29
// of lParam set. Mouse messages go to the capture window, else to the window under the point
// (WindowFromPoint), with client coordinates in lParam and MK_* flags in wParam. A press on a
// window of a CS_DBLCLKS class within the double-click time and distance of the previous press
// there becomes a double click. A press into an inactive top-level window first sends
// WM_MOUSEACTIVATE; MA_NOACTIVATE and MA_NOACTIVATEANDEAT keep the activation (and focus) as it
// is, and the ...ANDEAT results drop the press. A press on a disabled top-level window (one a
// modal window disabled) is dropped with a beep, and activates and raises the enabled window it
// owns, else the topmost enabled form.
//
// Without capture, a mouse event over a window's frame (outside its client rectangle, see
// WindowPos.h) comes as the non-client message instead (WM_NCMOUSEMOVE, WM_NCLBUTTONDOWN ...,
// wParam HTBORDER, lParam screen coordinates), so the client never sees it; presses there
// activate as client presses do. The routing follows the frame's geometry and does not ask
// WM_NCHITTEST. Each move taken from the queue is preceded by WM_SETCURSOR to its window (the
// hit-test code in the low word of lParam, the mouse message in the high word).

#include <string_view>

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/ShiftState.h"
#include "qeledit/framework/base/VirtualKeys.h"
#include "qeledit/framework/base/WinTypes.h"
#include "qeledit/framework/win/Messages.h"

namespace fw {

enum class MouseButton { Left, Right, Middle };

struct QEL_API TRACKMOUSEEVENT {
    DWORD cbSize = sizeof(TRACKMOUSEEVENT);
    DWORD dwFlags = 0;
    HWND hwndTrack = nullptr;
    DWORD dwHoverTime = HOVER_DEFAULT;
};

// vk 1..254; a left or right modifier (VK_LSHIFT ...) also sets the common one and is reported
// as the common one (VK_SHIFT), as Win32 does. Other values raise EInvalidOperation.
QEL_API void InjectKey(TVirtualKey vk, bool down);
inline void InjectKeyDown(TVirtualKey vk) {
    InjectKey(vk, true);
}
inline void InjectKeyUp(TVirtualKey vk) {
    InjectKey(vk, false);
}
// Down then up.
QEL_API void InjectKeyPress(TVirtualKey vk);
// A WM_CHAR (a code point) for text that does not come from a key, as an input method gives it.
QEL_API void InjectChar(char32_t ch);
// One WM_CHAR per character of UTF-8 text; a malformed byte gives U+FFFD.
QEL_API void InjectText(std::string_view utf8);
// Screen coordinates.
QEL_API void InjectMouseMove(int x, int y);
QEL_API void InjectMouseDown(MouseButton button, int x, int y);
QEL_API void InjectMouseUp(MouseButton button, int x, int y);
// A wheel turn at (x, y), delta in WHEEL_DELTA steps (positive away from the user): WM_MOUSEWHEEL
// to the focus window, as in Win32, with the point in screen coordinates.
QEL_API void InjectMouseWheel(int delta, int x, int y);
// The same for a tilted wheel or a horizontal scroller: WM_MOUSEHWHEEL, positive to the right.
QEL_API void InjectMouseHWheel(int delta, int x, int y);
// Down, up, down, up at one point and one time: a double click on a CS_DBLCLKS class.
QEL_API void InjectDoubleClick(MouseButton button, int x, int y);
// The pointer left every window of the program (the host window or the screen); it is back with
// the next move.
QEL_API void InjectMouseLeave();

// TME_LEAVE: WM_MOUSELEAVE is posted once, when the mouse next leaves the window's client area
// (to another window, onto the frame, or off the program), and at once when it is not there now;
// tracking then ends. While the tracked window has the capture the leave waits for a move after
// the release. TME_LEAVE | TME_CANCEL ends tracking without a message; TME_QUERY fills the
// structure with the current tracking. Hover and non-client tracking are not supported: FALSE
// with ERROR_INVALID_FLAGS. A wrong cbSize or no window: FALSE with ERROR_INVALID_PARAMETER or
// ERROR_INVALID_WINDOW_HANDLE.
QEL_API BOOL TrackMouseEvent(TRACKMOUSEEVENT* track);

// The character a key gives on a US layout with the given modifiers and Caps Lock, 0 for none:
// Shift for upper case and shifted punctuation, Ctrl+letter for the control character.
QEL_API unsigned char CharFromKey(TVirtualKey vk, bool shift, bool ctrl, bool capsLock);

// High bit (negative result) while down, low bit toggled (Caps Lock); as of the message being
// processed.
QEL_API short GetKeyState(int vk);
// As of the last injection, ahead of the queue.
QEL_API short GetAsyncKeyState(int vk);
// Shift, Alt, Ctrl and the mouse buttons, from GetKeyState.
QEL_API TShiftState GetShiftState();
QEL_API BOOL GetCursorPos(POINT* point);
// Moves the cursor without a message, as Win32 does (the next move reports it).
QEL_API BOOL SetCursorPos(int x, int y);

} // namespace fw
