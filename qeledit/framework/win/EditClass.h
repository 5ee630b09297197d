#pragma once
// The platform's EDIT window class, single-line: an EditModel behind the window messages, and the
// standard paint. A control that stands on it subclasses the window and calls EditWindowProc for
// what it does not handle itself.
//
// Geometry: the text is laid out in the formatting rectangle, which EM_GETRECT reports: the base
// rectangle minus the left and right margins. The base rectangle is the client area, or, only
// with ES_MULTILINE, the one given by EM_SETRECT/EM_SETRECTNP (without ES_MULTILINE they are
// ignored). The text starts at the formatting rectangle's top left (ES_RIGHT and ES_CENTER move
// it while it fits) and is clipped to it. WM_SETFONT and EC_USEFONTINFO set both margins to a
// quarter of the font's average character width, at least one pixel.
//
// Painting: the background is COLOR_WINDOW, or COLOR_BTNFACE when read-only or disabled; the
// parent may choose another brush and the text colours through WM_CTLCOLOREDIT (read-only or
// disabled: WM_CTLCOLORSTATIC) as in Win32. Disabled text is COLOR_GRAYTEXT. While focused (or
// with ES_NOHIDESEL) the selection is painted in COLOR_HIGHLIGHT / COLOR_HIGHLIGHTTEXT, and while
// focused a one-pixel caret line in the text colour. The caret blinks on the window system's clock
// (GetCaretBlinkTime on, as long off) and shows steadily again at every move or edit.
//
// Notifications go to the parent as WM_COMMAND (MAKEWPARAM(id, code), the edit's handle):
// EN_UPDATE then EN_CHANGE once per change of text (WM_SETTEXT included, when the text differs),
// EN_MAXTEXT when typing is refused by the limit, EN_SETFOCUS and EN_KILLFOCUS.

#include "qeledit/framework/win/Window.h"

namespace fw {

inline constexpr const char* WC_EDITA = "EDIT";

// Registers the class (with CS_DBLCLKS); later calls return the same atom.
ATOM RegisterEditClass();
LRESULT EditWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace fw
