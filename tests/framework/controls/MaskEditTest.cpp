/*
 * Exercises a masked edit control through its window: keys, clicks, clipboard chords and direct
 * window messages go in, and tests compare the shown text (EditText) with the value it gives out
 * (Text). Each test builds its edits on a form made in SetUp, and one shared change counter tells
 * how often OnChange fired. Tests that type usually give the edit the focus, put the caret on an
 * editable position and only then reset the counter, so set-up is not counted. Refusals show up as
 * beeps, failed validation as an exception that is either caught directly or collected by
 * Application.
 */
#include "qeledit/framework/controls/MaskEdit.h"

#include "ControlTestFixture.h"
#include "qeledit/framework/classes/ClassRegistry.h"
#include "qeledit/framework/classes/PropList.h"
#include "qeledit/framework/controls/ControlsRegistration.h"
#include "qeledit/framework/win/EditClipboard.h"
#include "qeledit/framework/win/MessageBeep.h"

#include <string>
#include <vector>

using namespace fw;

namespace {

// Ten positions with literals at 2 and 5. The 9 digits may stay blank, the 0 digits from 6 to 9
// must be filled. The 1 keeps the literals in Text, '_' is the blank, and '!' fits short values
// from the right.
constexpr const char* kDateMask = "!99/99/0000;1;_";

// Opens CheckCursor to the tests and adds a switch that makes the edit refuse changes.
class TProbeMaskEdit : public TMaskEdit {
public:
    using TCustomMaskEdit::CheckCursor;
    using TMaskEdit::TMaskEdit;
    bool canModify = true;

protected:
    // The switch can only add a refusal: with canModify true the answer of TMaskEdit still
    // decides, so read-only handling stays in play.
    bool EditCanModify() override { return canModify && TMaskEdit::EditCanModify(); }
};

class MaskEditTest : public test::ControlTestFixture {
protected:
    // The clipboard is shared by the whole process, so it is emptied here; otherwise text from one
    // test could be pasted in the next.
    void SetUp() override {
        ControlTestFixture::SetUp();
        ProcessClipboard().SetText("");
        form_ = MakeForm();
    }

    // The form owns the edit, so a test need not delete it. OnChange is set after the mask, which
    // keeps the first SetEditMask out of changes_. Edits made by one test share that counter.
    TProbeMaskEdit* MakeEdit(const std::string& Mask, int Top = 10) {
        auto* edit = new TProbeMaskEdit(form_);
        edit->SetParent(form_);
        edit->SetBounds(10, Top, 150, edit->Height());
        edit->SetEditMask(Mask);
        edit->SetOnChange([this](TObject*) { ++changes_; });
        Pump();
        return edit;
    }
    // Brings an edit to the state a user meets before typing: focused, with the caret at the
    // start.
    TProbeMaskEdit* Focused(const std::string& Mask) {
        TProbeMaskEdit* edit = MakeEdit(Mask);
        edit->SetFocus();
        Pump();
        edit->SetSelStart(0);
        // SetSelStart alone may leave the caret on a literal, as at position 0 of "(999) 000".
        // CheckCursor moves it to an editable position.
        edit->CheckCursor();
        // Reset last, so that a test counts only the changes it makes itself.
        changes_ = 0;
        return edit;
    }

