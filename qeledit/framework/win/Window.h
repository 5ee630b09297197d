#pragma once
// Windows (user32): classes, creation and destruction, the parent/child tree, window values and
// text, and the default window procedure. Placement and visibility are in WindowPos.h.
//
// One GUI thread: every call comes from the thread that made the first one; a call from another
// thread aborts with a message. Handles are never reused, so a call on a destroyed window fails
// (0 / FALSE) instead of touching freed memory.
//
// A framework control routes its window to a C++ object the Win32 way: it registers a class
// whose procedure, on WM_NCCREATE, takes the object from CREATESTRUCTA::lpCreateParams and
// installs a procedure of its own with SetWindowProc; its default handler calls the procedure
// of the class it stands on (GetClassInfoA) or the one SetWindowProc returned.
//
// The caches of framework/win, each with its owner, its key, what invalidates it and its bound:
//
// | cache (owner)         | key             | invalidated by                 | bound              |
// |-----------------------|-----------------|--------------------------------|--------------------|
// | paint queue           | a window's      | layoutSerial (a place, size,   | one entry per      |
// | (PaintQueue.cpp)      | place in the    | frame, style, Z order or tree  | window; painted    |
// |                       | paint order     | changed): numbered again       | ones dropped when  |
// |                       |                 |                                | met                |
// | child index           | the parent      | the parent's childrenSerial (a | parents of 24      |
// | (PaintClipIndex.cpp)  | window          | child added, placed, shown or  | children or more;  |
// |                       |                 | restacked)                     | gone ones pruned   |
// |                       |                 |                                | past 64            |
// | font metrics          | the font's      | nothing: a description         | 4, the oldest      |
// | (ScreenFontMetrics)   | LOGFONTA        | realizes alike for the         | replaced           |
// |                       |                 | process's life                 |                    |
// | decoded bitmap        | the resource    | AddResource replacing the      | one per bitmap     |
// | (ResourceRecord,      |                 | resource; its module dropped   | resource           |
// | BitmapResource.cpp)   |                 |                                |                    |
// | shaped line           | the edit window | kept current where the text    | one per edit; an   |
// | (EditClass.cpp)       |                 | changes; dropped by            | unfocused edit     |
// |                       |                 | WM_SETFONT, a new password     | drops it once      |
// |                       |                 | character or reading order,    | painted            |
// |                       |                 | and the focus leaving          |                    |
// | caret stops           | the model's     | kept current by each change;   | one per model      |
// | (EditModel)           | text            | forgotten with the shaped line |                    |
// | known byte offset     | the character   | a change of the whole text     | one position       |
// | (EditModel)           | last looked up  |                                |                    |
// | EDIT class atom       | the class       | the class unregistered         | one                |
// | (RegisterEditClass)   |                 | (GetClassInfoA fails)          |                    |
// | checked system        | the thread      | nothing: there is one GUI      | one pointer        |
// | (WindowSystem_p.h)    |                 | thread                         |                    |
//
// Not caches, though static: the window system's own state, the EDIT windows' states, the module
// table, the clipboards and the input method's context; and the scratch buffers reused by the
// next call (Paint.cpp's regions and pending children, the child index's results, EditLine's
// spans), which remember nothing between calls.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/WinTypes.h"
#include "qeledit/framework/win/Messages.h"
#include "qeledit/framework/win/WindowErrors.h"
#include "qeledit/framework/win/WindowProc.h"

#include <cstdint>
#include <functional>
#include <string>

