// Menus as a user meets them: a form's menu bar and its drop-down menus operated by keyboard and
// mouse through injected input, shortcuts reaching the menus before the focused control, and
// the context menus of edits and of controls with a PopupMenu of their own.

#include "qeledit/framework/controls/MenuItem.h"

#include "ControlTestFixture.h"

#include "qeledit/framework/classes/FormBinding.h"
#include "qeledit/framework/classes/FormReader.h"
#include "qeledit/framework/classes/FormWriter.h"
#include "qeledit/framework/controls/Button.h"
#include "qeledit/framework/controls/ControlsRegistration.h"
#include "qeledit/framework/controls/CustomEdit.h"
#include "qeledit/framework/controls/EditContextMenu.h"
#include "qeledit/framework/controls/MaskEdit.h"
#include "qeledit/framework/controls/MenuWindow.h"
#include "qeledit/framework/controls/Panel.h"
#include "qeledit/framework/controls/PopupMenu.h"
#include "qeledit/framework/draw/SysColors.h"
#include "qeledit/framework/win/EditClipboard.h"
#include "qeledit/framework/win/InputFocus.h"
#include "qeledit/framework/win/ScreenPicture.h"
#include "qeledit/framework/win/WindowPos.h"

#include <any>
#include <functional>
#include <map>
#include <sstream>
#include <string>

using namespace fw;

namespace {

// Fixture for the menu tests: SetUp gives each test a form with one edit. Tests build menus with
// Item, whose handler appends the caption of a chosen leaf to chosen, then drive them with Keys or
// with clicks at points found by BarItemCentre and ItemCentre. A check therefore compares chosen,
// the open windows and the focus with what the injected input should have caused.
class MenuTest : public test::ControlTestFixture {
protected:
    void SetUp() override {
        RegisterControlsClasses();
        form = MakeForm(320, 200);
        edit = new TEdit(form);
        edit->SetParent(form);
        edit->SetBounds(10, 40, 200, 24);
        // Each test starts with no text on the clipboard. The first row of
        // EditContextMenuCommandsGoThroughTheEditsMessages relies on this, as it expects the
        // clipboard still empty after Select All.
        ProcessClipboard().SetText("");
    }
    void TearDown() override {
        // A test may end with a menu still open, as MouseOpensHighlightsAndChooses does, so the
        // menus go before the base class takes down what they belong to.
        CloseMenus();
        ControlTestFixture::TearDown();
    }

    // Parent is a menu or another item, and the new item is returned, so calls nest:
    // Item(Item(menu, "&Edit"), "Cu&t") makes a bar item with one entry. The caption is recorded
    // as written, ampersand included, which is why the tests expect "E&xit" and not "Exit".
    TMenuItem* Item(TComponent* Parent, const std::string& Caption, TShortCut Key = scNone) {
        auto* item = new TMenuItem(form);
        item->SetCaption(Caption);
        item->SetShortCut(Key);
        // An item with a sub-menu runs its Click as the sub-menu opens; only leaves are chosen.
        item->SetOnClick([this, item, Caption](TObject*) {
            // Count is read when the click happens, not when the item is made, because children
            // are added only after this handler is set.
            if (item->Count() == 0)
                chosen.push_back(Caption);
        });
        item->SetParentComponent(Parent);
        return item;
    }

    // File: New, Open, -, (hidden), Print (disabled), Recent > One Two, Word wrap (checked), Exit.
    // Edit: Cut, Copy. Help: About.
    void BuildMainMenu() {
        // Tests address these items by position, and hidden items and lines count there:
        // file->Items(1) is Open, Items(4) is Print. The key scripts depend on the order too, so
        // an item put in between changes both. On the bar, BarItemCentre counts only the visible
        // items, so Help is 2 although an invisible item stands before it.
        menu = new TMainMenu(form);
        file = Item(menu, "&File");
        Item(file, "&New", ShortCut('N', TShiftState{ssCtrl}));
        Item(file, "&Open...");
        Item(file, "-");
        Item(file, "Hidden")->SetVisible(false);
        Item(file, "&Print")->SetEnabled(false);
        recent = Item(file, "&Recent");
        Item(recent, "One");
        Item(recent, "Two");
        Item(file, "&Word wrap")->SetChecked(true);
        Item(file, "E&xit", ShortCut('Q', TShiftState{ssCtrl}));
        Item(Item(menu, "&Edit"), "Cu&t");
        Item(menu, "&Edit")->SetVisible(false); // an invisible bar item is passed over
        Item(Item(menu, "&Help"), "&About");
        form->SetMenu(menu);
        Pump();
    }

