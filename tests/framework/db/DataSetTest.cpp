/*
 * Pins down how a dataset moves between its states: which events come in which order, what stops
 * an operation, and when a pending record is posted or dropped. A handler on each listed event
 * logs its name and can be made to throw through failOn, so the same hooks serve the normal and
 * the failing paths. What was really stored is read through a raw connection, apart from the
 * dataset's own buffers. The last tests create the database classes by name and from form text,
 * where opening has to wait until loading is complete.
 */
#include "qeledit/framework/db/DataSet.h"

#include "DbTestSupport.h"
#include "qeledit/framework/classes/ClassRegistry.h"
#include "qeledit/framework/classes/FormReader.h"
#include "qeledit/framework/classes/PropInfo.h"
#include "qeledit/framework/db/DataSource.h"
#include "qeledit/framework/db/DatabaseError.h"
#include "qeledit/framework/db/DbRegistration.h"
#include "qeledit/framework/db/Field.h"

#include <gtest/gtest.h>

using namespace fw;

namespace {

using Log = std::vector<std::string>;

class DataSetTest : public dbtest::PeopleTest {
protected:
    void SetUp() override {
        PeopleTest::SetUp();
        struct TSlot {
            const char* Name;
            // A pointer to the setter, so that one loop can hook up events that differ only in
            // their name.
            void (TDataSet::*Set)(TDataSetNotifyEvent);
        };
        const TSlot slots[] = {
            {"BeforeOpen", &TDataSet::SetBeforeOpen},
            {"AfterOpen", &TDataSet::SetAfterOpen},
            {"BeforeClose", &TDataSet::SetBeforeClose},
            {"AfterClose", &TDataSet::SetAfterClose},
            {"BeforeInsert", &TDataSet::SetBeforeInsert},
            {"AfterInsert", &TDataSet::SetAfterInsert},
            {"BeforeEdit", &TDataSet::SetBeforeEdit},
            {"AfterEdit", &TDataSet::SetAfterEdit},
            {"BeforePost", &TDataSet::SetBeforePost},
            {"AfterPost", &TDataSet::SetAfterPost},
            {"BeforeCancel", &TDataSet::SetBeforeCancel},
            {"AfterCancel", &TDataSet::SetAfterCancel},
            {"BeforeDelete", &TDataSet::SetBeforeDelete},
            {"AfterDelete", &TDataSet::SetAfterDelete},
            {"BeforeScroll", &TDataSet::SetBeforeScroll},
            {"AfterScroll", &TDataSet::SetAfterScroll},
            {"OnNewRecord", &TDataSet::SetOnNewRecord},
        };
        for (const TSlot& slot : slots) {
            // Copied into the handler by value, because the handler is called long after this loop
            // variable is gone.
            const std::string name = slot.Name;
            (table.get()->*slot.Set)([this, name](TDataSet* sender) {
                EXPECT_EQ(sender, table.get());
                // Logged before the check for failure, so an event that throws is in the log as
                // well.
                log.push_back(name);
                if (name == failOn)
                    throw EDatabaseError("stopped in " + name);
            });
        }
    }
    Log Take() { return std::exchange(log, {}); }