namespace fw {

using ATOM = WORD;
struct HMENU__;
using HMENU = HMENU__*; // for a child window, its control ID

using WNDENUMPROC = BOOL (*)(HWND, LPARAM);

struct QEL_API CREATESTRUCTA {
    void* lpCreateParams = nullptr;
    HINSTANCE hInstance = nullptr;
    HMENU hMenu = nullptr;
    HWND hwndParent = nullptr;
    int cy = 0;
    int cx = 0;
    int y = 0;
    int x = 0;
    LONG style = 0;
    const char* lpszName = nullptr;
    const char* lpszClass = nullptr;
    DWORD dwExStyle = 0;
};

// GetWindow relations.
inline constexpr UINT GW_HWNDFIRST = 0;
inline constexpr UINT GW_HWNDLAST = 1;
inline constexpr UINT GW_HWNDNEXT = 2;
inline constexpr UINT GW_HWNDPREV = 3;
inline constexpr UINT GW_OWNER = 4;
inline constexpr UINT GW_CHILD = 5;

// GetAncestor relations.
inline constexpr UINT GA_PARENT = 1;
inline constexpr UINT GA_ROOT = 2;
inline constexpr UINT GA_ROOTOWNER = 3;

// GetWindowLongPtr indices.
inline constexpr int GWLP_HINSTANCE = -6;
inline constexpr int GWLP_HWNDPARENT = -8;
inline constexpr int GWLP_ID = GWL_ID;
inline constexpr int GWLP_USERDATA = GWL_USERDATA;

// Class names are compared without regard to letter case; the instance is not part of the key.
QEL_API ATOM RegisterClassA(const WNDCLASSA* windowClass);
QEL_API BOOL UnregisterClassA(const char* className, HINSTANCE instance);
QEL_API BOOL GetClassInfoA(HINSTANCE instance, const char* className, WNDCLASSA* windowClass);
QEL_API int GetClassNameA(HWND hwnd, char* buffer, int size);

// A window with WS_CHILD and a parent is a child (coordinates in the parent's client area);
// any other window is top-level (screen coordinates) and parent becomes its owner. Sends
// WM_NCCREATE, WM_NCCALCSIZE (wParam FALSE), WM_CREATE (-1 fails the creation), WM_SIZE and
// WM_MOVE (of the client area), then shows the window
// when WS_VISIBLE is given. Returns 0 and sets the last error for an unknown class, WS_CHILD
// without a parent or a parent that is gone. An exception from the procedure destroys the
// half-made window and passes on.
QEL_API HWND CreateWindowExA(DWORD exStyle, const char* className, const char* windowName,
                             DWORD style, int x, int y, int width, int height, HWND parent,
                             HMENU menu, HINSTANCE instance, void* param);
// WM_DESTROY to the window and then to its descendants, WM_NCDESTROY from the bottom up; owned
// windows go first. Focus, capture, timers and posted messages of the windows go with them.
QEL_API BOOL DestroyWindow(HWND hwnd);
QEL_API BOOL IsWindow(HWND hwnd);
// Destroys every top-level window: the end of a program, or a clean slate.
QEL_API void DestroyAllWindows();

// The procedure the window system calls for the window (the class procedure until replaced).
QEL_API WindowProc GetWindowProc(HWND hwnd);
// Returns the procedure it replaces, empty for a stale handle or an empty procedure.
QEL_API WindowProc SetWindowProc(HWND hwnd, WindowProc proc);
// Calls proc, or DefWindowProcA when proc is empty.
QEL_API LRESULT CallWindowProcA(const WindowProc& proc, HWND hwnd, UINT message, WPARAM wParam,
                                LPARAM lParam);
// Among others: WM_NCCALCSIZE takes the frame off, WM_NCHITTEST answers HTCLIENT / HTBORDER /
// HTNOWHERE, WM_NCPAINT draws the frame, WM_SETCURSOR asks the parent and else sets the class
// cursor (the arrow over the frame) and returns FALSE.
QEL_API LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// GWL_STYLE, GWL_EXSTYLE, GWL_ID, GWL_USERDATA; setters return the previous value. Changing a
// style bit here sends nothing, as in Win32 (WS_VISIBLE flips without a repaint); a frame style
// takes effect with the next SetWindowPos(SWP_FRAMECHANGED).
QEL_API LONG GetWindowLongA(HWND hwnd, int index);
QEL_API LONG SetWindowLongA(HWND hwnd, int index, LONG value);
// The same indices at pointer width, plus GWLP_HINSTANCE (read only) and GWLP_HWNDPARENT (a
// top-level window's owner, settable).
QEL_API LONG_PTR GetWindowLongPtrA(HWND hwnd, int index);
QEL_API LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value);

// A child's parent, or a popup's owner, as in Win32.
QEL_API HWND GetParent(HWND hwnd);
// Keeps the window's coordinates, now in the new parent's client area (0: the screen); fails
// when the new parent is the window or lies inside it. Returns the previous parent.
QEL_API HWND SetParent(HWND child, HWND newParent);
// Siblings in Z order, top first; top-level windows are siblings of each other.
QEL_API HWND GetWindow(HWND hwnd, UINT relation);
// The top child of parent; the top top-level window for 0.
QEL_API HWND GetTopWindow(HWND parent);
QEL_API HWND GetAncestor(HWND hwnd, UINT relation);
QEL_API BOOL IsChild(HWND parent, HWND hwnd);
// Every descendant, depth first in Z order; stops when the callback returns FALSE. Windows
// destroyed by the callback are skipped.
QEL_API BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM lParam);
QEL_API BOOL EnumChildWindows(HWND parent, const std::function<BOOL(HWND)>& callback);
// Top-level windows in Z order.
QEL_API BOOL EnumWindows(WNDENUMPROC callback, LPARAM lParam);
QEL_API BOOL EnumWindows(const std::function<BOOL(HWND)>& callback);
QEL_API int GetDlgCtrlID(HWND hwnd);
QEL_API HWND GetDlgItem(HWND parent, int id);

// Through WM_GETTEXT / WM_SETTEXT, so a procedure can keep its text elsewhere.
QEL_API int GetWindowTextA(HWND hwnd, char* buffer, int size);
QEL_API int GetWindowTextLengthA(HWND hwnd);
QEL_API BOOL SetWindowTextA(HWND hwnd, const char* text);
QEL_API std::string GetWindowTextString(HWND hwnd);

QEL_API DWORD GetLastError();
QEL_API void SetLastError(DWORD error);

} // namespace fw
