// What the package's edits tell assistive technology: an edit's buttons as its children (named
// by caption or hint, with their shortcut, clicked through their action), "open" for an edit
// with a popup, and a data-aware edit that screen-reader typing edits as far as its link allows.

#include "qeledit/components/QelEditAccessible.h"
#include "qeledit/components/QelCustomDBEdit.h"
#include "qeledit/components/QelEdit.h"
#include "tests/components/ComponentsTestSupport.h"

#include "qeledit/framework/controls/Accessible.h"
#include "qeledit/framework/controls/AccessibleText.h"
#include "qeledit/framework/db/DataSource.h"
#include "qeledit/framework/db/Field.h"
#include "qeledit/framework/db/SQLiteDataSet.h"
#include "qeledit/framework/db/SQLiteDatabase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace fw;

namespace {

using Role = TAccessibleRole;
using State = TAccessibleState;

// The form owns what these helpers make, so a test adds edits and buttons, pumps, and then reads
// descriptions without deleting anything. Each description is a snapshot: after a change the
// control has to be described again to see its new state.
class QelEditAccessibleTest : public qel::test::ComponentsFixture {
protected:
    void SetUp() override {
        ComponentsFixture::SetUp();
        RegisterQelEditClasses();
    }

    // Top keeps two edits of one test apart: the first at 10 ends at 34, so a second at 40 does
    // not overlap it.
    TQelEdit* MakeEdit(int Top) {
        auto* edit = new TQelEdit(form_);
        edit->SetParent(form_);
        edit->SetBounds(10, Top, 240, 24);
        return edit;
    }

    // The edit's collection creates the button, so the returned pointer is only for further
    // settings. Keys left at 0 means no shortcut, which the first test expects to come out as an
    // empty key binding.
    TQelEditButton* AddButton(TQelCustomEdit* Edit, const std::string& Id,
                              const std::string& Caption, const std::string& Hint,
                              TShortCut Keys = 0) {
        TQelEditButton* button = Edit->QelButtons()->Add();
        button->SetQelIdName(Id);
        button->SetQelCaption(Caption);
        button->SetQelHint(Hint);
        button->SetQelShortCut(Keys);
        return button;
    }
};

TEST_F(QelEditAccessibleTest, ButtonsAreTheEditsChildrenWithNamesAndKeys) {
    TQelEdit* edit = MakeEdit(10);
    TQelEditButton* check = AddButton(edit, "check", "", "Gift wrap");
    // The checked type is what turns this child into a toggle button; the other two keep the type
    // they were made with and are push buttons.
    check->SetQelButtonType(ebt_checked);
    AddButton(edit, "go", "Go", "Search now", ShortCut(VK_F2, {}));
    AddButton(edit, "clear", "", "Clear", ShortCut(VK_DELETE, {ssCtrl}));
    Pump();

    const TAccessibleInfo info = DescribeAccessible(*edit);
    // The loop below indexes three children, so a wrong count has to stop the test here.
    ASSERT_EQ(info.Children.size(), 3u);
    struct Row {
        Role role;
        const char* name;
        const char* description;
        const char* keys;
    };
    // The name is the caption, or the hint when the caption is empty, while the description is the
    // hint in both cases. "Go" with the hint "Search now" gives two different texts; the empty
    // caption with the hint "Clear" gives "Clear" twice.
    const Row rows[] = {
        {Role::ToggleButton, "Gift wrap", "Gift wrap", ""},
        {Role::PushButton, "Go", "Search now", "F2"},
        {Role::PushButton, "Clear", "Clear", "Ctrl+Del"},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(rows[i].name);
        // A child is a control of its own and is described by the same call as the edit that holds
        // it.
        const TAccessibleInfo child = DescribeAccessible(*info.Children[i]);
        EXPECT_EQ(child.Role, rows[i].role);
        EXPECT_EQ(child.Name, rows[i].name);
        EXPECT_EQ(child.Description, rows[i].description);
        ASSERT_EQ(child.Actions.size(), 1u);
        EXPECT_EQ(child.Actions[0].Name, "click");
        EXPECT_EQ(child.Actions[0].KeyBinding, rows[i].keys);
    }
}

TEST_F(QelEditAccessibleTest, ActionsClickTheButtonAsTheMouseDoes) {
    TQelEdit* edit = MakeEdit(10);
    TQelEditButton* check = AddButton(edit, "check", "", "Gift wrap");
    check->SetQelButtonType(ebt_checked);
    AddButton(edit, "go", "Go", "");
    std::vector<std::string> clicked;
    // The handler sits on the edit, not on a button, so the list shows which buttons reached the
    // shared event and in which order.
    edit->SetQelButtonOnClick(
        [&](TObject*, TQelEditButton* button) { clicked.push_back(button->QelIdName()); });
    Pump();
    // Describes the edit afresh, runs the first action of the child at this index, lets the
    // messages through and returns the child's state afterwards. A child without an action makes
    // at(0) throw instead of passing unnoticed.
    auto run = [&](int index) {
        TControl* inner = DescribeAccessible(*edit).Children[static_cast<std::size_t>(index)];
        DescribeAccessible(*inner).Actions.at(0).Run();
        Pump();
        return DescribeAccessible(*inner);
    };
    // Index 1 is the plain "go" button: a click on it must not leave it checked. Index 0, run
    // next, is the toggle.
    EXPECT_FALSE(run(1).States.Contains(State::Checked));
    const TAccessibleInfo afterCheck = run(0);
    EXPECT_TRUE(check->QelChecked());
    EXPECT_TRUE(afterCheck.States.Contains(State::Checked));
    // One entry for each action run, in the order of the runs, shows that an action clicks exactly
    // once.
    EXPECT_EQ(clicked, (std::vector<std::string>{"go", "check"}));
}

TEST_F(QelEditAccessibleTest, TheDefaultButtonOpens) {
    TQelEdit* plain = MakeEdit(10);
    // This button is not a default one, so the edit itself must offer no action at all.
    AddButton(plain, "go", "Go", "");
    TQelEdit* edit = MakeEdit(40);
    AddButton(edit, "clear", "x", "");
    // The default button is the second one, so an "open" that merely took the first button would
    // record "clear" and fail.
    AddButton(edit, "list", "", "Choices")->SetQelDefault(true);
    std::vector<std::string> clicked;
    edit->SetQelButtonOnClick(
        [&](TObject*, TQelEditButton* button) { clicked.push_back(button->QelIdName()); });
    Pump();
    EXPECT_TRUE(DescribeAccessible(*plain).Actions.empty());
    const TAccessibleInfo info = DescribeAccessible(*edit);
    ASSERT_EQ(info.Actions.size(), 1u);
    EXPECT_EQ(info.Actions[0].Name, "open");
    EXPECT_EQ(info.Actions[0].KeyBinding, "Alt+Down");
    // Opening has no path of its own here: it clicks the default button, and the edit's click
    // event reports it.
    info.Actions[0].Run();
    Pump();
    EXPECT_EQ(clicked, std::vector<std::string>{"list"});
}

// Adds a one-row table to the form and an edit linked to its body column, so the tests start in
// browse state with "first" as the text.
class QelDBEditAccessibleTest : public QelEditAccessibleTest {
protected:
    void SetUp() override {
        QelEditAccessibleTest::SetUp();
        database_ = new TSQLiteDatabase(form_);
        // An SQLite memory database lives only as long as its connection, so each test starts with
        // a new table and leaves no file behind.
        database_->SetDatabaseName(":memory:");
        database_->Open();
        database_->Execute("CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT);"
                           "INSERT INTO notes (body) VALUES ('first');");
        dataSet_ = new TSQLiteDataSet(form_);
        dataSet_->SetDatabase(database_);
        dataSet_->SetTableName("notes");
        auto* source = new TDataSource(form_);
        source->SetDataSet(dataSet_);
        edit_ = new TQelDBEdit(form_);
        edit_->SetParent(form_);
        edit_->SetBounds(5, 5, 150, 22);
        edit_->SetDataSource(source);
        edit_->SetDataField("body");
        // The dataset opens last, when the source and the field name are already set, and the pump
        // lets the edit take up the row before a test looks at it.
        dataSet_->Open();
        Pump();
    }

