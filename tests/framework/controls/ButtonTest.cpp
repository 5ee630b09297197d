// The push button as a user drives it: mouse and keys injected through the window system, Enter
// and Esc on its form, a modal form closed by a button, and its look in each state.

#include "qeledit/framework/controls/Button.h"

#include "ControlTestFixture.h"

#include "qeledit/framework/controls/ControlsTracker.h"
#include "qeledit/framework/controls/CustomEdit.h"
#include "qeledit/framework/graphics/Color.h"

#include <functional>
#include <string>

using namespace fw;

namespace {

// A form with an edit and two buttons. The edit is the place to put the focus when no button
// should have it, and clicks records which buttons fired and in which order.
class ButtonTest : public test::ControlTestFixture {
protected:
    void SetUp() override {
        ControlTestFixture::SetUp();
        form = MakeForm(300, 120);
        form->SetColor(clBtnFace);
        edit = new TEdit(form);
        edit->SetParent(form);
        edit->SetBounds(10, 10, 100, 22);
        ok = AddButton("&OK", 10, 50);
        cancel = AddButton("Cancel", 100, 50);
        Pump();
    }
    TButton* AddButton(const std::string& Caption, int X, int Y) {
        auto* button = new TButton(form);
        button->SetParent(form);
        button->SetBounds(X, Y, 75, 25);
        button->SetCaption(Caption);
        // Each click appends the caption with its ampersand and a semicolon, so one string shows
        // count and order together: two clicks on the first button read "&OK;&OK;".
        button->SetOnClick([this, button](TObject*) { clicks += button->Caption() + ";"; });
        return button;
    }
    // Takes a point in the button's coordinates and reads it from the painted form. Adding Left
    // and Top is enough only because the buttons sit directly on the form.
    std::uint32_t FacePixel(TButton* Button, int X, int Y) {
        return Pixel(form, Button->Left() + X, Button->Top() + Y);
    }

