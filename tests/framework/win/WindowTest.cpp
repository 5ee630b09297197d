/*
 * Drives the window functions of fw through real calls and checks three things: return values,
 * last errors and the order of messages a window procedure receives. Tests build small window
 * trees with Top and Child, install a lambda through Handle to answer or observe chosen messages,
 * then compare the recorded log with an exact sequence. A lambda that returns std::nullopt leaves
 * the message to the normal handling. The log is shared by a test's windows, so it is cleared
 * after setup wherever creation messages would blur the result.
 */
#include "WindowTestSupport.h"

#include "qeledit/framework/win/Paint.h"
#include "qeledit/framework/win/WindowTimers.h"

#include <gmock/gmock.h>

#include <cstring>
#include <stdexcept>
#include <thread>

using namespace fw;
using namespace fw::test;
using ::testing::ElementsAre;
using ::testing::Pair;

namespace {

class WindowTest : public WindowSystemTest {};

TEST_F(WindowTest, ClassesAreRegisteredOnceAndFoundWithoutRegardToCase) {
    WNDCLASSA wc;
    wc.lpfnWndProc = SpyProc;
    wc.style = CS_SAVEBITS;
    wc.lpszClassName = "QelTemporary";
    ASSERT_NE(RegisterClassA(&wc), 0);
    EXPECT_EQ(RegisterClassA(&wc), 0);
    EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);

    WNDCLASSA found;
    ASSERT_TRUE(GetClassInfoA(nullptr, "qeltemporary", &found));
    EXPECT_EQ(found.style, CS_SAVEBITS);
    EXPECT_EQ(found.lpfnWndProc, &SpyProc);
    EXPECT_STREQ(found.lpszClassName, "QelTemporary");

    HWND w = Top(0, 0, 10, 10, 0, 0, "QELTEMPORARY");
    ASSERT_TRUE(w);
    char name[32];
    // The count leaves out the terminator: "QelTemporary" has 12 characters. The name comes back
    // as it was registered, not in the capitals used to create the window.
    EXPECT_EQ(GetClassNameA(w, name, sizeof name), 12);
    EXPECT_STREQ(name, "QelTemporary");
    // A class can't go while one of its windows lives. The same call succeeds below once the
    // window is destroyed.
    EXPECT_FALSE(UnregisterClassA("QelTemporary", nullptr));
    EXPECT_EQ(GetLastError(), ERROR_CLASS_HAS_WINDOWS);
    DestroyWindow(w);
    EXPECT_TRUE(UnregisterClassA("QelTemporary", nullptr));
    EXPECT_FALSE(GetClassInfoA(nullptr, "QelTemporary", &found));
}