    // Keys separated by blanks: a key name, a letter or digit, or modifiers joined with '+'
    // ("Alt+F", "Shift+F10"); "Alt" alone is pressed and let go.
    void Keys(const std::string& Script) {
        // A name missing from this table stands for its first character. The virtual key codes of
        // letters and digits equal their upper-case ASCII codes, so "F" becomes the F key, and
        // scripts have to write letters in upper case.
        static const std::map<std::string, TVirtualKey> names = {
            {"Up", VK_UP},        {"Down", VK_DOWN},    {"Left", VK_LEFT},   {"Right", VK_RIGHT},
            {"Enter", VK_RETURN}, {"Esc", VK_ESCAPE},   {"F10", VK_F10},     {"Alt", VK_MENU},
            {"Apps", VK_APPS},    {"Ctrl", VK_CONTROL}, {"Shift", VK_SHIFT},
        };
        const auto key = [](const std::string& name) {
            const auto it = names.find(name);
            return it != names.end() ? it->second : static_cast<TVirtualKey>(name[0]);
        };
        std::istringstream words(Script);
        std::string word;
        while (words >> word) {
            std::vector<TVirtualKey> parts;
            // Splits a word at each '+'. For "Shift+F10" the first pass finds the plus at 5 and
            // adds VK_SHIFT. The second starts at 6, finds none, takes the rest of the word as
            // VK_F10 and leaves the loop.
            for (std::size_t start = 0;;) {
                const std::size_t plus = word.find('+', start);
                parts.push_back(key(word.substr(start, plus - start)));
                if (plus == std::string::npos)
                    break;
                start = plus + 1;
            }
            // The last part is the key that is pressed; those before it are modifiers held down
            // around it. For a lone "Alt" no modifiers remain and Alt itself is the pressed key.
            const TVirtualKey last = parts.back();
            parts.pop_back();
            for (TVirtualKey modifier : parts)
                InjectKeyDown(modifier);
            Press(last);
            // Modifiers are let go in the reverse of the order they went down, as nested keys on a
            // real keyboard would be.
            for (auto it = parts.rbegin(); it != parts.rend(); ++it)
                InjectKeyUp(*it);
            // Messages are handled after every word, so the next key meets the menu state the
            // previous one left: in "Alt+F Down" the File menu is open before Down arrives.
            Pump();
        }
    }

    // The bar item's centre in the form's client coordinates (the bar lies above them).
    POINT BarItemCentre(int Index) {
        // The bar is worked out in window coordinates, then shifted to client ones. If the client
        // area began 44 pixels below the window's top and the bar were 20 high, barTop would be
        // 24, the centre 34 and the returned y 34 - 44 = -10. A negative y is thus expected, and
        // Click on the form has to be given it as it is. BuildMainMenu must have run, since menu
        // is read here.
        RECT window{};
        GetWindowRect(form->Handle(), &window);
        const POINT client = form->ClientToScreen(POINT{0, 0});
        const int barTop = client.y - window.top - MenuBarHeight();
        const RECT bar{0, barTop, form->Width(), barTop + MenuBarHeight()};
        const RECT r = MenuBarPlaces(menu->Items(), bar)[static_cast<std::size_t>(Index)].Rect;
        return POINT{(r.left + r.right) / 2 - (client.x - window.left),
                     (r.top + r.bottom) / 2 - (client.y - window.top)};
    }

    // The centre of Item in the open window that shows it, in that window's coordinates.
    std::pair<TMenuWindow*, POINT> ItemCentre(const TMenuItem* Target) {
        // Each open window is asked for the item's rectangle; one with no width means that the
        // window does not show the item. A sub-menu therefore has to be open before its items can
        // be found.
        for (TMenuWindow* w : OpenMenuWindows()) {
            const RECT r = w->ItemRect(Target);
            if (r.right > r.left)
                return {w, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}};
        }
        // ADD_FAILURE marks the test as failed without ending it, so the caller still gets a
        // result, with a null window.
        ADD_FAILURE() << "no open window shows " << Target->Caption();
        return {nullptr, POINT{}};
    }

    TForm* form = nullptr;
    TEdit* edit = nullptr;
    // Null until BuildMainMenu runs, like file and recent. A test that deletes the menu must not
    // use these three again before building a new one.
    TMainMenu* menu = nullptr;
    TMenuItem* file = nullptr;
    TMenuItem* recent = nullptr;
    // Captions of the chosen leaf items in order; one test also adds lines from its key handlers.
    // CloseMenus does not empty it, so loops that compare it case by case clear it themselves.
    std::vector<std::string> chosen;
};

TEST_F(MenuTest, TheMenuBarTakesItsHeightFromTheClientAreaAndAlignedControlsMoveBelowIt) {
    auto* top = new TPanel(form);
    top->SetParent(form);
    top->SetAlign(alTop);
    top->SetHeight(30);
    // Lets the alignment settle before the client height and the panel's place on the screen are
    // measured as the values to compare with.
    Pump();
    const int clientHeight = form->ClientHeight();
    const POINT panelOnScreen = top->ClientToScreen(POINT{0, 0});

    BuildMainMenu();
    EXPECT_EQ(form->Height(), 200) << "the form keeps its size";
    EXPECT_EQ(form->ClientHeight(), clientHeight - MenuBarHeight());
    // The panel stays at 0 because its position is relative to the client area; it is the client
    // area that moves down, which only the screen coordinate in the next check shows.
    EXPECT_EQ(top->Top(), 0);
    EXPECT_EQ(top->ClientToScreen(POINT{0, 0}).y, panelOnScreen.y + MenuBarHeight());

    delete menu; // the form hears of it and gives the room back
    Pump();
    EXPECT_EQ(form->Menu(), nullptr);
    EXPECT_EQ(form->ClientHeight(), clientHeight);
}