    Log log;
    // Name of the event whose handler is to throw. It is read at each call, so a test can change
    // it between operations.
    std::string failOn;
};

TEST_F(DataSetTest, EventsComeInOrder) {
    struct TStep {
        const char* What;
        std::function<void(TDataSet&)> Action;
        Log Events;
        TDataSetState State;
    };
    // The steps share one dataset and each starts in the state the previous one left, so their
    // order matters. Insert, for instance, needs the post before it to have returned to browsing.
    const TStep steps[] = {
        {"open",
         [](TDataSet& d) { d.Open(); },
         {"BeforeOpen", "AfterOpen", "AfterScroll"},
         dsBrowse},
        {"next", [](TDataSet& d) { d.Next(); }, {"BeforeScroll", "AfterScroll"}, dsBrowse},
        {"edit", [](TDataSet& d) { d.Edit(); }, {"BeforeEdit", "AfterEdit"}, dsEdit},
        {"edit again", [](TDataSet& d) { d.Edit(); }, {}, dsEdit},
        {"post",
         [](TDataSet& d) {
             // Changes a field first, so the post has a modified record to write.
             d.FieldByName("age")->SetAsInteger(1);
             d.Post();
         },
         {"BeforePost", "AfterPost"},
         dsBrowse},
        {"insert",
         [](TDataSet& d) { d.Insert(); },
         {"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll"},
         dsInsert},
        {"cancel",
         [](TDataSet& d) { d.Cancel(); },
         {"BeforeCancel", "AfterCancel", "AfterScroll"},
         dsBrowse},
        {"delete",
         [](TDataSet& d) { d.Delete(); },
         {"BeforeDelete", "BeforeScroll", "AfterDelete", "AfterScroll"},
         dsBrowse},
        {"close", [](TDataSet& d) { d.Close(); }, {"BeforeClose", "AfterClose"}, dsInactive},
        {"close again", [](TDataSet& d) { d.Close(); }, {}, dsInactive},
    };
    for (const TStep& step : steps) {
        step.Action(*table);
        // Taking the log empties it for the next step. A second Edit or Close must give an empty
        // list, as the dataset is already in that state. Insert leaves the current record, hence
        // its scroll events around OnNewRecord.
        EXPECT_EQ(Take(), step.Events) << step.What;
        EXPECT_EQ(table->State(), step.State) << step.What;
    }
}

TEST_F(DataSetTest, ABeforeEventThatRaisesStopsTheOperation) {
    table->Open();
    struct TCase {
        const char* Event;
        std::function<void()> Action;
        TDataSetState State;
    };
    // OnNewRecord is the hard case: it is raised after BeforeInsert and BeforeScroll, when the new
    // record is already under way, so the append has to be undone.
    const TCase cases[] = {
        {"BeforeEdit", [&] { table->Edit(); }, dsBrowse},
        {"BeforeInsert", [&] { table->Insert(); }, dsBrowse},
        {"BeforeScroll", [&] { table->Next(); }, dsBrowse},
        {"BeforeDelete", [&] { table->Delete(); }, dsBrowse},
        {"OnNewRecord", [&] { table->Append(); }, dsBrowse},
    };
    for (const TCase& c : cases) {
        failOn = c.Event;
        EXPECT_THROW(c.Action(), EDatabaseError) << c.Event;
        EXPECT_EQ(table->State(), c.State) << c.Event;
        // Nothing may have moved or been lost: the dataset is still on the first of three records.
        EXPECT_EQ(table->RecNo(), 1) << c.Event;
        EXPECT_EQ(table->RecordCount(), 3) << c.Event;
    }
    // A failed post differs from the cases above. It does not fall back to browsing but keeps the
    // edit open with its value, so nothing entered is lost, while the database still holds the old
    // name.
    failOn = "BeforePost";
    table->Edit();
    table->FieldByName("name")->SetAsString("Kept");
    EXPECT_THROW(table->Post(), EDatabaseError);
    EXPECT_EQ(table->State(), dsEdit);
    EXPECT_EQ(table->FieldByName("name")->AsString(), "Kept");
    EXPECT_EQ(raw->Scalar("SELECT name FROM people WHERE id = 1"), "Ann");
}

TEST_F(DataSetTest, NavigationPostsAModifiedEditAndDropsAnUnmodifiedInsert) {
    table->Open();
    table->Edit();
    F("name")->SetAsString("Moved on");
    // Moving away posts the changed record first and scrolls after that.
    table->Next();
    EXPECT_EQ(table->State(), dsBrowse);
    EXPECT_EQ(raw->Scalar("SELECT name FROM people WHERE id = 1"), "Moved on");

    // Takes the place of the logging handler for this event.
    table->SetOnNewRecord([](TDataSet* d) { d->FieldByName("age")->SetAsInteger(18); });
    table->Insert();
    EXPECT_EQ(F("age")->AsInteger(), 18);
    EXPECT_FALSE(table->Modified()); // defaults alone do not count
    // Leaves the inserted record, which holds nothing but its default. It is dropped without a
    // post, so both counts stay at 3.
    table->Last();
    EXPECT_EQ(table->RecordCount(), 3);
    EXPECT_EQ(raw->Scalar("SELECT count(*) FROM people"), "3");

    table->Insert();
    F("name")->SetAsString("New");
    // Settles the pending record without moving. The name was set this time, so the record is
    // posted, and the default age of 18 goes with it.
    table->CheckBrowseMode();
    EXPECT_EQ(table->State(), dsBrowse);
    EXPECT_EQ(raw->Scalar("SELECT age FROM people WHERE name = 'New'"), "18");
}

TEST_F(DataSetTest, WrongStateErrors) {
    // Asking a closed dataset for its record count gives zero, but moving or editing is an error.
    EXPECT_EQ(table->RecordCount(), 0);
    EXPECT_THROW(table->Next(), EDatabaseError);
    EXPECT_THROW(table->Edit(), EDatabaseError);
    table->Open();
    try {
        table->Post();
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "Dataset not in edit or insert mode");
    }
    EXPECT_THROW(table->UpdateRecord(), EDatabaseError);
    table->Cancel(); // nothing to cancel is no error
    EXPECT_EQ(table->State(), dsBrowse);
}