TEST_F(WindowTest, BadRegistrationsAndCreationsFailWithAReason) {
    WNDCLASSA noProc;
    noProc.lpszClassName = "QelNoProc";
    EXPECT_EQ(RegisterClassA(&noProc), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

    struct Case {
        const char* cls;
        DWORD style;
        bool staleParent;
        DWORD error;
    };
    // Creating and destroying a window yields a handle that is not null but no longer names a
    // window, which the last case needs.
    HWND stale = Top(0, 0, 5, 5);
    DestroyWindow(stale);
    // A child style needs a parent, and the two ways of lacking one are told apart: a null parent
    // gives ERROR_TLW_WITH_WSCHILD, a dead one ERROR_INVALID_WINDOW_HANDLE.
    for (const Case& c : {Case{"NoSuchClass", 0, false, ERROR_CANNOT_FIND_WND_CLASS},
                          Case{kSpyClass, WS_CHILD, false, ERROR_TLW_WITH_WSCHILD},
                          Case{kSpyClass, WS_CHILD, true, ERROR_INVALID_WINDOW_HANDLE}}) {
        // Resets the error, so that a value left by the previous round can't satisfy the check
        // below.
        SetLastError(0);
        EXPECT_EQ(CreateWindowExA(0, c.cls, "", c.style, 0, 0, 1, 1,
                                  c.staleParent ? stale : nullptr, nullptr, nullptr, nullptr),
                  nullptr)
            << c.cls;
        EXPECT_EQ(GetLastError(), c.error) << c.cls;
    }
}

TEST_F(WindowTest, CreationSendsNcCreateCreateSizeMoveThenShows) {
    HWND top = Top(5, 6, 200, 100);
    // Find(WM_SIZE).at(0) below takes the first match of any window, so the messages from creating
    // top must be gone by then.
    ClearLog();
    struct Seen {
        LONG style = 0;
        std::string name;
        void* param = nullptr;
    } seen;
    int param = 0;
    // The creation structure is valid only while WM_CREATE is being handled, so its fields are
    // copied out here and compared after the call.
    Handle([&](HWND, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
        if (m == WM_CREATE) {
            auto* cs = reinterpret_cast<const CREATESTRUCTA*>(l);
            seen.style = cs->style;
            seen.name = cs->lpszName;
            seen.param = cs->lpCreateParams;
        }
        return std::nullopt;
    });
    HWND child = CreateWindowExA(0, kSpyClass, "Caption", WS_CHILD | WS_VISIBLE, 3, 4, 50, 20, top,
                                 reinterpret_cast<HMENU>(7), nullptr, &param);
    ASSERT_TRUE(child);
    // WM_SHOWWINDOW and the two position messages come last because the child is created with
    // WS_VISIBLE. The hidden popup in the control class test further down stops at WM_MOVE.
    EXPECT_THAT(MessagesOf(child),
                ElementsAre(WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW,
                            WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED));
    EXPECT_EQ(seen.style, static_cast<LONG>(WS_CHILD | WS_VISIBLE));
    EXPECT_EQ(seen.name, "Caption");
    EXPECT_EQ(seen.param, &param);
    const Recorded size = Find(WM_SIZE).at(0);
    // The low word holds the width and the high word the height: 20 * 65536 + 50 = 1310770.
    // WM_MOVE packs x and y alike, and its 3, 4 is relative to the parent, not shifted by the
    // parent's own 5, 6.
    EXPECT_EQ(size.lParam, MAKELPARAM(50, 20));
    EXPECT_EQ(Find(WM_MOVE).at(0).lParam, MAKELPARAM(3, 4));
    EXPECT_EQ(GetWindowTextString(child), "Caption");
    // For a child window the menu argument of the creation call carries the control id, here 7.
    EXPECT_EQ(GetDlgCtrlID(child), 7);
    EXPECT_TRUE(IsWindowVisible(child));
}

TEST_F(WindowTest, CreateReturningMinusOneOrNcCreateFalseFailsAndDestroys) {
    for (UINT refused : {WM_CREATE, WM_NCCREATE}) {
        ClearLog();
        // Each message has its own refusal value: -1 from WM_CREATE, FALSE from WM_NCCREATE.
        Handle([refused](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (m == refused)
                return refused == WM_CREATE ? -1 : FALSE;
            return std::nullopt;
        });
        EXPECT_EQ(Top(0, 0, 10, 10), nullptr);
        ASSERT_FALSE(Log().empty());
        // Creation returned null, so the log is the one place to learn which handle the refused
        // window had.
        HWND gone = Log().front().hwnd;
        EXPECT_FALSE(IsWindow(gone));
        // A window refused at WM_CREATE already exists in full and gets both destruction messages.
        // One refused at WM_NCCREATE never got that far, so it sees WM_NCDESTROY without
        // WM_DESTROY.
        if (refused == WM_CREATE)
            EXPECT_THAT(MessagesOf(gone), ElementsAre(WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE,
                                                      WM_DESTROY, WM_NCDESTROY));
        else
            EXPECT_THAT(MessagesOf(gone), ElementsAre(WM_NCCREATE, WM_NCDESTROY));
    }
    EXPECT_EQ(GetTopWindow(nullptr), nullptr);
}

TEST_F(WindowTest, ExceptionFromCreatePassesOnAndLeavesNoWindow) {
    Handle([](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_CREATE)
            throw std::runtime_error("create failed");
        return std::nullopt;
    });
    // The throw crosses the creation call itself, which must take down the half-made window before
    // letting the exception out. As no handle is returned, the log supplies it again.
    EXPECT_THROW(Top(0, 0, 10, 10), std::runtime_error);
    HWND gone = Log().front().hwnd;
    EXPECT_FALSE(IsWindow(gone));
    EXPECT_EQ(GetTopWindow(nullptr), nullptr);
}

