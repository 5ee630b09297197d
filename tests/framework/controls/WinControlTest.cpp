/*
 * Checks how windowed and graphic controls deal with window handles, focus, keys, mouse input,
 * coordinates and painting. Most tests build a form of spy controls that write their events to one
 * shared log, send input through the fixture, and compare the log, the control's state and the
 * window system's own answers. Since the log is shared, its order also shows which control acted
 * first. Tests clear it after their setup, so only the step under test is compared.
 */
#include "tests/framework/controls/ControlTestFixture.h"

#include "qeledit/framework/controls/CustomControl.h"
#include "qeledit/framework/controls/Screen.h"
#include "qeledit/framework/draw/DeviceContext.h"
#include "qeledit/framework/win/InputFocus.h"
#include "qeledit/framework/win/WindowPos.h"

#include <gtest/gtest.h>

namespace fw::test {
namespace {

// Holds what most tests share: the log, a form and, after MakeTwoEdits, two edits on it. Tests
// that need a different layout make their own form and leave the edit pointers null.
class WinControlTest : public ControlTestFixture {
protected:
    // A form with two spy edits side by side.
    void MakeTwoEdits() {
        form = MakeForm(300, 200);
        first = new TSpyEdit(form, &log);
        first->SetName("First");
        first->SetParent(form);
        first->SetBounds(10, 10, 100, 22);
        second = new TSpyEdit(form, &log);
        second->SetName("Second");
        second->SetParent(form);
        second->SetBounds(10, 50, 100, 22);
        // Named while their text was empty, they took the name as text (csSetCaption).
        EXPECT_EQ(first->Text(), "First");
        first->SetText("");
        second->SetText("");
        Pump();
        // Drops whatever the setup logged, so callers begin with an empty log and no edit focused.
        log.clear();
    }

