// The demo's list edit as a user drives it: the list opens with the current value selected, Up
// and Down move the selection, Enter takes it, Esc and every press or focus change elsewhere
// close it without a value, the wheel scrolls it. Input is injected through the window system.

#include "examples/demo/ChoiceEdit.h"
#include "examples/demo/ChoiceList.h"
#include "examples/demo/ChoicePopup.h"
#include "qeledit/components/QelSpeedbutton.h"
#include "qeledit/framework/controls/CustomEdit.h"
#include "qeledit/framework/controls/HintWindow.h"
#include "qeledit/framework/controls/SpeedButton.h"
#include "qeledit/framework/host/HeadlessRender.h"
#include "qeledit/framework/win/InputFocus.h"
#include "qeledit/framework/win/WindowPos.h"
#include "tests/framework/controls/ControlTestFixture.h"

#include <filesystem>
#include <functional>
#include <iostream>
#include <string>

using namespace fw;

namespace {

// Builds a form with a drop-down list edit between two plain edits and checks what clicks, keys
// and wheel turns do to it. SetUp leaves the focus in the first plain edit; the tests that need
// the list open it through OpenWithTheDropButton and then reach it with List(). What they read
// back is the popup's visibility, the edit's text, and the list's selected and top lines. Where a
// test calls an Inject function itself, it calls Pump before it reads the result. The last two
// tests leave the list closed and look at the hints and at the drawn arrow.
class DemoChoiceTest : public test::ControlTestFixture {
protected:
    void SetUp() override {
        ControlTestFixture::SetUp();
        form_ = MakeForm(360, 260, bsSizeable);
        form_->SetColor(clBtnFace);
        other_ = new TEdit(form_);
        other_->SetParent(form_);
        other_->SetBounds(10, 10, 150, 24);
        choice_ = new TDemoChoiceEdit(form_);
        choice_->SetParent(form_);
        choice_->SetBounds(10, 50, 180, 24);
        choice_->SetText("Cherry");
        name_ = new TEdit(form_);
        name_->SetParent(form_);
        name_->SetBounds(10, 200, 150, 24);
        Pump();
        other_->SetFocus();
        Pump();
    }

    // The road of the report: the focus elsewhere, then a click on the drop button.
    void OpenWithTheDropButton() {
        TQelSpeedbutton* drop = choice_->DropButton()->QelSpeedButton();
        Click(drop, drop->Width() / 2, drop->Height() / 2);
        // ASSERT_TRUE returns from the function it stands in, so this helper has to stay void;
        // after a failure the calling test still runs on.
        ASSERT_TRUE(choice_->QelIsPopupVisible());
    }
    TDemoChoiceList* List() const { return choice_->Popup()->List(); }

