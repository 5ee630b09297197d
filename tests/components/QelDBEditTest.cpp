/*
 * Drives a data-aware edit with focus changes, keys, clicks and window messages, and checks the
 * result in three places: the edit's text, the dataset's field and state, and the SQLite table.
 * Typed text passes through these in order: the first accepted key puts the dataset into dsEdit,
 * leaving the edit or posting moves the text into the field, and the post writes the row. The
 * shared fixture builds the table, the components and the helpers; a typical test calls Bind, then
 * FocusEdit, types, and calls Leave or clicks Save. Errors raised on the way are read from
 * Application, whose exception count and last message tell a refusal from a success. The final
 * test repeats the basic path on an in-memory database with a form of its own.
 */
#include "qeledit/components/QelEdit.h"
#include "tests/components/ComponentsTestSupport.h"
#include "tests/framework/db/DbTestSupport.h"

#include "qeledit/framework/controls/ControlMessages.h"
#include "qeledit/framework/controls/CustomEdit.h"
#include "qeledit/framework/controls/EditContextMenu.h"
#include "qeledit/framework/controls/Globals.h"
#include "qeledit/framework/controls/MenuWindow.h"
#include "qeledit/framework/controls/PopupMenu.h"
#include "qeledit/framework/controls/SpeedButton.h"
#include "qeledit/framework/db/BasicAction.h"
#include "qeledit/framework/db/DataSource.h"
#include "qeledit/framework/db/Field.h"
#include "qeledit/framework/win/EditClipboard.h"
#include "qeledit/framework/win/MessageBeep.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

using namespace fw;

namespace {

using TLog = fw::test::TLog;

// A file of two people, a data-aware edit bound to their name, a plain edit to take the focus
// and a Save button that posts (a speed button, which leaves the focus where it is).
class QelDBEditTest : public qel::test::ComponentsFixture {
protected:
    void SetUp() override {
        ComponentsFixture::SetUp();
        path_ = dir_.File("people.db");
        {
            // The inner scope ends this connection before the components open the same file.
            dbtest::TRawDb raw(path_);
            // The tests lean on these declarations: sizes 20 and 8 become MaxLength, the CHECK
            // refuses 'bad' and NOT NULL refuses an empty name, each at post time.
            raw.Exec("CREATE TABLE people (id INTEGER PRIMARY KEY,"
                     " name VARCHAR(20) NOT NULL CHECK (name <> 'bad'), age INTEGER,"
                     " code VARCHAR(8));"
                     "INSERT INTO people VALUES (1, 'Ann', 31, 'x1'), (2, 'Bob', 45, 'y2');");
        }
        database_ = new TSQLiteDatabase(form_);
        database_->SetDatabaseName(path_);
        dataSet_ = new TSQLiteDataSet(form_);
        dataSet_->SetDatabase(database_);
        dataSet_->SetTableName("people");
        source_ = new TDataSource(form_);
        source_->SetDataSet(dataSet_);

        edit_ = new TQelDBEdit(form_);
        edit_->SetName("NameEdit");
        edit_->SetParent(form_);
        edit_->SetBounds(10, 10, 150, 22);
        // An empty log after an attempt to leave proves that the exit was refused before OnExit
        // ran.
        edit_->SetOnExit([this](TObject*) { log_.push_back("exit"); });
        other_ = new TEdit(form_);
        other_->SetParent(form_);
        other_->SetBounds(10, 50, 150, 22);
        save_ = new TSpeedButton(form_);
        save_->SetParent(form_);
        save_->SetBounds(200, 10, 40, 22);
        save_->SetOnClick([this](TObject*) { dataSet_->Post(); });
        Pump();
    }

    // The edit is bound while the dataset is still closed, so opening it is what brings the first
    // value in. A test that binds in a loop closes the dataset after each pass.
    void Bind(const std::string& Field = "name") {
        edit_->SetDataField(Field);
        edit_->SetDataSource(source_);
        dataSet_->Open();
        Pump();
    }
    // Selecting comes after the pump because a focus change reloads the text. With everything
    // selected, the next typed character replaces the old value instead of adding to it.
    void FocusEdit() {
        edit_->SetFocus();
        Pump();
        edit_->SelectAll();
    }
    // Only asks for the focus to move: when the field refuses the text, the edit has the focus
    // again afterwards, so tests of that case check Focused().
    void Leave() {
        other_->SetFocus();
        Pump();
    }
    // Reads through a separate connection, so it sees what has been written to the file and not
    // what the dataset still holds unposted. Column goes into the SQL as it is, which lets callers
    // pass an expression such as hex(name).
    std::string Stored(const std::string& Column, int Id) {
        dbtest::TRawDb raw(path_);
        return raw.Scalar("SELECT " + Column + " FROM people WHERE id = " + std::to_string(Id));
    }
    TField* FieldOf(const std::string& Name) { return dataSet_->FieldByName(Name); }