TEST_F(WindowTest, DestructionOrderParentFirstThenChildrenNcDestroyBottomUp) {
    HWND top = Top(0, 0, 100, 100);
    HWND a = Child(top, 0, 0, 10, 10);
    HWND a1 = Child(a, 0, 0, 5, 5);
    HWND b = Child(top, 20, 0, 10, 10);
    // The timer on a1 and the message posted to b are bait: destroying top must also drop both,
    // which the timer count and the empty queue at the end confirm.
    SetTimer(a1, 1, 100, nullptr);
    PostMessageA(b, WM_USER, 0, 0);
    ClearLog();
    ASSERT_TRUE(DestroyWindow(top));
    // WM_DESTROY runs down the tree, each parent before its children: top, a, a1, b. WM_NCDESTROY
    // runs back up, so a1 goes before a, and top is last.
    EXPECT_THAT(Sequence({WM_DESTROY, WM_NCDESTROY}),
                ElementsAre(Pair(top, WM_DESTROY), Pair(a, WM_DESTROY), Pair(a1, WM_DESTROY),
                            Pair(b, WM_DESTROY), Pair(a1, WM_NCDESTROY), Pair(a, WM_NCDESTROY),
                            Pair(b, WM_NCDESTROY), Pair(top, WM_NCDESTROY)));
    for (HWND h : {top, a, a1, b})
        EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(TimerCount(), 0u);
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(WindowTest, OwnedPopupsGoBeforeTheirOwner) {
    HWND owner = Top(0, 0, 100, 100);
    HWND child = Child(owner, 0, 0, 10, 10);
    // The popup names a child as its parent, but a popup is owned by a top-level window. The owner
    // therefore becomes the child's top-level ancestor, as the next two checks show.
    HWND popup = Top(10, 10, 20, 20, 0, WS_EX_TOOLWINDOW, kSpyClass, child);
    EXPECT_EQ(GetWindow(popup, GW_OWNER), owner);
    EXPECT_EQ(GetParent(popup), owner);
    ClearLog();
    DestroyWindow(owner);
    EXPECT_FALSE(IsWindow(popup));
    // The popup is finished off before the owner's own child, although the child was created
    // first.
    EXPECT_THAT(Sequence({WM_NCDESTROY}),
                ElementsAre(Pair(popup, WM_NCDESTROY), Pair(child, WM_NCDESTROY),
                            Pair(owner, WM_NCDESTROY)));
}

TEST_F(WindowTest, ProcedureDestroyingItsWindowOrParentDuringMessagesIsSafe) {
    HWND top = Top(0, 0, 100, 100);
    HWND child = Child(top, 0, 0, 10, 10);
    // WM_USER makes the child destroy its parent, and so itself, while its own procedure is still
    // on the stack. The WM_DESTROY branch then tries to destroy each window a second time, which
    // must return false instead of starting over.
    Handle([&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (h == child && m == WM_USER)
            DestroyWindow(top);
        if (m == WM_DESTROY) {
            EXPECT_FALSE(DestroyWindow(h)); // already on its way
        }
        return std::nullopt;
    });
    SendMessageA(child, WM_USER, 0, 0);
    EXPECT_FALSE(IsWindow(top));
    EXPECT_FALSE(IsWindow(child));

    HWND self = Top(0, 0, 10, 10);
    Handle([&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_WINDOWPOSCHANGING)
            DestroyWindow(h);
        return std::nullopt;
    });
    // WM_WINDOWPOSCHANGING arrives before the new position is applied. Its handler destroys the
    // window, so SetWindowPos has nothing left to move and must report failure.
    EXPECT_FALSE(SetWindowPos(self, nullptr, 1, 1, 5, 5, SWP_NOZORDER));
    EXPECT_FALSE(IsWindow(self));
}

