// The demo from the keyboard alone: Tab walks every control, the labels' letters focus their
// edits, Enter saves and Esc reverts the record, the menus reach the focused edit through its
// own messages, and the level's combo box and cycling button show one value.

#include "examples/demo/ChoiceEdit.h"
#include "qeledit/components/QELButton.h"
#include "qeledit/components/QelEdit.h"
#include "qeledit/components/QelSpEdit.h"
#include "qeledit/framework/controls/Button.h"
#include "qeledit/framework/controls/CheckBox.h"
#include "qeledit/framework/controls/ComboBox.h"
#include "qeledit/framework/controls/DialogServiceScripted.h"
#include "qeledit/framework/controls/MenuWindow.h"
#include "qeledit/framework/win/EditClipboard.h"
#include "tests/examples/DemoFormFixture.h"

#include <memory>
#include <string>
#include <vector>

using namespace fw;

namespace {

// Drives the demo's form with keys, apart from one click on the level button, and compares the
// name of the focused control, the texts and the stored record with what each key should do. The
// fixture gives each test a fresh form and sample table, and FocusedName turns the form's active
// control into a name that can be compared. Within a test the steps build on each other: the
// focus, selection, clipboard or record left by one is where the next begins.
class DemoKeyboardTest : public DemoFormFixture {
protected:
    std::string FocusedName() {
        TWinControl* focused = form_->ActiveControl();
        return focused != nullptr ? focused->Name() : "";
    }
};

TEST_F(DemoKeyboardTest, TabVisitsEveryControlInOrderAndShiftTabGoesBack) {
    const std::vector<std::string> order = {
        "ButtonEdit", "ChoiceEdit",  "FileEdit",   "LevelCombo", "ShowHintsCheck",
        "NameEdit",   "PriorButton", "NextButton", "SaveButton", "CancelButton"};
    form_->ButtonEdit()->SetFocus();
    Pump();
    std::vector<std::string> visited = {FocusedName()};
    // Ten presses after the starting control give eleven names, the last being the first again,
    // which proves that the order wraps.
    for (size_t i = 0; i < order.size(); ++i) {
        Press(VK_TAB);
        visited.push_back(FocusedName());
    }
    std::vector<std::string> expected = order;
    expected.push_back(order.front()); // and round again
    EXPECT_EQ(visited, expected);

    // The walk starts on ButtonEdit again, so the first Shift+Tab wraps to CancelButton and the
    // tenth ends on ButtonEdit: exactly the reversed order, with no extra entry.
    std::vector<std::string> back;
    for (size_t i = 0; i < order.size(); ++i) {
        Chord({VK_SHIFT}, VK_TAB);
        back.push_back(FocusedName());
    }
    EXPECT_EQ(back, std::vector<std::string>(order.rbegin(), order.rend()));
}

TEST_F(DemoKeyboardTest, AltAndALabelsLetterFocusesItsControl) {
    const struct {
        TVirtualKey letter;
        const char* focused;
    } cases[] = {
        {'B', "ButtonEdit"}, {'D', "ChoiceEdit"}, {'M', "FileEdit"},
        {'V', "LevelCombo"}, {'A', "NameEdit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.focused);
        // CancelButton is none of the expected controls, so a letter that did nothing cannot pass.
        form_->CancelButton()->SetFocus();
        Pump();
        Chord({VK_MENU}, c.letter);
        EXPECT_EQ(FocusedName(), c.focused);
        // Alt with a letter can also open a menu, so the letter must have gone to the label alone.
        EXPECT_FALSE(MenuIsOpen());
    }
}

TEST_F(DemoKeyboardTest, EnterSavesTheRecordAndEscRevertsIt) {
    const struct {
        const char* typed;
        TVirtualKey key;
        bool saved;
    } cases[] = {{"Zz", VK_RETURN, true}, {"Yy", VK_ESCAPE, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Read again in each pass, as the first one saves: the second has to come back to Zz, not
        // to the sample's name.
        const std::string before = StoredName();
        // Alt+A focuses the name edit and Ctrl+A selects its text, so the typing replaces the name
        // instead of adding to it.
        Chord({VK_MENU}, 'A');
        Chord({VK_CONTROL}, 'A');
        TypeChars(c.typed);
        Press(c.key);
        EXPECT_EQ(form_->FruitTable()->State(), dsBrowse);
        const std::string expected = c.saved ? c.typed : before;
        EXPECT_EQ(form_->NameEdit()->Text(), expected);
        // Reads the table again, so that the name compared is the stored one and not one held by
        // the data set.
        form_->FruitTable()->Refresh();
        EXPECT_EQ(StoredName(), expected);
    }
}

TEST_F(DemoKeyboardTest, TheEditMenusItemsActOnTheFocusedEdit) {
    TQelEdit* edit = form_->ButtonEdit();
    // Each step compares the exact clipboard text, so the clipboard is set to a known state before
    // the first.
    ProcessClipboard().SetText("");
    Chord({VK_MENU}, 'B');
    // Each step: the Edit menu opened with Alt+E, an item chosen by its letter.
    const struct {
        TVirtualKey item;
        const char* text;
        const char* clipboard;
    } steps[] = {
        {'A', "Type here", ""},          // Select All
        {'T', "", "Type here"},          // Cut
        {'P', "Type here", "Type here"}, // Paste
        {'U', "", "Type here"},          // Undo takes the paste back
        {'P', "Type here", "Type here"}, {'A', "Type here", "Type here"},
        {'C', "Type here", "Type here"}, // Copy
        {'D', "", "Type here"},          // Delete
    };
    // The order of the steps matters: Cut needs the selection made by Select All, Paste needs what
    // Cut put on the clipboard, and the second Select All gives Copy and Delete their selection.
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(1, static_cast<char>(step.item)));
        Chord({VK_MENU}, 'E');
        ASSERT_TRUE(MenuIsOpen());
        Press(step.item);
        EXPECT_FALSE(MenuIsOpen());
        EXPECT_EQ(edit->Text(), step.text);
        EXPECT_EQ(ProcessClipboard().GetText(), step.clipboard);
        EXPECT_EQ(FocusedName(), "ButtonEdit");
    }
}

TEST_F(DemoKeyboardTest, TheFileMenusShortCutsOpenSaveAndExit) {
    auto service = std::make_unique<TScriptedDialogService>();
    service->Confirm({"/tmp/chosen.txt"});
    // The scripted service has to be in place before Ctrl+O runs the dialog; it is handed over by
    // the move, so the local pointer is null afterwards.
    SetDialogService(std::move(service));
    // Starts in another edit, so that finding the focus in FileEdit shows that the command moved
    // it.
    form_->NameEdit()->SetFocus();
    Pump();
    Chord({VK_CONTROL}, 'O');
    EXPECT_EQ(form_->FileEdit()->Text(), "/tmp/chosen.txt");
    EXPECT_EQ(FocusedName(), "FileEdit");

    Chord({VK_MENU}, 'A');
    Chord({VK_CONTROL}, 'A');
    TypeChars("Yy");
    Chord({VK_CONTROL}, 'S');
    form_->FruitTable()->Refresh();
    EXPECT_EQ(StoredName(), "Yy");

    // Comes last, as it closes the form, and after the save: with a changed name pending, closing
    // would ask a question that nothing here answers.
    Chord({VK_CONTROL}, 'Q');
    EXPECT_FALSE(form_->Visible());
}

TEST_F(DemoKeyboardTest, HelpAboutNamesTheProgramAndItsVersion) {
    // Has to come before the menu choice: it sets a timer that notes the box's message and presses
    // Enter while the box is waiting for its answer.
    Answer(VK_RETURN);
    Chord({VK_MENU}, 'H');
    Press('A');
    // Compares the text only up to the version number, so a new version does not break the test.
    EXPECT_NE(asked_.find("QelEdit components demo, version "), std::string::npos) << asked_;
    EXPECT_TRUE(form_->Visible());
}

TEST_F(DemoKeyboardTest, TheLevelComboAndTheCyclingButtonShowOneValue) {
    TComboBox* combo = form_->LevelCombo();
    TQelSpeedbutton* button = form_->LevelButton();
    EXPECT_EQ(combo->Text(), "Low");
    Chord({VK_MENU}, 'V');
    Press(VK_DOWN);
    Press(VK_DOWN);
    EXPECT_EQ(button->QelValue(), "high");
    // From high the button goes round to low, and the combo box has to follow; the steps before
    // tested the other direction.
    Click(button, 10, 10);
    EXPECT_EQ(button->QelValue(), "low");
    EXPECT_EQ(combo->Text(), "Low");
}

TEST_F(DemoKeyboardTest, TheShowHintsCheckBoxTurnsTheFormsHints) {
    ASSERT_TRUE(form_->ShowHint());
    Chord({VK_MENU}, 'W');
    EXPECT_FALSE(form_->ShowHintsCheck()->Checked());
    EXPECT_FALSE(form_->ShowHint());
    // Alt+W both switched the box and gave it the focus, so Space now switches it back.
    Press(VK_SPACE);
    EXPECT_TRUE(form_->ShowHint());
}

} // namespace
