#pragma once
// Messages (user32): sending, posting and the message loop of the one GUI thread.
//
// Retrieval order is Win32's: posted and input messages (in the order they came), then WM_QUIT,
// then WM_PAINT for windows with a non-empty update region (parents before children), then
// WM_TIMER for due timers. Input is routed when it is taken from the queue, so keys typed ahead
// reach the window that has the focus by then.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/WinTypes.h"
#include "qeledit/framework/win/Messages.h"

#include <functional>

namespace fw {

// PeekMessage options.
inline constexpr UINT PM_NOREMOVE = 0x0000;
inline constexpr UINT PM_REMOVE = 0x0001;
inline constexpr UINT PM_NOYIELD = 0x0002;

// Calls the window's procedure now; 0 for a stale handle. Exceptions pass through unchanged.
QEL_API LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// hwnd 0 posts a thread message. FALSE for a stale handle.
QEL_API BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
QEL_API void PostQuitMessage(int exitCode);

// hwnd 0: any message; a window: that window's messages only. min = max = 0: any message.
// GetMessageA returns 0 for WM_QUIT. When nothing is there it waits for input (the wait hook)
// or for the next timer on the clock; it raises EInvalidOperation when nothing could ever come.
QEL_API BOOL GetMessageA(MSG* msg, HWND hwnd, UINT min, UINT max);
QEL_API BOOL PeekMessageA(MSG* msg, HWND hwnd, UINT min, UINT max, UINT remove);
// Keys with a character on a US layout give WM_CHAR (WM_SYSCHAR with Alt), next in the queue.
QEL_API BOOL TranslateMessage(const MSG* msg);
QEL_API LRESULT DispatchMessageA(const MSG* msg);
// The time and cursor position of the message last retrieved.
QEL_API DWORD GetMessageTime();
QEL_API DWORD GetMessagePos();

// Dispatches everything that is pending, paints and due timers included, translating keys.
// Returns false when it met WM_QUIT, which stays pending for the main loop.
QEL_API bool ProcessPendingMessages();

// Called by GetMessageA when the queue is empty, with the milliseconds until the next timer
// (-1: none); a live host waits for its events and injects them. Empty: no input source.
QEL_API void SetMessageWaitHook(std::function<void(int timeoutMs)> hook);
// Waits at most timeoutMs (less when a timer falls due first) for something to handle, through
// the wait hook when one is set; returns at once when a message is pending. For a loop that
// also watches something else, such as a child process.
QEL_API void WaitForMessages(int timeoutMs);

} // namespace fw