TEST_F(WindowTest, StaleHandlesFailSafely) {
    HWND w = Top(0, 0, 10, 10);
    DestroyWindow(w);
    RECT r{1, 2, 3, 4};
    POINT p{5, 6};
    // Starts as "x" so that the later comparison with "" proves that the failing GetWindowTextA
    // emptied the buffer.
    char text[8] = "x";
    EXPECT_FALSE(IsWindow(w));
    EXPECT_FALSE(DestroyWindow(w));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_EQ(SendMessageA(w, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_FALSE(PostMessageA(w, WM_USER, 0, 0));
    EXPECT_EQ(GetWindowLongA(w, GWL_STYLE), 0);
    EXPECT_EQ(SetWindowLongA(w, GWL_USERDATA, 5), 0);
    EXPECT_FALSE(SetWindowPos(w, nullptr, 0, 0, 1, 1, 0));
    EXPECT_FALSE(ShowWindow(w, SW_SHOW));
    EXPECT_FALSE(GetWindowRect(w, &r));
    EXPECT_FALSE(ClientToScreen(w, &p));
    // A failed conversion leaves the point as it was, with no partial result.
    EXPECT_EQ(p, (POINT{5, 6}));
    EXPECT_EQ(GetWindowTextA(w, text, sizeof text), 0);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(GetParent(w), nullptr);
    EXPECT_EQ(SetParent(w, nullptr), nullptr);
    EXPECT_EQ(SetFocus(w), nullptr);
    EXPECT_EQ(SetCapture(w), nullptr);
    EXPECT_EQ(SetTimer(w, 1, 10, nullptr), 0u);
    EXPECT_FALSE(InvalidateRect(w, nullptr, TRUE));
    EXPECT_EQ(GetDC(w), nullptr);
    EXPECT_FALSE(GetWindowProc(w));
    EXPECT_EQ(GetWindowSurface(w), nullptr);
}

TEST_F(WindowTest, WindowLongsRoundTripAndReturnThePreviousValue) {
    HWND top = Top(0, 0, 50, 50);
    HWND child = Child(top, 0, 0, 5, 5, WS_VISIBLE | WS_TABSTOP, 12);
    // Child was passed WS_VISIBLE and WS_TABSTOP, so WS_CHILD is an addition that the stored style
    // must show.
    EXPECT_EQ(GetWindowLongA(child, GWL_STYLE),
              static_cast<LONG>(WS_CHILD | WS_VISIBLE | WS_TABSTOP));
    EXPECT_EQ(GetWindowLongA(child, GWL_ID), 12);
    // The setter returns the old id, 12. The new one takes effect at once, as the lookup of 13
    // through the parent shows.
    EXPECT_EQ(SetWindowLongA(child, GWL_ID, 13), 12);
    EXPECT_EQ(GetDlgItem(top, 13), child);
    EXPECT_EQ(SetWindowLongA(child, GWL_EXSTYLE, WS_EX_CLIENTEDGE), 0);
    EXPECT_EQ(GetWindowLongA(child, GWL_EXSTYLE), static_cast<LONG>(WS_EX_CLIENTEDGE));
    int object = 0;
    // A LONG holds 32 bits, so an object's address goes through the Ptr variants, which are wide
    // enough for a pointer.
    EXPECT_EQ(SetWindowLongPtrA(child, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&object)), 0);
    EXPECT_EQ(GetWindowLongPtrA(child, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(&object));
    EXPECT_EQ(GetWindowLongPtrA(child, GWLP_HWNDPARENT), reinterpret_cast<LONG_PTR>(top));
    // Zero is also a legal stored value, so the last error is what marks the index as invalid.
    EXPECT_EQ(GetWindowLongA(child, 1234), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX);
    // Clearing WS_VISIBLE directly hides without messages.
    ClearLog();
    SetWindowLongA(child, GWL_STYLE, static_cast<LONG>(WS_CHILD));
    EXPECT_FALSE(IsWindowVisible(child));
    EXPECT_TRUE(Log().empty());
}

TEST_F(WindowTest, ChildrenKeepZOrderAndTheTreeAnswersRelations) {
    HWND top = Top(0, 0, 100, 100);
    HWND a = Child(top, 0, 0, 10, 10);
    HWND b = Child(top, 0, 0, 10, 10);
    HWND c = Child(top, 0, 0, 10, 10);
    HWND b1 = Child(b, 0, 0, 5, 5);
    // New children go to the bottom: creation order is Z order.
    EXPECT_EQ(GetWindow(top, GW_CHILD), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
    EXPECT_EQ(GetWindow(c, GW_HWNDPREV), b);
    EXPECT_EQ(GetWindow(c, GW_HWNDNEXT), nullptr);
    EXPECT_EQ(GetWindow(b, GW_HWNDFIRST), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDLAST), c);
    EXPECT_EQ(GetParent(b1), b);
    EXPECT_EQ(GetAncestor(b1, GA_ROOT), top);
    EXPECT_TRUE(IsChild(top, b1));
    EXPECT_FALSE(IsChild(a, b1));
    EXPECT_FALSE(IsChild(top, top));

    std::vector<HWND> seen;
    EnumChildWindows(top, [&](HWND h) {
        seen.push_back(h);
        return TRUE;
    });
    // Enumeration goes depth first: b1 follows its parent b and comes before b's sibling c.
    EXPECT_THAT(seen, ElementsAre(a, b, b1, c));
    seen.clear();
    EnumChildWindows(top, [&](HWND h) {
        seen.push_back(h);
        if (h == a)
            DestroyWindow(b); // b and b1 are skipped, not visited stale
        return TRUE;
    });
    EXPECT_THAT(seen, ElementsAre(a, c));

    // With b gone, the order is a, c. HWND_TOP turns it into c, a, and inserting c after a
    // restores a, c. The size and move flags keep the zeros from being applied as a rectangle.
    SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(top, GW_CHILD), c);
    SetWindowPos(c, a, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(top, GW_CHILD), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), c);
}