    TForm* form = nullptr;
    TEdit* edit = nullptr;
    TButton* ok = nullptr;
    TButton* cancel = nullptr;
    std::string clicks;
};

TEST_F(ButtonTest, TheMouseClicksOnlyWhenReleasedOverTheButton) {
    struct Case {
        const char* name;
        int releaseX; // where the left button comes up, in the button's coordinates
        const char* clicks;
    };
    // The button is 75 wide, so x = 120 is outside it. Every case presses at 10 and first leaves
    // to 120; where the release then happens decides alone whether OnClick runs.
    for (const Case& c : {Case{"inside", 30, "&OK;"}, Case{"outside", 120, ""},
                          Case{"back inside after leaving", 20, "&OK;"}}) {
        SCOPED_TRACE(c.name);
        clicks.clear();
        MouseDown(ok, 10, 10);
        EXPECT_TRUE(ok->Focused()) << "a press takes the focus";
        EXPECT_TRUE(ok->Pushed());
        MouseMove(ok, 120, 10);
        EXPECT_FALSE(ok->Pushed()) << "outside while held it shows up";
        MouseMove(ok, c.releaseX, 10);
        MouseUp(ok, c.releaseX, 10);
        EXPECT_FALSE(ok->Pushed());
        EXPECT_EQ(clicks, c.clicks);
    }
    clicks.clear();
    // Two presses this close at one point can arrive as a double click, and the button has to
    // count the second one all the same.
    Click(ok, 10, 10);
    Click(ok, 10, 10);
    EXPECT_EQ(clicks, "&OK;&OK;") << "a quick second press is a second click";
}

TEST_F(ButtonTest, SpacePushesOnKeyDownAndClicksOnKeyUp) {
    ok->SetFocus();
    Pump();
    InjectKeyDown(VK_SPACE);
    Pump();
    EXPECT_TRUE(ok->Pushed());
    EXPECT_EQ(clicks, "");
    InjectKeyUp(VK_SPACE);
    Pump();
    EXPECT_FALSE(ok->Pushed());
    EXPECT_EQ(clicks, "&OK;");

    // The focus leaving while Space is held forgets the press.
    InjectKeyDown(VK_SPACE);
    Pump();
    // The edit has the focus before the key comes up, so the button never sees the release as its
    // own.
    edit->SetFocus();
    Pump();
    InjectKeyUp(VK_SPACE);
    Pump();
    EXPECT_FALSE(ok->Pushed());
    // The text was not cleared since the first half, so a single entry means that the abandoned
    // press added nothing.
    EXPECT_EQ(clicks, "&OK;");
}

TEST_F(ButtonTest, EnterAndEscapeFindTheDefaultAndCancelButtons) {
    ok->SetDefault(true);
    cancel->SetCancel(true);
    struct Case {
        const char* name;
        std::function<void()> focus;
        TVirtualKey key;
        const char* clicks;
    };
    // Enter goes to the focused button before the default one, while Esc goes to the cancel button
    // even when another button has the focus.
    const Case cases[] = {
        {"Enter in an edit clicks the default", [&] { edit->SetFocus(); }, VK_RETURN, "&OK;"},
        {"Esc in an edit clicks the cancel button", [&] { edit->SetFocus(); }, VK_ESCAPE,
         "Cancel;"},
        {"Enter on another button clicks that one", [&] { cancel->SetFocus(); }, VK_RETURN,
         "Cancel;"},
        {"Esc on the default button still cancels", [&] { ok->SetFocus(); }, VK_ESCAPE, "Cancel;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.focus();
        Pump();
        // Cleared after the focus has moved, so that only the key press below counts.
        clicks.clear();
        Press(c.key);
        EXPECT_EQ(clicks, c.clicks);
    }

    // A disabled default button does not take Enter.
    edit->SetFocus();
    ok->SetEnabled(false);
    Pump();
    clicks.clear();
    Press(VK_RETURN);
    // Enter is dropped here; it does not pass on to the cancel button or any other.
    EXPECT_EQ(clicks, "");
}

TEST_F(ButtonTest, ModalResultClosesAModalForm) {
    TForm* dialog = MakeForm(200, 100, bsDialog, false);
    auto* yes = new TButton(dialog);
    yes->SetParent(dialog);
    yes->SetCaption("&Yes");
    // Clicking a button that has a modal result hands that value to its form, which ends the modal
    // loop and makes ShowModal return it.
    yes->SetModalResult(mrYes);
    auto* no = new TButton(dialog);
    no->SetParent(dialog);
    no->SetBounds(90, 0, 75, 25);
    no->SetCaption("No");
    no->SetCancel(true);
    no->SetModalResult(mrNo);
    int noClicks = 0;
    no->SetOnClick([&](TObject*) { ++noClicks; });

    // The input is typed ahead when the form shows; the modal loop delivers it.
    auto clickYes = [&] {
        // The point is worked out when the lambda runs, from OnShow, because injected mouse input
        // uses screen coordinates and needs the place where the dialog then stands.
        const POINT p = ScreenPoint(yes, 5, 5);
        InjectMouseMove(p.x, p.y);
        InjectMouseDown(MouseButton::Left, p.x, p.y);
        InjectMouseUp(MouseButton::Left, p.x, p.y);
    };
    auto altY = [] {
        InjectKeyDown(VK_MENU);
        InjectKeyPress('Y');
        // Alt has to come up again, or the Esc of the next case would be typed with Alt held.
        InjectKeyUp(VK_MENU);
    };
    struct Case {
        const char* name;
        std::function<void()> typeAhead;
        TModalResult result;
    };
    const Case cases[] = {
        {"a click", clickYes, mrYes},
        {"its mnemonic", altY, mrYes},
        {"Esc through the cancel button", [] { InjectKeyPress(VK_ESCAPE); }, mrNo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The handler is replaced in each round and must be set before ShowModal, which blocks
        // until a button gives a result. The same dialog is shown three times, so closing it hides
        // it and does not destroy it.
        dialog->SetOnShow([&](TObject*) { c.typeAhead(); });
        EXPECT_EQ(dialog->ShowModal(), c.result);
        EXPECT_FALSE(dialog->Visible());
    }
    // Only the third case goes through this button; the first two end with the other one.
    EXPECT_EQ(noClicks, 1) << "Esc ran the cancel button's OnClick";
}

TEST_F(ButtonTest, PaintsItsStatesInTheClassicLook) {
    ok->SetDefault(true);
    // With the focus in the edit, neither button has it, and the dark frame stays with the default
    // button.
    edit->SetFocus();
    Pump();
    const std::uint32_t dark = test::Rgb(cl3DDkShadow);
    const std::uint32_t face = test::Rgb(clBtnFace);
    EXPECT_EQ(FacePixel(ok, 0, 0), dark) << "the default's dark frame";
    EXPECT_EQ(FacePixel(cancel, 0, 0), test::Rgb(clBtnHighlight)) << "a raised edge";
    // The button is 75 by 25, so (74, 24) is its bottom right corner, the dark side of the raised
    // edge.
    EXPECT_EQ(FacePixel(cancel, 74, 24), dark);
    EXPECT_EQ(FacePixel(cancel, 4, 4), face) << "no focus frame without the focus";
    SavePng(form, "button-normal.png");

    cancel->SetFocus();
    Pump();
    EXPECT_NE(FacePixel(ok, 0, 0), dark) << "the focused button took the dark frame";
    EXPECT_EQ(FacePixel(cancel, 0, 0), dark);
    EXPECT_NE(FacePixel(cancel, 4, 4), face) << "the dotted focus frame";
    SavePng(form, "button-focused.png");

    // The button is held down while the picture is taken. The check looks at (1, 1), one pixel
    // further in than the (0, 0) where the focused button has its dark frame.
    MouseDown(cancel, 10, 10);
    Paint(form);
    EXPECT_EQ(FacePixel(cancel, 1, 1), test::Rgb(clBtnShadow)) << "pushed: a flat shadow frame";
    SavePng(form, "button-pressed.png");
    // Released before the next state, so that the press does not carry over into the disabled
    // picture.
    MouseUp(cancel, 10, 10);

    ok->SetEnabled(false);
    Pump();
    SavePng(form, "button-disabled.png");
}

} // namespace