    dbtest::TTempDir dir_;
    std::string path_;
    // Created with form_ as their owner, so tests do not free them. The one test that destroys
    // source_ on purpose sets the pointer to null at once.
    TSQLiteDatabase* database_ = nullptr;
    TSQLiteDataSet* dataSet_ = nullptr;
    TDataSource* source_ = nullptr;
    TQelDBEdit* edit_ = nullptr;
    TEdit* other_ = nullptr;
    TSpeedButton* save_ = nullptr;
    TLog log_;
};

TEST_F(QelDBEditTest, ShowsEditTextWhileFocusedAndModifiableElseDisplayText) {
    Bind();
    // The prefix shows which of the two texts was asked for, as both would otherwise read "Ann".
    FieldOf("name")->SetOnGetText([](TField* Sender, std::string& Text, bool Display) {
        Text = (Display ? "D:" : "E:") + Sender->AsString();
    });
    struct Case {
        const char* name;
        bool focused;
        bool readOnly;
        const char* shown;
    };
    // The edit text needs both conditions, focus and a link that may modify; each of the other
    // three combinations gives the display text.
    const Case cases[] = {
        {"unfocused", false, false, "D:Ann"},
        {"focused", true, false, "E:Ann"},
        {"focused, read-only link", true, true, "D:Ann"},
        {"unfocused, read-only link", false, true, "D:Ann"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit_->SetReadOnly(c.readOnly);
        if (c.focused)
            FocusEdit();
        else
            Leave();
        // Forces a reload, so the check does not depend on whether SetReadOnly refreshes the text
        // by itself.
        edit_->DataLink()->Reset();
        EXPECT_EQ(edit_->EditText(), c.shown);
        // Focus is tracked apart from the read-only state: in the third row the edit is focused
        // and still shows "D:Ann".
        EXPECT_EQ(edit_->QelEditFocused(), c.focused);
    }
}

TEST_F(QelDBEditTest, WithoutAFieldShowsTheNameOnlyInTheDesigner) {
    for (bool designing : {false, true}) {
        SCOPED_TRACE(designing);
        auto* edit = new TQelDBEdit(form_);
        edit->SetName(designing ? "Designed" : "Running");
        edit->SetDesigning(designing);
        edit->SetParent(form_);
        edit->SetDataSource(source_);
        dataSet_->Open();
        // Binding to a number first gives the edit a right alignment to lose. Without this step
        // the left alignment expected below could be just the initial value.
        edit->SetDataField("age");
        ASSERT_EQ(edit->QelAlignment(), taRightJustify);
        // A field name the dataset does not have raises no error here; the edit is simply left
        // without a field.
        edit->SetDataField("nosuch");
        EXPECT_EQ(edit->EditText(), designing ? "Designed" : "");
        EXPECT_EQ(edit->QelAlignment(), taLeftJustify);
        EXPECT_EQ(edit->EditMask(), "");
        delete edit;
    }
}

TEST_F(QelDBEditTest, AlignmentMaskAndMaxLengthFollowTheField) {
    Bind("age");
    EXPECT_EQ(edit_->QelAlignment(), taRightJustify);
    EXPECT_EQ(edit_->EditText(), "31");
    FieldOf("age")->SetEditMask("999;0;_");
    edit_->DataLink()->Reset();
    EXPECT_EQ(edit_->EditMask(), "999;0;_");
    // The three-place mask adds nothing to the two digits returned by Text().
    EXPECT_EQ(edit_->Text(), "31");

    edit_->SetDataField("name");
    EXPECT_EQ(edit_->QelAlignment(), taLeftJustify);
    EXPECT_EQ(edit_->EditMask(), "");
    EXPECT_EQ(edit_->MaxLength(), 20);
    // A MaxLength copied from the old string field gives way to the new field's size.
    edit_->SetDataField("code");
    EXPECT_EQ(edit_->MaxLength(), 8);
    // One set by hand stays.
    edit_->SetMaxLength(5);
    // 5 is neither the size of "code" (8) nor that of "name" (20), so it cannot pass for a copied
    // limit.
    edit_->SetDataField("name");
    EXPECT_EQ(edit_->MaxLength(), 5);
}

// Unfocused, the edit shows the field's display text unchanged, whatever the mask would make of it.
TEST_F(QelDBEditTest, UnfocusedEditShowsTheDisplayTextThroughNoMask) {
    struct Case {
        const char* field;
        const char* mask;
        const char* shown;
    };
    // The masks are chosen to make a difference if applied: "L-0" has a literal dash, so a masked
    // "x1" would no longer read "x1".
    const Case cases[] = {{"age", "999;0;_", "31"}, {"code", "L-0;0;_", "x1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        Bind(c.field);
        FieldOf(c.field)->SetEditMask(c.mask);
        edit_->DataLink()->Reset();
        ASSERT_EQ(edit_->EditMask(), c.mask);
        EXPECT_EQ(edit_->EditText(), c.shown);
        // Lets the next pass bind and open again from a closed dataset.
        dataSet_->Close();
    }
}

TEST_F(QelDBEditTest, TheDesignerTakesNoMaxLengthFromTheField) {
    edit_->SetDesigning(true);
    Bind();
    EXPECT_EQ(edit_->MaxLength(), 0);
    // 20 is exactly the size of "name", the value that a running edit would treat as copied and
    // replace with 8 on the change to "code".
    edit_->SetMaxLength(20);
    edit_->SetDataField("code"); // no reset at design time
    EXPECT_EQ(edit_->MaxLength(), 20);
}

TEST_F(QelDBEditTest, LoadedGivesUpAMaxLengthCopiedFromTheStringField) {
    Bind();
    ASSERT_EQ(edit_->MaxLength(), 20);
    // Loading and Loaded bracket what happens when a form is read in. Here 20 equals the field's
    // size, so Loaded takes it for a copy and drops it to 0.
    edit_->Loading();
    edit_->Loaded();
    EXPECT_EQ(edit_->MaxLength(), 0);

    // In the designer, Loaded shows the binding: here none, so the name.
    TQelDBEdit designed(nullptr);
    designed.SetName("Designed");
    designed.SetDesigning(true);
    designed.Loading();
    designed.Loaded();
    EXPECT_EQ(designed.EditText(), "Designed");
}

TEST_F(QelDBEditTest, TypedTextReachesTheFileWhenTheFocusLeaves) {
    Bind();
    FocusEdit();
    // Taking the focus alone must not start an edit, or merely tabbing through a form would put
    // records into edit state.
    EXPECT_EQ(dataSet_->State(), dsBrowse);
    TypeChars("Zoe");
    EXPECT_EQ(dataSet_->State(), dsEdit);
    EXPECT_EQ(edit_->EditText(), "Zoe");
    EXPECT_EQ(FieldOf("name")->AsString(), "Ann"); // written only when the record updates
    Leave();
    EXPECT_TRUE(other_->Focused());
    // Leaving moves the text from the edit to the field; the file gets it only with the post
    // below.
    EXPECT_EQ(FieldOf("name")->AsString(), "Zoe");
    EXPECT_EQ(log_, TLog{"exit"});
    // Scrolling posts the record and shows the next one.
    dataSet_->Next();
    EXPECT_EQ(Stored("name", 1), "Zoe");
    EXPECT_EQ(edit_->EditText(), "Bob");
    dataSet_->Prior();
    EXPECT_EQ(edit_->EditText(), "Zoe");
    EXPECT_EQ(Application->ExceptionCount(), 0);
}

// A row in any script is shown as it is stored, and a change of one character writes exactly
// the new text back.
TEST_F(QelDBEditTest, TextOfEveryScriptRoundTripsThroughTheEdit) {
    {
        // The rows are changed before Bind opens the dataset, so it reads the new values from the
        // start.
        dbtest::TRawDb raw(path_);
        raw.Exec("UPDATE people SET name = 'Łódź Str. 5' WHERE id = 1;"
                 "UPDATE people SET name = 'Київ 東京 👍🏽 e\xCC\x81' WHERE id = 2;");
    }
    Bind();
    FocusEdit();
    EXPECT_EQ(edit_->EditText(), "Łódź Str. 5");
    Press(VK_END);
    Press(VK_BACK);
    TypeChars("6");
    Leave();
    dataSet_->Next();
    EXPECT_EQ(Stored("name", 1), "Łódź Str. 6");
    // Comparing bytes shows that the accented letters were not recoded or normalised on the way;
    // only the last byte differs from the stored original, 36 for "6" in place of 35 for "5".
    EXPECT_EQ(Stored("hex(name)", 1), "C581C3B364C5BA205374722E2036");
    EXPECT_EQ(edit_->EditText(), "Київ 東京 👍🏽 e\xCC\x81");
    // Backspace takes the whole cluster e + combining acute; Left steps over the emoji with its
    // skin tone at once.
    FocusEdit();
    Press(VK_END);
    Press(VK_BACK);
    // After the first Backspace the text ends in the emoji and a space. The two Lefts pass that
    // space and then the emoji, so the next Backspace removes the space after 東京 and Ł takes its
    // place.
    Press(VK_LEFT);
    Press(VK_LEFT);
    Press(VK_BACK);
    TypeChars("Ł");
    Leave();
    dataSet_->Prior();
    EXPECT_EQ(Stored("name", 2), "Київ 東京Ł👍🏽 ");
    EXPECT_EQ(Application->ExceptionCount(), 0);
}

// The field's size counts characters: twenty Cyrillic letters fit a VARCHAR(20).
TEST_F(QelDBEditTest, MaxLengthFromTheFieldCountsCharacters) {
    Bind();
    EXPECT_EQ(edit_->MaxLength(), 20);
    FocusEdit();
    // The run is longer than the limit and the surplus is dropped. Each Ж takes two bytes in
    // UTF-8, so a limit counted in bytes would stop after ten letters.
    TypeChars("ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ");
    EXPECT_EQ(edit_->EditText(), "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ");
    Leave();
    dataSet_->Next();
    EXPECT_EQ(Stored("name", 1), "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ");
}

// Bytes that are not UTF-8 show as U+FFFD and are written back only when the user changes the
// field: another field's change leaves them as they are.
TEST_F(QelDBEditTest, BytesThatAreNotUtf8SurviveUntilTheUserChangesThem) {
    {
        dbtest::TRawDb raw(path_);
        // The cast stores the bytes unchecked as text: "An", a lone FF, which no valid UTF-8
        // contains, and "n".
        raw.Exec("UPDATE people SET name = CAST(X'416EFF6E' AS TEXT) WHERE id = 1");
    }
    Bind();
    EXPECT_EQ(edit_->Text(), std::string("An\xFF"
                                         "n"));
    // Passing through the edit without typing must not count as a change, although what is shown
    // differs from the stored bytes.
    FocusEdit();
    Leave();
    dataSet_->Edit();
    FieldOf("age")->SetAsInteger(32);
    dataSet_->Post();
    EXPECT_EQ(Stored("hex(name)", 1), "416EFF6E");
    EXPECT_EQ(Stored("age", 1), "32");
    // Typing into the field writes what the user sees changed, the rest as it came.
    FocusEdit();
    Press(VK_END);
    TypeChars("a");
    Leave();
    dataSet_->Next();
    // The stored bytes are followed by 61, the typed "a"; FF has not turned into the encoding of
    // U+FFFD.
    EXPECT_EQ(Stored("hex(name)", 1), "416EFF6E61");
}

TEST_F(QelDBEditTest, KeysThatChangeTheTextStartEditing) {
    Bind();
    struct Case {
        const char* name;
        std::vector<TVirtualKey> modifiers;
        TVirtualKey key; // 0: send chars instead
        const char* chars;
        bool edits;
    };
    // With Insert it is Shift that decides: Shift+Insert pastes, even with Ctrl held too, while
    // Insert alone and Ctrl+Insert leave the text as it is. The Ctrl+letter rows send the control
    // character that the keyboard would produce, so Ctrl+X edits and Ctrl+C does not.
    const Case cases[] = {
        {"Delete", {}, VK_DELETE, "", true},
        {"Shift+Insert", {VK_SHIFT}, VK_INSERT, "", true},
        {"Ctrl+Shift+Insert", {VK_CONTROL, VK_SHIFT}, VK_INSERT, "", true},
        {"Insert", {}, VK_INSERT, "", false},
        {"Ctrl+Insert", {VK_CONTROL}, VK_INSERT, "", false},
        {"Backspace", {}, 0, "\x08", true},
        {"Ctrl+V", {}, 0, "\x16", true},
        {"Ctrl+X", {}, 0, "\x18", true},
        {"letter", {}, 0, "q", true},
        {"high character", {}, 0, "\xE9", true},
        {"Ctrl+C", {}, 0, "\x03", false},
        {"Enter", {}, 0, "\r", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the edit that the previous row may have started, so each row begins in dsBrowse.
        dataSet_->Cancel();
        FocusEdit();
        ASSERT_EQ(dataSet_->State(), dsBrowse);
        if (c.key != 0) {
            for (TVirtualKey m : c.modifiers)
                InjectKeyDown(m);
            InjectKeyPress(c.key);
            // Modifiers are released in reverse order, after the key itself, so none stays down
            // for the next row.
            for (auto it = c.modifiers.rbegin(); it != c.modifiers.rend(); ++it)
                InjectKeyUp(*it);
            Pump();
        } else {
            TypeChars(c.chars);
        }
        EXPECT_EQ(dataSet_->State(), c.edits ? dsEdit : dsBrowse);
    }
}

TEST_F(QelDBEditTest, CutAndPasteStartEditingBeforeTheEditControlActs) {
    Bind();
    FocusEdit();
    // FocusEdit selected the whole name, so the cut empties the edit and puts "Ann" on the
    // clipboard for the paste below.
    edit_->Perform(WM_CUT, 0, 0);
    EXPECT_EQ(dataSet_->State(), dsEdit);
    EXPECT_EQ(edit_->EditText(), "");
    dataSet_->Cancel();
    FocusEdit();
    // Placing the caret behind "Ann" gives up the selection, so the paste appends and the result
    // is "AnnAnn" rather than "Ann" again.
    edit_->SetSelStart(3);
    edit_->Perform(WM_PASTE, 0, 0);
    EXPECT_EQ(dataSet_->State(), dsEdit);
    EXPECT_EQ(edit_->EditText(), "AnnAnn");
}

TEST_F(QelDBEditTest, TheContextMenuFollowsTheDataRulesAndCutsThroughTheEdit) {
    Bind();
    FocusEdit();
    // While the dataset browses, the edit control is read-only: the menu offers no change.
    Click(edit_, 20, 10, MouseButton::Right);
    ASSERT_TRUE(MenuIsOpen());
    TPopupMenu* menu = EditContextMenu();
    ASSERT_NE(menu, nullptr);
    // A caption that is not found is reported as a failure of its own; a plain false would let the
    // check for a disabled item pass on a missing one.
    const auto enabled = [menu](const char* caption) {
        for (int i = 0; i < menu->Items()->Count(); ++i)
            if (menu->Items()->Items(i)->Caption() == caption)
                return menu->Items()->Items(i)->Enabled();
        ADD_FAILURE() << caption;
        return false;
    };
    EXPECT_FALSE(enabled("Cu&t"));
    EXPECT_TRUE(enabled("&Copy"));
    CloseMenus();

    dataSet_->Edit();
    Pump();
    // The cut item needs a selection as well as a writable edit, so the text is selected again
    // after the state change.
    edit_->SelectAll();
    Click(edit_, 20, 10, MouseButton::Right);
    ASSERT_TRUE(enabled("Cu&t"));
    // T is the accelerator marked in "Cu&t", so the command runs through the menu and not as a
    // typed letter.
    Press('T');
    EXPECT_FALSE(MenuIsOpen());
    EXPECT_EQ(dataSet_->State(), dsEdit);
    EXPECT_EQ(edit_->EditText(), "");
    EXPECT_EQ(ProcessClipboard().GetText(), "Ann");
}

TEST_F(QelDBEditTest, ACharacterTheFieldRefusesBeepsAndIsDropped) {
    Bind("age");
    FocusEdit();
    // The counter is shared and keeps running, so the checks compare with its value at this point.
    const std::size_t beeps = MessageBeepCount();
    // "4" suits an integer field and stays; "x" does not and costs one beep.
    TypeChars("4x");
    EXPECT_EQ(MessageBeepCount(), beeps + 1);
    EXPECT_EQ(edit_->EditText(), "4");
    // A refused first key starts no editing.
    dataSet_->Cancel();
    FocusEdit();
    TypeChars("z");
    EXPECT_EQ(MessageBeepCount(), beeps + 2);
    EXPECT_EQ(dataSet_->State(), dsBrowse);
    EXPECT_EQ(edit_->EditText(), "31");
}

TEST_F(QelDBEditTest, EscapeRestoresTheFieldValueAndSelectsIt) {
    Bind();
    FocusEdit();
    TypeChars("Zoe");
    ASSERT_EQ(edit_->EditText(), "Zoe");
    Press(VK_ESCAPE);
    EXPECT_EQ(edit_->EditText(), "Ann");
    // The restored value is fully selected, so typing again replaces it.
    EXPECT_EQ(edit_->SelStart(), 0);
    EXPECT_EQ(edit_->SelLength(), 3);
    Leave();
    EXPECT_EQ(FieldOf("name")->AsString(), "Ann");
}

TEST_F(QelDBEditTest, LeavingWithTextTheFieldRefusesKeepsTheFocusAndTheText) {
    Bind("age");
    FocusEdit();
    // Each digit is acceptable by itself, so nothing is refused while typing. The complete number
    // is above 2147483647, the largest 32-bit integer, and fails only when leaving converts it.
    TypeChars("99999999999");
    Leave();
    EXPECT_EQ(Application->ExceptionCount(), 1);
    EXPECT_NE(Application->LastExceptionMessage().find("99999999999"), std::string::npos)
        << Application->LastExceptionMessage();
    EXPECT_TRUE(edit_->Focused());
    EXPECT_TRUE(edit_->QelEditFocused());
    EXPECT_EQ(edit_->EditText(), "99999999999");
    EXPECT_EQ(edit_->SelStart(), 0);
    EXPECT_EQ(edit_->SelLength(), 11);
    EXPECT_EQ(dataSet_->State(), dsEdit);
    EXPECT_TRUE(log_.empty()); // no OnExit

    // Corrected, the value goes through.
    TypeChars("50");
    Leave();
    EXPECT_TRUE(other_->Focused());
    EXPECT_EQ(log_, TLog{"exit"});
    dataSet_->Post();
    EXPECT_EQ(Stored("age", 1), "50");
}

TEST_F(QelDBEditTest, AConstraintThatRefusesThePostLosesNothing) {
    struct Case {
        const char* typed;
        const char* message; // a part of the error
    };
    // The rows run without a Cancel between them: the second starts from the "bad" text and the
    // dsEdit state that the first leaves behind.
    const Case cases[] = {{"bad", "CHECK constraint failed"}, {"", "must have a value"}};
    Bind();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const int errors = Application->ExceptionCount();
        FocusEdit();
        // For the empty row TypeChars sends nothing, so this key alone has to clear the text.
        Press(VK_DELETE);
        TypeChars(c.typed);
        // The speed button does not take the focus, so no exit moves the text to the field first;
        // the post itself has to fetch it from the edit.
        Click(save_, 5, 5);
        EXPECT_EQ(Application->ExceptionCount(), errors + 1);
        EXPECT_NE(Application->LastExceptionMessage().find(c.message), std::string::npos)
            << Application->LastExceptionMessage();
        EXPECT_TRUE(edit_->Focused());
        EXPECT_EQ(edit_->EditText(), c.typed);
        EXPECT_EQ(dataSet_->State(), dsEdit);
        EXPECT_EQ(Stored("name", 1), "Ann");
    }
    edit_->SelectAll();
    TypeChars("Eve");
    Click(save_, 5, 5);
    EXPECT_EQ(dataSet_->State(), dsBrowse);
    EXPECT_EQ(Stored("name", 1), "Eve");
}

// Closing the form through the window system posts what the focused edit holds; a post the
// table refuses shows its error and keeps the form open with the text and the edit.
TEST_F(QelDBEditTest, ClosingTheFormPostsTheTextOrStaysOpenWithIt) {
    struct Case {
        const char* typed;
        bool closes;
        const char* stored;
    };
    // The refused row comes first because the form stays open after it; the row that closes the
    // form has to be the last.
    const Case cases[] = {{"bad", false, "Ann"}, {"Eve", true, "Eve"}};
    Bind();
    form_->Show();
    Pump();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const int errors = Application->ExceptionCount();
        FocusEdit();
        TypeChars(c.typed);
        // Posted, not sent: the close is handled from the message queue during Pump, as a click on
        // the window's close button would be.
        PostMessageA(form_->Handle(), WM_CLOSE, 0, 0);
        Pump();
        EXPECT_EQ(form_->Visible(), !c.closes);
        EXPECT_EQ(Application->ExceptionCount(), errors + (c.closes ? 0 : 1));
        EXPECT_EQ(Stored("name", 1), c.stored);
        EXPECT_EQ(dataSet_->State(), c.closes ? dsBrowse : dsEdit);
        if (!c.closes) {
            EXPECT_NE(Application->LastExceptionMessage().find("CHECK constraint failed"),
                      std::string::npos)
                << Application->LastExceptionMessage();
            EXPECT_EQ(edit_->Text(), c.typed);
        }
    }
}

// A change the form's own OnCloseQuery discards is not posted, and a refusing query keeps the
// dataset editing with the text.
TEST_F(QelDBEditTest, TheFormsCloseQueryDecidesBeforeTheEditPosts) {
    struct Case {
        const char* name;
        bool discard;
        bool canClose;
        TDataSetState state;
    };
    // In the first row the edit survives with its text; in the second the handler cancels it, so
    // the close finds a browsing dataset and has nothing to post. The table keeps "Ann" in both.
    const Case cases[] = {{"refused", false, false, dsEdit}, {"discarded", true, true, dsBrowse}};
    Bind();
    form_->Show();
    Pump();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The handler refers to the current row, so it is set anew in each pass before the close
        // message is posted.
        form_->SetOnCloseQuery([this, &c](TObject*, bool& CanClose) {
            if (c.discard)
                dataSet_->Cancel();
            CanClose = c.canClose;
        });
        FocusEdit();
        TypeChars("Zed");
        PostMessageA(form_->Handle(), WM_CLOSE, 0, 0);
        Pump();
        EXPECT_EQ(form_->Visible(), !c.canClose);
        EXPECT_EQ(dataSet_->State(), c.state);
        EXPECT_EQ(Stored("name", 1), "Ann");
    }
}

TEST_F(QelDBEditTest, AWriteLockOfAnotherConnectionGivesAClearErrorAndLosesNothing) {
    Bind();
    FocusEdit();
    TypeChars("Zed");
    dbtest::TRawDb locker(path_);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without waiting for a first write, so the
    // post below meets a lock that is already held.
    locker.Exec("BEGIN IMMEDIATE");
    Click(save_, 5, 5);
    EXPECT_EQ(Application->ExceptionCount(), 1);
    EXPECT_NE(Application->LastExceptionMessage().find("locked"), std::string::npos)
        << Application->LastExceptionMessage();
    EXPECT_EQ(dataSet_->State(), dsEdit);
    EXPECT_EQ(edit_->EditText(), "Zed");
    locker.Exec("COMMIT");
    // The same click succeeds once the lock is gone, with no retyping, because the failed post
    // kept both the text and the edit state.
    Click(save_, 5, 5);
    EXPECT_EQ(Application->ExceptionCount(), 1);
    EXPECT_EQ(Stored("name", 1), "Zed");
}

TEST_F(QelDBEditTest, EveryFocusChangeReloadsTheText) {
    Bind();
    // Also when the focused flag does not change.
    edit_->SetEditText("junk");
    // The edit has not had the focus in this test, so the call repeats the present state; the
    // reload still replaces "junk" with the field's value.
    edit_->QelSetFocused(false);
    EXPECT_EQ(edit_->EditText(), "Ann");
}

TEST_F(QelDBEditTest, ADataChangeWhileEditingMarksTheUnfocusedEditModified) {
    Bind();
    EXPECT_FALSE(edit_->Modified());
    dataSet_->Edit();
    // The change comes from code and not from the keyboard, yet the edit shows it at once and
    // counts as modified because the dataset is in dsEdit.
    FieldOf("name")->SetAsString("Max");
    EXPECT_EQ(edit_->EditText(), "Max");
    EXPECT_TRUE(edit_->Modified());
}

TEST_F(QelDBEditTest, TheEditControlIsReadOnlyUntilTheDatasetEdits) {
    Bind();
    // The qualified call asks the underlying edit control, which is locked while the dataset
    // browses. The edit's own ReadOnly() reports the setting of the data link, so the two can
    // differ.
    EXPECT_TRUE(edit_->TCustomEdit::ReadOnly());
    EXPECT_FALSE(edit_->ReadOnly());
    dataSet_->Edit();
    EXPECT_FALSE(edit_->TCustomEdit::ReadOnly());
    dataSet_->Cancel();
    EXPECT_TRUE(edit_->TCustomEdit::ReadOnly());
    // With the link read-only, typing changes nothing.
    edit_->SetReadOnly(true);
    FocusEdit();
    TypeChars("Zoe");
    EXPECT_EQ(edit_->EditText(), "Ann");
    EXPECT_EQ(dataSet_->State(), dsBrowse);
}

TEST_F(QelDBEditTest, CopyPaintingShowsTheFieldDisplayTextInTheEditCase) {
    Bind();
    FocusEdit();
    TypeChars("typed");
    struct Case {
        TEditCharCase charCase;
        const char* text;
    };
    // "typed" is still only in the edit, so copy painting reads the field, which holds "Ann", and
    // then applies the edit's character case.
    const Case cases[] = {{ecNormal, "Ann"}, {ecUpperCase, "ANN"}, {ecLowerCase, "ann"}};
    edit_->SetControlState(edit_->ControlState().Include(csPaintCopy));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        edit_->SetCharCase(c.charCase);
        EXPECT_EQ(edit_->QelGetDisplayText(), c.text);
    }
    edit_->SetCharCase(ecNormal);
    edit_->SetControlState(edit_->ControlState().Exclude(csPaintCopy));
    EXPECT_EQ(edit_->QelGetDisplayText(), edit_->EditText());
    // Unbound, copy painting shows the edit's own text.
    edit_->SetControlState(edit_->ControlState().Include(csPaintCopy));
    edit_->SetDataField("");
    edit_->SetEditText("own");
    EXPECT_EQ(edit_->QelGetDisplayText(), "own");
}