TEST_F(DataSetTest, CloseDropsAPendingEdit) {
    table->Open();
    table->Edit();
    F("name")->SetAsString("Dropped");
    // Closing throws the pending change away, whereas moving to another record would post it.
    table->Close();
    // The fields go with the close, so a field pointer from before must not be used after
    // reopening. F looks the field up again.
    EXPECT_EQ(table->FieldCount(), 0);
    EXPECT_EQ(raw->Scalar("SELECT name FROM people WHERE id = 1"), "Ann");
    table->Open();
    EXPECT_EQ(F("name")->AsString(), "Ann");
}

TEST_F(DataSetTest, FailedOpenLeavesItClosed) {
    table->SetTableName("nowhere");
    EXPECT_THROW(table->Open(), EDatabaseError);
    EXPECT_FALSE(table->Active());
    EXPECT_EQ(table->FieldCount(), 0);
    // BeforeOpen comes before the table is looked up, so it is logged even though the open fails.
    // AfterOpen must not follow.
    EXPECT_EQ(Take(), (Log{"BeforeOpen"}));
}

TEST(DbRegistrationTest, FormFilesCreateAndOpenByClassName) {
    dbtest::TTempDir dir;
    const std::string path = dir.File("form.db");
    dbtest::TRawDb(path).Exec("CREATE TABLE t(v VARCHAR(8)); INSERT INTO t VALUES ('one')");
    RegisterDbClasses();
    // Called twice on purpose: a second registration must change nothing and raise no error.
    RegisterDbClasses();

    TComponent form(nullptr);
    auto make = [&](const char* className) {
        TComponent* c = CreateComponent(FindClass(className), &form);
        // Marks the component as being read, so that properties set before Loaded can depend on
        // others that are still to come.
        c->Loading();
        return c;
    };
    TComponent* db = make("TSQLiteDatabase");
    TComponent* set = make("TSQLiteDataSet");
    TComponent* source = make("TDataSource");
    const TClass setClass = set->ClassType();
    // As a form reader does: the values as text, Active before the rest is known.
    setClass->FindProperty("Active")->SetValueText(*set, "True");
    setClass->FindProperty("Database")->SetComponentValue(*set, db);
    setClass->FindProperty("TableName")->SetStrValue(*set, "t");
    db->ClassType()->FindProperty("DatabaseName")->SetStrValue(*db, path);
    source->ClassType()->FindProperty("DataSet")->SetComponentValue(*source, set);
    // Active was set first, when neither database nor table name was known. The wish is only
    // remembered, and the open waits for Loaded.
    EXPECT_FALSE(static_cast<TDataSet*>(set)->Active());
    for (TComponent* c : {db, set, source})
        c->Loaded();

    auto* dataSet = static_cast<TDataSet*>(set);
    EXPECT_TRUE(dataSet->Active());
    EXPECT_EQ(dataSet->FieldByName("v")->AsString(), "one");
    // The source was connected while the dataset was closed and has to follow it when it opens.
    EXPECT_EQ(static_cast<TDataSource*>(source)->State(), dsBrowse);

    struct TCase {
        const char* Class;
        const char* Property;
        const char* Default;
    };
    for (const TCase& c :
         {TCase{"TDataSource", "AutoEdit", "True"}, TCase{"TDataSource", "Enabled", "True"},
          TCase{"TSQLiteDataSet", "ReadOnly", "False"},
          TCase{"TSQLiteDatabase", "CreateIfMissing", "False"},
          TCase{"TSQLiteDatabase", "BusyTimeout", "0"}}) {
        // Created without an owner, so it has to be deleted here.
        TComponent* fresh = CreateComponent(FindClass(c.Class), nullptr);
        const TPropInfo* prop = fresh->ClassType()->FindProperty(c.Property);
        ASSERT_NE(prop, nullptr) << c.Property;
        EXPECT_EQ(prop->GetValueText(*fresh), c.Default) << c.Class << "." << c.Property;
        // The declared default must agree with the value a new object starts with, or an untouched
        // property would count as changed.
        EXPECT_TRUE(prop->IsDefault(*fresh));
        delete fresh;
    }
    for (const char* event : {"BeforeOpen", "AfterPost", "OnNewRecord", "AfterScroll"})
        EXPECT_EQ(setClass->FindProperty(event)->Kind(), TPropertyKind::Event) << event;
    // SQL is an object with properties of its own, which is why form text can address SQL.Strings.
    EXPECT_EQ(setClass->FindProperty("SQL")->Kind(), TPropertyKind::Class);
}