TEST_F(WindowTest, SetParentMovesTheWindowAndRefusesCycles) {
    HWND top1 = Top(100, 100, 200, 200);
    HWND top2 = Top(400, 100, 200, 200);
    HWND child = Child(top1, 10, 20, 30, 30);
    HWND grandchild = Child(child, 1, 1, 5, 5);
    // Hanging a window below its own descendant would close a loop in the tree, so the call
    // returns null and the parent stays top1.
    EXPECT_EQ(SetParent(child, grandchild), nullptr);
    EXPECT_EQ(GetParent(child), top1);
    EXPECT_EQ(SetParent(child, top2), top1);
    EXPECT_EQ(GetParent(child), top2);
    RECT r;
    GetWindowRect(child, &r);
    // The child keeps its offset 10, 20 within the new parent at 400, 100, so its screen corner is
    // 410, 120. Adding the 30 by 30 size gives 440, 150.
    EXPECT_EQ(r, (RECT{410, 120, 440, 150}));
    EXPECT_EQ(GetWindow(top1, GW_CHILD), nullptr);
    // To the screen: a top-level window at the same numbers.
    EXPECT_EQ(SetParent(child, nullptr), top2);
    GetWindowRect(child, &r);
    EXPECT_EQ(r, (RECT{10, 20, 40, 50}));
    EXPECT_NE(GetWindowSurface(child), nullptr);
}