TEST_F(QelDBEditTest, AnswersGetDataLinkAndForgetsADestroyedDataSource) {
    Bind();
    // The message answers with the link's address as an integer, so the sender can reach the link
    // without knowing the edit's class.
    EXPECT_EQ(edit_->Perform(CM_GETDATALINK, 0, 0), reinterpret_cast<LRESULT>(edit_->DataLink()));
    delete source_;
    source_ = nullptr;
    EXPECT_EQ(edit_->DataSource(), nullptr);
    EXPECT_EQ(edit_->GetField(), nullptr);
    EXPECT_EQ(edit_->EditText(), "");
}

// Records the components it hears of going away.
class TWatchingDBEdit : public TQelDBEdit {
public:
    using TQelDBEdit::TQelDBEdit;
    std::vector<TComponent*> removed;

protected:
    // Records first and then passes the notice on, so the edit's own handling of a removal still
    // runs.
    void Notification(TComponent* AComponent, TOperation Operation) override {
        if (Operation == opRemove)
            removed.push_back(AComponent);
        TQelDBEdit::Notification(AComponent, Operation);
    }
};

TEST_F(QelDBEditTest, AFixedDataSourceStaysWhileLoadingButIsWatched) {
    auto* edit = new TWatchingDBEdit(nullptr);
    // It has no owner in common with the edit, so the edit hears of its destruction only because
    // SetDataSource asked to be notified.
    auto* second = new TDataSource(nullptr);
    edit->SetDataSource(source_);
    edit->DataLink()->SetDataSourceFixed(true);
    edit->Loading();
    // While loading, a fixed link keeps its present source without an error, but the refused
    // source is watched all the same.
    edit->SetDataSource(second);
    EXPECT_EQ(edit->DataSource(), source_);
    delete second;
    EXPECT_EQ(edit->removed, std::vector<TComponent*>{second});
    EXPECT_EQ(edit->DataSource(), source_);
    edit->DataLink()->SetDataSourceFixed(false);
    delete edit;
}

