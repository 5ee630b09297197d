/*
 * Checks how a field data link keeps a control in step with one field of a dataset. News travels
 * from the dataset through the data source to the link and on to the spy, which plays the control.
 * The other way round, the link's Edit puts the dataset into edit mode, Modified marks text not
 * yet written, and Post asks the control to write it. The callbacks are compared in exact order,
 * so the log is emptied before the step a test is about. The table starts on Ann, followed by Bob
 * and Cy.
 */
#include "qeledit/framework/db/FieldDataLink.h"

#include "DbTestSupport.h"
#include "qeledit/framework/db/DataSetAction.h"
#include "qeledit/framework/db/DataSource.h"
#include "qeledit/framework/db/DatabaseError.h"
#include "qeledit/framework/db/Field.h"

#include <gtest/gtest.h>

using namespace fw;

namespace {

// A control's side of a field data link: it logs each callback with what it saw then.
class LinkSpy {
public:
    // The handlers keep this pointer, so the spy has to stay at its address for as long as the
    // link can call back.
    explicit LinkSpy(TFieldDataLink& link) : link_(link) {
        link.SetOnDataChange([this](TObject*) {
            log.push_back("data " + (link_.Field() ? link_.Field()->AsString() : "<none>"));
        });
        link.SetOnEditingChange(
            [this](TObject*) { log.push_back(link_.Editing() ? "editing" : "browsing"); });
        link.SetOnUpdateData([this](TObject*) {
            // Logged before the write, so whatever the write sets off comes after it in the log.
            log.push_back("update");
            if (onUpdate)
                onUpdate();
        });
        link.SetOnActiveChange(
            [this](TObject*) { log.push_back(link_.Active() ? "active" : "inactive"); });
    }
    // Hands out the log and leaves it empty, so each check sees only what happened since the one
    // before.
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    std::vector<std::string> log;
    std::function<void()> onUpdate;

private:
    TFieldDataLink& link_;
};

using Log = std::vector<std::string>;

class DataLinkTest : public dbtest::PeopleTest {
protected:
    void SetUp() override {
        PeopleTest::SetUp();
        source = std::make_unique<TDataSource>(nullptr);
        source->SetDataSet(table.get());
        link = std::make_unique<TFieldDataLink>();
        spy = std::make_unique<LinkSpy>(*link);
        // The table is still closed here, so the name is just stored. The field itself is looked
        // up when the dataset opens.
        link->SetFieldName("name");
        link->SetDataSource(source.get());
    }
    void TearDown() override {
        // The link goes before the source it listens to, and the spy outlives both, so a last
        // callback still finds it.
        link.reset();
        source.reset();
        PeopleTest::TearDown();
    }