TEST_F(MenuTest, KeyboardOperatesTheMenuBarAndItsMenus) {
    struct Case {
        // An opened bar menu starts with its first usable item highlighted. In the first script
        // F10 enters the bar, Down opens File on New, two more reach Open and then Recent past the
        // line, Hidden and Print, Right opens the sub-menu on One, and Down moves to Two.
        const char* keys;
        std::vector<std::string> chosen;
    } cases[] = {
        // Disabled, invisible and separator items are passed over.
        {"F10 Down Down Down Right Down Enter", {"Two"}},
        {"Alt+F Up Enter", {"E&xit"}},
        {"Alt+F Up Up Enter", {"&Word wrap"}},
        {"Alt Right Down Enter", {"Cu&t"}},
        {"Alt+F O", {"&Open..."}},
        {"Alt+F R T", {}}, // a mnemonic opens the sub-menu; its items have none
        {"Alt+F Right Right Enter", {"&About"}},
        {"Alt+F Left Enter", {"&About"}}, // Left from the first bar menu wraps to the last
        {"Alt+F Down Down Right Left Up Enter", {"&Open..."}},
        {"Alt+F Esc Enter", {}},
        {"Alt Alt Down Enter", {}}, // Alt again leaves the bar
        {"Alt+H A", {"&About"}},
        {"Alt+P", {}}, // no bar item has P
    };
    BuildMainMenu();
    // The edit holds the focus throughout, so a key that slipped past the menus would show up in
    // its text.
    edit->SetFocus();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        chosen.clear();
        Keys(c.keys);
        EXPECT_EQ(chosen, c.chosen);
        CloseMenus();
        EXPECT_EQ(edit->Text(), "") << "no key the menus took was typed into the edit";
        EXPECT_EQ(GetFocus(), edit->Handle()) << "the menus never take the focus";
    }
}

TEST_F(MenuTest, EscClosesOneLevelAtATime) {
    BuildMainMenu();
    auto* popup = new TPopupMenu(form);
    Item(Item(popup, "&More"), "&Inner");
    edit->SetPopupMenu(popup);
    // A cancel button: an Esc the menus take does not reach it.
    auto* cancel = new TButton(form);
    cancel->SetParent(form);
    cancel->SetBounds(220, 40, 80, 24);
    cancel->SetCancel(true);
    // Never reset between the cases, so a single Esc reaching the cancel button fails that case
    // and those after it.
    int cancelled = 0;
    cancel->SetOnClick([&](TObject*) { ++cancelled; });
    edit->SetFocus();
    struct Case {
        const char* keys;
        // The caption is that of the item whose children the window lists. A popup's window lists
        // the children of the menu's own root item, which has no caption, so one blank entry means
        // one open window and differs from an empty list.
        std::vector<std::string> windows; // captions of the open windows' items, outermost first
        const char* barHot;               // nullptr: no bar item highlighted
        // What MenuIsOpen should say. It counts a bar entered without any drop-down as open, hence
        // true beside an empty list of windows after "Alt+F Esc".
        bool open;
    } cases[] = {
        {"Alt+F Down Down Right Esc", {"&File"}, "&File", true}, // the sub-menu only
        {"Alt+F Esc", {}, "&File", true},                        // the bar stays selected
        {"Alt+F Esc Esc", {}, nullptr, false},                   // a second Esc leaves it
        {"Alt+F Esc Right", {}, "&Edit", true},                  // the bar alone moves on
        {"Alt+F Esc Down", {"&File"}, "&File", true},            // and opens again
        {"Apps Down Right Esc", {""}, nullptr, true},            // a popup's sub-menu
        {"Apps Esc", {}, nullptr, false},                        // the popup itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Keys(c.keys);
        std::vector<std::string> windows;
        for (TMenuWindow* w : OpenMenuWindows())
            windows.push_back(w->MenuItems()->Caption());
        EXPECT_EQ(windows, c.windows);
        // A missing highlight is turned into an empty caption on both sides, so the null and the
        // non-null rows can share one comparison.
        EXPECT_EQ(MenuBarHotItem(form) != nullptr ? MenuBarHotItem(form)->Caption() : "",
                  c.barHot != nullptr ? c.barHot : "");
        EXPECT_EQ(MenuIsOpen(), c.open);
        CloseMenus();
        EXPECT_EQ(cancelled, 0);
        EXPECT_EQ(GetFocus(), edit->Handle());
    }
}