TEST_F(QelDBEditTest, PublishesItsOwnPropertiesBeforeTheInheritedRest) {
    const TPropList& props = TQelDBEdit::ClassInfo.Properties();
    std::vector<std::string> names;
    for (int i = 0; i < props.Count(); ++i)
        names.push_back(props.Items(i).Name());
    const std::vector<std::string> lead = {"QelButtons",       "QelFlat",   "QelChecked",
                                           "QelButtonOnClick", "DataField", "DataSource",
                                           "ReadOnly",         "Anchors"};
    auto first = std::find(names.begin(), names.end(), "QelButtons");
    ASSERT_NE(first, names.end());
    // Compares eight names counted from QelButtons, wherever that stands in the list. Moving or
    // inserting a property within this run breaks the test.
    EXPECT_EQ(std::vector<std::string>(first, first + static_cast<long>(lead.size())), lead);
    // Code can still use these properties, as other tests here do; they are just not published.
    for (const char* absent : {"QelAlignment", "EditMask", "Text"})
        EXPECT_EQ(std::find(names.begin(), names.end(), absent), names.end()) << absent;
    const TPropInfo* readOnly = props.Find("ReadOnly");
    ASSERT_NE(readOnly, nullptr);
    EXPECT_FALSE(props.Find("QelChecked")->IsStored(*edit_));
}

