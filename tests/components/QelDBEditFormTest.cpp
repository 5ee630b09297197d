/*
 * Tests the data-aware edit and speed button through whole form files. The fixture creates a small
 * SQLite table, and Load reads a form that opens it and binds the controls by name. The tests then
 * drive the controls and compare them with the rows on disk, the form written back as text, or the
 * painted pixels. SetUp must have registered the classes before Load, and Find needs a form that
 * Load has read.
 */
#include "qeledit/components/QELButton.h"
#include "qeledit/components/QelEdit.h"
#include "tests/components/ComponentsTestSupport.h"
#include "tests/framework/db/DbTestSupport.h"

#include "qeledit/framework/classes/FormReader.h"
#include "qeledit/framework/classes/FormWriter.h"
#include "qeledit/framework/db/DataSource.h"
#include "qeledit/framework/db/Field.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace fw;

namespace {

// A form file that holds its own database, table and data source, and binds a data-aware edit
// and a data-aware speed button to them by name.
class QelDBEditFormTest : public fw::test::ControlTestFixture {
protected:
    // Prepares the database file before any form refers to it. The declared VARCHAR(20) is what
    // the name edit's MaxLength of 20 is later checked against.
    void SetUp() override {
        ControlTestFixture::SetUp();
        // The form text names these classes, so they must be registered before it is read.
        RegisterQelDBClasses();
        path_ = dir_.File("club.db");
        dbtest::TRawDb raw(path_);
        raw.Exec("CREATE TABLE members (id INTEGER PRIMARY KEY, name VARCHAR(20),"
                 " age INTEGER, state TEXT);"
                 "INSERT INTO members VALUES (1, 'Ann', 31, 'a'), (2, 'Bob', 45, 'c');");
    }

    // Shown, the form focuses its first edit, which is a data change of its own.
    TForm* Load(bool Show = true) {
        // Connected and Active are stored as True, so reading the form is enough to open the
        // table. The button's stored QelValue 'b' differs on purpose from the 'a' in the first
        // row: a test can then tell whether the file or the field decided.
        const std::string text = "object Club: TForm\n"
                                 "  BorderStyle = bsNone\n"
                                 "  Left = 40\n"
                                 "  Top = 30\n"
                                 "  Width = 260\n"
                                 "  Height = 110\n"
                                 "  object Db: TSQLiteDatabase\n"
                                 "    DatabaseName = '" +
                                 path_ +
                                 "'\n"
                                 "    Connected = True\n"
                                 "  end\n"
                                 "  object Table: TSQLiteDataSet\n"
                                 "    Database = Db\n"
                                 "    TableName = 'members'\n"
                                 "    Active = True\n"
                                 "  end\n"
                                 "  object Source: TDataSource\n"
                                 "    DataSet = Table\n"
                                 "  end\n"
                                 "  object NameEdit: TQelDBEdit\n"
                                 "    DataField = 'name'\n"
                                 "    DataSource = Source\n"
                                 "    Left = 10\n"
                                 "    Top = 10\n"
                                 "    Width = 150\n"
                                 "  end\n"
                                 "  object AgeEdit: TQelDBEdit\n"
                                 "    DataField = 'age'\n"
                                 "    DataSource = Source\n"
                                 "    Left = 10\n"
                                 "    Top = 44\n"
                                 "    Width = 150\n"
                                 "  end\n"
                                 "  object State: TQelDBSpeedbutton\n"
                                 "    Left = 170\n"
                                 "    Top = 10\n"
                                 "    Width = 60\n"
                                 "    Height = 24\n"
                                 "    QelValues.Strings = ('a' 'b' 'c')\n"
                                 "    QelCaptions.Strings = ('Active' 'Break' 'Closed')\n"
                                 "    QelValue = 'b'\n"
                                 "    Datasource = Source\n"
                                 "    Datafield = 'state'\n"
                                 "  end\n"
                                 "end\n";
        // The fixture owns the form. A root that is not a TForm leaves form_ empty, and the
        // nullptr returned lets the test's ASSERT stop there.
        form_.reset(dynamic_cast<TForm*>(ReadComponent(text)));
        if (form_ == nullptr)
            return nullptr;
        if (Show) {
            form_->Show();
            Pump();
        }
        return form_.get();
    }
    // Gives nullptr both for an unknown name and for a component of another type. The component
    // stays the form's, so the pointer is good only as long as that form lives.
    template <class T> T* Find(const char* Name) {
        return dynamic_cast<T*>(form_->FindComponent(Name));
    }
    // Reads through a connection of its own, so it sees what has reached the database file and not
    // an edit still pending in the form's dataset. Column is pasted into the SQL as it stands and
    // must be a plain column name.
    std::string Stored(const std::string& Column, int Id) {
        dbtest::TRawDb raw(path_);
        return raw.Scalar("SELECT " + Column + " FROM members WHERE id = " + std::to_string(Id));
    }

