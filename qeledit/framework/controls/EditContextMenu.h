#pragma once
// The context menu every edit shows when it has no PopupMenu of its own: Undo, Cut, Copy,
// Paste, Delete and Select All, each enabled as the edit's state allows. The commands go to the
// edit as its own messages (WM_UNDO, WM_CUT, WM_COPY, WM_PASTE, WM_CLEAR, EM_SETSEL), so that a
// mask or a data-aware edit applies its rules to them.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/WinTypes.h"

namespace fw {

class TWinControl;
class TPopupMenu;

// What Edit's state allows of the edit commands, as the menu enables them.
struct QEL_API TEditCommandStates {
    bool Undo = false;
    bool Cut = false;
    bool Copy = false;
    bool Paste = false;
    bool Delete = false;
    bool SelectAll = false;
};
QEL_API TEditCommandStates EditCommandStates(TWinControl* Edit);

// Shows the menu for Edit at Point (screen coordinates; (-1, -1) from the keyboard, which puts
// it at the caret's line, at the edit's left).
QEL_API void ShowEditContextMenu(TWinControl* Edit, POINT Point);
// The one menu every edit shows, with the items (and their states) of its last showing; nullptr
// before the first. Its items are made anew at each showing.
QEL_API TPopupMenu* EditContextMenu();

} // namespace fw