    TLog log;
    TForm* form = nullptr;
    TSpyEdit* first = nullptr;
    TSpyEdit* second = nullptr;
};

TEST_F(WinControlTest, HandleIsMadeOnFirstRequestWithItsParents) {
    // Created hidden, because showing the form would make the windows this test wants to see made
    // on request.
    TForm* hidden = MakeForm(200, 100, bsNone, false);
    auto* panel = new TCustomControl(hidden);
    panel->SetParent(hidden);
    auto* edit = new TSpyEdit(hidden, &log);
    edit->SetParent(panel);
    EXPECT_FALSE(hidden->HandleAllocated());
    EXPECT_FALSE(panel->HandleAllocated());
    EXPECT_FALSE(edit->HandleAllocated());

    // Asking for the innermost handle makes the whole chain, form, panel and edit, since a child
    // window needs its parent's window first.
    HWND wnd = edit->Handle();
    ASSERT_TRUE(IsWindow(wnd));
    EXPECT_TRUE(panel->HandleAllocated());
    EXPECT_TRUE(hidden->HandleAllocated());
    EXPECT_EQ(GetParent(wnd), panel->Handle());
    EXPECT_EQ(GetParent(panel->Handle()), hidden->Handle());
    EXPECT_EQ(GetParent(hidden->Handle()), nullptr); // the form is top-level
    EXPECT_EQ(FindControl(wnd), edit);
    // Showing depends on the parents as well: the edit is visible itself but its form is not.
    EXPECT_FALSE(edit->Showing()); // the form is hidden
    hidden->Show();
    Pump();
    EXPECT_TRUE(edit->Showing());
    // Showing the form used the existing window and didn't make another.
    EXPECT_EQ(edit->Handle(), wnd);
}

TEST_F(WinControlTest, ChildWithoutParentCannotMakeAWindow) {
    TSpyEdit orphan(nullptr, &log);
    orphan.SetName("Orphan");
    try {
        // With no parent there is no window to be a child of, so the request throws, naming the
        // control.
        orphan.Handle();
        FAIL() << "no exception";
    } catch (const EInvalidOperation& e) {
        EXPECT_EQ(e.Message(), "Control 'Orphan' has no parent window");
    }
}

TEST_F(WinControlTest, RecreateWndKeepsTextPropertiesAndChildren) {
    MakeTwoEdits();
    auto* panel = new TCustomControl(form);
    panel->SetParent(form);
    panel->SetBounds(150, 10, 100, 100);
    auto* inner = new TSpyEdit(form, &log);
    inner->SetParent(panel);
    inner->SetText("inner text");
    first->SetText("typed");
    first->SetEnabled(false);
    Pump();
    const HWND oldPanel = panel->Handle();
    const HWND oldInner = inner->Handle();
    // Counts from zero, so the size messages checked below can only come from the new window.
    inner->SizeMessages = 0;

    // Destroying the panel's window destroys the edit's window inside it as well, so both must be
    // made again.
    panel->RecreateWnd();
    EXPECT_FALSE(IsWindow(oldPanel));
    EXPECT_FALSE(IsWindow(oldInner));
    // Checked before Handle() is called, because Handle() would make a missing window and hide
    // that the child hadn't been recreated.
    ASSERT_TRUE(inner->HandleAllocated());
    EXPECT_NE(inner->Handle(), oldInner);
    EXPECT_EQ(GetParent(inner->Handle()), panel->Handle());
    // Reads the text from the window itself, so it proves that the new window was given the text
    // and not only that the control remembers it.
    EXPECT_EQ(GetWindowTextString(inner->Handle()), "inner text");
    EXPECT_GE(inner->SizeMessages, 1); // the new window got its WM_SIZE
    EXPECT_TRUE(inner->Showing());

    first->SizeMessages = 0;
    first->RecreateWnd();
    EXPECT_EQ(first->Text(), "typed");
    // The disabled state has to be applied to the new window, as a fresh window starts out enabled
    // unless told otherwise.
    EXPECT_FALSE(IsWindowEnabled(first->Handle()));
    EXPECT_EQ(first->BoundsRect(), (RECT{10, 10, 110, 32}));
    EXPECT_GE(first->SizeMessages, 1);
}

TEST_F(WinControlTest, RecreateWndWithoutWindowDoesNothing) {
    TSpyEdit edit(nullptr, &log);
    // There is no window to replace, so nothing is created. Trying to make one would throw, as
    // this edit has no parent.
    edit.RecreateWnd();
    EXPECT_FALSE(edit.HandleAllocated());
}

TEST_F(WinControlTest, RecreatingTheFocusedControlIsNoFocusChange) {
    MakeTwoEdits();
    first->SetFocus();
    Pump();
    log.clear();
    // Destroying a focused window takes the focus from it. The control has to give it to the new
    // window without reporting an exit or an enter.
    first->RecreateWnd();
    EXPECT_TRUE(first->Focused());
    // The message is evaluated only when the check fails, so front() isn't called on an empty log.
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(WinControlTest, FocusMovesWithExitThenEnter) {
    MakeTwoEdits();
    std::vector<std::string> events;
    // The handlers write to a list of their own, so the published events are checked apart from
    // the DoEnter and DoExit calls in the log.
    first->SetOnExit([&](TObject*) { events.push_back("First.OnExit"); });
    second->SetOnEnter([&](TObject*) { events.push_back("Second.OnEnter"); });

    first->SetFocus();
    Pump();
    EXPECT_EQ(log, (TLog{"First.DoEnter"}));
    log.clear();
    second->SetFocus();
    Pump();
    // The control losing the focus hears of it first, and then the one that gains it.
    EXPECT_EQ(log, (TLog{"First.DoExit", "Second.DoEnter"}));
    EXPECT_EQ(events, (std::vector<std::string>{"First.OnExit", "Second.OnEnter"}));
    EXPECT_TRUE(second->Focused());
    EXPECT_EQ(form->ActiveControl(), second);
    EXPECT_EQ(Screen->ActiveControl(), second);
}

TEST_F(WinControlTest, FocusMovesByClickAndByTab) {
    MakeTwoEdits();
    first->SetFocus();
    Pump();
    log.clear();
    Click(second, 5, 5);
    EXPECT_EQ(log, (TLog{"First.DoExit", "Second.DoEnter"}));
    log.clear();
    // The second edit is the last in the tab order, so Tab wraps round to the first. Shift+Tab
    // below wraps the other way, from the first back to the second.
    Press(VK_TAB);
    EXPECT_EQ(log, (TLog{"Second.DoExit", "First.DoEnter"}));
    EXPECT_TRUE(first->Focused());
    EXPECT_TRUE(first->Text().empty()); // the Tab's character went nowhere
    log.clear();
    Chord({VK_SHIFT}, VK_TAB);
    EXPECT_EQ(log, (TLog{"First.DoExit", "Second.DoEnter"}));
}

TEST_F(WinControlTest, TabFollowsTabOrderAndSkipsWhatCannotTakeTheFocus) {
    MakeTwoEdits();
    auto* third = new TSpyEdit(form, &log);
    third->SetName("Third");
    third->SetParent(form);
    auto* fourth = new TSpyEdit(form, &log);
    fourth->SetName("Fourth");
    fourth->SetParent(form);
    EXPECT_EQ(first->TabOrder(), 0);
    EXPECT_EQ(fourth->TabOrder(), 3);
    // Moving Third to the front pushes those before its old place back by one, so First goes from
    // 0 to 1.
    third->SetTabOrder(0); // Third, First, Second, Fourth
    EXPECT_EQ(first->TabOrder(), 1);
    second->SetEnabled(false);
    fourth->SetTabStop(false);
    Pump();

    // From Third, Tab reaches First, then passes over the disabled Second and over Fourth, which
    // is no tab stop, and wraps to Third. Three presses give First, Third, First.
    third->SetFocus();
    Pump();
    std::vector<std::string> order;
    for (int i = 0; i < 3; ++i) {
        Press(VK_TAB);
        order.push_back(form->ActiveControl()->Name());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"First", "Third", "First"}));
}

TEST_F(WinControlTest, TabOrderBeforeParentingIsMinusOneThenApplied) {
    TForm* f = MakeForm();
    auto* a = new TSpyEdit(f, &log);
    auto* b = new TSpyEdit(f, &log);
    EXPECT_EQ(a->TabOrder(), -1);
    a->SetParent(f);
    // Without a parent there is no order to join, so the wish is kept until SetParent. Then b goes
    // in at 0 and moves a to 1.
    b->SetTabOrder(0);
    b->SetParent(f);
    EXPECT_EQ(b->TabOrder(), 0);
    EXPECT_EQ(a->TabOrder(), 1);
}

TEST_F(WinControlTest, KeySetToZeroInOnKeyDownDoesNotReachTheDefaultHandler) {
    MakeTwoEdits();
    first->SetFocus();
    Pump();
    std::vector<WORD> seen;
    // The key comes by reference, and zeroing it tells the control that it has been dealt with. It
    // is recorded first, so the list shows the handler ran in every case, the swallowed one
    // included.
    first->SetOnKeyDown([&](TObject*, WORD& key, TShiftState) {
        seen.push_back(key);
        if (key == VK_F5)
            key = 0;
    });
    struct Case {
        TVirtualKey key;
        bool reachesDefault;
    };
    for (const Case& c : {Case{VK_F5, false}, Case{VK_F4, true}, Case{VK_HOME, true}}) {
        first->DefaultKeys.clear();
        seen.clear();
        Press(c.key);
        EXPECT_EQ(seen, (std::vector<WORD>{c.key}));
        // DefaultKeys holds the keys that got as far as the default handler: F5 must be missing
        // from it, while F4 and Home pass through.
        EXPECT_EQ(!first->DefaultKeys.empty(), c.reachesDefault) << c.key;
    }
}

TEST_F(WinControlTest, KeyPressCanChangeOrSwallowTheCharacter) {
    MakeTwoEdits();
    first->SetFocus();
    Pump();
    // The character comes by reference too. Of "axc", the a is changed to b, the x is dropped and
    // the c goes through untouched, leaving "bc".
    first->SetOnKeyPress([](TObject*, char32_t& key) {
        if (key == 'a')
            key = 'b';
        else if (key == 'x')
            key = 0;
    });
    TypeChars("axc");
    EXPECT_EQ(first->Text(), "bc");
}

TEST_F(WinControlTest, HandlerExceptionIsReportedAndTheWindowSystemStaysUsable) {
    MakeTwoEdits();
    first->SetFocus();
    Pump();
    std::vector<std::string> reported;
    // An exception from an event handler must not pass through the window system's calls. It ends
    // up here, with the control whose handler threw it as the sender.
    Application->SetOnException([&](TObject* sender, const std::exception& e) {
        reported.push_back(std::string(e.what()) + (sender == first ? " from First" : ""));
    });
    first->SetOnKeyDown([](TObject*, WORD& key, TShiftState) {
        if (key == VK_F2)
            throw EInvalidOperation("key handler failed");
    });
    Press(VK_F2);
    EXPECT_EQ(reported, (std::vector<std::string>{"key handler failed from First"}));
    // The same handler stays attached and throws for F2 alone, so typing and Tab show that
    // messages still flow after the failure.
    TypeChars("ok");
    EXPECT_EQ(first->Text(), "ok");
    Press(VK_TAB);
    EXPECT_TRUE(second->Focused());
}

TEST_F(WinControlTest, ClickOnAGraphicControlArrivesInItsOwnCoordinates) {
    form = MakeForm(300, 200);
    auto* panel = new TCustomControl(form);
    panel->SetParent(form);
    panel->SetBounds(20, 30, 200, 120);
    auto* g = new TSpyGraphic(form, &log);
    // A graphic control has no window of its own: the panel's window receives the mouse and passes
    // it on, shifted by the control's position.
    g->SetParent(panel);
    g->SetBounds(40, 50, 60, 30);
    int clicks = 0;
    g->SetOnClick([&](TObject*) { ++clicks; });
    Pump();

    Click(g, 7, 9);
    // The click fires on release, before the mouse-up event, so it stands between the two.
    EXPECT_EQ(log, (TLog{"down 7,9 captured", "click", "up 7,9"}));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(g->MouseCapture());
    const POINT screen = g->ClientToScreen(POINT{7, 9});
    // The positions add up through each parent: 20 + 40 + 7 puts the point 67 pixels right of the
    // form's left edge, and 30 + 50 + 9 puts it 89 below its top.
    EXPECT_EQ(screen.x, FormLeft + 20 + 40 + 7);
    EXPECT_EQ(screen.y, FormTop + 30 + 50 + 9);
}

TEST_F(WinControlTest, DoubleClickAndOtherButtons) {
    form = MakeForm(300, 200);
    auto* g = new TSpyGraphic(form, &log);
    g->SetParent(form);
    g->SetBounds(40, 50, 60, 30);
    g->SetOnDblClick([&](TObject*) { log.push_back("dblclick"); });
    Pump();
    DoubleClick(g, 3, 4);
    // The second press reports a double click ahead of its mouse-down, and its release brings no
    // second click.
    EXPECT_EQ(log, (TLog{"down 3,4 captured", "click", "up 3,4", "dblclick", "down 3,4 captured",
                         "up 3,4"}));
    log.clear();
    // Lets the double-click time run out, so the next press isn't paired with the ones before it.
    Advance(1000);
    Click(g, 3, 4, MouseButton::Right); // only the left button clicks
    EXPECT_EQ(log, (TLog{"down 3,4 captured", "up 3,4"}));
    log.clear();
    Advance(1000);
    g->SetControlStyle(g->ControlStyle().Exclude(csDoubleClicks));
    DoubleClick(g, 3, 4); // two plain clicks
    EXPECT_EQ(log, (TLog{"down 3,4 captured", "click", "up 3,4", "down 3,4 captured", "click",
                         "up 3,4"}));
}

TEST_F(WinControlTest, ReleaseOutsideTheGraphicControlGivesNoClick) {
    form = MakeForm(300, 200);
    auto* g = new TSpyGraphic(form, &log);
    g->SetParent(form);
    g->SetBounds(40, 50, 60, 30);
    Pump();
    MouseDown(g, 5, 5);
    // The control is 60 wide, so x = 100 is outside it. The capture still brings the release here,
    // in the control's own coordinates, but it makes no click.
    MouseMove(g, 100, 5); // dragged off, still captured
    MouseUp(g, 100, 5);
    EXPECT_EQ(log, (TLog{"down 5,5 captured", "up 100,5"}));
    log.clear();
    Click(form, 250, 150); // the form's own area, not the child's
    EXPECT_TRUE(log.empty());
}

TEST_F(WinControlTest, HiddenOrDisabledGraphicControlsTakeNoMouse) {
    form = MakeForm(300, 200);
    auto* g = new TSpyGraphic(form, &log);
    g->SetParent(form);
    g->SetBounds(40, 50, 60, 30);
    int formClicks = 0;
    form->SetOnClick([&](TObject*) { ++formClicks; });
    Pump();
    g->SetEnabled(false);
    // This point is (5, 5) within the graphic control, so the click reaches the form only because
    // the control is passed over, first as disabled and then as hidden.
    Click(form, 45, 55);
    g->SetEnabled(true);
    g->SetVisible(false);
    Advance(1000); // not a double click
    Click(form, 45, 55);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(formClicks, 2);
}

TEST_F(WinControlTest, DestroyingTheControlInItsClickHandlerIsSafe) {
    form = MakeForm(300, 200);
    auto* g = new TSpyGraphic(form, &log);
    g->SetParent(form);
    g->SetBounds(10, 10, 50, 50);
    // The control is gone when its own click handler returns, so the code that delivers the
    // release must not touch it again.
    g->SetOnClick([&](TObject* sender) { delete static_cast<TControl*>(sender); });
    Pump();
    Click(g, 5, 5);
    EXPECT_EQ(form->ControlCount(), 0);
    // No "up 5,5" follows, because the control that would have logged it no longer exists.
    EXPECT_EQ(log, (TLog{"down 5,5 captured", "click"}));
}

TEST_F(WinControlTest, ParentReflectsEditNotificationsAsCnCommand) {
    MakeTwoEdits();
    first->Notifications.clear();
    // The edit's window notifies its parent of the change, and the parent sends the notification
    // back to the edit, which records it.
    first->SetText("abc");
    ASSERT_FALSE(first->Notifications.empty());
    // Searches the list instead of comparing all of it, since an edit sends other notifications
    // with a change, such as EN_UPDATE.
    EXPECT_NE(std::find(first->Notifications.begin(), first->Notifications.end(), EN_CHANGE),
              first->Notifications.end());
}

TEST_F(WinControlTest, ClientAreaComesFromTheWindow) {
    MakeTwoEdits();
    // The control's rectangle, width and origin are compared with what the window system reports
    // for the same window, so the two can't drift apart.
    const RECT client = first->ClientRect();
    RECT window;
    GetClientRect(first->Handle(), &window);
    EXPECT_EQ(client, window);
    EXPECT_EQ(first->ClientWidth(), window.right);
    POINT origin{0, 0};
    ClientToScreen(first->Handle(), &origin);
    EXPECT_EQ(first->ClientOrigin(), origin);
    EXPECT_EQ(first->ScreenToClient(origin), (POINT{0, 0}));
}

TEST_F(WinControlTest, ControlAtPosFindsTheTopVisibleChild) {
    form = MakeForm(300, 200);
    auto* low = new TSpyGraphic(form, &log);
    low->SetParent(form);
    low->SetBounds(0, 0, 100, 100);
    auto* high = new TSpyGraphic(form, &log);
    high->SetParent(form);
    high->SetBounds(50, 50, 100, 100);
    // The two overlap from 50 to 100 in both directions. At (60, 60) the one parented later lies
    // on top, until SendToBack puts it underneath.
    EXPECT_EQ(form->ControlAtPos(POINT{60, 60}, false), high);
    EXPECT_EQ(form->ControlAtPos(POINT{10, 10}, false), low);
    EXPECT_EQ(form->ControlAtPos(POINT{250, 10}, false), nullptr);
    high->SendToBack();
    EXPECT_EQ(form->ControlAtPos(POINT{60, 60}, false), low);
    low->SetVisible(false);
    // A hidden control is passed over, so the one at the back is found again.
    EXPECT_EQ(form->ControlAtPos(POINT{60, 60}, false), high);
}

TEST_F(WinControlTest, HidingTheFocusedControlSendsExitAndDisablingTakesTheFocus) {
    MakeTwoEdits();
    first->SetFocus();
    Pump();
    log.clear();
    first->SetVisible(false);
    Pump();
    // Only the exit is logged: the second edit doesn't receive the focus in its place.
    EXPECT_EQ(log, (TLog{"First.DoExit"}));
    EXPECT_FALSE(first->Showing());
    EXPECT_FALSE(IsWindowVisible(first->Handle()));
    EXPECT_FALSE(first->CanFocus());
    // Asking for the focus on a control that can't take it is an error, not a silent refusal.
    EXPECT_THROW(first->SetFocus(), EInvalidOperation);
}

// A windowed control with a one-pixel border and a sunken edge around its client area.
class TFramed : public TCustomControl {
public:
    using TCustomControl::TCustomControl;

protected:
    void CreateParams(TCreateParams& Params) override {
        // Runs first so that the flags below are added to the inherited styles and don't replace
        // them.
        TCustomControl::CreateParams(Params);
        Params.Style |= WS_BORDER;
        Params.ExStyle |= WS_EX_CLIENTEDGE;
    }
};

TEST_F(WinControlTest, ClientAreaAndCoordinatesStartInsideTheBorder) {
    form = MakeForm(300, 200);
    auto* framed = new TFramed(form);
    framed->SetParent(form);
    framed->SetBounds(20, 30, 100, 60);
    auto* g = new TSpyGraphic(form, &log);
    g->SetParent(framed);
    g->SetBounds(0, 0, 10, 10);
    Pump();
    // The border takes 1 pixel and the sunken edge 2, so 3 are lost on each side: 100 - 6 = 94 and
    // 60 - 6 = 54. The client origin moves in by the same 3, from 20 to 23 and from 30 to 33.
    EXPECT_EQ(framed->ClientRect(), (RECT{0, 0, 94, 54}));
    EXPECT_EQ(framed->Width(), 100);
    EXPECT_EQ(framed->ClientOrigin(), (POINT{FormLeft + 23, FormTop + 33}));
    // The child sits at the client area's origin. Mouse positions that counted the frame would
    // arrive here as (4, 4).
    Click(g, 1, 1);
    EXPECT_EQ(log.front(), "down 1,1 captured");
}

// A control whose window is a popup owned by its parent's window, as drop-downs are.
class TPopup : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    // The number of times the window system asked whether a mouse press should activate this
    // window.
    int Activations = 0;

protected:
    void CreateParams(TCreateParams& Params) override {
        TCustomControl::CreateParams(Params);
        // Assigns the style instead of adding to it, because the inherited child style must go for
        // the window to be a popup.
        Params.Style = WS_POPUP | WS_BORDER | WS_CLIPCHILDREN;
        Params.ExStyle = WS_EX_TOOLWINDOW;
        Params.WindowClass.style |= CS_SAVEBITS;
    }
    void Dispatch(TMessage& Message) override {
        if (Message.Msg == WM_MOUSEACTIVATE) {
            ++Activations;
            // Refuses the activation but lets the mouse press through. Returning here keeps the
            // inherited handling from replacing the answer.
            Message.Result = MA_NOACTIVATE;
            return;
        }
        TCustomControl::Dispatch(Message);
    }
};

