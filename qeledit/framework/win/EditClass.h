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
// Length: EM_LIMITTEXT (EM_GETLIMITTEXT) bounds what typing, EM_REPLACESEL and pasting bring the
// text to, in characters; WM_SETTEXT is not bounded. A new edit's limit, and EM_LIMITTEXT with 0,
// is 0x7FFFFFFE (Win32 starts a plain EDIT window at 30000 until EM_LIMITTEXT; the controls set
// it from MaxLength anyway, 0 meaning none). What bounds a line in practice is memory: positions
// and pixels are int, and while an edit keeps its line shaped (focused, or 4096 characters and
// more) it holds about 70 bytes a character (glyph, place, code point, caret stop, the text),
// about twice that at the peak of a paste. A paste is shaped once; after it a change costs what
// it reshapes plus what follows it on the line, and painting, the caret, selections and clicks
// cost what the edit shows. Long right-to-left or mixed lines are painted whole.
//
// Notifications go to the parent as WM_COMMAND (MAKEWPARAM(id, code), the edit's handle):
// EN_UPDATE then EN_CHANGE once per change of text (WM_SETTEXT included, when the text differs),
// EN_MAXTEXT when typing is refused by the limit, EN_SETFOCUS and EN_KILLFOCUS.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/win/Window.h"

namespace fw {

inline constexpr const char* WC_EDITA = "EDIT";

// Registers the class (with CS_DBLCLKS); later calls return the same atom.
QEL_API ATOM RegisterEditClass();
QEL_API LRESULT EditWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace fw