    TForm* form_ = nullptr;
    TEdit* other_ = nullptr;
    TDemoChoiceEdit* choice_ = nullptr;
    TEdit* name_ = nullptr;
};

TEST_F(DemoChoiceTest, OpensOnTheCurrentValueAndTheKeysDriveIt) {
    int dialogEnters = 0;
    int formEscapes = 0;
    // With KeyPreview the form's key handlers run before those of the focused control, so they
    // count each Enter and Esc that gets as far as the form. One press gives both a key and a
    // character, hence the separate counters: stopping one does not prove that the other was
    // stopped.
    form_->SetKeyPreview(true);
    form_->SetOnKeyDown(
        [&](TObject*, WORD& Key, TShiftState) { formEscapes += Key == VK_ESCAPE ? 1 : 0; });
    int escapeChars = 0;
    form_->SetOnKeyPress([&](TObject*, char32_t& Key) {
        dialogEnters += Key == '\r' ? 1 : 0;
        escapeChars += Key == '\x1B' ? 1 : 0;
    });

    OpenWithTheDropButton();
    EXPECT_TRUE(choice_->Focused()) << "the keys that drive the list come to the edit";
    EXPECT_EQ(List()->ItemIndex(), 2) << "Cherry, the current value, is selected";

    Press(VK_DOWN);
    Press(VK_DOWN);
    EXPECT_EQ(List()->ItemIndex(), 4);
    Press(VK_UP);
    EXPECT_EQ(List()->ItemIndex(), 3);
    EXPECT_EQ(choice_->Text(), "Cherry") << "moving the selection takes nothing yet";
    Press(VK_RETURN);
    EXPECT_FALSE(choice_->QelIsPopupVisible());
    EXPECT_EQ(choice_->Text(), "Damson");
    EXPECT_EQ(choice_->SelLength(), 6) << "the taken value is selected";

    // Open again: Damson is selected now; Esc closes without the value.
    Chord({VK_MENU}, VK_DOWN);
    ASSERT_TRUE(choice_->QelIsPopupVisible());
    EXPECT_EQ(List()->ItemIndex(), 3);
    // Moves off Damson first, so that Esc has a different line to discard; otherwise the text
    // would be the same whether or not it was taken.
    Press(VK_DOWN);
    Press(VK_ESCAPE);
    EXPECT_FALSE(choice_->QelIsPopupVisible());
    EXPECT_EQ(choice_->Text(), "Damson");
    EXPECT_EQ(formEscapes, 0) << "the Esc that closed the list does not reach the form";
    EXPECT_EQ(escapeChars, 0) << "nor does its character";

    // With the list closed the keys are the edit's again.
    Press(VK_ESCAPE);
    // The same key now reaches both handlers, which shows that the zeros above came from the open
    // list and not from handlers that never run.
    EXPECT_EQ(formEscapes, 1);
    EXPECT_EQ(escapeChars, 1);
    EXPECT_EQ(dialogEnters, 0) << "the Enter that picked a line is not a dialog key";
}

TEST_F(DemoChoiceTest, EveryPressOrFocusChangeElsewhereClosesItWithoutTheValue) {
    auto* second = new TForm(Application);
    second->SetBorderStyle(bsNone);
    second->SetBounds(500, 100, 120, 80);
    second->Show();
    Pump();
    form_->SetFocus();
    other_->SetFocus();
    Pump();

    struct Case {
        const char* what;
        std::function<void()> act;
        TWinControl* focusAfter; // nullptr: not looked at
    };
    // Taken once for all cases, in screen coordinates and with the title bar included, so a point
    // 4 pixels below its top lies outside the client area.
    RECT frame;
    GetWindowRect(form_->Handle(), &frame);
    const Case cases[] = {
        {"a press into another edit", [&] { Click(name_, 5, 5); }, name_},
        {"a press on the form itself", [&] { Click(form_, 300, 150); }, nullptr},
        {"a press on the title bar",
         [&] {
             InjectMouseDown(MouseButton::Left, frame.left + 60, frame.top + 4);
             InjectMouseUp(MouseButton::Left, frame.left + 60, frame.top + 4);
             Pump();
         },
         nullptr},
        {"a press on another window of the program", [&] { Click(second, 10, 10); }, nullptr},
        {"Tab to the next control", [&] { Press(VK_TAB); }, nullptr},
        {"the program losing activation",
         [&] {
             SetActiveWindow(nullptr);
             Pump();
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same focus, as the one before may have left it in another
        // control or window, or the program without an active window.
        form_->SetFocus();
        other_->SetFocus();
        Pump();
        OpenWithTheDropButton();
        // Selects Apple, so that a close which wrongly took the selection would change the text.
        // Left on Cherry, the text check below could not tell the two apart.
        List()->SetItemIndex(0);
        c.act();
        EXPECT_FALSE(choice_->QelIsPopupVisible());
        // Asks the window itself as well, so the edit's own idea of the popup is not the only
        // evidence.
        EXPECT_FALSE(IsWindowVisible(choice_->Popup()->Handle()));
        EXPECT_EQ(choice_->Text(), "Cherry");
        if (c.focusAfter != nullptr) {
            EXPECT_TRUE(c.focusAfter->Focused());
        }
    }
}

TEST_F(DemoChoiceTest, PressesOnItsOwnPartsKeepItOpen) {
    OpenWithTheDropButton();
    Click(choice_, 10, 10); // into the edit's text
    EXPECT_TRUE(choice_->QelIsPopupVisible());
    MouseMove(List(), 20, 5);
    EXPECT_EQ(List()->ItemIndex(), 0) << "the pointer selects the line under it";
    // Press and release are sent apart, so that the popup can be checked between them.
    MouseDown(List(), 20, 5);
    EXPECT_TRUE(choice_->QelIsPopupVisible()) << "a press in the list is not outside";
    MouseUp(List(), 20, 5);
    EXPECT_EQ(choice_->Text(), "Apple");

    // This also proves that the pick closed the list: with the list still open, the click on the
    // drop button would close it and the helper's check would fail.
    OpenWithTheDropButton();
    TQelSpeedbutton* drop = choice_->DropButton()->QelSpeedButton();
    Click(drop, drop->Width() / 2, drop->Height() / 2);
    EXPECT_FALSE(choice_->QelIsPopupVisible()) << "the drop button closes what it opened";
    EXPECT_EQ(choice_->Text(), "Apple");
}

TEST_F(DemoChoiceTest, ThePressThatClosesItDoesNotPressTheButtonBeneath) {
    auto* go = new TSpeedButton(form_);
    go->SetParent(form_);
    // The choice edit ends at 10 + 180 = 190, so a button from 200 on is clear of it and a click
    // there counts as outside.
    go->SetBounds(200, 50, 60, 24);
    int clicks = 0;
    go->SetOnClick([&](TObject*) { ++clicks; });
    Pump();
    OpenWithTheDropButton();
    Click(go, 30, 12);
    EXPECT_FALSE(choice_->QelIsPopupVisible());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(choice_->Text(), "Cherry");
    Click(go, 30, 12);
    EXPECT_EQ(clicks, 1) << "the next press is the button's";
}

TEST_F(DemoChoiceTest, TheWheelScrollsTheOpenList) {
    OpenWithTheDropButton();
    // With no more lines than fit on a page there would be nothing to scroll, and the steps below
    // would mean nothing.
    ASSERT_GT(static_cast<int>(List()->Items().size()), List()->PageLines());
    EXPECT_EQ(List()->TopIndex(), 0);
    // The wheel is injected at a screen point, so the point in the list is converted first.
    const POINT over = ScreenPoint(List(), 20, 20);
    InjectMouseWheel(-WHEEL_DELTA, over.x, over.y); // towards the user: down the list
    Pump();
    EXPECT_EQ(List()->TopIndex(), 1);
    InjectMouseWheel(-3 * WHEEL_DELTA, over.x, over.y);
    Pump();
    const int last = static_cast<int>(List()->Items().size()) - List()->PageLines();
    EXPECT_EQ(List()->TopIndex(), last) << "no further than the last page";
    InjectMouseWheel(WHEEL_DELTA, over.x, over.y);
    Pump();
    EXPECT_EQ(List()->TopIndex(), last - 1);
    EXPECT_TRUE(choice_->QelIsPopupVisible());
    EXPECT_EQ(choice_->Text(), "Cherry");

    // The selection scrolls into view.
    Press(VK_DOWN);
    Press(VK_DOWN);
    Press(VK_DOWN);
    Press(VK_DOWN);
    Press(VK_DOWN);
    // The wheel moved the top line and left the selection on Cherry, so five steps down give 2 + 5
    // = 7.
    EXPECT_EQ(List()->ItemIndex(), 7);
    EXPECT_EQ(List()->TopIndex(), last);
    const std::string path =
        (std::filesystem::temp_directory_path() / "demo-choice-scrolled.png").string();
    RenderScreenToPng(path, 8);
    std::cout << "picture: " << path << '\n';
}

TEST_F(DemoChoiceTest, TheButtonUnderThePointerGivesItsOwnHint) {
    form_->SetShowHint(true);
    choice_->SetHint("The edit's own hint");
    TQelSpeedbutton* drop = choice_->DropButton()->QelSpeedButton();
    MouseMove(drop, drop->Width() / 2, drop->Height() / 2);
    Advance(Application->HintPause());
    Pump();
    THintWindow* window = Application->HintController().Window();
    // The pointer is used again after the next move, so the test relies on one hint window showing
    // both hints.
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(window->Caption(), "Open the list of choices");

    MouseMove(choice_, 10, 10); // the text area: the edit's hint
    // While a hint is showing, the next one comes after the short pause instead of the full one.
    Advance(Application->HintShortPause());
    Pump();
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(window->Caption(), "The edit's own hint");
    MouseMove(drop, drop->Width() / 2, drop->Height() / 2);
    Advance(Application->HintShortPause());
    Pump();
    const std::string path = (std::filesystem::temp_directory_path() / "demo-hint.png").string();
    RenderScreenToPng(path, 8);
    std::cout << "picture: " << path << '\n';
}

TEST_F(DemoChoiceTest, TheDropButtonDrawsTheArrowAndGreysItWhenDisabled) {
    TQelSpeedbutton* drop = choice_->DropButton()->QelSpeedButton();
    const auto blackInGlyph = [&] {
        // The painted pixels are in the form's coordinates and GlyphRect is in the button's. The
        // difference of the two screen origins converts them: with the button 160 right of the
        // form's origin, glyph column 5 is read at 165. The mask drops the top byte, so only pure
        // black counts.
        const Surface& pixels = Paint(form_);
        const RECT g = drop->ContentGeometry().GlyphRect;
        const POINT origin = drop->ClientToScreen(POINT{0, 0});
        const POINT formOrigin = form_->ClientToScreen(POINT{0, 0});
        int black = 0;
        for (int y = g.top; y < g.bottom; ++y)
            for (int x = g.left; x < g.right; ++x)
                black +=
                    (pixels.PixelColor(origin.x - formOrigin.x + x, origin.y - formOrigin.y + y) &
                     0xFFFFFF) == 0
                        ? 1
                        : 0;
        return black;
    };
    EXPECT_EQ(drop->Caption(), "") << "a glyph, not a letter";
    EXPECT_EQ(blackInGlyph(), 7 + 5 + 3 + 1) << "the triangle of the classic arrow";
    // Disables the edit and not the button, so the grey arrow also shows that the state is passed
    // on to the button.
    choice_->SetEnabled(false);
    EXPECT_EQ(blackInGlyph(), 0) << "greyed";
}

} // namespace