TEST_F(QelDBEditTest, MirrorsOnlyFieldsWhoseAlignmentCarriesNoMeaning) {
    // SysLocale is global, so it has to be put back for later tests. The checks in between are
    // EXPECTs, which do not leave the function, so the restore at the end is reached.
    const TSysLocale saved = SysLocale;
    SysLocale.MiddleEast = true;
    edit_->SetBiDiMode(bdRightToLeft);
    struct Case {
        const char* field;
        bool mirrored;
    };
    // "age" is right-aligned because it is a number, so its side is kept; text, and an edit with
    // no field, may be mirrored.
    const Case cases[] = {{"name", true}, {"age", false}, {"", true}};
    dataSet_->Open();
    edit_->SetDataSource(source_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        edit_->SetDataField(c.field);
        EXPECT_EQ(edit_->UseRightToLeftAlignment(), c.mirrored);
    }
    edit_->SetBiDiMode(bdLeftToRight);
    EXPECT_FALSE(edit_->UseRightToLeftAlignment());
    SysLocale = saved;
}

// An action that acts on one data source and counts what it was asked.
class TSourceAction : public TBasicAction {
public:
    TSourceAction(TDataSource* Source) : TBasicAction(nullptr), source_(Source) {}
    int executed = 0;
    int updated = 0;
    // Compares addresses, so an action made for another source is declined even if both sources
    // are alike.
    bool HandlesTarget(TObject* Target) const override { return Target == source_; }
    void ExecuteTarget(TObject*) override { ++executed; }
    void UpdateTarget(TObject*) override { ++updated; }

private:
    TDataSource* source_;
};