TEST_F(MenuTest, AnItemsClickRunsBeforeItsSubMenuOpens) {
    BuildMainMenu();
    TMenuItem* open = file->Items(1);
    std::vector<std::string> opened;
    // Each hook notes how many windows were open when it ran and disables Open.
    for (TMenuItem* item : {file, recent})
        item->SetOnClick([&, item](TObject*) {
            // This handler replaces the one set by Item; nothing is lost, since that one records
            // leaves only. The number is the count of windows before the item's own opens: 0 for
            // File, and 1 for Recent because File's is already there.
            opened.push_back(item->Caption() + " " + std::to_string(OpenMenuWindows().size()));
            open->SetEnabled(false);
        });
    edit->SetFocus();
    struct Case {
        const char* keys;
        // In the "Alt+E Left" row Edit's own opening is not listed, as only File and Recent have
        // the hook. The 0 after &File also tells that Edit's window was already gone when File's
        // Click ran.
        std::vector<std::string> opened;
        std::vector<std::string> chosen;
    } cases[] = {
        // Open, disabled as File opened, is passed over on the way to Recent.
        {"Alt+F Down Right Down Enter", {"&File 0", "&Recent 1"}, {"Two"}},
        {"Alt+F O", {"&File 0"}, {}},
        {"Alt Down", {"&File 0"}, {}},
        {"Alt Right", {}, {}}, // the bar alone opens nothing
        {"Alt+E Left", {"&File 0"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // The hook left Open disabled in the previous case. Enabling it again makes each case
        // depend on the hook running anew before the menu can be used.
        open->SetEnabled(true);
        opened.clear();
        chosen.clear();
        Keys(c.keys);
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(chosen, c.chosen);
        CloseMenus();
    }

    // The mouse's way: a press on the bar, then hovering over Recent.
    opened.clear();
    const POINT fileAt = BarItemCentre(0);
    Click(form, fileAt.x, fileAt.y);
    auto [window, at] = ItemCentre(recent);
    MouseMove(window, at.x, at.y);
    // The mouse has to give the same order and the same counts as the keyboard, with Recent opened
    // by hovering alone.
    EXPECT_EQ(opened, (std::vector<std::string>{"&File 0", "&Recent 1"}));
    CloseMenus();

    // A hook that empties its sub-menu, or closes the menu, leaves nothing open.
    const std::function<void()> hooks[] = {[&] {
                                               // With all of its items hidden during the Click,
                                               // File has nothing left to show, so no empty window
                                               // may appear. The second hook closes the menus from
                                               // inside the Click that is about to open one.
                                               for (int i = 0; i < file->Count(); ++i)
                                                   file->Items(i)->SetVisible(false);
                                           },
                                           [] { CloseMenus(); }};
    for (const auto& hook : hooks) {
        file->SetOnClick([&](TObject*) { hook(); });
        Keys("Alt+F");
        EXPECT_TRUE(OpenMenuWindows().empty());
        CloseMenus();
    }
}

TEST_F(MenuTest, MouseOpensHighlightsAndChooses) {
    BuildMainMenu();
    edit->SetFocus();
    const POINT fileAt = BarItemCentre(0);
    Click(form, fileAt.x, fileAt.y);
    ASSERT_EQ(OpenMenuWindows().size(), 1U);
    EXPECT_EQ(OpenMenuWindows()[0]->MenuItems(), file);
    EXPECT_EQ(MenuBarHotItem(form), file);

    // Hovering a sub-menu item opens its menu; a click on a disabled item chooses nothing.
    auto [window, at] = ItemCentre(recent);
    MouseMove(window, at.x, at.y);
    // Hovering both highlights Recent and opens its sub-menu, so two windows are open without a
    // click.
    EXPECT_EQ(window->Selected(), recent);
    ASSERT_EQ(OpenMenuWindows().size(), 2U);
    TMenuItem* print = file->Items(4);
    auto [printWindow, printAt] = ItemCentre(print);
    Click(printWindow, printAt.x, printAt.y);
    EXPECT_TRUE(chosen.empty());
    EXPECT_TRUE(MenuIsOpen());

    ASSERT_TRUE(MenuIsOpen());
    // The pointer went to Print in between, so Recent is hovered again. Two can only be found by
    // ItemCentre while the sub-menu's window is open.
    std::tie(window, at) = ItemCentre(recent);
    MouseMove(window, at.x, at.y);
    auto [subWindow, twoAt] = ItemCentre(recent->Items(1));
    MouseMove(subWindow, twoAt.x, twoAt.y);
    Click(subWindow, twoAt.x, twoAt.y);
    EXPECT_EQ(chosen, std::vector<std::string>{"Two"});
    EXPECT_FALSE(MenuIsOpen());
    EXPECT_EQ(MenuBarHotItem(form), nullptr);

    // Moving over another bar item while a menu is open switches to its menu.
    Click(form, fileAt.x, fileAt.y);
    const POINT helpAt = BarItemCentre(2);
    MouseMove(form, helpAt.x, helpAt.y);
    // Exactly one window means that File's menu closed as Help's opened.
    ASSERT_EQ(OpenMenuWindows().size(), 1U);
    EXPECT_EQ(OpenMenuWindows()[0]->MenuItems()->Caption(), "&Help");
}

TEST_F(MenuTest, APressOutsideClosesTheMenuAndGoesNoFurther) {
    BuildMainMenu();
    int presses = 0;
    // Counts the presses that reach the edit, which tells a press used up by closing the menu from
    // one passed on.
    edit->SetOnMouseDown([&](TObject*, TMouseButton, TShiftState, int, int) { ++presses; });
    const POINT fileAt = BarItemCentre(0);
    Click(form, fileAt.x, fileAt.y);
    ASSERT_TRUE(MenuIsOpen());
    // The point lies 160 pixels from the form's left edge, to the right of the open File menu.
    // Were that menu wide enough to cover it, the press would land on the menu and not outside it.
    Click(edit, 150, 10);
    EXPECT_FALSE(MenuIsOpen());
    EXPECT_EQ(presses, 0);
    EXPECT_TRUE(chosen.empty());
    Click(edit, 150, 10);
    EXPECT_EQ(presses, 1) << "the next press is the edit's again";

    // With the bar alone entered, a press leaves it and goes on to the control.
    Keys("Alt");
    ASSERT_EQ(MenuBarHotItem(form), file);
    Click(edit, 150, 10);
    EXPECT_FALSE(MenuIsOpen());
    // No drop-down window is open here, so the press is not used up: it leaves the bar and still
    // counts as the edit's second.
    EXPECT_EQ(presses, 2);
}

TEST_F(MenuTest, FocusLeavingClosesAContextMenu) {
    auto* other = new TEdit(form);
    other->SetParent(form);
    other->SetBounds(10, 100, 100, 24);
    edit->SetFocus();
    Click(edit, 20, 10, MouseButton::Right);
    ASSERT_TRUE(MenuIsOpen());
    // The focus is moved by a call and not by a click, so the menu closes because of the focus
    // change itself and not because of a press outside it.
    other->SetFocus();
    Pump();
    EXPECT_FALSE(MenuIsOpen());
}

TEST_F(MenuTest, ShortCutsReachTheMenusBeforeTheFocusedControlInOrder) {
    BuildMainMenu();
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    panel->SetBounds(0, 80, 300, 80);
    auto* inner = new TEdit(form);
    inner->SetParent(panel);
    inner->SetBounds(10, 10, 100, 24);
    auto* panelMenu = new TPopupMenu(form);
    auto* editMenu = new TPopupMenu(form);
    panel->SetPopupMenu(panelMenu);
    inner->SetPopupMenu(editMenu);
    const TShortCut ctrlS = ShortCut('S', TShiftState{ssCtrl});
    TMenuItem* editSave = Item(editMenu, "edit popup", ctrlS);
    TMenuItem* panelSave = Item(panelMenu, "panel popup", ctrlS);
    TMenuItem* mainSave = Item(file, "main menu", ctrlS);
    form->SetKeyPreview(true);
    form->SetOnKeyDown([&](TObject*, WORD& Key, TShiftState) {
        // Ctrl going down raises this event as well, so only S is recorded. Key is left unchanged,
        // which lets the same press go on to the edit's handler.
        if (Key == 'S')
            chosen.push_back("form key preview");
    });
    inner->SetOnKeyDown([&](TObject*, WORD& Key, TShiftState) {
        if (Key == 'S')
            chosen.push_back("edit key down");
    });
    inner->SetFocus();

    struct Case {
        const char* name;
        // The changes add up, since nothing is undone between the cases: the edit's item disabled
        // by the second case stays so in the third, and so on. Each one takes away the menu that
        // answered before, which makes the order of the rows matter.
        std::function<void()> change;
        std::vector<std::string> reached;
    } cases[] = {
        {"the focused control's popup menu first", [] {}, {"edit popup"}},
        {"then its parents'", [&] { editSave->SetEnabled(false); }, {"panel popup"}},
        {"then the main menu", [&] { panelSave->SetVisible(false); }, {"main menu"}},
        {"an item under a disabled one does not count",
         [&] { file->SetEnabled(false); },
         {"form key preview", "edit key down"}},
        {"nor does one without the shortcut any more",
         [&] {
             // File is enabled again so that the cleared shortcut is the only reason left for the
             // main menu not to answer.
             file->SetEnabled(true);
             mainSave->SetShortCut(scNone);
         },
         {"form key preview", "edit key down"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        chosen.clear();
        Keys("Ctrl+S");
        EXPECT_EQ(chosen, c.reached);
        EXPECT_EQ(inner->Text(), "");
    }
}

TEST_F(MenuTest, EditContextMenuEnablesWhatTheEditsStateAllows) {
    // Undo Cut Copy Paste Delete SelectAll: a letter when enabled, '.' when not.
    struct Case {
        const char* name;
        const char* text;
        int selStart, selLength;
        bool readOnly;
        // Zero stands for no password character, so the text is shown plainly.
        char password;
        const char* clipboard;
        bool typed; // a character typed first, so that there is something to undo
        const char* enabled;
    } cases[] = {
        {"empty", "", 0, 0, false, 0, "", false, "......"},
        {"empty, text on the clipboard", "", 0, 0, false, 0, "clip", false, "...P.."},
        {"text, no selection", "hello", 2, 0, false, 0, "", false, ".....A"},
        {"selected", "hello", 1, 3, false, 0, "clip", false, ".tcPdA"},
        {"selected, read-only", "hello", 1, 3, true, 0, "clip", false, "..c..A"},
        {"selected password", "hello", 1, 3, false, '*', "", false, ".t..dA"},
        {"after typing", "hello", 5, 0, false, 0, "", true, "U....A"},
    };
    const char letters[] = "UtcPdA";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every property is set in every case, because the same edit serves all rows and would
        // otherwise keep the read-only flag, the password character or the clipboard text of an
        // earlier one.
        edit->SetText(c.text);
        edit->SetReadOnly(c.readOnly);
        edit->SetPasswordChar(c.password);
        ProcessClipboard().SetText(c.clipboard);
        edit->SetFocus();
        Pump();
        if (c.typed)
            TypeChars("!");
        // The selection is set after the typing, since a typed character would replace it or move
        // the caret.
        edit->SetSelStart(c.selStart);
        edit->SetSelLength(c.selLength);
        Click(edit, 20, 10, MouseButton::Right);
        ASSERT_TRUE(MenuIsOpen());
        TMenuItem* items = OpenMenuWindows()[0]->MenuItems();
        // The edit shows the common menu returned by EditContextMenu, so the enabled states read
        // below have to be those for the edit just clicked.
        ASSERT_EQ(items, EditContextMenu()->Items());
        std::string captions;
        std::string enabled;
        for (int i = 0; i < items->Count(); ++i) {
            captions += items->Items(i)->Caption() + "|";
            // The string built so far tells which letter comes next, as lines add nothing to it.
            // In the read-only row Copy is item 3, but only Undo and Cut have been added, so
            // letters[2] gives 'c'.
            if (!items->Items(i)->IsLine())
                enabled += items->Items(i)->Enabled() ? letters[enabled.size()] : '.';
        }
        EXPECT_EQ(captions, "&Undo|-|Cu&t|&Copy|&Paste|&Delete|-|Select &All|");
        EXPECT_EQ(enabled, c.enabled);
        CloseMenus();
    }
}

TEST_F(MenuTest, EditContextMenuCommandsGoThroughTheEditsMessages) {
    edit->SetText("one two");
    edit->SetFocus();
    Pump();
    struct Case {
        // Each row starts from the state the previous one left. Select All makes the selection
        // that Cut removes, Cut fills the clipboard that Paste reads, and the undo then takes that
        // paste back.
        const char* opens; // how the menu is opened
        const char* keys;  // what is chosen
        const char* text;
        const char* clipboard;
    } cases[] = {
        {"right click", "A", "one two", ""},   // Select All
        {"Shift+F10", "T", "", "one two"},     // Cut
        {"Apps", "P", "one two", "one two"},   // Paste
        {"Apps", "Down Enter", "", "one two"}, // Undo the paste, from the highlighted first
        {"Shift+F10", "Esc", "", "one two"},   // nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.opens) + " then " + c.keys);
        if (std::string(c.opens) == "right click")
            Click(edit, 20, 10, MouseButton::Right);
        else
            Keys(c.opens);
        ASSERT_TRUE(MenuIsOpen());
        // A letter chooses its item at once. A popup opens with nothing highlighted, so Down first
        // goes to Undo, the first item, and Enter chooses it.
        Keys(c.keys);
        EXPECT_FALSE(MenuIsOpen());
        EXPECT_EQ(edit->Text(), c.text);
        EXPECT_EQ(ProcessClipboard().GetText(), c.clipboard);
    }
}

TEST_F(MenuTest, AMaskedEditsMenuCutKeepsTheMasksLiterals) {
    auto* masked = new TMaskEdit(form);
    masked->SetParent(form);
    masked->SetBounds(10, 100, 150, 24);
    masked->SetEditMask("000-000;1;_");
    masked->SetText("123456");
    masked->SetFocus();
    Pump();
    masked->SelectAll();
    Click(masked, 20, 10, MouseButton::Right);
    ASSERT_TRUE(MenuIsOpen());
    Keys("T");
    // Cutting clears only the digits: each of the six positions shows the blank '_' again and the
    // dash stays. The clipboard gets the text as it was displayed, dash included, and not the bare
    // "123456" that was set.
    EXPECT_EQ(masked->EditText(), "___-___");
    EXPECT_EQ(ProcessClipboard().GetText(), "123-456");
}

TEST_F(MenuTest, AControlsOwnPopupMenuShowsInsteadOfTheEditsMenu) {
    auto* popup = new TPopupMenu(form);
    Item(popup, "&Mine");
    int popups = 0;
    popup->SetOnPopup([&](TObject*) { ++popups; });
    edit->SetPopupMenu(popup);
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    panel->SetBounds(0, 100, 200, 60);
    panel->SetPopupMenu(popup);

    struct Case {
        TControl* target;
        bool autoPopup;
        // Whether any menu appears. With AutoPopup off the edit shows neither its own popup nor
        // the common edit menu in its place.
        bool shows;
    } cases[] = {{edit, true, true}, {panel, true, true}, {edit, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target->ClassName() + (c.autoPopup ? "" : " without AutoPopup"));
        popup->SetAutoPopup(c.autoPopup);
        popups = 0;
        Click(c.target, 20, 10, MouseButton::Right);
        EXPECT_EQ(MenuIsOpen(), c.shows);
        EXPECT_EQ(popups, c.shows ? 1 : 0);
        if (c.shows) {
            EXPECT_EQ(OpenMenuWindows()[0]->MenuItems(), popup->Items());
            // One popup serves both the edit and the panel, so PopupComponent has to name the
            // control that was clicked this time.
            EXPECT_EQ(popup->PopupComponent(), c.target);
            chosen.clear();
            Keys("M");
            EXPECT_EQ(chosen, std::vector<std::string>{"&Mine"});
        }
        CloseMenus();
    }
}

TEST_F(MenuTest, FreeingAMenuWhileItIsOpenClosesIt) {
    struct Case {
        const char* name;
        std::function<void()> open;
        // Frees part of the menu while its window is open, so neither the windows nor the key
        // handling may go on using the freed items.
        std::function<void()> free;
    } cases[] = {
        {"the main menu", [&] { Keys("Alt+F Down Down Right"); }, [&] { delete menu; }},
        {"a sub-menu item", [&] { Keys("Alt+F Down Down Right"); }, [&] { delete recent; }},
        {"a popup menu",
         [&] {
             auto* popup = new TPopupMenu(form);
             Item(popup, "&Only");
             edit->SetPopupMenu(popup);
             Keys("Apps Down");
         },
         [&] { delete edit->PopupMenu(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The main menu is built anew for each case, as the first case deletes it and the end of
        // the loop deletes what the others leave.
        BuildMainMenu();
        edit->SetFocus();
        c.open();
        ASSERT_TRUE(MenuIsOpen());
        c.free();
        Pump(); // paints what is left
        // Keys sent after the deletion show that no menu still takes them: nothing may be chosen,
        // and no menu may be open afterwards.
        Keys("Down Enter");
        EXPECT_FALSE(MenuIsOpen());
        EXPECT_TRUE(chosen.empty());
        CloseMenus();
        // After the first case the form no longer has a menu, so this deletes a null pointer,
        // which does nothing.
        delete form->Menu();
    }
}

TEST_F(MenuTest, RadioItemsOfAGroupCheckOneAtATime) {
    auto* popup = new TPopupMenu(form);
    std::vector<TMenuItem*> radios;
    for (const char* caption : {"&Small", "&Medium", "&Large"}) {
        radios.push_back(Item(popup, caption));
        radios.back()->SetRadioItem(true);
        radios.back()->SetGroupIndex(1);
    }
    TMenuItem* other = Item(popup, "&Bold");
    other->SetRadioItem(true);
    other->SetGroupIndex(2);
    other->SetChecked(true);
    // Small starts checked, so choosing Large has to move the check and not merely set one.
    radios[0]->SetChecked(true);
    edit->SetPopupMenu(popup);
    edit->SetFocus();
    // The handler set by Item only records the caption, so the check that moves to Large is the
    // work of the item's own click.
    Keys("Apps L");
    EXPECT_EQ(chosen, std::vector<std::string>{"&Large"});
    EXPECT_FALSE(radios[0]->Checked());
    EXPECT_FALSE(radios[1]->Checked());
    EXPECT_TRUE(radios[2]->Checked());
    EXPECT_TRUE(other->Checked()) << "another group keeps its check";
}

// FormFilesNestItemsInTheirMenusBothWays compares the menus' blocks with the written form
// character by character, so indentation and the order of the properties matter. Menu names
// MainMenu1 before that object appears, so the reader has to resolve it later. The shortcut 16467
// is 16384 for Ctrl plus 83, the code of S.
constexpr const char* kMenuForm = R"(object Main: TForm
  Menu = MainMenu1
  object MainMenu1: TMainMenu
    object File1: TMenuItem
      Caption = '&File'
      object Save1: TMenuItem
        Caption = '&Save'
        ShortCut = 16467
        OnClick = SaveClick
      end
      object N1: TMenuItem
        Caption = '-'
      end
      object Large1: TMenuItem
        Caption = '&Large'
        Checked = True
        GroupIndex = 3
        RadioItem = True
      end
    end
  end
  object PopupMenu1: TPopupMenu
    AutoPopup = False
    object Undo1: TMenuItem
      Caption = '&Undo'
      Default = True
      Enabled = False
      Visible = False
    end
  end
end
)";

TEST_F(MenuTest, FormFilesNestItemsInTheirMenusBothWays) {
    TForm* read = MakeForm(200, 100);
    int saves = 0;
    // Registered before the form is read, so that the name in "OnClick = SaveClick" finds its
    // handler.
    RegisterHandler(*read, "SaveClick", std::any(TNotifyEvent([&](TObject*) { ++saves; })));
    ReadForm(kMenuForm, *read);
    // The cast gives null both when no such component was read and when it is of another class;
    // the ASSERT then ends the test before the pointer is used.
    auto* main = dynamic_cast<TMainMenu*>(read->FindComponent("MainMenu1"));
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(read->Menu(), main);
    ASSERT_EQ(main->Items()->Count(), 1);
    TMenuItem* fileItem = main->Items()->Items(0);
    ASSERT_EQ(fileItem->Count(), 3);
    EXPECT_EQ(fileItem->Items(0)->ShortCut(), ShortCut('S', TShiftState{ssCtrl}));
    EXPECT_TRUE(fileItem->Items(1)->IsLine());
    EXPECT_TRUE(fileItem->Items(2)->Checked());
    EXPECT_TRUE(fileItem->Items(2)->RadioItem());
    EXPECT_EQ(fileItem->Items(2)->GroupIndex(), 3);
    auto* popup = dynamic_cast<TPopupMenu*>(read->FindComponent("PopupMenu1"));
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->AutoPopup());
    ASSERT_EQ(popup->Items()->Count(), 1);
    EXPECT_TRUE(popup->Items()->Items(0)->Default());
    EXPECT_FALSE(popup->Items()->Items(0)->Enabled());
    EXPECT_FALSE(popup->Items()->Items(0)->Visible());

    Keys("Ctrl+S");
    EXPECT_EQ(saves, 1) << "the handler read from the file runs for the shortcut";

    // Written back, the menus' blocks stand as they were read, each item in its parent's.
    const std::string written = WriteComponent(*read);
    const std::string text = kMenuForm;
    // Cuts out both menu objects: from the line of MainMenu1 up to the last "end", which closes
    // the form itself and is left out. The form's own properties may be written differently, so
    // its Menu line is looked for separately.
    const std::string blocks = text.substr(text.find("  object MainMenu1"),
                                           text.rfind("end\n") - text.find("  object MainMenu1"));
    EXPECT_NE(written.find("  Menu = MainMenu1\n"), std::string::npos) << written;
    EXPECT_NE(written.find(blocks), std::string::npos) << written;
}

// A form file's ClientHeight is the room below the bar, as it was designed: the form grows by
// the bar instead, and a control anchored to the bottom stays where the file put it.
TEST_F(MenuTest, AFormFilesClientSizeStaysWhenItNamesAMenu) {
    // The panel fills the lowest 20 of the 120 pixels, from 100 to 120. If the bar took its height
    // from the client area, the bottom anchor would pull the panel up by as much, and both checks
    // at the end would fail.
    constexpr const char* kSized = R"(object Sized: TForm
  ClientWidth = 200
  ClientHeight = 120
  Menu = MainMenu1
  object Bottom: TPanel
    Left = 0
    Top = 100
    Width = 200
    Height = 20
    Anchors = [akLeft, akBottom]
  end
  object MainMenu1: TMainMenu
    object File1: TMenuItem
      Caption = '&File'
    end
  end
end
)";
    TForm* read = MakeForm(100, 100);
    ReadForm(kSized, *read);
    read->Show();
    Pump();
    ASSERT_NE(read->Menu(), nullptr);
    EXPECT_EQ(read->ClientHeight(), 120);
    EXPECT_EQ(dynamic_cast<TControl*>(read->FindComponent("Bottom"))->Top(), 100);
}

// The pictures of a menu bar with an open menu (a checked, a disabled and a sub-menu item),
// and of an edit's context menu, checked where their colours must be.
TEST_F(MenuTest, MenusAreDrawnInTheClassicLook) {
    BuildMainMenu();
    edit->SetText("context");
    edit->SetFocus();
    Keys("Alt+F Down Down");
    // Reaching Recent with the arrow keys only highlights it; its sub-menu stays shut, so File's
    // window is the only one.
    ASSERT_EQ(OpenMenuWindows().size(), 1U);
    TMenuWindow* window = OpenMenuWindows()[0];
    ASSERT_EQ(window->Selected(), recent);
    Pump();
    const Surface screen = ComposeScreen();
    // The pictures are written for a person to look at; no check reads them back.
    WritePng(screen, (std::filesystem::temp_directory_path() / "menu-file.png").string());
    RECT windowRect{};
    GetWindowRect(window->Handle(), &windowRect);
    RECT formRect{};
    GetWindowRect(form->Handle(), &formRect);
    // The composed picture begins at the leftmost and topmost edge of the two windows, so this
    // corner is taken off a screen point to get its place in the picture.
    const int left = std::min(windowRect.left, formRect.left);
    const int top = std::min(windowRect.top, formRect.top);
    const auto pixel = [&](POINT screenPoint) {
        return screen.Pixel(screenPoint.x - left, screenPoint.y - top) & 0xFFFFFF;
    };
    const auto rgb = [](int sysColor) {
        const COLORREF c = GetSysColor(sysColor);
        // A COLORREF holds blue in the high byte and red in the low one, while the picture's
        // pixels have red on top. 0x804020 becomes 0x204080. The pixel's own top byte is masked
        // off above, so the two can be compared.
        return static_cast<std::uint32_t>(((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF));
    };
    const RECT selected = window->ItemRect(recent);
    // The point is close to the item's corner, where there is background and no text.
    EXPECT_EQ(pixel(POINT{windowRect.left + selected.left + 2, windowRect.top + selected.top + 1}),
              rgb(COLOR_HIGHLIGHT));
    const RECT other = window->ItemRect(file->Items(1));
    EXPECT_EQ(pixel(POINT{windowRect.left + other.left + 2, windowRect.top + other.top + 1}),
              rgb(COLOR_MENU));
    const POINT fileAt = form->ClientToScreen(BarItemCentre(0));
    // Moved off the centre by 12 and 4 pixels, so that the bar item's background is read and not a
    // letter of its caption.
    EXPECT_EQ(pixel(POINT{fileAt.x - 12, fileAt.y - 4}), rgb(COLOR_HIGHLIGHT))
        << "the bar item of the open menu is highlighted";
    CloseMenus();

    Click(edit, 30, 10, MouseButton::Right);
    ASSERT_TRUE(MenuIsOpen());
    Pump();
    WritePng(ComposeScreen(),
             (std::filesystem::temp_directory_path() / "menu-edit-context.png").string());
}

} // namespace