TEST_F(WindowTest, DefaultProcedureKeepsTextAndClosesWindows) {
    HWND w = Top(0, 0, 10, 10);
    EXPECT_TRUE(SetWindowTextA(w, "Hello world"));
    EXPECT_EQ(GetWindowTextLengthA(w), 11);
    char small[6];
    // Six bytes hold five characters and the terminator, so the text is cut to "Hello" and the
    // count is 5.
    EXPECT_EQ(GetWindowTextA(w, small, sizeof small), 5);
    EXPECT_STREQ(small, "Hello");
    EXPECT_EQ(GetWindowTextString(w), "Hello world");
    EXPECT_EQ(SendMessageA(w, WM_MOUSEACTIVATE, 0, 0), MA_ACTIVATE);
    // Nothing here handles WM_CLOSE, so the default handling applies and destroys the window.
    SendMessageA(w, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(w));
}

TEST_F(WindowTest, ProcedureTextHandlersAreWhatGetWindowTextReads) {
    HWND w = Top(0, 0, 10, 10);
    Handle([](HWND, UINT m, WPARAM wp, LPARAM lp) -> std::optional<LRESULT> {
        if (m == WM_GETTEXTLENGTH)
            return 3;
        // wParam is the buffer size including the terminator, so "abc" needs 4 bytes, and the copy
        // of 4 takes the terminator along.
        if (m == WM_GETTEXT && wp >= 4) {
            std::memcpy(reinterpret_cast<char*>(lp), "abc", 4);
            return 3;
        }
        return std::nullopt;
    });
    EXPECT_EQ(GetWindowTextString(w), "abc");
}

TEST_F(WindowTest, ReplacedProcedureSeesMessagesAndCallsTheOldOneAsDefault) {
    HWND w = Top(0, 0, 10, 10);
    std::vector<UINT> seen;
    WindowProc old;
    // The lambda refers to old by reference because old gets its value only when SetWindowProc
    // returns. Until then a message reaching the lambda would be passed to an empty procedure.
    old = SetWindowProc(w, [&](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        seen.push_back(m);
        if (m == WM_USER)
            return 42;
        return CallWindowProcA(old, h, m, wp, lp);
    });
    ASSERT_TRUE(old);
    ClearLog();
    EXPECT_EQ(SendMessageA(w, WM_USER, 0, 0), 42);
    SetWindowTextA(w, "routed");
    EXPECT_THAT(seen, ElementsAre(WM_USER, WM_SETTEXT));
    EXPECT_THAT(MessagesOf(w), ElementsAre(WM_SETTEXT)); // only what was passed on
    EXPECT_EQ(GetWindowTextString(w), "routed");
    DestroyWindow(w); // while the procedure's captures live
}

// How a framework control routes its window to an object: its class procedure takes the object
// from the creation parameter at WM_NCCREATE and installs the object's procedure, whose default
// handler is the procedure of the class the control stands on.
struct Control {
    std::vector<UINT> seen;
    WNDPROC base = nullptr;

    // WM_USER is answered here and never reaches base. Every other message is noted, then passed
    // on.
    LRESULT Dispatch(HWND h, UINT m, WPARAM w, LPARAM l) {
        seen.push_back(m);
        if (m == WM_USER)
            return 7;
        return CallWindowProcA(base, h, m, w, l);
    }

    // Runs as the class procedure until WM_NCCREATE hands over the object. The installed lambda
    // keeps a bare pointer, so the Control must outlive its window.
    static LRESULT InitProc(HWND h, UINT m, WPARAM w, LPARAM l) {
        if (m == WM_NCCREATE) {
            auto* self = static_cast<Control*>(reinterpret_cast<CREATESTRUCTA*>(l)->lpCreateParams);
            SetWindowProc(h, [self](HWND hh, UINT mm, WPARAM ww, LPARAM ll) {
                return self->Dispatch(hh, mm, ww, ll);
            });
            // The new procedure applies from the next message on. WM_NCCREATE is already being
            // handled here, so it is passed to the object by hand.
            return self->Dispatch(h, m, w, l);
        }
        return DefWindowProcA(h, m, w, l);
    }
};

