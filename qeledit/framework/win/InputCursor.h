#pragma once
// The mouse cursor's shape (user32). The window system only records which cursor is current;
// a live host maps the built-in cursors to its own (SystemCursorId) and hears each change
// through the cursor hook. Windows choose their cursor in WM_SETCURSOR; DefWindowProcA sets the
// class cursor over the client area and the arrow over the frame.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/WinTypes.h"

#include <functional>

namespace fw {

// Built-in cursor ids, as MAKEINTRESOURCE values for LoadCursorA.
inline const char* const IDC_ARROW = reinterpret_cast<const char*>(32512);
inline const char* const IDC_IBEAM = reinterpret_cast<const char*>(32513);
inline const char* const IDC_WAIT = reinterpret_cast<const char*>(32514);
inline const char* const IDC_CROSS = reinterpret_cast<const char*>(32515);
inline const char* const IDC_UPARROW = reinterpret_cast<const char*>(32516);
inline const char* const IDC_SIZENWSE = reinterpret_cast<const char*>(32642);
inline const char* const IDC_SIZENESW = reinterpret_cast<const char*>(32643);
inline const char* const IDC_SIZEWE = reinterpret_cast<const char*>(32644);
inline const char* const IDC_SIZENS = reinterpret_cast<const char*>(32645);
inline const char* const IDC_SIZEALL = reinterpret_cast<const char*>(32646);
inline const char* const IDC_NO = reinterpret_cast<const char*>(32648);
inline const char* const IDC_HAND = reinterpret_cast<const char*>(32649);
inline const char* const IDC_APPSTARTING = reinterpret_cast<const char*>(32650);
inline const char* const IDC_HELP = reinterpret_cast<const char*>(32651);
// The framework's own, as Win32 has no built-in one: the arrow carrying a dragged item.
inline const char* const IDC_DRAG = reinterpret_cast<const char*>(32767);

// With instance 0, the built-in cursor of that id: the same handle on every call, never freed.
// An unknown id, a name, or a module's own cursor (modules hold none): 0 with
// ERROR_RESOURCE_NAME_NOT_FOUND.
QEL_API HCURSOR LoadCursorA(HINSTANCE instance, const char* name);
// Returns the previous cursor; 0 hides the cursor.
QEL_API HCURSOR SetCursor(HCURSOR cursor);
QEL_API HCURSOR GetCursor();
// The id (32512 ...) of a built-in cursor, 0 for anything else.
QEL_API int SystemCursorId(HCURSOR cursor);
// Called with the new cursor whenever SetCursor changes it. Empty: no host.
QEL_API void SetCursorChangeHook(std::function<void(HCURSOR)> hook);

} // namespace fw