    TSQLiteDatabase* database_ = nullptr;
    TSQLiteDataSet* dataSet_ = nullptr;
    TQelDBEdit* edit_ = nullptr;
};

TEST_F(QelDBEditAccessibleTest, TypingStartsTheEditAndReachesTheField) {
    // The control refuses keys until the dataset edits, yet a user may type: it is editable.
    const TAccessibleStates before = DescribeAccessible(*edit_).States;
    EXPECT_TRUE(before.Contains(State::Editable));
    EXPECT_FALSE(before.Contains(State::ReadOnly));
    // Nobody calls Edit on the dataset: replacing the contents must itself move it from browse to
    // edit state.
    TAccessibleText(*edit_).SetContents("third");
    Pump();
    EXPECT_EQ(dataSet_->State(), dsEdit);
    // Posting must carry the typed text along; the field is read afterwards, so text that stayed
    // in the control would show up as "first".
    dataSet_->Post();
    EXPECT_EQ(dataSet_->FieldByName("body")->AsString(), "third");
}

TEST_F(QelDBEditAccessibleTest, AReadOnlyLinkRefusesTyping) {
    edit_->SetReadOnly(true);
    Pump();
    const TAccessibleStates states = DescribeAccessible(*edit_).States;
    EXPECT_TRUE(states.Contains(State::ReadOnly));
    EXPECT_FALSE(states.Contains(State::Editable));
    TAccessibleText text(*edit_);
    // Both ways of changing text are tried, replacing everything and inserting at position 0,
    // since either could get past the read-only link alone.
    text.SetContents("changed");
    text.Insert("X", 0);
    Pump();
    EXPECT_EQ(edit_->Text(), "first");
    // An unchanged text is not enough: the refused typing must not have put the dataset into edit
    // state either.
    EXPECT_EQ(dataSet_->State(), dsBrowse);
}

} // namespace