TEST_F(WindowTest, ControlClassRoutesEveryMessageFromNcCreateToItsObject) {
    WNDCLASSA base;
    ASSERT_TRUE(GetClassInfoA(nullptr, kSpyClass, &base));
    WNDCLASSA wc = base;
    wc.lpfnWndProc = &Control::InitProc;
    wc.lpszClassName = "QelControlClass";
    // A second registration under the same name fails, so it is skipped if the class is already
    // there.
    if (!GetClassInfoA(nullptr, wc.lpszClassName, nullptr))
        RegisterClassA(&wc);
    Control control;
    // Must be set before creation, since Dispatch calls base as early as WM_NCCREATE.
    control.base = base.lpfnWndProc;
    HWND w = CreateWindowExA(0, "QelControlClass", "ctl", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr,
                             nullptr, &control);
    ASSERT_TRUE(w);
    EXPECT_THAT(control.seen, ElementsAre(WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE));
    EXPECT_THAT(MessagesOf(w),
                ElementsAre(WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE));
    EXPECT_EQ(SendMessageA(w, WM_USER, 0, 0), 7);
    EXPECT_EQ(GetWindowTextString(w), "ctl"); // the base class kept the text
    DestroyWindow(w);
    EXPECT_EQ(control.seen.back(), static_cast<UINT>(WM_NCDESTROY));
}

TEST_F(WindowTest, ProcedureReplacingItselfWhileRunningKeepsRunning) {
    HWND w = Top(0, 0, 10, 10);
    int calls = 0;
    SetWindowProc(w, [&](HWND h, UINT m, WPARAM, LPARAM) -> LRESULT {
        if (m != WM_USER)
            return 0;
        // calls is reached through the lambda's captures, and it is used again after SetWindowProc
        // has removed that lambda from the window. The running function must therefore be kept
        // alive until it returns.
        int before = calls;
        SetWindowProc(h, nullptr); // destroys the function that runs now, were it not held
        calls = before + 1;
        return calls;
    });
    EXPECT_EQ(SendMessageA(w, WM_USER, 0, 0), 1);
    EXPECT_EQ(calls, 1);
}

TEST_F(WindowTest, ExceptionFromProcedurePassesThroughSendMessage) {
    HWND w = Top(0, 0, 10, 10);
    Handle([](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_USER)
            throw std::logic_error("from the procedure");
        return std::nullopt;
    });
    EXPECT_THROW(SendMessageA(w, WM_USER, 0, 0), std::logic_error);
    EXPECT_TRUE(IsWindow(w));
    // The window goes on working after the throw. No text is set here, so the length 3 is that of
    // the caption Top gave it.
    EXPECT_EQ(SendMessageA(w, WM_GETTEXTLENGTH, 0, 0), 3);
}

TEST_F(WindowTest, DestroyFinishesWhenAProcedureThrowsAndRethrows) {
    HWND top = Top(0, 0, 10, 10);
    HWND child = Child(top, 0, 0, 5, 5);
    // Throws in the first step of the destruction. The child must still get both of its messages
    // and both windows must be gone before the exception reaches the caller.
    Handle([&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (h == top && m == WM_DESTROY)
            throw std::runtime_error("destroy");
        return std::nullopt;
    });
    EXPECT_THROW(DestroyWindow(top), std::runtime_error);
    EXPECT_FALSE(IsWindow(top));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_THAT(MessagesOf(child, {WM_DESTROY, WM_NCDESTROY}),
                ElementsAre(WM_DESTROY, WM_NCDESTROY));
}

TEST_F(WindowTest, CallFromAnotherThreadAborts) {
    // This style runs the test binary afresh for the death test instead of continuing in a plain
    // fork, which suits a statement that starts threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            std::thread other([] { IsWindow(nullptr); });
            other.join();
        },
        "other than the GUI thread");
}

} // namespace