TEST_F(WinControlTest, PopupStyleControlIsATopLevelWindowOwnedByItsParent) {
    MakeTwoEdits();
    first->SetFocus();
    Pump();
    auto* popup = new TPopup(first);
    // Hidden before it gets a parent, so that it doesn't appear before it has been placed.
    popup->SetVisible(false);
    popup->SetParent(first);
    popup->SetBounds(0, 0, 120, 80);
    HWND wnd = popup->Handle();
    EXPECT_EQ(GetAncestor(wnd, GA_PARENT), nullptr);
    // The control's parent is the edit, yet the owner is the form: only a top-level window can own
    // another, so the system takes the edit's top-level window.
    EXPECT_EQ(GetWindow(wnd, GW_OWNER), form->Handle());
    EXPECT_FALSE(IsWindowVisible(wnd));
    WNDCLASSA cls;
    char name[64];
    GetClassNameA(wnd, name, sizeof name);
    // CS_SAVEBITS belongs to the window class and not to the window, so the class is looked up by
    // the name the window reports.
    ASSERT_TRUE(GetClassInfoA(nullptr, name, &cls));
    EXPECT_NE(cls.style & CS_SAVEBITS, 0u);

    // Places and shows the window directly, without activating it. SWP_NOSIZE makes the two zeros
    // for the size count for nothing, so it stays 120 by 80.
    SetWindowPos(wnd, HWND_TOP, 200, 300, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // Brings the control's own flag in line with the window, which is already on screen.
    popup->SetVisible(true);
    Pump();
    EXPECT_EQ(popup->BoundsRect(), (RECT{200, 300, 320, 380})); // screen coordinates
    EXPECT_TRUE(first->Focused());
    // The press asks the popup about activation once, and its answer leaves the form active and
    // the focus in the edit.
    Click(popup, 10, 10);
    EXPECT_EQ(popup->Activations, 1);
    EXPECT_TRUE(first->Focused());
    EXPECT_EQ(GetActiveWindow(), form->Handle());
    popup->SetVisible(false);
    EXPECT_FALSE(IsWindowVisible(wnd));
}

TEST_F(WinControlTest, KeyPreviewLetsTheFormSeeKeysFirst) {
    MakeTwoEdits();
    first->SetFocus();
    Pump();
    std::vector<std::string> seen;
    form->SetOnKeyDown([&](TObject*, WORD& key, TShiftState) {
        seen.push_back("form");
        if (key == VK_F3)
            key = 0;
    });
    first->SetOnKeyDown([&](TObject*, WORD&, TShiftState) { seen.push_back("edit"); });
    // Without KeyPreview the form's handler isn't called at all.
    Press(VK_F4);
    EXPECT_EQ(seen, (std::vector<std::string>{"edit"}));
    form->SetKeyPreview(true);
    seen.clear();
    Press(VK_F4);
    // The form zeroes F3, so the edit never hears of it. F4 gives "form", "edit" and F3 adds only
    // "form".
    Press(VK_F3);
    EXPECT_EQ(seen, (std::vector<std::string>{"form", "edit", "form"}));
}

TEST_F(WinControlTest, ControlCanvasDrawsOnTheControlOutsidePainting) {
    form = MakeForm(200, 100);
    form->SetColor(clWhite);
    auto* panel = new TFramed(form);
    panel->SetParent(form);
    panel->SetBounds(10, 10, 150, 80);
    auto* g = new TSpyGraphic(form, &log);
    g->SetParent(panel);
    g->SetBounds(20, 20, 30, 30);
    Paint(form);
    // Taken once painting is over, so the counts below show what the canvas alone holds.
    const std::size_t dcs = LiveDeviceContextCount();

    g->Canvas()->Brush().SetColor(clFuchsia);
    // Drawing outside a paint makes the canvas obtain a device context, and it keeps that one
    // until FreeHandle.
    g->Canvas()->FillRect(RECT{0, 0, 100, 100}); // clipped to the graphic control
    EXPECT_EQ(LiveDeviceContextCount(), dcs + 1);
    g->Canvas()->FreeHandle();
    EXPECT_EQ(LiveDeviceContextCount(), dcs);

    const Surface* s = GetWindowSurface(form->Handle());
    ASSERT_NE(s, nullptr);
    // Form (10,10) + frame 3 + child (20,20).
    EXPECT_EQ(s->PixelColor(33, 33), RGB(255, 0, 255));
    // The 30-pixel control covers 33 to 62 in the form's coordinates. So 62 is its last filled
    // pixel, while 63 and 32, just outside on either side, must not be touched though the
    // rectangle asked for 100 by 100.
    EXPECT_EQ(s->PixelColor(62, 62), RGB(255, 0, 255));
    EXPECT_NE(s->PixelColor(63, 63), RGB(255, 0, 255));
    EXPECT_NE(s->PixelColor(32, 40), RGB(255, 0, 255));
}

TEST_F(WinControlTest, FormFilesSetTheParentThroughTheParentComponent) {
    form = MakeForm();
    auto* g = new TSpyGraphic(form, &log);
    g->SetParentComponent(form);
    EXPECT_EQ(g->Parent(), form);
    EXPECT_EQ(g->GetParentComponent(), form);
    TComponent plain(nullptr);
    // A plain component can't hold controls, so it is refused as a parent.
    EXPECT_THROW(g->SetParentComponent(&plain), EInvalidOperation);
}

// A freed control's children go without repainting one another, but the focus inside them
// leaves as it always did, up through each parent that goes, and the form repaints the place
// the control left, its other children included.
TEST_F(WinControlTest, FreeingAStackOfChildrenMovesTheFocusUpAndRepaintsThePlace) {
    form = MakeForm(300, 200);
    // Each child covers the same place.
    const auto child = [this](TWinControl* parent) {
        auto* control = new TCustomControl(form);
        control->SetParent(parent);
        control->SetBounds(0, 0, 200, 100);
        return control;
    };
    TCustomControl* outer = child(form);
    TCustomControl* below = child(form);
    // Puts this sibling behind outer, which covers it completely, so freeing outer uncovers it.
    below->SendToBack();
    TCustomControl* inner = child(outer);
    // Forty more children pile up over inner at the same place, so freeing outer has many
    // overlapping siblings to take down.
    for (int i = 0; i < 40; ++i)
        child(outer);
    auto* edit = new TSpyEdit(form, &log);
    edit->SetParent(inner);
    edit->SetBounds(10, 10, 100, 22);
    Pump();
    edit->SetFocus();
    ASSERT_EQ(GetFocus(), edit->Handle());
    // Nothing is waiting to be painted before the delete, so what is found afterwards comes from
    // it.
    ASSERT_TRUE(GetUpdateRects(below->Handle()).empty());

    // Frees inner, the edit and the forty others along with outer, so inner and edit can't be used
    // from here on. The focus was in the edit and ends at the form, the nearest parent left.
    delete outer;
    EXPECT_EQ(GetFocus(), form->Handle());
    EXPECT_FALSE(GetUpdateRects(form->Handle()).empty());
    EXPECT_FALSE(GetUpdateRects(below->Handle()).empty());
}

} // namespace
} // namespace fw::test