    TForm* form_ = nullptr;
    int changes_ = 0;
};

// An accepted character gives one OnChange and a refused one gives one beep. "1a2b" therefore
// makes two changes and two beeps, and the refused letters do not move the caret: the 2 lands
// right after the 1.
TEST_F(MaskEditTest, TypingFillsPositionsSkipsLiteralsAndRefusesWithABeep) {
    struct Case {
        const char* mask;
        const char* typed;
        const char* editText;
        const char* text;
        int changes;
        int beeps;
    };
    // In Text an inner blank reads as a space. Masks with '!' drop leading blanks and keep
    // trailing ones ("12/  /    "); the others drop trailing ones, so "😀é•" reads "😀é". In "12/25"
    // the slash is refused because the caret has already passed the literal and waits at 3.
    const Case cases[] = {
        {kDateMask, "12251999", "12/25/1999", "12/25/1999", 8, 0},
        {kDateMask, "1a2b", "12/__/____", "12/  /    ", 2, 2},
        {kDateMask, "12/25", "12/25/____", "12/25/    ", 4, 1}, // '/' is no digit
        {"!99/99/0000;0;_", "12251999", "12/25/1999", "12251999", 8, 0},
        {">LL-000;0;*", "ab123", "AB-123", "AB123", 5, 0},
        {"(999) 000;1; ", "12x3456", "(123) 456", "(123) 456", 6, 1},
        // Letters of any script, one position each; digits are 0-9 only.
        {">LLLL-00;0;_", "łódź12", "ŁÓDŹ-12", "ŁÓDŹ12", 6, 0},
        {"LLLL;1;_", "Ки😀їв", "Київ", "Київ", 4, 1},
        {"LLL;1;_", "שלו", "שלו", "שלו", 3, 0},
        {"LL 00;1;_", "東京٣12", "東京 12", "東京 12", 4, 1},
        {"CCC;1;•", "😀é", "😀é•", "😀é", 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " <- " + c.typed);
        TProbeMaskEdit* edit = Focused(c.mask);
        // The beep counter runs on from case to case, so only the difference belongs to this one.
        const std::size_t beeps = MessageBeepCount();
        TypeChars(c.typed);
        EXPECT_EQ(edit->EditText(), c.editText);
        EXPECT_EQ(edit->Text(), c.text);
        EXPECT_EQ(changes_, c.changes);
        EXPECT_EQ(MessageBeepCount() - beeps, static_cast<std::size_t>(c.beeps));
        EXPECT_TRUE(edit->Modified());
        // Deleted before the form goes, so that the next case has the form to itself.
        delete edit;
    }
}

// Text set as a value is fitted to the mask, and reading it back need not give the same string.
TEST_F(MaskEditTest, TextAndEditTextFollowKeepLiterals) {
    struct Case {
        const char* mask;
        const char* text;
        const char* editText;
        const char* readBack;
    };
    // With "000-000;1;_" the value "12" shows as "12_-___". Reading back turns the blank at 2 into
    // a space, keeps the literal and drops the three trailing blanks, which leaves "12 -". With
    // "!999;0; " the 7 goes to the right end and its leading blanks are dropped on reading.
    const Case cases[] = {
        {"!99/99/0000;1;_", "12/25/1999", "12/25/1999", "12/25/1999"},
        {"!99/99/0000;0;_", "12251999", "12/25/1999", "12251999"},
        {"000-000;0;_", "12", "12_-___", "12"},
        {"000-000;1;_", "12", "12_-___", "12 -"},
        {"!999;0; ", "7", "  7", "7"},
        {"", "free text", "free text", "free text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        TProbeMaskEdit* edit = MakeEdit(c.mask);
        edit->SetText(c.text);
        EXPECT_EQ(edit->EditText(), c.editText);
        EXPECT_EQ(edit->Text(), c.readBack);
        // Text from outside the control goes through the mask as well.
        SetWindowTextA(edit->Handle(), c.text);
        EXPECT_EQ(edit->EditText(), c.editText);
        delete edit;
    }
}

// EditText shows what it is given (a data-aware edit shows a field's display text so); the first
// edit fits the text to the mask.
TEST_F(MaskEditTest, EditTextIsShownAsSetAndTypingFitsIt) {
    struct Case {
        const char* mask;
        const char* shown;
        int caret;
        const char* typed;
        const char* afterTyping;
    };
    // "x1" lacks the literal of "L-0". The first key fits it to "x-1" and then puts the 7 at
    // position 2, giving "x-7". "31" is one short of "999", so the 5 fills the position that
    // fitting adds.
    const Case cases[] = {
        {"999;0;_", "31", 2, "5", "315"},
        {"L-0;0;_", "x1", 2, "7", "x-7"},
        {"000-000;1;_", "12", 0, "9", "92_-___"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        TProbeMaskEdit* edit = Focused(c.mask);
        edit->SetEditText(c.shown);
        // The string comes back exactly as given, without the missing literal or blanks.
        EXPECT_EQ(edit->EditText(), c.shown);
        edit->SetSelStart(c.caret);
        TypeChars(c.typed);
        EXPECT_EQ(edit->EditText(), c.afterTyping);
        delete edit;
    }
}

TEST_F(MaskEditTest, MaxLengthFollowsTheMask) {
    TProbeMaskEdit* edit = MakeEdit(kDateMask);
    EXPECT_EQ(edit->MaxLength(), 10);
    // The native control enforces its own limit on typing, so it has to agree with the property.
    EXPECT_EQ(SendMessageA(edit->Handle(), EM_GETLIMITTEXT, 0, 0), 10);
    // Ignored while a mask is set: the mask's ten positions decide.
    edit->SetMaxLength(3);
    EXPECT_EQ(edit->MaxLength(), 10);
    EXPECT_TRUE(edit->IsMasked());

    edit->SetText("01/02/2003");
    // Clearing the mask keeps the text with its literals. The limit falls back to 0, so the 3
    // asked for above was not stored for later.
    edit->SetEditMask("");
    EXPECT_FALSE(edit->IsMasked());
    EXPECT_EQ(edit->MaxLength(), 0);
    EXPECT_EQ(edit->Text(), "01/02/2003");
    edit->SetMaxLength(3);
    EXPECT_EQ(edit->MaxLength(), 3);
}

TEST_F(MaskEditTest, ANewWindowKeepsTheMaskedText) {
    TProbeMaskEdit* edit = MakeEdit(kDateMask);
    edit->SetText("01/02/2003");
    // The native window is destroyed and built again, so text, limit and mask behaviour all have
    // to be carried over to the new one.
    edit->SetCharCase(ecUpperCase); // recreates the window
    EXPECT_EQ(edit->EditText(), "01/02/2003");
    EXPECT_EQ(SendMessageA(edit->Handle(), EM_GETLIMITTEXT, 0, 0), 10);
    edit->SetFocus();
    Pump();
    edit->SetSelStart(3);
    edit->CheckCursor();
    TypeChars("9");
    // The 9 replaces the character at 3. A mask checks the kind of character only, so "92" passes
    // although no month has that many days.
    EXPECT_EQ(edit->Text(), "01/92/2003");
}

TEST_F(MaskEditTest, AnInvalidMaskChangesNothing) {
    TProbeMaskEdit* edit = MakeEdit(kDateMask);
    edit->SetText("01/02/2003");
    // In turn: an escape with nothing after it, a literal flag other than 0 or 1, and a blank of
    // two characters.
    for (const char* bad : {"99\\", "99;2", "99;1;ab"}) {
        SCOPED_TRACE(bad);
        // The mask has to be parsed before anything is stored; otherwise the old mask or text
        // would be lost when the exception leaves.
        EXPECT_THROW(edit->SetEditMask(bad), EInvalidMask);
        EXPECT_EQ(edit->EditMask(), kDateMask);
        EXPECT_EQ(edit->EditText(), "01/02/2003");
    }
}

TEST_F(MaskEditTest, BackspaceAndDeleteKeepLiterals) {
    struct Case {
        int selStart;
        int selLength;
        TVirtualKey key;
        const char* editText;
        int caret;
    };
    // With the caret at 6, Backspace passes the literal at 5 and blanks the digit at 4. The
    // selection of three from 1 covers "2/2": both digits go, the slash stays and the caret
    // remains at the selection's start. Nothing moves up to close the gap.
    const Case cases[] = {
        {6, 0, VK_BACK, "12/2_/1999", 4},   // over the literal to the digit before it
        {3, 0, VK_DELETE, "12/_5/1999", 3}, // the caret's own character
        {0, 6, VK_DELETE, "__/__/1999", 0}, // a selection: digits blanked, literals kept
        {1, 3, VK_BACK, "1_/_5/1999", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.editText);
        TProbeMaskEdit* edit = Focused(kDateMask);
        edit->SetText("12/25/1999");
        edit->SetSelStart(c.selStart);
        // CheckCursor selects the character at the caret, yet Backspace must then act on the
        // position before it. A selection made by SetSelLength is blanked as a whole instead.
        if (c.selLength > 0)
            edit->SetSelLength(c.selLength);
        else
            edit->CheckCursor();
        changes_ = 0;
        Press(c.key);
        EXPECT_EQ(edit->EditText(), c.editText);
        EXPECT_EQ(edit->SelStart(), c.caret);
        // One key is one change, however many positions it blanks.
        EXPECT_EQ(changes_, 1);
        delete edit;
    }
}

// SelStart counts characters, not UTF-8 bytes: "łódź" takes seven bytes but four positions. After
// five typed characters the caret is at 6, because the literal at 4 was skipped.
TEST_F(MaskEditTest, PositionsCountCharactersOfEveryScript) {
    TProbeMaskEdit* edit = Focused(">LLLL-00;1;_");
    TypeChars("łódź1");
    EXPECT_EQ(edit->EditText(), "ŁÓDŹ-1_");
    EXPECT_EQ(edit->SelStart(), 6);
    Press(VK_LEFT);
    EXPECT_EQ(edit->SelStart(), 5);
    Press(VK_LEFT);
    EXPECT_EQ(edit->SelStart(), 3); // over the literal
    EXPECT_EQ(edit->SelText(), "Ź");
    // The "Ź" is selected only as the caret's own character, so Backspace blanks position 2 and
    // leaves it standing.
    Press(VK_BACK);
    EXPECT_EQ(edit->EditText(), "ŁÓ_Ź-1_");
    EXPECT_EQ(edit->SelStart(), 2);
    TypeChars("ж");
    EXPECT_EQ(edit->EditText(), "ŁÓЖŹ-1_");
    EXPECT_EQ(edit->SelStart(), 3);
    Press(VK_DELETE);
    EXPECT_EQ(edit->EditText(), "ŁÓЖ_-1_");
    // The inner blank at 3 becomes a space, while the trailing one at 6 is dropped.
    EXPECT_EQ(edit->Text(), "ŁÓЖ -1");
    delete edit;
}

TEST_F(MaskEditTest, CaretKeysStayOnEditablePositions) {
    TProbeMaskEdit* edit = Focused(kDateMask);
    edit->SetText("12/25/1999");
    edit->SetSelStart(1);
    edit->CheckCursor();
    // The steps run on from one another, starting at 1. Moving right skips the literal at 2. End
    // goes to 10, one past the last position, where nothing is left to replace.
    const std::vector<std::pair<TVirtualKey, int>> steps = {
        {VK_RIGHT, 3}, {VK_RIGHT, 4}, {VK_LEFT, 3}, {VK_LEFT, 1},
        {VK_END, 10},  {VK_HOME, 0},  {VK_DOWN, 0},
    };
    for (const auto& [key, pos] : steps) {
        Press(key);
        EXPECT_EQ(edit->SelStart(), pos) << key;
    }
    // The character at the caret is shown selected, as typing replaces it.
    EXPECT_EQ(edit->SelLength(), 1);
}

TEST_F(MaskEditTest, AClickOnALiteralPutsTheCaretOnTheNextPosition) {
    TProbeMaskEdit* edit = MakeEdit(kDateMask);
    edit->SetText("12/25/1999");
    // The message packs x into the low word and y into the high word. One pixel right of the start
    // of character 2 falls inside the slash.
    const LRESULT at = SendMessageA(edit->Handle(), EM_POSFROMCHAR, 2, 0);
    Click(edit, GET_X_LPARAM(at) + 1, 4);
    ASSERT_TRUE(edit->Focused());
    EXPECT_EQ(edit->SelStart(), 3);
    EXPECT_EQ(edit->SelLength(), 1);
    TypeChars("7");
    EXPECT_EQ(edit->EditText(), "12/75/1999");
}

TEST_F(MaskEditTest, CutAndPasteRespectTheMask) {
    TProbeMaskEdit* edit = Focused(kDateMask);
    edit->SetText("12/25/1999");
    changes_ = 0;
    edit->SetSelStart(0);
    edit->SetSelLength(5);
    Chord({VK_CONTROL}, 'X');
    // The copy holds the text as shown, literal included, although cutting leaves that literal in
    // the edit.
    EXPECT_EQ(ProcessClipboard().GetText(), "12/25");
    EXPECT_EQ(edit->EditText(), "__/__/1999");
    EXPECT_EQ(changes_, 1);

    // The 0 and 7 go to 0 and 1, the 0 and 4 to 3 and 4. The x and the dash fit no digit position
    // and are passed over. The caret ends at 6, beyond the second literal.
    ProcessClipboard().SetText("0x7-04");
    edit->SetSelStart(0);
    edit->CheckCursor();
    Chord({VK_CONTROL}, 'V');
    EXPECT_EQ(edit->EditText(), "07/04/1999");
    EXPECT_EQ(edit->SelStart(), 6);
    EXPECT_EQ(changes_, 2);

    // Shift+Delete and Shift+Insert take the same road.
    edit->SetSelStart(6);
    edit->SetSelLength(4);
    Chord({VK_SHIFT}, VK_DELETE);
    EXPECT_EQ(edit->EditText(), "07/04/____");
    // No caret call is needed in between: cutting leaves the caret at 6, where the paste begins.
    ProcessClipboard().SetText("2024");
    Chord({VK_SHIFT}, VK_INSERT);
    EXPECT_EQ(edit->EditText(), "07/04/2024");

    const std::size_t beeps = MessageBeepCount();
    ProcessClipboard().SetText("abc");
    edit->SetSelStart(0);
    edit->CheckCursor();
    edit->PasteFromClipboard();
    EXPECT_EQ(edit->EditText(), "07/04/2024");
    // A paste in which nothing fits beeps once, not once per character, and leaves the text alone.
    EXPECT_EQ(MessageBeepCount() - beeps, 1u);
}

TEST_F(MaskEditTest, TheMiddleButtonPastesThePrimarySelectionThroughTheMask) {
    TProbeMaskEdit* edit = Focused(kDateMask);
    edit->SetText("12/25/1999");
    // The primary selection is a store of its own, apart from the clipboard that Ctrl+V reads.
    ProcessPrimarySelection().SetText("0x7");
    // Left of the first position: the paste fills from there, skipping the literal.
    Click(edit, 2, edit->Height() / 2, MouseButton::Middle);
    EXPECT_EQ(edit->EditText(), "07/25/1999");
    const std::size_t beeps = MessageBeepCount();
    ProcessPrimarySelection().SetText("ab");
    Advance(1000); // not a double click
    Click(edit, 2, edit->Height() / 2, MouseButton::Middle);
    EXPECT_EQ(edit->EditText(), "07/25/1999");
    EXPECT_EQ(MessageBeepCount() - beeps, 1u);
}

TEST_F(MaskEditTest, ValidateEditPutsTheCaretOnTheFirstIncompletePosition) {
    TProbeMaskEdit* edit = Focused(kDateMask);
    // Four required positions are blank here, yet an edit without changes passes.
    edit->ValidateEdit(); // not modified: nothing to check
    TypeChars("1225");
    const std::size_t beeps = MessageBeepCount();
    try {
        edit->ValidateEdit();
        FAIL() << "a half-filled date passed";
    } catch (const EDBEditError& e) {
        EXPECT_STREQ(e.what(), "Invalid input value.  Use escape key to abandon changes");
    }
    // The four typed digits fill 0, 1, 3 and 4, so the first required blank is at 6. Validation
    // moves the caret there, which lets the typing below finish the date.
    EXPECT_EQ(edit->SelStart(), 6);
    EXPECT_EQ(MessageBeepCount() - beeps, 1u);

    TypeChars("1999");
    EXPECT_NO_THROW(edit->ValidateEdit());
    // Enter validates as well.
    Press(VK_BACK);
    // An exception raised in a key handler ends up in Application instead of this function. The
    // count is one because the earlier exception was caught here and never got there.
    Press(VK_RETURN);
    EXPECT_EQ(Application->ExceptionCount(), 1);
    EXPECT_EQ(Application->LastExceptionMessage(),
              "Invalid input value.  Use escape key to abandon changes");
    EXPECT_EQ(edit->SelStart(), 9);
}

TEST_F(MaskEditTest, EscapeGivesBackTheTextOfTheEntry) {
    TProbeMaskEdit* edit = MakeEdit(kDateMask);
    TProbeMaskEdit* other = MakeEdit("", 50);
    edit->SetText("01/02/2003");
    edit->SetFocus();
    Pump();
    edit->SetSelStart(0);
    edit->CheckCursor();
    TypeChars("11");
    EXPECT_EQ(edit->EditText(), "11/02/2003");
    // Escape restores the text, clears Modified and puts the caret back at the start, which is why
    // the digits below fill from position 0.
    Press(VK_ESCAPE);
    EXPECT_EQ(edit->EditText(), "01/02/2003");
    EXPECT_FALSE(edit->Modified());

    // After leaving with a valid text, the next entry starts from that text.
    TypeChars("0909");
    // Leaving validates "09/09/2003" and lets it go. Coming back takes it as the text that Escape
    // restores, not the "01/02/2003" of the first entry.
    other->SetFocus();
    Pump();
    ASSERT_TRUE(other->Focused());
    edit->SetFocus();
    Pump();
    edit->SetSelStart(6);
    edit->CheckCursor();
    TypeChars("3");
    EXPECT_EQ(edit->EditText(), "09/09/3003");
    Press(VK_ESCAPE);
    EXPECT_EQ(edit->EditText(), "09/09/2003");
}

TEST_F(MaskEditTest, LeavingWithAnIncompleteTextKeepsTheFocus) {
    TProbeMaskEdit* edit = MakeEdit(kDateMask);
    TProbeMaskEdit* other = MakeEdit("", 50);
    edit->SetFocus();
    Pump();
    edit->SetSelStart(0);
    edit->CheckCursor();
    TypeChars("12");
    // The focus change runs the validation, which throws, and the focus comes back. The caret
    // lands on 6, not 3, since the blank digits at 3 and 4 are optional.
    Press(VK_TAB);
    EXPECT_EQ(Application->ExceptionCount(), 1);
    EXPECT_EQ(Application->LastExceptionMessage(),
              "Invalid input value.  Use escape key to abandon changes");
    EXPECT_TRUE(edit->Focused());
    EXPECT_FALSE(other->Focused());
    EXPECT_EQ(edit->SelStart(), 6);

    // An unmodified edit lets the focus go, however empty it is.
    Press(VK_ESCAPE);
    // Escape has cleared Modified, so the text is not checked although its required digits are
    // still missing.
    Press(VK_TAB);
    EXPECT_TRUE(other->Focused());
    EXPECT_EQ(Application->ExceptionCount(), 1);
}

TEST_F(MaskEditTest, EditCanModifyAndReadOnlyRefuseChanges) {
    for (bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly);
        TProbeMaskEdit* edit = Focused(kDateMask);
        edit->SetText("12/25/1999");
        edit->SetSelStart(0);
        edit->CheckCursor();
        // Just one refusal is active per round: EditCanModify in the first, read-only in the
        // second. Each has to stop typing, both delete keys and pasting by itself.
        edit->canModify = readOnly;
        edit->SetReadOnly(readOnly);
        changes_ = 0;
        TypeChars("3");
        Press(VK_DELETE);
        Press(VK_BACK);
        ProcessClipboard().SetText("44");
        Chord({VK_CONTROL}, 'V');
        EXPECT_EQ(edit->EditText(), "12/25/1999");
        EXPECT_EQ(changes_, 0);
        delete edit;
    }
}

TEST_F(MaskEditTest, WithoutAMaskItIsAPlainEdit) {
    TProbeMaskEdit* edit = Focused("");
    TypeChars("a/b c");
    Press(VK_BACK);
    EXPECT_EQ(edit->Text(), "a/b ");
    EXPECT_EQ(edit->EditText(), "a/b ");
    // Five typed characters and one Backspace.
    EXPECT_EQ(changes_, 6);
    // Without a mask there is no entry text to go back to, so Escape changes nothing.
    Press(VK_ESCAPE);
    EXPECT_EQ(edit->Text(), "a/b ");
}

TEST_F(MaskEditTest, PublishesEditMaskBeforeTheValue) {
    // The order of the properties is the order in which a form file sets them. If Text came before
    // EditMask, the value would be set while no mask was there to fit it.
    const TPropList& props = TMaskEdit::ClassInfo.Properties();
    const int mask = props.IndexOf("EditMask");
    EXPECT_GT(mask, props.IndexOf("Enabled"));
    EXPECT_LT(mask, props.IndexOf("Font"));
    EXPECT_LT(mask, props.IndexOf("MaxLength"));
    EXPECT_LT(mask, props.IndexOf("Text"));
    EXPECT_EQ(props.IndexOf("HideSelection"), -1);
    RegisterControlsClasses();
    EXPECT_EQ(GetClass("TMaskEdit"), &TMaskEdit::ClassInfo);

    // Streamed in that order, the value is read through the mask.
    TMaskEdit edit(nullptr);
    props.Find("EditMask")->SetStrValue(edit, "!99/99/0000;0;_");
    props.Find("Text")->SetStrValue(edit, "01022003");
    EXPECT_EQ(edit.EditText(), "01/02/2003");
    EXPECT_EQ(props.Find("Text")->GetStrValue(edit), "01022003");
}

} // namespace
