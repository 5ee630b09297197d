#pragma once
// Showing and operating menus: the popup windows that list a menu's items, the menu bar a form
// draws above its client area, and the one open menu that ties them together.
//
// At most one menu is open at a time (opening another closes it). While it is open its deepest
// window holds the mouse: hovering highlights an item and opens its sub-menu, a release on an
// item chooses it, hovering over another bar item switches to its menu, and a press outside all
// of them closes the menu and goes no further. The keys of the focused window come here first
// (TCustomForm passes them): Up and Down move over the items (separators, disabled and invisible
// items are skipped), Right opens a sub-menu or moves to the next bar menu, Left closes a
// sub-menu or moves to the previous bar menu, Enter chooses, a mnemonic letter chooses (or
// opens) its item, Esc closes one level (a sub-menu, then a bar's menu leaving the bar selected,
// then the bar). Focus loss, the loss of activation and the form moving close the
// menu too (TPopupTracker). The windows never take the focus or the activation.
//
// Choosing an item closes the menu first and then runs the item's Click, so that a handler may
// open a dialog or free the menu.
//
// An item with a sub-menu runs its Click as the sub-menu opens, before its items are shown (the
// on-open hook), so that a handler may set their Enabled and Checked.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/controls/CustomControl.h"
#include "qeledit/framework/controls/MenuItem.h"

#include <vector>

namespace fw {

// An item and where it lies (client coordinates of a menu window, window coordinates of a bar).
struct TMenuItemPlace {
    TMenuItem* Item = nullptr;
    RECT Rect{};
};

class QEL_API TMenuWindow : public TCustomControl {
public:
    static constexpr TClassInfo ClassInfo =
        DescribeClass<TMenuWindow, TCustomControl>("TMenuWindow");
    TClass ClassType() const override { return &ClassInfo; }

    // Lists the visible items of Items; sized to them, hidden until shown.
    explicit TMenuWindow(TMenuItem* Items);

    TMenuItem* MenuItems() const { return items_; }
    // The visible items in order with their rectangles: what painting and hit-testing use.
    std::vector<TMenuItemPlace> Places() const;
    // The highlighted item, or nullptr.
    TMenuItem* Selected() const { return selectedAlive_.Alive() ? selected_ : nullptr; }
    // The items shown were freed (with their menu): the window shows nothing any more.
    bool ItemsGone() const { return itemsAlive_.Deleted(); }
    void SetSelected(TMenuItem* Item);
    // The place of Item among Places (client coordinates); an empty rectangle when not shown.
    RECT ItemRect(const TMenuItem* Item) const;

    void Dispatch(TMessage& Message) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    bool CanCreateWindow() const override { return true; }
    void Paint() override;

private:
    TMenuItem* items_;
    TLifeTracker itemsAlive_;
    TMenuItem* selected_ = nullptr;
    TLifeTracker selectedAlive_;
};

// Opens the items of Items at Point (screen coordinates) as a popup menu, moved inside the
// screen when it would leave it. Owner, when given, is the control the menu is for.
QEL_API void TrackPopupItems(TMenuItem* Items, POINT Point, TControl* Owner);
// Closes the open menu without choosing; nothing happens when none is open.
QEL_API void CloseMenus();
QEL_API bool MenuIsOpen();
// The windows of the open menu, outermost first.
QEL_API std::vector<TMenuWindow*> OpenMenuWindows();
// Gives the open menu a key message of the focused window (WM_KEYDOWN, WM_SYSKEYDOWN, WM_CHAR,
// WM_SYSCHAR); true when the menu used it. Without an open menu, false.
QEL_API bool MenuKeyMessage(TMessage& Message);

// Removes the WM_CHAR (or WM_SYSCHAR) that the key down being handled queued for the focus
// window: the key went to a menu, and its character goes with it.
QEL_API void DropQueuedKeyChar();

// The menu bar of a form, drawn in its non-client area at Bar (window coordinates).
QEL_API int MenuBarHeight();
QEL_API std::vector<TMenuItemPlace> MenuBarPlaces(TMenuItem* Items, const RECT& Bar);
QEL_API void PaintMenuBar(HDC WindowDC, TMenuItem* Items, const RECT& Bar, const TMenuItem* Hot);
// The bar item the open menu highlights on Form's bar, or nullptr.
QEL_API TMenuItem* MenuBarHotItem(const TWinControl* Form);
// Opens the menu of the bar item Item of Form (whose bar is at Bar, window coordinates);
// SelectFirst highlights its first item (the keyboard's way). With Item nullptr the bar alone
// is entered, its first item highlighted, as Alt and F10 do.
QEL_API void TrackMenuBar(TWinControl* Form, TMenuItem* Items, const RECT& Bar, TMenuItem* Item,
                          bool SelectFirst);

} // namespace fw
