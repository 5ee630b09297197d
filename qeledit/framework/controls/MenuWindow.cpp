/*
 * Runs the one open menu: a chain of popup windows, which may hang from a form's menu bar, with
 * its state in a single static session. TrackPopupItems and TrackMenuBar close what is open and
 * start a session. The deepest window then captures the mouse and passes screen points to the
 * mouse functions, while keys are handed in through MenuKeyMessage, as the windows do not take the
 * focus. Both paths lead to opening or closing windows, or to Choose, which closes the menu before
 * it runs the item. Item handlers may free items or close the menu, so pointers are paired with
 * trackers.
 */
#include "qeledit/framework/controls/MenuWindow.h"

#include "qeledit/framework/base/ShortCut.h"
#include "qeledit/framework/base/VirtualKeys.h"
#include "qeledit/framework/controls/Application.h"
#include "qeledit/framework/controls/ControlsTracker.h"
#include "qeledit/framework/controls/PopupTracker.h"
#include "qeledit/framework/draw/DeviceContext.h"
#include "qeledit/framework/draw/Gdi.h"
#include "qeledit/framework/draw/GdiFont.h"
#include "qeledit/framework/draw/SysColors.h"
#include "qeledit/framework/graphics/Font.h"
#include "qeledit/framework/win/Input.h"
#include "qeledit/framework/win/InputFocus.h"
#include "qeledit/framework/win/MessageQueue.h"
#include "qeledit/framework/win/Paint.h"
#include "qeledit/framework/win/SystemMetrics.h"
#include "qeledit/framework/win/WindowPos.h"

#include <algorithm>
#include <memory>

