/*
 * Builds and shows the one popup menu that the edits share. EditCommandStates reads the edit's
 * window with messages, and ShowEditContextMenu turns the answer into enabled or disabled items,
 * which send their message back to the edit when clicked. The menu is kept in a function-level
 * static: the first showing creates it, each showing empties and refills it, and EditContextMenu
 * hands out whatever the last one left.
 */
#include "qeledit/framework/controls/EditContextMenu.h"

#include "qeledit/framework/controls/ControlsTracker.h"
#include "qeledit/framework/controls/MenuWindow.h"
#include "qeledit/framework/controls/PopupMenu.h"
#include "qeledit/framework/controls/WinControl.h"
#include "qeledit/framework/win/EditClipboard.h"
#include "qeledit/framework/win/MessageQueue.h"
#include "qeledit/framework/win/Window.h"

#include <memory>

namespace fw {

namespace {

// One menu serves every edit: its items are made anew for the edit it is shown for.
std::unique_ptr<TPopupMenu>& Menu() {
    static std::unique_ptr<TPopupMenu> menu;
    return menu;
}

struct TCommand {
    const char* Caption;
    UINT Msg;
    WPARAM WParam;
    LPARAM LParam;
};

} // namespace

TEditCommandStates EditCommandStates(TWinControl* Edit) {
    const HWND wnd = Edit->Handle();
    DWORD start = 0;
    DWORD end = 0;
    SendMessageA(wnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // A bare caret gives equal positions: 3 and 3 is no selection, 3 and 7 is four characters.
    const bool selection = end > start;
    const bool readOnly = (GetWindowLongA(wnd, GWL_STYLE) & ES_READONLY) != 0;
    const bool password = SendMessageA(wnd, EM_GETPASSWORDCHAR, 0, 0) != 0;
    TEditCommandStates states;
    states.Undo = SendMessageA(wnd, EM_CANUNDO, 0, 0) != 0;
    states.Cut = selection && !readOnly;
    states.Copy = selection && !password;
    states.Paste = !ProcessClipboard().GetText().empty() && !readOnly;
    states.Delete = selection && !readOnly;
    states.SelectAll = SendMessageA(wnd, WM_GETTEXTLENGTH, 0, 0) > 0;
    return states;
}

void ShowEditContextMenu(TWinControl* Edit, POINT Point) {
    const TEditCommandStates states = EditCommandStates(Edit);

    // Closing first: the old menu's items may be on screen.
    CloseMenus();
    if (!Menu())
        Menu() = std::make_unique<TPopupMenu>(nullptr);
    TPopupMenu* menu = Menu().get();
    // Each deletion shortens the owner's list, which is what ends the loop.
    while (menu->ComponentCount() > 0)
        delete menu->Components(menu->ComponentCount() - 1);
    const TCommand commands[] = {
        {"&Undo", WM_UNDO, 0, 0},
        {"-", 0, 0, 0},
        {"Cu&t", WM_CUT, 0, 0},
        {"&Copy", WM_COPY, 0, 0},
        {"&Paste", WM_PASTE, 0, 0},
        {"&Delete", WM_CLEAR, 0, 0},
        {"-", 0, 0, 0},
        {"Select &All", EM_SETSEL, 0, -1},
    };
    // Runs parallel to commands, entry for entry, with true as the filler for a separator. A
    // command inserted above needs its state at the same place here.
    const bool enabled[] = {states.Undo,  true,          states.Cut, states.Copy,
                            states.Paste, states.Delete, true,       states.SelectAll};
    int i = 0;
    for (const TCommand& command : commands) {
        auto* item = new TMenuItem(menu);
        item->SetCaption(command.Caption);
        item->SetEnabled(enabled[i++]);
        if (command.Msg != 0)
            item->SetOnClick([Edit, alive = TControlTracker(Edit), command](TObject*) {
                if (alive.Alive())
                    Edit->Perform(command.Msg, command.WParam, command.LParam);
            });
        menu->Items()->Add(item);
    }
    if (Point.x == -1 && Point.y == -1)
        Point = Edit->ClientToScreen(POINT{0, Edit->ClientHeight()});
    menu->SetPopupComponent(Edit);
    Edit->FreeNotification(menu);
    TrackPopupItems(menu->Items(), Point, Edit);
}

TPopupMenu* EditContextMenu() {
    return Menu().get();
}

} // namespace fw
