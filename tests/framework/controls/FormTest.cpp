/*
 * Exercises a form as a window and as a parent of controls: painting, window styles, focus and key
 * routing, modal runs, closing and activation. Tests build forms through the fixture, drive them
 * with simulated input or messages, and read the outcome from window state, event handlers and spy
 * controls. The spies keep counters or write to a log shared within one test. Posted messages and
 * some effects of showing or focusing arrive only when the queue is pumped, so Pump usually stands
 * between an action and its check.
 */
#include "tests/framework/controls/ControlTestFixture.h"

#include "qeledit/framework/controls/ControlsTracker.h"
#include "qeledit/framework/controls/Screen.h"
#include "qeledit/framework/win/InputFocus.h"
#include "qeledit/framework/win/SystemMetrics.h"
#include "qeledit/framework/win/WindowPos.h"

#include <gtest/gtest.h>

namespace fw::test {
namespace {

class FormTest : public ControlTestFixture {
protected:
    // Places every edit at x = 10 with size 100 by 22, so edits on one form need tops at least 22
    // apart to stay clear of each other. The form is the edit's owner as well as its parent.
    TSpyEdit* AddEdit(TForm* Form, const std::string& Name, int Top) {
        auto* edit = new TSpyEdit(Form, &log);
        edit->SetName(Name);
        edit->SetText("");
        edit->SetParent(Form);
        edit->SetBounds(10, Top, 100, 22);
        return edit;
    }