    std::unique_ptr<TDataSource> source;
    std::unique_ptr<TFieldDataLink> link;
    std::unique_ptr<LinkSpy> spy;
};

TEST_F(DataLinkTest, DataChangeOnOpenScrollAndTheBoundFieldOnly) {
    EXPECT_TRUE(spy->Take().empty()); // a closed dataset binds nothing
    table->Open();
    // The control gets its data before it is told that the link is active.
    EXPECT_EQ(spy->Take(), (Log{"data Ann", "active"}));
    EXPECT_EQ(link->Field(), F("name"));
    table->Next();
    EXPECT_EQ(spy->Take(), (Log{"data Bob"}));
    table->Edit();
    spy->Take();
    F("age")->SetAsInteger(41); // another field: no news for this control
    EXPECT_TRUE(spy->Take().empty());
    F("name")->SetAsString("Bo");
    EXPECT_EQ(spy->Take(), (Log{"data Bo"}));
    // Repeats the data callback although the field has not changed, which lets a control go back
    // to showing the field's value.
    link->Reset();
    EXPECT_EQ(spy->Take(), (Log{"data Bo"}));
    table->Close();
    // Closing in the middle of an edit ends the editing first, then takes the field away and only
    // then reports the link as inactive.
    EXPECT_EQ(spy->Take(), (Log{"browsing", "data <none>", "inactive"}));
    EXPECT_EQ(link->Field(), nullptr);
}

TEST_F(DataLinkTest, EditingChangeOnEditPostAndCancel) {
    table->Open();
    spy->Take();
    EXPECT_TRUE(link->Edit());
    EXPECT_EQ(table->State(), dsEdit);
    EXPECT_EQ(spy->Take(), (Log{"editing", "data Ann"}));
    table->Post();
    EXPECT_EQ(spy->Take(), (Log{"browsing", "data Ann"}));
    table->Edit();
    // Starting the edit on the table gives the same two callbacks as starting it through the link
    // above.
    EXPECT_EQ(spy->Take(), (Log{"editing", "data Ann"}));
    table->Cancel();
    EXPECT_EQ(spy->Take(), (Log{"browsing", "data Ann"}));
}

TEST_F(DataLinkTest, EditNeedsAutoEditAndAModifiableField) {
    table->Open();
    struct TCase {
        const char* What;
        std::function<void()> Arrange;
    };
    const TCase cases[] = {
        {"no AutoEdit", [&] { source->SetAutoEdit(false); }},
        {"read-only link", [&] { link->SetReadOnly(true); }},
        {"read-only field", [&] { F("name")->SetReadOnly(true); }},
        {"no such field", [&] { link->SetFieldName("nobody"); }},
        {"read-only dataset", [&] { table->SetReadOnly(true); }},
    };
    for (const TCase& c : cases) {
        // Each case blocks a single condition. All five are then put back, and CanModify confirms
        // it, so one case cannot cause the refusal seen in the next.
        c.Arrange();
        EXPECT_FALSE(link->Edit()) << c.What;
        EXPECT_EQ(table->State(), dsBrowse) << c.What;
        source->SetAutoEdit(true);
        link->SetReadOnly(false);
        link->SetFieldName("name");
        F("name")->SetReadOnly(false);
        table->SetReadOnly(false);
        EXPECT_TRUE(link->CanModify()) << c.What;
    }
    // A dataset edited by someone else: the link sees it, but cannot edit a read-only field.
    F("name")->SetReadOnly(true);
    table->Edit();
    // The dataset is in edit mode by now, but Editing answers for this link, whose field is
    // read-only.
    EXPECT_FALSE(link->Editing());
    EXPECT_FALSE(link->Edit());
}

TEST_F(DataLinkTest, UpdateDataOnlyWhenModified) {
    table->Open();
    link->Edit();
    spy->Take();
    table->Post(); // not modified: no update asked
    EXPECT_EQ(spy->Take(), (Log{"browsing", "data Ann"}));

    link->Edit();
    // Plays a control that writes its typed text into the field when asked.
    spy->onUpdate = [&] { F("name")->SetAsString("Typed"); };
    link->Modified();
    EXPECT_TRUE(link->IsModified());
    spy->Take();
    table->Post();
    // The control's own write is no news to it while it updates.
    EXPECT_EQ(spy->Take(), (Log{"update", "browsing", "data Typed"}));
    EXPECT_FALSE(link->IsModified());
    // Read through a separate connection, so the value must have reached the database and not just
    // the dataset's buffer.
    EXPECT_EQ(dbtest::TRawDb(path).Scalar("SELECT name FROM people WHERE id = 1"), "Typed");
}

TEST_F(DataLinkTest, UpdateRecordPassesExceptionsAndKeepsTheEdit) {
    table->Open();
    link->Edit();
    link->Modified();
    // The age field cannot take this text, so the control's write fails while Post is still
    // collecting changes.
    spy->onUpdate = [&] { F("age")->SetText("not a number"); };
    EXPECT_THROW(table->Post(), EConvertError);
    EXPECT_EQ(table->State(), dsEdit);
    EXPECT_TRUE(link->IsModified()); // the control's text is still to be written
    // UpdateRecord makes the same request as Post but without posting, so the same failure comes
    // out of it.
    EXPECT_THROW(link->UpdateRecord(), EConvertError);
    // With nothing left to throw, the next request succeeds and clears the modified mark.
    spy->onUpdate = nullptr;
    link->UpdateRecord();
    EXPECT_FALSE(link->IsModified());
}

TEST_F(DataLinkTest, DataChangeDropsTheModifiedMark) {
    table->Open();
    link->Edit();
    link->Modified();
    // Cancelling sends the stored value to the control again. Text typed before that is void, and
    // a mark left behind would make the next Post ask for it.
    table->Cancel();
    EXPECT_FALSE(link->IsModified());
}

TEST_F(DataLinkTest, DestroyingTheDataSourceUnbindsTheLink) {
    table->Open();
    spy->Take();
    source.reset();
    EXPECT_EQ(link->DataSource(), nullptr);
    EXPECT_EQ(link->Field(), nullptr);
    EXPECT_FALSE(link->Active());
    // No "browsing" entry, in contrast to closing during an edit, because no edit was under way.
    EXPECT_EQ(spy->Take(), (Log{"data <none>", "inactive"}));
    EXPECT_FALSE(link->Edit());
}

TEST_F(DataLinkTest, DestroyingTheDataSetFirstLeavesNoDanglingReference) {
    table->Open();
    spy->Take();
    table.reset();
    EXPECT_EQ(source->DataSet(), nullptr);
    // The source takes its state from the dataset. With that gone it has to answer inactive
    // instead of asking a destroyed object.
    EXPECT_EQ(source->State(), dsInactive);
    EXPECT_EQ(link->Field(), nullptr);
    EXPECT_EQ(spy->Take(), (Log{"data <none>", "inactive"}));
}

TEST_F(DataLinkTest, DestroyingTheLinkFirstLeavesTheSource) {
    table->Open();
    EXPECT_EQ(source->DataLinkCount(), 1);
    link.reset();
    // The link has to sign off when it is destroyed, or the source would call it at the next
    // scroll.
    EXPECT_EQ(source->DataLinkCount(), 0);
    table->Next(); // nobody to tell, nothing to crash
    EXPECT_EQ(table->RecNo(), 2);
}

TEST_F(DataLinkTest, OwnedComponentsGoInEitherOrder) {
    for (bool sourceFirst : {true, false}) {
        TComponent form(nullptr);
        auto* db2 = new TSQLiteDatabase(&form);
        auto* set = new TSQLiteDataSet(&form);
        auto* src = new TDataSource(&form);
        db2->SetDatabaseName(path);
        set->SetDatabase(db2);
        set->SetTableName("people");
        src->SetDataSet(set);
        // Declared after the form, so it is destroyed first, while whichever of the source and the
        // dataset is left still exists.
        TFieldDataLink formLink;
        formLink.SetFieldName("name");
        formLink.SetDataSource(src);
        set->Open();
        EXPECT_NE(formLink.Field(), nullptr);
        // The casts give both branches the same type. The deleted component must also leave the
        // form's list, since the form frees what it still owns at the end of the loop body.
        delete (sourceFirst ? static_cast<TComponent*>(src) : static_cast<TComponent*>(set));
        EXPECT_EQ(formLink.Field(), nullptr) << sourceFirst;
        EXPECT_FALSE(formLink.Active());
        if (sourceFirst)
            EXPECT_EQ(formLink.DataSource(), nullptr);
        else
            EXPECT_EQ(src->DataSet(), nullptr);
    }
}

TEST_F(DataLinkTest, FixedDataSourceCannotChange) {
    link->SetDataSourceFixed(true);
    TDataSource other(nullptr);
    // Any other source is refused while the link is fixed, and so is taking the source away.
    EXPECT_THROW(link->SetDataSource(&other), EDatabaseError);
    EXPECT_THROW(link->SetDataSource(nullptr), EDatabaseError);
    EXPECT_EQ(link->DataSource(), source.get());
    link->SetDataSource(source.get()); // the same source is no change
    link->SetDataSourceFixed(false);
}

TEST_F(DataLinkTest, RebindingByNameAndSource) {
    table->Open();
    spy->Take();
    link->SetFieldName("age");
    // Renaming on an open dataset binds the new field at once, here to Ann's age.
    EXPECT_EQ(spy->Take(), (Log{"data 30"}));
    link->SetFieldName("nobody");
    // An unknown name is no error. The link is left without a field and the control is told to
    // show nothing.
    EXPECT_EQ(link->Field(), nullptr);
    EXPECT_EQ(spy->Take(), (Log{"data <none>"}));
    link->SetFieldName("name");
    spy->Take();
    TDataSource other(nullptr);
    // This source has no dataset, so moving the link to it also makes the link inactive.
    link->SetDataSource(&other);
    EXPECT_FALSE(link->Active());
    EXPECT_EQ(spy->Take(), (Log{"data <none>", "inactive"}));
    link->SetDataSource(source.get());
    EXPECT_EQ(spy->Take(), (Log{"data Ann", "active"}));
}

TEST_F(DataLinkTest, DataSourceEventsAndEnabled) {
    Log events;
    // States are logged as numbers: 1 after opening and after posting, which is browsing, and 2
    // while editing.
    source->SetOnStateChange(
        [&](TObject*) { events.push_back("state " + std::to_string(source->State())); });
    source->SetOnDataChange([&](TObject*, TField* field) {
        // A null field means that the whole record may have changed, and is logged as "-".
        events.push_back("data " + (field != nullptr ? field->FieldName() : std::string("-")));
    });
    source->SetOnUpdateData([&](TObject*) { events.push_back("update"); });
    table->Open();
    source->Edit();
    F("age")->SetAsInteger(31);
    table->Post();
    // Opening gives the first state change. Edit gives "state 2" and "data -", setting the age
    // gives "data age", and Post asks for updates before it returns to state 1 and refreshes the
    // record.
    EXPECT_EQ(events,
              (Log{"state 1", "state 2", "data -", "data age", "update", "state 1", "data -"}));
    // A disabled source reports itself inactive while the table stays open, so enabling it needs
    // no new Open.
    source->SetEnabled(false);
    EXPECT_EQ(source->State(), dsInactive);
    EXPECT_FALSE(link->Active());
    source->SetEnabled(true);
    EXPECT_TRUE(link->Active());
}

TEST_F(DataLinkTest, DisableControlsHoldsBackScrolls) {
    table->Open();
    spy->Take();
    table->DisableControls();
    // The calls are counted, so two of them need two EnableControls. The first one below must
    // still send nothing.
    table->DisableControls();
    table->Next();
    table->Next();
    table->EnableControls();
    EXPECT_TRUE(spy->Take().empty());
    table->EnableControls();
    // The two moves from Ann over Bob to Cy arrive as one callback with the final record.
    EXPECT_EQ(spy->Take(), (Log{"data Cy"}));
    EXPECT_FALSE(table->ControlsDisabled());

    // State changes too, and an update is still asked for.
    table->DisableControls();
    link->Modified();
    table->Edit();
    link->Modified();
    spy->onUpdate = [&] { F("name")->SetAsString("Cyd"); };
    // The request for typed text cannot wait for EnableControls, because Post needs the value now.
    // The switches into and out of editing are held back and leave only a data change at the end.
    table->Post();
    EXPECT_EQ(spy->Take(), (Log{"update"}));
    table->EnableControls();
    EXPECT_EQ(spy->Take(), (Log{"data Cyd"}));
}

TEST_F(DataLinkTest, FocusControlReachesTheLinkOfThatField) {
    table->Open();
    int focused = 0;
    link->SetOnFocusControl([&](TObject*) { ++focused; });
    F("age")->FocusControl();
    EXPECT_EQ(focused, 0);
    F("name")->FocusControl();
    EXPECT_EQ(focused, 1);
}

TEST_F(DataLinkTest, DataSetActionsThroughTheLink) {
    table->Open();
    // It has no data source of its own, so it works on the dataset of the link that handles it.
    TDataSetAction next(nullptr);
    next.SetCommand(dcNext);
    EXPECT_TRUE(link->UpdateAction(&next));
    EXPECT_TRUE(next.Enabled());
    EXPECT_TRUE(link->ExecuteAction(&next));
    EXPECT_EQ(table->RecNo(), 2);

    TDataSetAction post(nullptr);
    post.SetCommand(dcPost);
    link->UpdateAction(&post);
    // The table is only browsing, so there is nothing to post and the update turns the action off.
    EXPECT_FALSE(post.Enabled());

    // An action bound to another data source, or one of no dataset kind, is not handled.
    TDataSource other(nullptr);
    next.SetDataSource(&other);
    EXPECT_FALSE(link->ExecuteAction(&next));
    EXPECT_EQ(table->RecNo(), 2);
    TBasicAction plain(nullptr);
    EXPECT_FALSE(link->ExecuteAction(&plain));
    EXPECT_FALSE(link->UpdateAction(nullptr));
}

TEST(DBUseRightToLeftAlignmentTest, MirrorsTextButNotNumbers) {
    dbtest::TTempDir dir;
    TSQLiteDatabase db(nullptr);
    db.SetDatabaseName(":memory:");
    db.Open();
    db.Execute("CREATE TABLE t(s TEXT, i INTEGER, f REAL, d DATE, b BOOLEAN)");
    TSQLiteDataSet t(nullptr);
    t.SetDatabase(&db);
    t.SetTableName("t");
    t.Open();
    struct TCase {
        const char* Field;
        bool Mirrored;
    };
    // The answer depends on the field's type: text and boolean fields are mirrored, while integer,
    // float and date fields keep their side.
    for (const TCase& c : {TCase{"s", true}, TCase{"i", false}, TCase{"f", false},
                           TCase{"d", false}, TCase{"b", true}}) {
        EXPECT_EQ(DBUseRightToLeftAlignment(true, t.FieldByName(c.Field)), c.Mirrored) << c.Field;
        EXPECT_FALSE(DBUseRightToLeftAlignment(false, t.FieldByName(c.Field)));
    }
    // Without a field there is no type to make an exception for, so the right-to-left flag alone
    // decides.
    EXPECT_TRUE(DBUseRightToLeftAlignment(true, nullptr));
}

} // namespace