TEST(DbRegistrationTest, ReadsAFormFile) {
    dbtest::TTempDir dir;
    const std::string path = dir.File("form.db");
    dbtest::TRawDb(path).Exec("CREATE TABLE t(id INTEGER PRIMARY KEY, v VARCHAR(8));"
                              "INSERT INTO t VALUES (1, 'one'), (2, 'two')");
    RegisterDbClasses();
    // Table1 has Active ahead of its database and table name, while Query1 has it last. Both
    // orders must end in an open dataset.
    const std::string text = "object Form1: TComponent\n"
                             "  object Db: TSQLiteDatabase\n"
                             "    DatabaseName = '" +
                             path +
                             "'\n"
                             "  end\n"
                             "  object Table1: TSQLiteDataSet\n"
                             "    Active = True\n"
                             "    Database = Db\n"
                             "    TableName = 't'\n"
                             "  end\n"
                             "  object Query1: TSQLiteDataSet\n"
                             "    Database = Db\n"
                             "    SQL.Strings = (\n"
                             "      'SELECT v FROM t'\n"
                             "      'WHERE id > 1')\n"
                             "    Active = True\n"
                             "  end\n"
                             "  object Source1: TDataSource\n"
                             "    DataSet = Table1\n"
                             "    AutoEdit = False\n"
                             "  end\n"
                             "end\n";
    TComponent form(nullptr);
    ReadForm(text, form);
    auto* table = dynamic_cast<TDataSet*>(form.FindComponent("Table1"));
    auto* query = dynamic_cast<TDataSet*>(form.FindComponent("Query1"));
    auto* source = dynamic_cast<TDataSource*>(form.FindComponent("Source1"));
    // The casts give null for a missing component or a wrong class. The test has to stop here
    // then, since the pointers are used below.
    ASSERT_NE(table, nullptr);
    ASSERT_NE(query, nullptr);
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(table->Active());
    EXPECT_TRUE(table->CanModify());
    // The two strings of the query form one statement, and its condition id > 1 leaves only the
    // second of the two rows.
    EXPECT_EQ(query->RecordCount(), 1);
    EXPECT_EQ(query->FieldByName("v")->AsString(), "two");
    // The query returns v but not the primary key id, so there would be no way to tell which row a
    // change belongs to.
    EXPECT_FALSE(query->CanModify()); // no key selected
    EXPECT_EQ(source->DataSet(), table);
    // The form text overrides the default, which is True.
    EXPECT_FALSE(source->AutoEdit());
    EXPECT_EQ(source->State(), dsBrowse);
}

} // namespace
