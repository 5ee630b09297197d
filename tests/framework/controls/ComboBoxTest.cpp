// The combo box as a user drives it: the list opened by its button and keys, closed by Enter,
// Esc, a click on a line or a press elsewhere (which presses nothing beneath); the keys and the
// wheel on the closed box; typing into its edit or finding a line in a list-only box; its form
// file and its pictures.

#include "qeledit/framework/controls/ComboBox.h"

#include "ControlTestFixture.h"

#include "qeledit/framework/classes/FormReader.h"
#include "qeledit/framework/classes/FormWriter.h"
#include "qeledit/framework/controls/ControlsRegistration.h"
#include "qeledit/framework/controls/CustomEdit.h"
#include "qeledit/framework/controls/ListBox.h"
#include "qeledit/framework/controls/SpeedButton.h"
#include "qeledit/framework/win/Input.h"
#include "qeledit/framework/win/InputFocus.h"
#include "qeledit/framework/win/Paint.h"
#include "qeledit/framework/win/ScreenPicture.h"
#include "qeledit/framework/win/Window.h"
#include "qeledit/framework/win/WindowPos.h"

#include <functional>
#include <string>
#include <vector>

using namespace fw;

namespace {

class ComboBoxTest : public test::ControlTestFixture {
protected:
    void SetUp() override {
        ControlTestFixture::SetUp();
        form_ = MakeForm(320, 240);
        form_->SetColor(clBtnFace);
        other_ = new TEdit(form_);
        other_->SetParent(form_);
        other_->SetBounds(10, 200, 120, 22);
        combo_ = new TComboBox(form_);
        combo_->SetParent(form_);
        combo_->SetBounds(10, 10, 150, 21);
        combo_->SetDropDownCount(4);
        for (const char* s : {"Red", "Green", "Blue", "Cyan", "Magenta", "Yellow", "Black"})
            combo_->Items()->Add(s);
        // The lines are added before this, so index 1 means Green. The handlers are attached
        // further down, so nothing about this first choice is logged.
        combo_->SetItemIndex(1);
        // Beside where the open list lies.
        go_ = new TSpeedButton(form_);
        go_->SetParent(form_);
        // Spans x 170 to 230, while the box ends at x 160, so a list as wide as the box leaves the
        // button uncovered and a click can really land on it.
        go_->SetBounds(170, 40, 60, 24);
        go_->SetOnClick([this](TObject*) { log_.push_back("go"); });
        combo_->SetOnChange([this](TObject*) { log_.push_back("change " + combo_->Text()); });
        combo_->SetOnSelect([this](TObject*) { log_.push_back("select"); });
        combo_->SetOnClick([this](TObject*) { log_.push_back("click"); });
        combo_->SetOnDropDown([this](TObject*) { log_.push_back("drop"); });
        combo_->SetOnCloseUp([this](TObject*) { log_.push_back("close"); });
        Pump();
        // The first Pump lets the form settle before the focus is asked for, the second delivers
        // what the focus change queued, so tests start with an idle queue.
        combo_->SetFocus();
        Pump();
    }
    void ClickButton() {
        // The rectangle is in the box's own coordinates, the same ones Click takes for a control,
        // so its centre can be passed on unconverted.
        const RECT b = combo_->ButtonRect();
        Click(combo_, (b.left + b.right) / 2, (b.top + b.bottom) / 2);
    }
    TListBox* List() const { return combo_->DropList(); }

