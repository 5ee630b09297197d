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
// is, and the ...ANDEAT results drop the press.

#include "framework/base/ShiftState.h"
#include "framework/base/VirtualKeys.h"
#include "framework/win/WinTypes.h"

namespace fw {

// US-layout punctuation keys, which VirtualKeys.h does not have.
inline constexpr TVirtualKey VK_OEM_1 = 0xBA;      // ;:
inline constexpr TVirtualKey VK_OEM_PLUS = 0xBB;   // =+
inline constexpr TVirtualKey VK_OEM_COMMA = 0xBC;  // ,<
inline constexpr TVirtualKey VK_OEM_MINUS = 0xBD;  // -_
inline constexpr TVirtualKey VK_OEM_PERIOD = 0xBE; // .>
inline constexpr TVirtualKey VK_OEM_2 = 0xBF;      // /?
inline constexpr TVirtualKey VK_OEM_3 = 0xC0;      // `~
inline constexpr TVirtualKey VK_OEM_4 = 0xDB;      // [{
inline constexpr TVirtualKey VK_OEM_5 = 0xDC;      // \|
inline constexpr TVirtualKey VK_OEM_6 = 0xDD;      // ]}
inline constexpr TVirtualKey VK_OEM_7 = 0xDE;      // '"

// WM_MOUSEACTIVATE's hit-test code in the low word of lParam.
inline constexpr LPARAM HTCLIENT = 1;

enum class MouseButton { Left, Right, Middle };

// vk 1..254; a left or right modifier (VK_LSHIFT ...) also sets the common one and is reported
// as the common one (VK_SHIFT), as Win32 does. Other values raise EInvalidOperation.
void InjectKeyDown(TVirtualKey vk);
void InjectKeyUp(TVirtualKey vk);
// Down then up.
void InjectKeyPress(TVirtualKey vk);
// A WM_CHAR (a cp1252 byte) for text that does not come from a key.
void InjectChar(unsigned char ch);
// Screen coordinates.
void InjectMouseMove(int x, int y);
void InjectMouseDown(MouseButton button, int x, int y);
void InjectMouseUp(MouseButton button, int x, int y);
// Down, up, down, up at one point and one time: a double click on a CS_DBLCLKS class.
void InjectDoubleClick(MouseButton button, int x, int y);

// The character a key gives on a US layout with the given modifiers and Caps Lock, 0 for none:
// Shift for upper case and shifted punctuation, Ctrl+letter for the control character.
unsigned char CharFromKey(TVirtualKey vk, bool shift, bool ctrl, bool capsLock);

// High bit (negative result) while down, low bit toggled (Caps Lock); as of the message being
// processed.
short GetKeyState(int vk);
// As of the last injection, ahead of the queue.
short GetAsyncKeyState(int vk);
// Shift, Alt, Ctrl and the mouse buttons, from GetKeyState.
TShiftState GetShiftState();
BOOL GetCursorPos(POINT* point);
// Moves the cursor without a message, as Win32 does (the next move reports it).
BOOL SetCursorPos(int x, int y);

} // namespace fw