TEST_F(QelDBEditTest, PassesDataActionsOfItsSourceToTheLink) {
    TSourceAction mine(source_);
    TDataSource elsewhere(nullptr);
    TSourceAction foreign(&elsewhere);
    Bind();
    EXPECT_TRUE(edit_->ExecuteAction(&mine));
    EXPECT_TRUE(edit_->UpdateAction(&mine));
    // False means that the link's source was not the action's target; the counters below confirm
    // that the action was not run either.
    EXPECT_FALSE(edit_->ExecuteAction(&foreign));
    EXPECT_FALSE(edit_->UpdateAction(&foreign));
    EXPECT_EQ(mine.executed, 1);
    EXPECT_EQ(mine.updated, 1);
    EXPECT_EQ(foreign.executed + foreign.updated, 0);
}

// Needs no members: the test builds its own form and has no file to prepare.
class QelDBEditMemoryTest : public fw::test::ControlTestFixture {};

TEST_F(QelDBEditMemoryTest, EditsATableOfAnInMemoryDatabase) {
    auto* form = new TForm(Application);
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, 200, 100);
    auto* database = new TSQLiteDatabase(form);
    // An in-memory database belongs to the connection that opened it, so a second connection, as
    // used by Stored, would not find these tables.
    database->SetDatabaseName(":memory:");
    database->Open();
    database->Execute("CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT);"
                      "INSERT INTO notes (body) VALUES ('first'), ('second');");
    auto* dataSet = new TSQLiteDataSet(form);
    dataSet->SetDatabase(database);
    dataSet->SetTableName("notes");
    auto* source = new TDataSource(form);
    source->SetDataSet(dataSet);
    auto* edit = new TQelDBEdit(form);
    edit->SetParent(form);
    edit->SetBounds(5, 5, 150, 22);
    auto* other = new TEdit(form);
    other->SetParent(form);
    other->SetBounds(5, 40, 150, 22);
    // The source is set before the field, the reverse of Bind; either order has to work.
    edit->SetDataSource(source);
    edit->SetDataField("body");
    dataSet->Open();
    form->Show();
    ProcessPendingMessages();
    EXPECT_EQ(edit->EditText(), "first");
    edit->SetFocus();
    ProcessPendingMessages();
    edit->SelectAll();
    InjectText("third");
    ProcessPendingMessages();
    // Leaving moves "third" into the field and the post then writes it, this time without
    // scrolling.
    other->SetFocus();
    ProcessPendingMessages();
    dataSet->Post();
    // Read back through a fresh dataset on the same connection.
    TSQLiteDataSet check(nullptr);
    check.SetDatabase(database);
    check.SetTableName("notes");
    check.Open();
    EXPECT_EQ(check.FieldByName("body")->AsString(), "third");
    // Closed before the form goes, because the form owns the database that this dataset uses,
    // while the dataset itself lives until the end of the function.
    check.Close();
    delete form;
}

} // namespace