namespace fw {

namespace {

// The classic menu's measures, in pixels around the text's height.
constexpr int kFrame = 3;          // two bevel rings and a pixel of face
constexpr int kSeparator = 9;      // a separator's row; its line in the middle
constexpr int kArrowRoom = 16;     // right of the text, for the sub-menu arrow
constexpr int kShortCutGap = 16;   // between the caption and the shortcut column
constexpr int kBarItemPadding = 6; // left and right of a bar item's caption

// The menu fonts: the framework's default face at its default size, and its bold for the
// default item. Made where they are used, so that no font outlives the window system.
struct TMenuFonts {
    TFont plain;
    TFont bold;
    TMenuFonts() { bold.SetStyle(TFontStyles{fsBold}); }
    HFONT Handle(bool Bold) { return Bold ? bold.Handle() : plain.Handle(); }
};

// With Prefix an '&' marks a mnemonic, so "&Open" is measured as "Open"; without it the '&' counts
// as a character. DT_CALCRECT only sizes the rectangle and draws nothing.
SIZE TextSize(HDC DC, const std::string& Text, bool Prefix) {
    RECT r{0, 0, 0, 0};
    DrawTextA(DC, Text.c_str(), static_cast<int>(Text.size()), &r,
              DT_CALCRECT | DT_SINGLELINE | (Prefix ? 0 : DT_NOPREFIX));
    return SIZE{r.right - r.left, r.bottom - r.top};
}

int TextHeight() {
    TMenuFonts fonts;
    HDC dc = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, fonts.Handle(false));
    const int height = TextSize(dc, "Ag", false).cy;
    // The font has to leave the DC before fonts is destroyed: GDI objects must not be deleted
    // while selected.
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return height;
}

// Three pixels above and below the text, which is centred in the row: a text height of 13 gives
// rows of 19.
int ItemHeight() {
    return TextHeight() + 6;
}

// The gutter left of the caption, where check marks go: as wide as a row is high.
int Gutter() {
    return ItemHeight();
}

// Counts visible children only, so an item whose children are all hidden acts as a plain item and
// can be chosen.
bool HasSubMenu(const TMenuItem* Item) {
    for (int i = 0; i < Item->Count(); ++i)
        if (Item->Items(i)->Visible())
            return true;
    return false;
}

bool Selectable(const TMenuItem* Item) {
    return Item->Visible() && Item->Enabled() && !Item->IsLine();
}

// System colour brushes belong to the system, so they are used without being deleted.
void Fill(HDC DC, const RECT& R, int SysColor) {
    FillRect(DC, &R, GetSysColorBrush(SysColor));
}

// A raised bevel of two rings inside R.
void RaisedFrame(HDC DC, RECT R) {
    const int rings[2][2] = {{COLOR_3DLIGHT, COLOR_3DDKSHADOW},
                             {COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW}};
    // R is a copy that shrinks by a pixel per ring. The light edges stop a pixel short and the
    // dark ones run the full length, so the dark colour takes the top right and bottom left
    // corners.
    for (const auto& ring : rings) {
        Fill(DC, RECT{R.left, R.top, R.right - 1, R.top + 1}, ring[0]);
        Fill(DC, RECT{R.left, R.top, R.left + 1, R.bottom - 1}, ring[0]);
        Fill(DC, RECT{R.left, R.bottom - 1, R.right, R.bottom}, ring[1]);
        Fill(DC, RECT{R.right - 1, R.top, R.right, R.bottom}, ring[1]);
        R = RECT{R.left + 1, R.top + 1, R.right - 1, R.bottom - 1};
    }
}

// Text in the item's colours: disabled text is embossed (a light copy a pixel down and right
// under a shadow-coloured one) unless it stands on the highlight.
void ItemText(HDC DC, const std::string& Text, RECT R, UINT Format, bool Enabled, bool Hot) {
    SetBkMode(DC, TRANSPARENT);
    const auto draw = [&](const RECT& at, int Color) {
        RECT copy = at;
        SetTextColor(DC, GetSysColor(Color));
        DrawTextA(DC, Text.c_str(), static_cast<int>(Text.size()), &copy,
                  Format | DT_SINGLELINE | DT_VCENTER);
    };
    if (Enabled) {
        draw(R, Hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
    } else if (Hot) {
        draw(R, COLOR_GRAYTEXT);
    } else {
        draw(RECT{R.left + 1, R.top + 1, R.right + 1, R.bottom + 1}, COLOR_BTNHIGHLIGHT);
        draw(R, COLOR_BTNSHADOW);
    }
}

// The marks are drawn pixel rows, so that they stay crisp: a check, a radio dot and the
// sub-menu arrow, each centred on (X, Y).
void CheckMark(HDC DC, int X, int Y, HBRUSH Brush) {
    // Down three columns, then up four, each three pixels tall.
    for (int i = 0; i < 7; ++i) {
        // With Y = 10 the tops run 9, 10, 11, 10, 9, 8, 7, so the low point is the third column.
        const int top = i <= 2 ? Y - 1 + i : Y + 1 - (i - 2);
        const RECT r{X - 3 + i, top, X - 2 + i, top + 3};
        FillRect(DC, &r, Brush);
    }
}

void RadioDot(HDC DC, int X, int Y, HBRUSH Brush) {
    // Pixels on either side of the centre column, row by row: 1, 2 and 3 give rows 3, 5 and 7
    // wide.
    static constexpr int kHalf[] = {1, 2, 3, 3, 3, 2, 1};
    for (int i = 0; i < 7; ++i) {
        const RECT r{X - kHalf[i], Y - 3 + i, X + kHalf[i] + 1, Y - 2 + i};
        FillRect(DC, &r, Brush);
    }
}

// Columns of 7, 5, 3 and 1 pixels from left to right, so the tip points right.
void Arrow(HDC DC, int X, int Y, HBRUSH Brush) {
    for (int i = 0; i < 4; ++i) {
        const RECT r{X + i, Y - 3 + i, X + i + 1, Y + 4 - i};
        FillRect(DC, &r, Brush);
    }
}

// Matches the marks to the text that ItemText draws beside them; a disabled item off the highlight
// gets the shadow colour, without the light copy.
HBRUSH TextBrush(bool Enabled, bool Hot) {
    if (!Enabled)
        return GetSysColorBrush(Hot ? COLOR_GRAYTEXT : COLOR_BTNSHADOW);
    return GetSysColorBrush(Hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
}

// A window of the open menu. The application owns it, so that a menu left open when the
// application goes is freed with it; the session then finds it gone.
struct TOpenWindow {
    TMenuWindow* window;
    TControlTracker alive;
    TMenuWindow* get() const { return window; }
    TMenuWindow* operator->() const { return window; }
};

// The one open menu.
struct TSession {
    // Outermost first: the window at index i + 1 shows the sub-menu of an item in the window at i.
    // The session counts as open while this list has entries or barHot is set.
    std::vector<TOpenWindow> windows;
    TControl* owner = nullptr;
    TControlTracker ownerAlive;
    // The form whose bar the menu belongs to, its items and where the bar lies.
    TWinControl* form = nullptr;
    TControlTracker formAlive;
    // Null for a popup menu, which is how the key handling tells the two kinds apart.
    TMenuItem* barItems = nullptr;
    TLifeTracker barAlive;
    // In window coordinates of the form, so the form's screen position is added or subtracted
    // where the bar meets screen points.
    RECT bar{};
    TMenuItem* barHot = nullptr;
    // Set while CloseMenus runs, so that a close set off by destroying a window returns at once.
    bool closing = false;
};

TSession& Session() {
    static TSession session;
    return session;
}

// Besides answering, drops a session whose bar items, windows or window items have been freed. The
// tracker is asked before ItemsGone, since a deleted window cannot be called. The reset assigns
// into the same static object, so references to the session held by callers stay valid.
bool SessionOpen() {
    TSession& s = Session();
    bool gone = s.barItems != nullptr && s.barAlive.Deleted();
    for (const TOpenWindow& w : s.windows)
        gone = gone || w.alive.Deleted() || w->ItemsGone();
    if (gone) {
        // Freed with the application, or its menu freed: what is left of it goes.
        for (const TOpenWindow& w : s.windows)
            if (w.alive.Alive()) {
                TPopupTracker::Close(w.window);
                delete w.window;
            }
        s = TSession();
    }
    return !s.windows.empty() || s.barHot != nullptr;
}

void RedrawBar() {
    TSession& s = Session();
    if (s.form == nullptr || !s.formAlive.Alive() || !s.form->HandleAllocated())
        return;
    const RECT none{0, 0, 0, 0};
    RedrawWindow(s.form->Handle(), &none, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN);
}

// The deepest window takes the mouse for all of them; Dispatch turns its client points into screen
// points and HitTest finds the window really under them. With the bar alone entered there is no
// window to capture.
void HoldMouse() {
    TSession& s = Session();
    if (!s.windows.empty())
        SetCapture(s.windows.back()->Handle());
}

// Closes the windows after the first Keep ones.
void CloseWindowsAfter(std::size_t Keep) {
    TSession& s = Session();
    while (s.windows.size() > Keep) {
        const TOpenWindow last = s.windows.back();
        // Taken off the list before it is closed and deleted, so code run by either step no longer
        // finds it there.
        s.windows.pop_back();
        TPopupTracker::Close(last.window);
        if (last.alive.Deleted())
            continue;
        if (last->HandleAllocated() && GetCapture() == last->Handle())
            ReleaseCapture();
        delete last.window;
    }
    HoldMouse();
}

// Moves a window onto the screen. One that would pass the right edge ends at FlipLeftTo instead,
// or at the edge when that is negative: on a screen 800 wide, a window of 150 at x = 700 goes to
// 410 with FlipLeftTo 560 and to 650 with -1. The last clamp keeps the top left corner visible
// when the window is larger than the screen.
POINT Fit(POINT At, SIZE Size, int FlipLeftTo) {
    const int screenW = GetSystemMetrics(SM_CXSCREEN);
    const int screenH = GetSystemMetrics(SM_CYSCREEN);
    if (At.x + Size.cx > screenW)
        At.x = FlipLeftTo >= 0 ? FlipLeftTo - Size.cx : screenW - Size.cx;
    if (At.y + Size.cy > screenH)
        At.y = screenH - Size.cy;
    return POINT{std::max(0, At.x), std::max(0, At.y)};
}

TMenuWindow* OpenWindow(TMenuItem* Items, POINT At, int FlipLeftTo, bool SelectFirst) {
    TSession& s = Session();
    auto* w = new TMenuWindow(Items);
    const POINT place = Fit(At, SIZE{w->Width(), w->Height()}, FlipLeftTo);
    w->SetBounds(place.x, place.y, w->Width(), w->Height());
    if (SelectFirst)
        for (const TMenuItemPlace& p : w->Places())
            if (Selectable(p.Item)) {
                w->SetSelected(p.Item);
                break;
            }
    s.windows.push_back(TOpenWindow{w, TControlTracker(w)});
    // Shown without activation, so the focus stays where it was.
    SetWindowPos(w->Handle(), HWND_TOPMOST, place.x, place.y, w->Width(), w->Height(),
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    w->SetVisible(true);
    // The outermost window answers for all of them when a press or focus change lands
    // elsewhere.
    TMenuWindow* first = s.windows.front().get();
    // Esc comes through the menu's keys, which close one level at a time.
    TPopupTracker::Open(
        w, first, [] { CloseMenus(); }, true);
    HoldMouse();
    return w;
}

// An item's Click runs before its sub-menu opens, so that a program may set the Enabled and
// Checked of the items it is about to show. False when the handler freed the item or closed
// the menu.
bool ClickBeforeOpening(TMenuItem* Item) {
    const TLifeTracker alive(Item);
    Item->Click();
    return alive.Alive() && SessionOpen();
}

// Opens the sub-menu of the item selected in window Level, unless it is open already.
void OpenSubMenu(std::size_t Level, bool SelectFirst) {
    TSession& s = Session();
    TMenuWindow* parent = s.windows[Level].get();
    TMenuItem* item = parent->Selected();
    if (item == nullptr || !item->Enabled() || !HasSubMenu(item))
        return;
    // The mouse moving within one row comes here again and again; without this test the sub-menu
    // would be closed and reopened, and OnClick run, each time.
    if (s.windows.size() > Level + 1 && s.windows[Level + 1]->MenuItems() == item)
        return;
    CloseWindowsAfter(Level + 1);
    // The handler may have closed windows, moved the selection or hidden and disabled items, so
    // the conditions from above are tested again.
    if (!ClickBeforeOpening(item) || s.windows.size() != Level + 1 || parent->Selected() != item ||
        !item->Enabled() || !HasSubMenu(item))
        return;
    const RECT r = parent->ItemRect(item);
    // Rows begin kFrame below a window's top, so going up by kFrame brings the sub-menu's first
    // row level with the item that opened it. Sideways the two windows overlap by one frame, also
    // when flipped to the left.
    const POINT at{parent->Left() + parent->Width() - kFrame, parent->Top() + r.top - kFrame};
    OpenWindow(item, at, parent->Left() + kFrame, SelectFirst);
}

void OpenBarItem(TMenuItem* Item, bool SelectFirst) {
    TSession& s = Session();
    CloseWindowsAfter(0);
    // Set before the click: with no window open, barHot is what makes SessionOpen true, and
    // ClickBeforeOpening would otherwise report a closed menu. A disabled item or one without a
    // sub-menu stays highlighted with nothing dropped.
    s.barHot = Item;
    RedrawBar();
    if (!HasSubMenu(Item) || !Item->Enabled())
        return;
    if (!ClickBeforeOpening(Item) || s.barHot != Item || !Item->Enabled() || !HasSubMenu(Item))
        return;
    RECT window{};
    GetWindowRect(s.form->Handle(), &window);
    // Measured after the click, whose handler may have changed captions and with them the places.
    for (const TMenuItemPlace& p : MenuBarPlaces(s.barItems, s.bar))
        if (p.Item == Item)
            OpenWindow(Item, POINT{window.left + p.Rect.left, window.top + p.Rect.bottom}, -1,
                       SelectFirst);
}

// Closes first, so the handler runs with no menu open and may open another itself.
void Choose(TMenuItem* Item) {
    const TLifeTracker alive(Item);
    CloseMenus();
    if (alive.Alive())
        Item->Click();
}

// The item's window and place under a screen point.
struct THit {
    int level = -1; // index into the windows; -1 for none
    TMenuItem* item = nullptr;
    TMenuItem* barItem = nullptr;
};

THit HitTest(POINT Screen) {
    TSession& s = Session();
    THit hit;
    // From the deepest window outwards, since a sub-menu lies over its parent's edge and must win
    // there. A point on the frame yields the level without an item.
    for (int i = static_cast<int>(s.windows.size()) - 1; i >= 0; --i) {
        TMenuWindow* w = s.windows[static_cast<std::size_t>(i)].get();
        const POINT p{Screen.x - w->Left(), Screen.y - w->Top()};
        if (p.x < 0 || p.y < 0 || p.x >= w->Width() || p.y >= w->Height())
            continue;
        hit.level = i;
        for (const TMenuItemPlace& place : w->Places())
            if (PtInRect(&place.Rect, p))
                hit.item = place.Item;
        return hit;
    }
    if (s.form != nullptr && s.formAlive.Alive()) {
        RECT window{};
        GetWindowRect(s.form->Handle(), &window);
        const POINT p{Screen.x - window.left, Screen.y - window.top};
        for (const TMenuItemPlace& place : MenuBarPlaces(s.barItems, s.bar))
            if (PtInRect(&place.Rect, p))
                hit.barItem = place.Item;
    }
    return hit;
}

void MouseMoved(POINT Screen) {
    TSession& s = Session();
    const THit hit = HitTest(Screen);
    if (hit.barItem != nullptr) {
        if (hit.barItem != s.barHot)
            OpenBarItem(hit.barItem, false);
        return;
    }
    if (hit.level < 0) {
        // Off the menus: the deepest window forgets its highlight unless it leads further.
        if (!s.windows.empty())
            s.windows.back()->SetSelected(nullptr);
        return;
    }
    const auto level = static_cast<std::size_t>(hit.level);
    TMenuWindow* w = s.windows[level].get();
    if (hit.item == nullptr || hit.item->IsLine()) {
        if (s.windows.size() == level + 1)
            w->SetSelected(nullptr);
        return;
    }
    // Disabled items are highlighted too; MouseReleased and OpenSubMenu refuse them.
    w->SetSelected(hit.item);
    if (s.windows.size() > level + 1 && s.windows[level + 1]->MenuItems() != hit.item)
        CloseWindowsAfter(level + 1);
    OpenSubMenu(level, false);
}

// A press acts on the bar or outside the menu; over a window's item nothing happens until the
// button is released.
void MousePressed(POINT Screen) {
    TSession& s = Session();
    const THit hit = HitTest(Screen);
    if (hit.barItem != nullptr) {
        if (hit.barItem == s.barHot && !s.windows.empty())
            CloseMenus();
        else
            OpenBarItem(hit.barItem, false);
        return;
    }
    if (hit.level < 0)
        CloseMenus(); // the press closes the menu and goes no further
}

void MouseReleased(POINT Screen) {
    const THit hit = HitTest(Screen);
    // The release that ends a press on the bar hits no window item, so the dropped menu stays
    // open.
    if (hit.item != nullptr && Selectable(hit.item) && !HasSubMenu(hit.item))
        Choose(hit.item);
}

// The selectable item after (or before) Current among the items, wrapping round.
TMenuItem* Step(const std::vector<TMenuItemPlace>& Places, const TMenuItem* Current, bool Forward,
                bool SkipDisabled) {
    const int n = static_cast<int>(Places.size());
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (Places[static_cast<std::size_t>(i)].Item == Current)
            at = i;
    for (int k = 1; k <= n; ++k) {
        // Without a current item the search starts at the first place, or at the last when going
        // back. Adding n keeps the index from being negative: with n = 3 and at = 0, one step back
        // is ((0 - 1) % 3 + 3) % 3 = 2. At k = n it is back at Current, so a lone selectable item
        // finds itself.
        const int i = at < 0 ? (Forward ? k - 1 : n - k) : ((at + (Forward ? k : -k)) % n + n) % n;
        TMenuItem* item = Places[static_cast<std::size_t>(i)].Item;
        if (item->Visible() && !item->IsLine() && (!SkipDisabled || item->Enabled()))
            return item;
    }
    return nullptr;
}

void MoveOnBar(bool Forward) {
    TSession& s = Session();
    // With a menu down the next item is opened as well, otherwise only the highlight moves.
    // Disabled bar items are stopped at, unlike the disabled rows of a window.
    const bool dropped = !s.windows.empty();
    if (TMenuItem* next = Step(MenuBarPlaces(s.barItems, s.bar), s.barHot, Forward, false)) {
        if (dropped)
            OpenBarItem(next, true);
        else {
            s.barHot = next;
            RedrawBar();
        }
    }
}

// A mnemonic letter among Places: the first enabled visible item that has it.
TMenuItem* ByMnemonic(const std::vector<TMenuItemPlace>& Places, char32_t Letter) {
    // Mnemonic gives a to z in upper case, and the virtual key codes of letters are the upper case
    // letters, so the key is compared as it comes.
    for (const TMenuItemPlace& p : Places)
        if (Selectable(p.Item) && p.Item->Mnemonic() == Letter)
            return p.Item;
    return nullptr;
}

void Enter(TMenuItem* Item, std::size_t Level) {
    if (HasSubMenu(Item))
        OpenSubMenu(Level, true);
    else
        Choose(Item);
}

void KeyDown(WORD Key) {
    TSession& s = Session();
    if (s.windows.empty()) {
        // The bar alone is entered: Left and Right move, Down and Enter open, a letter opens.
        switch (Key) {
        case VK_LEFT:
        case VK_RIGHT:
            MoveOnBar(Key == VK_RIGHT);
            return;
        case VK_DOWN:
        case VK_UP:
        case VK_RETURN:
            if (s.barHot != nullptr)
                OpenBarItem(s.barHot, true);
            return;
        case VK_ESCAPE:
        case VK_MENU:
        case VK_F10:
            CloseMenus();
            return;
        default:
            if (TMenuItem* item = ByMnemonic(MenuBarPlaces(s.barItems, s.bar), Key)) {
                const TLifeTracker alive(item);
                OpenBarItem(item, true);
                // OpenBarItem only highlights an item without a sub-menu, so its letter chooses it
                // here, provided it is still alive and hot.
                if (alive.Alive() && s.barHot == item && s.windows.empty() && !HasSubMenu(item))
                    Choose(item);
            }
            return;
        }
    }
    const std::size_t level = s.windows.size() - 1;
    TMenuWindow* w = s.windows.back().get();
    const std::vector<TMenuItemPlace> places = w->Places();
    switch (Key) {
    case VK_UP:
    case VK_DOWN:
        if (TMenuItem* next = Step(places, w->Selected(), Key == VK_DOWN, true))
            w->SetSelected(next);
        return;
    case VK_RIGHT:
        if (w->Selected() != nullptr && HasSubMenu(w->Selected()) && w->Selected()->Enabled())
            OpenSubMenu(level, true);
        else if (s.barItems != nullptr)
            MoveOnBar(true);
        return;
    case VK_LEFT:
        // level is the index of the deepest window, so keeping that many closes just this one:
        // with three open, level is 2 and two remain.
        if (level > 0)
            CloseWindowsAfter(level);
        else if (s.barItems != nullptr)
            MoveOnBar(false);
        return;
    case VK_RETURN:
        if (w->Selected() != nullptr && Selectable(w->Selected()))
            Enter(w->Selected(), level);
        return;
    case VK_ESCAPE:
        // One level: a sub-menu goes back to its parent, a bar's menu to the bar alone.
        if (level > 0)
            CloseWindowsAfter(level);
        else if (s.barItems != nullptr)
            CloseWindowsAfter(0);
        else
            CloseMenus();
        return;
    case VK_MENU:
    case VK_F10:
        CloseMenus();
        return;
    default:
        if (TMenuItem* item = ByMnemonic(places, Key)) {
            // Selected first, because OpenSubMenu works on the window's selected item rather than
            // on one passed to it.
            w->SetSelected(item);
            Enter(item, level);
        }
        return;
    }
}

} // namespace

TMenuWindow::TMenuWindow(TMenuItem* Items)
    : TCustomControl(Application), items_(Items), itemsAlive_(Items) {
    SetVisible(false);
    SetCtl3D(false);
    SetParentCtl3D(false);
    SetParentColor(false);
    SetColor(clMenu);
    int width = 0;
    int shortCuts = 0;
    int height = 2 * kFrame;
    TMenuFonts fonts;
    HDC dc = GetDC(nullptr);
    for (int i = 0; i < Items->Count(); ++i) {
        const TMenuItem* item = Items->Items(i);
        if (!item->Visible())
            continue;
        if (item->IsLine()) {
            height += kSeparator;
            continue;
        }
        height += ItemHeight();
        const HGDIOBJ old = SelectObject(dc, fonts.Handle(item->Default()));
        width = std::max(width, static_cast<int>(TextSize(dc, item->Caption(), true).cx));
        if (item->ShortCut() != scNone)
            shortCuts = std::max(
                shortCuts,
                static_cast<int>(TextSize(dc, ShortCutToText(item->ShortCut()), false).cx));
        SelectObject(dc, old);
    }
    ReleaseDC(nullptr, dc);
    // The widest caption and the widest shortcut are taken separately, so a long caption does not
    // run into the shortcut column. With a gutter of 19, a caption of 40 and a shortcut of 30 the
    // window is 6 + 19 + (40 + 16 + 30) + 16 = 127 wide.
    if (shortCuts > 0)
        width += kShortCutGap + shortCuts;
    SetBounds(0, 0, 2 * kFrame + Gutter() + width + kArrowRoom, height);
}

// Computed from the items on each call. The rows must follow the constructor's sum, with hidden
// items skipped and separators lower, to fit the window: with rows of 19, an item, a line and an
// item take y 3 to 22, 22 to 31 and 31 to 50 in a height of 53.
std::vector<TMenuItemPlace> TMenuWindow::Places() const {
    std::vector<TMenuItemPlace> places;
    if (ItemsGone())
        return places;
    int y = kFrame;
    const int rowHeight = ItemHeight();
    for (int i = 0; i < items_->Count(); ++i) {
        TMenuItem* item = items_->Items(i);
        if (!item->Visible())
            continue;
        const int h = item->IsLine() ? kSeparator : rowHeight;
        places.push_back(TMenuItemPlace{item, RECT{kFrame, y, Width() - kFrame, y + h}});
        y += h;
    }
    return places;
}

RECT TMenuWindow::ItemRect(const TMenuItem* Item) const {
    for (const TMenuItemPlace& p : Places())
        if (p.Item == Item)
            return p.Rect;
    return RECT{0, 0, 0, 0};
}

void TMenuWindow::SetSelected(TMenuItem* Item) {
    if (Selected() == Item)
        return;
    selected_ = Item;
    selectedAlive_ = TLifeTracker(Item);
    Invalidate();
}

void TMenuWindow::CreateParams(TCreateParams& Params) {
    TCustomControl::CreateParams(Params);
    // Replaces the style the base set. This popup has no caption or border, so client and window
    // coordinates agree, and without a parent its position is in screen coordinates, as HitTest
    // relies on.
    Params.Style = WS_POPUP | WS_CLIPCHILDREN;
    Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    // Asks Windows to keep the pixels under the menu, which can spare the windows below a repaint
    // when it closes.
    Params.WindowClass.style |= CS_SAVEBITS;
    Params.WndParent = nullptr;
}

void TMenuWindow::Paint() {
    HDC dc = Canvas()->Handle();
    const RECT client{0, 0, Width(), Height()};
    Fill(dc, client, COLOR_MENU);
    RaisedFrame(dc, client);
    const int gutter = Gutter();
    TMenuFonts fonts;
    for (const TMenuItemPlace& p : Places()) {
        const TMenuItem* item = p.Item;
        const RECT& r = p.Rect;
        if (item->IsLine()) {
            const int y = (r.top + r.bottom) / 2 - 1;
            Fill(dc, RECT{r.left + 1, y, r.right - 1, y + 1}, COLOR_BTNSHADOW);
            Fill(dc, RECT{r.left + 1, y + 1, r.right - 1, y + 2}, COLOR_BTNHIGHLIGHT);
            continue;
        }
        const bool hot = item == Selected();
        // Filled before the marks and the text, which is drawn with a transparent background.
        if (hot)
            Fill(dc, r, COLOR_HIGHLIGHT);
        const bool enabled = item->Enabled();
        const int midY = (r.top + r.bottom) / 2;
        if (item->Checked()) {
            const int x = r.left + gutter / 2;
            if (item->RadioItem())
                RadioDot(dc, x, midY, TextBrush(enabled, hot));
            else
                CheckMark(dc, x, midY, TextBrush(enabled, hot));
        }
        const HGDIOBJ old = SelectObject(dc, fonts.Handle(item->Default()));
        // Exactly the text width the constructor computed: captions are aligned to its left and
        // shortcuts to its right, clear of the arrow's room.
        const RECT text{r.left + gutter, r.top, r.right - kArrowRoom, r.bottom};
        ItemText(dc, item->Caption(), text, DT_LEFT, enabled, hot);
        if (item->ShortCut() != scNone)
            ItemText(dc, ShortCutToText(item->ShortCut()), text, DT_RIGHT | DT_NOPREFIX, enabled,
                     hot);
        SelectObject(dc, old);
        if (HasSubMenu(item))
            Arrow(dc, r.right - kArrowRoom / 2 - 2, midY, TextBrush(enabled, hot));
    }
}

void TMenuWindow::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_MOUSEACTIVATE:
        // Keeps a click from activating the menu, which would take the focus from the form.
        Message.Result = MA_NOACTIVATE;
        return;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK: {
        // Held while the menu is open, the mouse comes here wherever it is.
        POINT p{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
        // The coordinates are signed, so points left of or above the window come out right: client
        // x -20 in a window at 100 is screen x 80.
        p = POINT{p.x + Left(), p.y + Top()};
        if (Message.Msg == WM_MOUSEMOVE)
            MouseMoved(p);
        else if (Message.Msg == WM_LBUTTONUP || Message.Msg == WM_RBUTTONUP)
            MouseReleased(p);
        else
            MousePressed(p);
        // The calls above may have closed the menu and deleted this window, so no member is
        // touched after them.
        return;
    }
    case CM_CANCELMODE: {
        // A press or focus change elsewhere: the menu closes unless it lands on one of its own
        // windows.
        const auto* sender = reinterpret_cast<const TControl*>(Message.LParam);
        for (const auto& w : Session().windows)
            if (w.get() == sender)
                return;
        CloseMenus();
        return;
    }
    default:
        TCustomControl::Dispatch(Message);
    }
}

// Returns as soon as the window is shown; from then on messages drive the menu. With no visible
// item nothing opens, though a menu open before is closed all the same.
void TrackPopupItems(TMenuItem* Items, POINT Point, TControl* Owner) {
    CloseMenus();
    if (!HasSubMenu(Items))
        return;
    TSession& s = Session();
    s.owner = Owner;
    s.ownerAlive = TControlTracker(Owner);
    OpenWindow(Items, Point, -1, false);
}

void CloseMenus() {
    TSession& s = Session();
    if (s.closing || !SessionOpen())
        return;
    s.closing = true;
    CloseWindowsAfter(0);
    // The highlight is cleared before the bar is asked to repaint, and the form is forgotten only
    // afterwards, as RedrawBar needs it.
    s.barHot = nullptr;
    RedrawBar();
    s.form = nullptr;
    s.formAlive = TControlTracker();
    s.barItems = nullptr;
    s.owner = nullptr;
    s.ownerAlive = TControlTracker();
    s.closing = false;
}

bool MenuIsOpen() {
    return SessionOpen();
}

std::vector<TMenuWindow*> OpenMenuWindows() {
    std::vector<TMenuWindow*> windows;
    if (!SessionOpen())
        return windows;
    for (const auto& w : Session().windows)
        windows.push_back(w.get());
    return windows;
}

bool MenuKeyMessage(TMessage& Message) {
    if (!SessionOpen())
        return false;
    switch (Message.Msg) {
    case WM_CHAR:
    case WM_SYSCHAR:
        return true;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        const WORD key = static_cast<WORD>(Message.WParam);
        if (key == VK_SHIFT || key == VK_CONTROL)
            return true;
        KeyDown(key);
        // The key may have closed the menu, and then its character message would no longer be
        // stopped above and would be typed into the focused control.
        DropQueuedKeyChar();
        return true;
    }
    default:
        return false;
    }
}

void DropQueuedKeyChar() {
    MSG pending;
    const HWND focus = GetFocus();
    // Takes out one message at most: the plain character if one is queued, else the one typed with
    // Alt.
    if (PeekMessageA(&pending, focus, WM_CHAR, WM_CHAR, PM_REMOVE))
        return;
    PeekMessageA(&pending, focus, WM_SYSCHAR, WM_SYSCHAR, PM_REMOVE);
}

int MenuBarHeight() {
    return ItemHeight();
}

std::vector<TMenuItemPlace> MenuBarPlaces(TMenuItem* Items, const RECT& Bar) {
    std::vector<TMenuItemPlace> places;
    if (Items == nullptr)
        return places;
    TMenuFonts fonts;
    HDC dc = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, fonts.Handle(false));
    int x = Bar.left;
    for (int i = 0; i < Items->Count(); ++i) {
        TMenuItem* item = Items->Items(i);
        if (!item->Visible())
            continue;
        // A caption 30 wide takes 30 + 2 * 6 = 42 pixels; the items stand side by side from
        // Bar.left, without wrapping.
        const int w = TextSize(dc, item->Caption(), true).cx + 2 * kBarItemPadding;
        places.push_back(TMenuItemPlace{item, RECT{x, Bar.top, x + w, Bar.bottom}});
        x += w;
    }
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return places;
}