    TLog log;
};

TEST_F(FormTest, PaintsItsBackgroundAndGraphicChildrenInZOrder) {
    TForm* form = MakeForm(120, 80);
    form->SetColor(clWhite);
    auto* below = new TSpyGraphic(form, &log);
    below->SetParent(form);
    below->SetBounds(10, 10, 40, 30);
    below->PaintColor = clRed;
    auto* above = new TSpyGraphic(form, &log);
    above->SetParent(form);
    above->SetBounds(30, 20, 40, 30);
    above->PaintColor = clBlue;
    // Created last and as large as the form, so it would cover every probe with lime if hidden
    // controls were painted.
    auto* hidden = new TSpyGraphic(form, &log);
    hidden->SetParent(form);
    hidden->SetBounds(0, 0, 120, 80);
    hidden->PaintColor = clLime;
    hidden->SetVisible(false);
    form->Invalidate();

    const std::string path = SavePng(form, "qel_form_graphic_children.png");
    const Surface& s = Paint(form);
    struct Probe {
        int x, y;
        COLORREF want;
    };
    // Red covers (10, 10) to (50, 40) and blue (30, 20) to (70, 50), right and bottom excluded. So
    // (35, 25) lies in both and shows the later control, blue; (49, 19) is red just above blue's
    // top; (69, 49) is the last blue pixel and (70, 50) is background again.
    const Probe probes[] = {
        {2, 2, RGB(255, 255, 255)},    {12, 12, RGB(255, 0, 0)}, {49, 19, RGB(255, 0, 0)},
        {35, 25, RGB(0, 0, 255)},      {69, 49, RGB(0, 0, 255)}, {70, 50, RGB(255, 255, 255)},
        {100, 70, RGB(255, 255, 255)},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(s.PixelColor(p.x, p.y), p.want) << p.x << "," << p.y;
    EXPECT_EQ(hidden->Paints, 0);
    EXPECT_GE(above->Paints, 1);
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(FormTest, GraphicControlInvalidatesItsRectangleInTheParent) {
    TForm* form = MakeForm(200, 100);
    auto* g = new TSpyGraphic(form, &log);
    g->SetParent(form);
    g->SetBounds(30, 20, 40, 10);
    // Painting first empties the update region, so that the rectangle found later comes from
    // g->Invalidate alone.
    Paint(form);
    const int paints = g->Paints;
    EXPECT_TRUE(GetUpdateRects(form->Handle()).empty());
    g->Invalidate();
    // Bounds of 40 by 10 at (30, 20) give the parent's rectangle 30, 20, 70, 30. The control has
    // no window of its own, so the form's update region holds it.
    EXPECT_EQ(GetUpdateRects(form->Handle()), (std::vector<RECT>{RECT{30, 20, 70, 30}}));
    // Update paints at once, without a Pump, and exactly one more time.
    g->Update();
    EXPECT_TRUE(GetUpdateRects(form->Handle()).empty());
    EXPECT_EQ(g->Paints, paints + 1);
}

TEST_F(FormTest, GraphicChildIsClippedToItsBounds) {
    TForm* form = MakeForm(100, 60);
    form->SetColor(clWhite);
    struct TOverpainter : TSpyGraphic {
        using TSpyGraphic::TSpyGraphic;
        void Paint() override {
            Canvas()->Brush().SetColor(clRed);
            // Reaches far past the 10 by 10 bounds on all sides, so only clipping can keep the
            // form's pixels white. The probes at 19 and 30 lie directly outside the span from 20
            // to 29.
            Canvas()->FillRect(RECT{-50, -50, 500, 500});
        }
    };
    auto* g = new TOverpainter(form, &log);
    g->SetParent(form);
    g->SetBounds(20, 20, 10, 10);
    form->Invalidate();
    const Surface& s = Paint(form);
    EXPECT_EQ(s.PixelColor(25, 25), RGB(255, 0, 0));
    EXPECT_EQ(s.PixelColor(19, 25), RGB(255, 255, 255));
    EXPECT_EQ(s.PixelColor(30, 25), RGB(255, 255, 255));
    EXPECT_EQ(s.PixelColor(25, 30), RGB(255, 255, 255));
}

TEST_F(FormTest, BorderStyleGivesTheWindowStyle) {
    struct Case {
        TFormBorderStyle border;
        DWORD style, notStyle, exStyle;
    };
    // Bits in style and exStyle must all be present and bits in notStyle all absent; a zero mask
    // checks nothing.
    const Case cases[] = {
        {bsNone, WS_POPUP, WS_CAPTION | WS_THICKFRAME, 0},
        {bsSingle, WS_CAPTION | WS_SYSMENU, WS_THICKFRAME, 0},
        {bsSizeable, WS_CAPTION | WS_THICKFRAME, WS_POPUP, 0},
        {bsDialog, WS_CAPTION | WS_POPUP, WS_THICKFRAME, WS_EX_DLGMODALFRAME},
        {bsToolWindow, WS_CAPTION, WS_THICKFRAME, WS_EX_TOOLWINDOW},
        {bsSizeToolWin, WS_CAPTION | WS_THICKFRAME, 0, WS_EX_TOOLWINDOW},
    };
    for (const Case& c : cases) {
        TForm* form = MakeForm(100, 80, c.border);
        const DWORD style = static_cast<DWORD>(GetWindowLongA(form->Handle(), GWL_STYLE));
        const DWORD ex = static_cast<DWORD>(GetWindowLongA(form->Handle(), GWL_EXSTYLE));
        // Compared with the whole mask because WS_CAPTION is made of two bits, and a test for
        // nonzero would pass with one of them.
        EXPECT_EQ(style & c.style, c.style) << c.border;
        EXPECT_EQ(style & c.notStyle, 0u) << c.border;
        EXPECT_EQ(style & WS_CHILD, 0u) << c.border;
        EXPECT_EQ(ex & c.exStyle, c.exStyle) << c.border;
        delete form;
    }
}

TEST_F(FormTest, ChangingTheBorderStyleKeepsTheControls) {
    TForm* form = MakeForm(200, 100);
    TSpyEdit* edit = AddEdit(form, "Edit", 10);
    edit->SetText("kept");
    Pump();
    const HWND old = form->Handle();
    form->SetBorderStyle(bsSingle);
    // The new style comes with a new window, so a handle kept from before is stale. The edit must
    // end up under the new window with its text intact.
    EXPECT_NE(form->Handle(), old);
    EXPECT_EQ(GetParent(edit->Handle()), form->Handle());
    EXPECT_EQ(edit->Text(), "kept");
    EXPECT_TRUE(edit->Showing());
}

TEST_F(FormTest, ClickOnAnotherControlSendsCancelModeToTheActiveControl) {
    TForm* form = MakeForm(300, 200);
    TSpyEdit* a = AddEdit(form, "A", 10);
    TSpyEdit* b = AddEdit(form, "B", 50);
    auto* g = new TSpyGraphic(form, &log);
    g->SetParent(form);
    g->SetBounds(150, 10, 40, 40);
    Pump();
    a->SetFocus();
    Pump();
    // Clears what focusing may have counted, so that the click on g accounts for exactly one.
    a->CancelModes = 0;
    Click(g, 5, 5);
    EXPECT_EQ(a->CancelModes, 1);
    EXPECT_EQ(a->LastCancelSender, g);
    Advance(1000);
    Click(b, 3, 3);
    // This click also moves the focus to b, so the count is only a lower bound, while the last
    // sender is exact.
    EXPECT_GE(a->CancelModes, 2);
    EXPECT_EQ(a->LastCancelSender, b);
    EXPECT_EQ(form->ActiveControl(), b);
}

TEST_F(FormTest, EnterAndEscapeReachTheFormsActions) {
    TForm* form = MakeForm();
    TSpyEdit* edit = AddEdit(form, "Edit", 10);
    Pump();
    edit->SetFocus();
    Pump();
    std::vector<char> pressed;
    edit->SetOnKeyPress(
        [&](TObject*, char32_t& key) { pressed.push_back(static_cast<char>(key)); });

    // Without actions the keys go on to the control's KeyPress.
    Press(VK_RETURN);
    Press(VK_ESCAPE);
    EXPECT_EQ(pressed, (std::vector<char>{'\r', '\x1b'}));

    int defaults = 0, cancels = 0;
    form->SetOnDefaultAction([&](TObject*) { ++defaults; });
    form->SetOnCancelAction([&](TObject*) { ++cancels; });
    pressed.clear();
    Press(VK_RETURN);
    Press(VK_ESCAPE);
    Press(VK_ESCAPE);
    EXPECT_EQ(defaults, 1);
    EXPECT_EQ(cancels, 2);
    // Once the actions are assigned they use up both keys, and the edit's OnKeyPress sees neither.
    EXPECT_TRUE(pressed.empty());
    // A result of 1 says the key was handled. This call bypasses the keyboard, and it comes after
    // the count of default actions has been checked.
    EXPECT_EQ(form->Perform(CM_DIALOGKEY, VK_RETURN, 0), 1);
}

TEST_F(FormTest, ShowModalRunsUntilModalResultIsSet) {
    TForm* main = MakeForm();
    TForm* dialog = MakeForm(150, 100, bsDialog, false);
    TSpyEdit* edit = AddEdit(dialog, "Edit", 10);
    edit->SetOnKeyDown([&](TObject*, WORD& key, TShiftState) {
        if (key == VK_F2)
            dialog->SetModalResult(mrOk);
    });
    dialog->SetActiveControl(edit);
    int shows = 0;
    // OnShow runs inside ShowModal before its loop takes input, so the key waits in the queue. The
    // loop then sends it to the active edit, whose handler sets the result.
    dialog->SetOnShow([&](TObject*) {
        ++shows;
        InjectKeyPress(VK_F2); // typed ahead, handled by the modal loop
    });
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    EXPECT_EQ(shows, 1);
    EXPECT_FALSE(dialog->Visible());
    EXPECT_FALSE(dialog->Modal());

    dialog->SetOnShow([&](TObject*) { InjectKeyPress(VK_ESCAPE); });
    // The same dialog runs again: the mrOk of the first run must not end this one, and Escape
    // gives mrCancel without any cancel action set.
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
    EXPECT_THROW(main->ShowModal(), EInvalidOperation); // already visible
}

TEST_F(FormTest, CloseAsksOnCloseQueryAndFollowsTheCloseAction) {
    MakeForm(); // the main form stays
    TForm* form = MakeForm();
    TControlTracker tracker(form);
    bool allow = false;
    TCloseAction action = caHide;
    // Both handlers read the local variables when called, so each step below changes allow or
    // action and closes again. A refused query or caNone leaves the form visible, and caHide hides
    // it.
    form->SetOnCloseQuery([&](TObject*, bool& canClose) { canClose = allow; });
    form->SetOnClose([&](TObject*, TCloseAction& a) { a = action; });

    form->Close();
    EXPECT_TRUE(form->Visible());
    allow = true;
    action = caNone;
    form->Close();
    EXPECT_TRUE(form->Visible());
    action = caHide;
    form->Close();
    EXPECT_FALSE(form->Visible());
    form->Show();
    action = caFree;
    form->Close();
    // With caFree, Close returns with the form still alive and the message loop deletes it later.
    // The form pointer is dead after Pump, so the tracker answers instead.
    EXPECT_TRUE(tracker.Alive()); // freed from the message loop
    Pump();
    EXPECT_TRUE(tracker.Deleted());
}

TEST_F(FormTest, WmCloseClosesTheForm) {
    MakeForm();
    TForm* form = MakeForm();
    // Posted, not sent, so nothing happens to the form until Pump takes the message.
    PostMessageA(form->Handle(), WM_CLOSE, 0, 0);
    Pump();
    EXPECT_FALSE(form->Visible());
    EXPECT_TRUE(IsWindow(form->Handle())); // hidden, not destroyed
}

TEST_F(FormTest, ActivationEventsAndTheScreen) {
    std::vector<std::string> events;
    // Both forms are made hidden so that the handlers are in place before the first show and
    // activation.
    TForm* a = MakeForm(100, 100, bsNone, false);
    a->SetName("A");
    TForm* b = MakeForm(100, 100, bsNone, false);
    b->SetName("B");
    for (TForm* f : {a, b}) {
        f->SetOnActivate([&events, f](TObject*) { events.push_back(f->Name() + " activate"); });
        f->SetOnDeactivate([&events, f](TObject*) { events.push_back(f->Name() + " deactivate"); });
        f->SetOnShow([&events, f](TObject*) { events.push_back(f->Name() + " show"); });
    }
    a->Show();
    Pump();
    b->Show();
    Pump();
    // The new form reports its show first, then the old one is deactivated, and only then is the
    // new one activated.
    EXPECT_EQ(events, (std::vector<std::string>{"A show", "A activate", "B show", "A deactivate",
                                                "B activate"}));
    EXPECT_EQ(Screen->ActiveForm(), b);
    EXPECT_TRUE(b->Active());
    EXPECT_FALSE(a->Active());
    EXPECT_EQ(Screen->FormCount(), 2);
    delete a;
    EXPECT_EQ(Screen->FormCount(), 1);
    // Deleting a closes the gap in the list: b moves to index 0, and index 1 is out of range.
    EXPECT_EQ(Screen->Forms(0), b);
    EXPECT_THROW(Screen->Forms(1), EListError);
}

TEST_F(FormTest, ScreenSizeComesFromTheWindowSystem) {
    SetScreenSize(800, 600);
    EXPECT_EQ(Screen->Width(), 800);
    EXPECT_EQ(Screen->Height(), 600);
    // A second size shows that the width is read anew and not kept from the first call.
    SetScreenSize(1024, 768);
    EXPECT_EQ(Screen->Width(), 1024);
}

TEST_F(FormTest, ActiveControlSetWhileHiddenGetsTheFocusOnShow) {
    TForm* form = MakeForm(200, 100, bsNone, false);
    AddEdit(form, "A", 10);
    TSpyEdit* b = AddEdit(form, "B", 50);
    // A control on a hidden form can be chosen before it can take the focus. The log then holds
    // B.DoEnter alone: A is not entered on the way, although it was added first.
    form->SetActiveControl(b);
    form->Show();
    Pump();
    EXPECT_TRUE(b->Focused());
    EXPECT_EQ(log, (TLog{"B.DoEnter"}));
    TSpyEdit* hidden = AddEdit(form, "C", 80);
    hidden->SetVisible(false);
    // The form is showing by now, and an invisible control is refused.
    EXPECT_THROW(form->SetActiveControl(hidden), EInvalidOperation);
}

TEST_F(FormTest, DestroyingTheFocusedControlSendsNoExitToIt) {
    TForm* form = MakeForm();
    TSpyEdit* a = AddEdit(form, "A", 10);
    Pump();
    a->SetFocus();
    Pump();
    // Drops the entry made when a got the focus, so an empty log below means that destroying it
    // sent no exit.
    log.clear();
    delete a;
    Pump();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(form->ActiveControl(), nullptr);
    TSpyEdit* b = AddEdit(form, "B", 50);
    Pump();
    b->SetFocus();
    Pump();
    // Only the enter of b is logged; the form no longer refers to the deleted edit when the focus
    // moves on.
    EXPECT_EQ(log, (TLog{"B.DoEnter"}));
}

} // namespace
} // namespace fw::test