    // Members are destroyed in reverse order, so the form and the database component in it go
    // before the directory that holds the file.
    dbtest::TTempDir dir_;
    std::string path_;
    std::unique_ptr<TForm> form_;
};

TEST_F(QelDBEditFormTest, ALoadedFormShowsEditsAndWritesTheDatabase) {
    // Loaded hidden because showing the form sets off a data change, after which the MaxLength
    // check for 0 below would no longer see the state left by loading.
    ASSERT_NE(Load(false), nullptr);
    auto* name = Find<TQelDBEdit>("NameEdit");
    auto* age = Find<TQelDBEdit>("AgeEdit");
    auto* state = Find<TQelDBSpeedbutton>("State");
    auto* table = Find<TSQLiteDataSet>("Table");
    ASSERT_TRUE(name && age && state && table);
    EXPECT_EQ(name->DataSource(), Find<TDataSource>("Source"));
    EXPECT_EQ(state->Datasource(), Find<TDataSource>("Source"));
    EXPECT_EQ(name->EditText(), "Ann");
    // Loaded gave up the length the open table had supplied; the next data change brings it.
    EXPECT_EQ(name->MaxLength(), 0);
    EXPECT_EQ(age->EditText(), "31");
    EXPECT_EQ(age->QelAlignment(), taRightJustify);
    // The value stored in the file was ignored: the field decides.
    EXPECT_EQ(state->QelValue(), "a");
    EXPECT_EQ(state->Caption(), "Active");

    form_->Show();
    Pump();
    name->SetFocus();
    Pump();
    name->SelectAll();
    TypeChars("Ada");
    // One click steps from 'a' to the next entry of QelValues, 'b', whose caption at the same
    // index is "Break".
    Click(state, 5, 5);
    EXPECT_EQ(state->Caption(), "Break");
    age->SetFocus();
    Pump();
    // One move of the record stores both changes, the typed name and the clicked state; the raw
    // reads that follow confirm it.
    table->Next(); // posts
    EXPECT_EQ(Stored("name", 1), "Ada");
    EXPECT_EQ(Stored("state", 1), "b");
    EXPECT_EQ(name->EditText(), "Bob");
    EXPECT_EQ(name->MaxLength(), 20);
    // The second row holds 'c', the third value, so the third caption shows.
    EXPECT_EQ(state->Caption(), "Closed");
    // Going back shows that the controls take the stored values of the first row again, not those
    // they had at loading.
    table->Prior();
    EXPECT_EQ(name->EditText(), "Ada");
    EXPECT_EQ(state->QelValue(), "b");
    EXPECT_EQ(Application->ExceptionCount(), 0);
}

TEST_F(QelDBEditFormTest, WritingTheFormNamesTheDataSource) {
    ASSERT_NE(Load(), nullptr);
    const std::string text = WriteComponent(*form_);
    // The line break and indentation in the pattern also pin the order: the two properties must
    // stand next to each other, the field before the source here and the source before the field
    // on the button.
    EXPECT_NE(text.find("DataField = 'name'\n    DataSource = Source\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("Datasource = Source\n    Datafield = 'state'\n"), std::string::npos)
        << text;
    // What the field supplies is not the edit's to store.
    const std::size_t edit = text.find("object NameEdit");
    // The block runs to the first "end" after the object's start, so a property holding those
    // letters would cut it short. If the edit is missing altogether, substr throws and the test
    // fails.
    const std::string block = text.substr(edit, text.find("end", edit) - edit);
    for (const char* absent : {"Text =", "EditMask", "QelAlignment", "ReadOnly", "QelChecked"})
        EXPECT_EQ(block.find(absent), std::string::npos) << absent << "\n" << block;
}

// The button's value is the field's: the file keeps what the button shows without it, and
// reading it back binds the button and the field decides again.
TEST_F(QelDBEditFormTest, TheButtonsValueIsNotStored) {
    ASSERT_NE(Load(), nullptr);
    auto* state = Find<TQelDBSpeedbutton>("State");
    ASSERT_NE(state, nullptr);
    ASSERT_EQ(state->QelValue(), "a");
    const std::string text = WriteComponent(*form_);
    const std::size_t button = text.find("object State");
    ASSERT_NE(button, std::string::npos) << text;
    const std::string block = text.substr(button, text.find("end", button) - button);
    // The blank and equals sign matter: "QelValue" alone would also match QelValues.Strings, which
    // must be present.
    EXPECT_EQ(block.find("QelValue ="), std::string::npos) << block;
    EXPECT_NE(block.find("QelValues.Strings"), std::string::npos) << block;

    // The first form is destroyed before the text is read, so the two never have the database open
    // together. The old state pointer dangles from here until it is looked up again.
    form_.reset();
    form_.reset(dynamic_cast<TForm*>(ReadComponent(text)));
    ASSERT_NE(form_, nullptr);
    form_->Show();
    Pump();
    state = Find<TQelDBSpeedbutton>("State");
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->QelValue(), "a");
    EXPECT_EQ(state->Caption(), "Active");
}

TEST_F(QelDBEditFormTest, DestroyingTheDataSourceClearsBothControls) {
    ASSERT_NE(Load(), nullptr);
    auto* name = Find<TQelDBEdit>("NameEdit");
    auto* state = Find<TQelDBSpeedbutton>("State");
    // Deleted directly although the form owns it, as the controls must drop their pointers when
    // the source goes away first.
    delete Find<TDataSource>("Source");
    EXPECT_EQ(name->DataSource(), nullptr);
    EXPECT_EQ(state->Datasource(), nullptr);
    EXPECT_EQ(name->EditText(), "");
    // The two controls differ here: the edit goes blank, while the button keeps the last value it
    // showed.
    EXPECT_EQ(state->QelValue(), "a");
    // With no data source a click must not step the value to 'b'.
    Click(state, 5, 5);
    EXPECT_EQ(state->QelValue(), "a");
}

// Pixels of the bound controls: the right-aligned number hugs the right edge while the edit has
// no focus and moves to the left when it has it.
TEST_F(QelDBEditFormTest, RendersTheBoundControls) {
    ASSERT_NE(Load(), nullptr);
    auto* name = Find<TQelDBEdit>("NameEdit");
    auto* age = Find<TQelDBEdit>("AgeEdit");
    // Finds the first and last columns of a control that hold a dark pixel; both stay -1 if there
    // is none. The margins of 3 and 4 pixels keep the border out. Positions go through screen
    // coordinates because the surface shows the whole form, not the single control.
    auto inkColumns = [&](const Surface& s, TControl* c, int& first, int& last) {
        first = -1;
        last = -1;
        const POINT o = c->ClientToScreen(POINT{0, 0});
        const POINT f = form_->ClientToScreen(POINT{0, 0});
        for (int x = 3; x < c->Width() - 3; ++x)
            for (int y = 4; y < c->Height() - 4; ++y) {
                const std::uint32_t px = s.Pixel(o.x - f.x + x, o.y - f.y + y);
                // The mask drops the top byte; the rest is compared as one number, so black counts
                // as ink and white does not.
                if ((px & 0xFFFFFF) < 0x808080) {
                    if (first < 0)
                        first = x;
                    last = x;
                    break;
                }
            }
    };
    // Focus goes to the other edit first, so that the age edit is painted unfocused.
    name->SetFocus();
    Pump();
    SavePng(form_.get(), "qel-dbedit-name-focused.png");
    int first = 0;
    int last = 0;
    inkColumns(Paint(form_.get()), age, first, last);
    // The edit is 150 wide, so the number must start beyond column 75.
    EXPECT_GT(first, age->Width() / 2) << "unfocused number not right-aligned";
    age->SetFocus();
    Pump();
    SavePng(form_.get(), "qel-dbedit-age-focused.png");
    inkColumns(Paint(form_.get()), age, first, last);
    EXPECT_LT(first, 12) << "focused number not at the left";
}

} // namespace