void PaintMenuBar(HDC WindowDC, TMenuItem* Items, const RECT& Bar, const TMenuItem* Hot) {
    Fill(WindowDC, Bar, COLOR_MENU);
    TMenuFonts fonts;
    const HGDIOBJ old = SelectObject(WindowDC, fonts.Handle(false));
    // The same places HitTest uses, so what is drawn and what the mouse hits agree.
    for (const TMenuItemPlace& p : MenuBarPlaces(Items, Bar)) {
        const bool hot = p.Item == Hot;
        if (hot)
            Fill(WindowDC, p.Rect, COLOR_HIGHLIGHT);
        ItemText(WindowDC, p.Item->Caption(), p.Rect, DT_CENTER, p.Item->Enabled(), hot);
    }
    SelectObject(WindowDC, old);
}

TMenuItem* MenuBarHotItem(const TWinControl* Form) {
    // A form other than the one in the session gets nullptr, so its bar is painted without a
    // highlight.
    const TSession& s = Session();
    return s.form == Form && s.formAlive.Alive() ? s.barHot : nullptr;
}

void TrackMenuBar(TWinControl* Form, TMenuItem* Items, const RECT& Bar, TMenuItem* Item,
                  bool SelectFirst) {
    CloseMenus();
    const std::vector<TMenuItemPlace> places = MenuBarPlaces(Items, Bar);
    if (places.empty())
        return;
    TSession& s = Session();
    // OpenBarItem reads the form, the items and the bar from the session, so they are stored
    // before it is called.
    s.form = Form;
    s.formAlive = TControlTracker(Form);
    s.barItems = Items;
    s.barAlive = TLifeTracker(Items);
    s.bar = Bar;
    if (Item == nullptr) {
        // Entered without an item, the bar highlights its first visible item that is no separator,
        // disabled or not, and drops nothing; KeyDown takes it from there.
        s.barHot = Step(places, nullptr, true, false);
        RedrawBar();
        return;
    }
    OpenBarItem(Item, SelectFirst);
}

} // namespace fw