    TForm* form_ = nullptr;
    TEdit* other_ = nullptr;
    TComboBox* combo_ = nullptr;
    TSpeedButton* go_ = nullptr;
    std::vector<std::string> log_;
};

TEST_F(ComboBoxTest, TheListOpensAndClosesAsOnTheDesktop) {
    struct Case {
        const char* what;
        std::function<void()> open;
        std::function<void()> close;
        std::string text;
        std::vector<std::string> log;
    };
    // y = 21 lies in the second line (16 to 31, or 17 to 32 inside a one-pixel border), which is
    // Green, already current. That case therefore expects "select" but neither "change" nor
    // "click".
    const auto secondLine = [&] { Click(List(), 20, 16 + 5); };
    // Each log is compared whole, so order and absence both count: an accepted new line reports
    // change, click and select before close, and a dismissed list reports only drop and close.
    const Case cases[] = {
        {"the button, then Enter on the next line",
         [&] { ClickButton(); },
         [&] {
             Press(VK_DOWN);
             Press(VK_RETURN);
         },
         "Blue",
         {"drop", "change Blue", "click", "select", "close"}},
        {"Alt+Down, then Esc",
         [&] { Chord({VK_MENU}, VK_DOWN); },
         [&] {
             // Moves the list's mark to Blue without choosing it, so Esc has something to discard
             // and the text must still be Green.
             Press(VK_DOWN);
             Press(VK_ESCAPE);
         },
         "Green",
         {"drop", "close"}},
        {"F4, then a click on a line",
         [&] { Press(VK_F4); },
         secondLine,
         "Green",
         {"drop", "select", "close"}},
        {"the button, then the button again",
         [&] { ClickButton(); },
         [&] { ClickButton(); },
         "Green",
         {"drop", "close"}},
        {"F4, then a press on the form",
         [&] { Press(VK_F4); },
         [&] { Click(form_, 300, 45); },
         "Green",
         {"drop", "close"}},
        {"the button, then a press into another edit",
         [&] { ClickButton(); },
         [&] { Click(other_, 5, 5); },
         "Green",
         {"drop", "close"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one box, and the first leaves it on Blue; going back to Green and
        // refocusing makes each case independent of the one before.
        combo_->SetItemIndex(1);
        combo_->SetFocus();
        Pump();
        // Comes after the Pump so that notifications caused by the reset do not count towards the
        // case.
        log_.clear();
        c.open();
        // A failure here ends the whole test, not just this case, since the closing step makes
        // sense only with an open list.
        ASSERT_TRUE(combo_->DroppedDown());
        EXPECT_TRUE(IsWindowVisible(List()->Handle()));
        EXPECT_EQ(List()->ItemIndex(), 1) << "it opens on the current line";
        c.close();
        EXPECT_FALSE(combo_->DroppedDown());
        EXPECT_FALSE(IsWindowVisible(List()->Handle()));
        EXPECT_EQ(combo_->Text(), c.text);
        EXPECT_EQ(log_, c.log);
    }
}

TEST_F(ComboBoxTest, APressOutsideTheOpenListPressesNothingBeneath) {
    ClickButton();
    ASSERT_TRUE(combo_->DroppedDown());
    log_.clear();
    // The middle of the 60 by 24 button. This press is used up by closing the list; the same click
    // repeated below, with the list closed, must reach the button.
    Click(go_, 30, 12);
    EXPECT_FALSE(combo_->DroppedDown());
    EXPECT_EQ(log_, (std::vector<std::string>{"close"})) << "the button was not pressed";
    Click(go_, 30, 12);
    EXPECT_EQ(log_.back(), "go");
}

TEST_F(ComboBoxTest, TheWheelScrollsTheOpenListAndStepsTheClosedBox) {
    ClickButton();
    ASSERT_TRUE(combo_->DroppedDown());
    // The wheel is injected at a screen position, so the point inside the list is converted first.
    const POINT over = ScreenPoint(List(), 20, 20);
    InjectMouseWheel(-WHEEL_DELTA, over.x, over.y);
    Pump();
    // Seven lines with four showing put the last possible top line at 7 - 4 = 3, which one notch
    // from the top just reaches.
    EXPECT_EQ(List()->TopIndex(), 3) << "three lines a notch, no further than the last page";
    EXPECT_TRUE(combo_->DroppedDown());
    EXPECT_EQ(combo_->Text(), "Green") << "scrolling chooses nothing";
    // The list has to be closed before the next part, which tests the wheel on the closed box.
    Press(VK_ESCAPE);

    const POINT box = ScreenPoint(combo_, 20, 10);
    InjectMouseWheel(-WHEEL_DELTA, box.x, box.y);
    Pump();
    EXPECT_EQ(combo_->Text(), "Blue");
    // Two notches in one message count as two steps up: Blue (2) to Green (1) to Red (0).
    InjectMouseWheel(2 * WHEEL_DELTA, box.x, box.y);
    Pump();
    EXPECT_EQ(combo_->Text(), "Red");
}

TEST_F(ComboBoxTest, KeysOnTheClosedBoxAndTyping) {
    struct Case {
        TComboBoxStyle style;
        std::function<void()> act;
        std::string text;
        int index;
    };
    // Every case starts from Green, index 1. Page Down goes three lines on, to 4. In the editable
    // box "Green!" matches no line, so the index becomes -1; in the list-only box "!" begins no
    // line and the choice stays, while "y" finds Yellow whatever its case.
    const Case cases[] = {
        {csDropDown, [&] { Press(VK_DOWN); }, "Blue", 2},
        {csDropDown, [&] { Press(VK_UP); }, "Red", 0},
        {csDropDown, [&] { TypeChars("!"); }, "Green!", -1},
        {csDropDownList, [&] { Press(VK_END); }, "Black", 6},
        {csDropDownList, [&] { Press(VK_HOME); }, "Red", 0},
        {csDropDownList, [&] { Press(VK_NEXT); }, "Magenta", 4},
        {csDropDownList, [&] { TypeChars("y"); }, "Yellow", 5},
        {csDropDownList, [&] { TypeChars("!"); }, "Green", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        combo_->SetStyle(c.style);
        combo_->SetItemIndex(1);
        // Focus leaves and returns so that it arrives afresh under the style just set; with
        // csDropDown it must end up in the inner edit, not on the box itself.
        other_->SetFocus();
        combo_->SetFocus();
        Pump();
        if (c.style == csDropDown) {
            ASSERT_NE(combo_->Edit(), nullptr);
            EXPECT_EQ(GetFocus(), combo_->Edit()->Handle()) << "the edit takes the focus";
            combo_->Edit()->SetSelStart(5); // typing goes after the text
        }
        c.act();
        EXPECT_EQ(combo_->Text(), c.text);
        EXPECT_EQ(combo_->ItemIndex(), c.index);
    }
}

TEST_F(ComboBoxTest, FormFileRoundTrip) {
    // The reader makes components from the class names in the text, so the classes must be
    // registered before ReadForm.
    RegisterControlsClasses();
    constexpr const char* kText = R"(object Main: TForm
  object Colour: TComboBox
    Style = csDropDownList
    Left = 8
    Top = 8
    Width = 120
    Height = 21
    DropDownCount = 3
    Items.Strings = (
      'Red'
      'Green'
      'Blue')
    TabOrder = 0
    Text = 'Blue'
  end
end
)";
    TForm* form = MakeForm(200, 160);
    ReadForm(kText, *form);
    auto* colour = dynamic_cast<TComboBox*>(form->FindComponent("Colour"));
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->Style(), csDropDownList);
    EXPECT_EQ(colour->DropDownCount(), 3);
    // The text holds no index; it follows from Text, as 'Blue' is the third of the three lines.
    EXPECT_EQ(colour->ItemIndex(), 2);
    EXPECT_EQ(colour->Edit(), nullptr);
    const std::string written = WriteComponent(*form);
    // Looks for single fragments instead of comparing the whole output, so other properties and
    // their order are free to differ.
    for (const char* line :
         {"Style = csDropDownList", "DropDownCount = 3", "'Green'", "Text = 'Blue'"}) {
        SCOPED_TRACE(line);
        EXPECT_NE(written.find(line), std::string::npos) << written;
    }
    EXPECT_EQ(written.find("TListBox"), std::string::npos) << "its parts are not in the file";
    EXPECT_EQ(written.find("TCustomEdit"), std::string::npos);
}

TEST_F(ComboBoxTest, PaintsItsStatesAndTheOpenList) {
    auto* pick = new TComboBox(form_);
    pick->SetParent(form_);
    pick->SetBounds(170, 10, 130, 21);
    pick->SetStyle(csDropDownList);
    pick->Items()->Add("Chosen");
    pick->SetItemIndex(0);
    auto* off = new TComboBox(form_);
    off->SetParent(form_);
    off->SetBounds(170, 100, 130, 21);
    off->SetStyle(csDropDownList);
    off->Items()->Add("Disabled");
    off->SetItemIndex(0);
    off->SetEnabled(false);
    pick->SetFocus();
    Pump();
    const std::string path = SavePng(form_, "qel_combobox_states.png");
    // Pixel reads from the form's picture, so the point goes from the box's coordinates through
    // the screen to the form's.
    const POINT inLine = form_->ScreenToClient(pick->ClientToScreen(POINT{60, 8}));
    EXPECT_EQ(Surface::ColorRefFromArgb(Pixel(form_, inLine.x, inLine.y)) & 0xFFFFFF,
              ColorToRGB(clHighlight))
        << "the focused list-only box marks its line; " << path;
    // The disabled text is grey ink on the face, not a block of ink.
    const POINT text = form_->ScreenToClient(off->ClientToScreen(POINT{3, 3}));
    // Counts pixels that differ from the face colour in a 40 by 12 area, 480 in all. Missing text
    // would give about 0 and a filled block close to 480; the bounds accept 21 to 359.
    int ink = 0;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 40; ++x)
            ink += (Surface::ColorRefFromArgb(Pixel(form_, text.x + x, text.y + y)) & 0xFFFFFF) !=
                   ColorToRGB(clBtnFace);
    EXPECT_GT(ink, 20);
    EXPECT_LT(ink, 40 * 12 * 3 / 4) << "no block of ink";

    combo_->SetFocus();
    ClickButton();
    const std::string open =
        (std::filesystem::temp_directory_path() / "qel_combobox_open.png").string();
    // The open list has a window surface of its own, so this picture is taken of the composed
    // screen and not of the form alone.
    WritePng(ComposeScreen(4), open);
    const Surface* list = GetWindowSurface(List()->Handle());
    ASSERT_NE(list, nullptr);
    // Inside the list's one-pixel border: the current line, Green, on the selection colour.
    EXPECT_EQ(Surface::ColorRefFromArgb(list->Pixel(100, 1 + 16 + 8)) & 0xFFFFFF,
              ColorToRGB(clHighlight))
        << open;
    // y = 9 is the middle of the first line, Red, which is not current and so keeps the plain
    // window colour.
    EXPECT_EQ(Surface::ColorRefFromArgb(list->Pixel(100, 1 + 8)) & 0xFFFFFF, ColorToRGB(clWindow));
}

} // namespace
