// Two users on one SQLite file: optimistic writes and live refresh on the manual clock.

#include "DbTestSupport.h"
#include "qeledit/framework/db/DatabaseError.h"
#include "qeledit/framework/win/ClockManual.h"

#include <gtest/gtest.h>

using namespace fw;
using dbtest::Message;
using dbtest::TBoundText;

namespace {

// The fixture's dataset is this user; `other` is a second user with a connection of its own.
class TwoUsersTest : public dbtest::PeopleTest {
protected:
    void SetUp() override {
        PeopleTest::SetUp();
        otherDb = std::make_unique<TSQLiteDatabase>(nullptr);
        otherDb->SetDatabaseName(path);
        other = std::make_unique<TSQLiteDataSet>(nullptr);
        other->SetDatabase(otherDb.get());
        other->SetTableName("people");
        table->Open();
        other->Open();
    }
    void TearDown() override {
        other.reset();
        otherDb.reset();
        PeopleTest::TearDown();
    }
    void OtherSets(const char* field, const Variant& value) {
        other->Edit();
        other->FieldByName(field)->SetValue(value);
        other->Post();
    }

    std::unique_ptr<TSQLiteDatabase> otherDb;
    std::unique_ptr<TSQLiteDataSet> other;
};

TEST_F(TwoUsersTest, AnUpdateOfAFieldAnotherUserChangedIsRefusedAndKeepsTheTypedText) {
    TBoundText name(*table, "name");
    OtherSets("name", "Other");
    name.Type("Mine");
    EXPECT_EQ(Message([&] { table->Post(); }), "The record was changed by another user");
    EXPECT_EQ(table->State(), dsEdit);
    EXPECT_EQ(name.text, "Mine");
    EXPECT_EQ(raw->Scalar("SELECT name FROM people WHERE id = 1"), "Other");

    // Refresh shows what the other user stored and keeps what this one typed.
    OtherSets("age", Variant(31));
    table->Refresh();
    EXPECT_EQ(table->State(), dsEdit);
    EXPECT_EQ(name.text, "Mine");
    EXPECT_EQ(F("name")->AsString(), "Mine");
    EXPECT_EQ(table->OldFieldValue(*F("name")).AsString(), "Other");
    EXPECT_EQ(F("age")->AsInteger(), 31);
    // Having seen it, the user may write over it.
    table->Post();
    EXPECT_EQ(raw->Scalar("SELECT name || ' ' || age FROM people WHERE id = 1"), "Mine 31");
}

TEST_F(TwoUsersTest, ChangesToOtherFieldsDoNotConflictAndShowAfterThePost) {
    OtherSets("age", Variant(77));
    table->Edit();
    F("name")->SetAsString("Mine");
    table->Post();
    EXPECT_EQ(raw->Scalar("SELECT name || ' ' || age FROM people WHERE id = 1"), "Mine 77");
    EXPECT_EQ(F("age")->AsInteger(), 77); // read back as stored
}

TEST_F(TwoUsersTest, NullsAndBlobsCompareAsValues) {
    // Bob's score is NULL: an unchanged NULL is no conflict, a NULL that became a value is.
    table->SetRecNo(2);
    other->SetRecNo(2);
    table->Edit();
    F("score")->SetAsFloat(1.0);
    table->Post();
    EXPECT_EQ(raw->Scalar("SELECT score FROM people WHERE id = 2"), "1.0");
    OtherSets("photo", std::string("\x01\x00", 2));
    table->Refresh();
    table->Edit();
    F("photo")->SetValue(std::string("\x02", 1));
    table->Post();
    EXPECT_EQ(raw->Scalar("SELECT hex(photo) FROM people WHERE id = 2"), "02");
    other->Edit();
    other->FieldByName("photo")->SetValue(std::string("\x03", 1));
    EXPECT_EQ(Message([&] { other->Post(); }), "The record was changed by another user");
}

TEST_F(TwoUsersTest, ADeleteOfAChangedRowIsRefused) {
    OtherSets("score", Variant(9.5));
    EXPECT_EQ(Message([&] { table->Delete(); }), "The record was changed by another user");
    EXPECT_EQ(raw->Scalar("SELECT count(*) FROM people"), "3");
    EXPECT_EQ(table->RecordCount(), 3);
    table->Refresh();
    EXPECT_DOUBLE_EQ(F("score")->AsFloat(), 9.5);
    table->Delete();
    EXPECT_EQ(raw->Scalar("SELECT count(*) FROM people"), "2");
}

TEST_F(TwoUsersTest, RefreshDropsAnEditOfARowThatIsGoneAndKeepsThePlace) {
    table->SetRecNo(2);
    table->Edit();
    F("name")->SetAsString("Typed");
    raw->Exec("DELETE FROM people WHERE id = 2");
    table->Refresh();
    EXPECT_EQ(table->State(), dsBrowse);
    EXPECT_EQ(table->RecordCount(), 2);
    EXPECT_EQ(F("name")->AsString(), "Cy");
}

TEST_F(TwoUsersTest, LiveRefreshShowsAnotherConnectionsCommitWithinASecond) {
    ManualClock clock;
    TBoundText name(*table, "name");
    table->SetLiveRefresh(true);
    raw->Exec("UPDATE people SET name = 'Zed' WHERE id = 1");
    clock.Advance(1000);
    EXPECT_EQ(name.text, "Zed");
    raw->Exec("INSERT INTO people(id, name) VALUES (9, 'New')");
    clock.Advance(1000);
    EXPECT_EQ(table->RecordCount(), 4);
    EXPECT_EQ(name.text, "Zed");

    // A record being edited is left alone until the edit ends.
    name.Type("Typing");
    raw->Exec("UPDATE people SET name = 'Later', age = 1 WHERE id = 1");
    clock.Advance(1000);
    EXPECT_EQ(name.text, "Typing");
    EXPECT_EQ(table->State(), dsEdit);
    EXPECT_TRUE(table->RefreshPending());
    table->Cancel();
    clock.Advance(1000);
    EXPECT_EQ(name.text, "Later");
    EXPECT_FALSE(table->RefreshPending());

    // Without LiveRefresh nothing watches.
    table->SetLiveRefresh(false);
    raw->Exec("UPDATE people SET name = 'Unseen' WHERE id = 1");
    clock.Advance(2000);
    EXPECT_EQ(name.text, "Later");
}

TEST_F(TwoUsersTest, DatasetsOnOneConnectionShowEachOthersWrites) {
    // The connection's own commits leave data_version alone; the writer tells the others.
    ManualClock clock;
    TSQLiteDataSet second(nullptr);
    second.SetDatabase(db.get());
    second.SetTableName("people");
    second.SetLiveRefresh(true);
    second.Open();
    TBoundText name(second, "name");
    table->Edit();
    F("name")->SetAsString("Shared");
    table->Post();
    EXPECT_EQ(name.text, "Ann");
    clock.Advance(1000);
    EXPECT_EQ(name.text, "Shared");
    table->Delete();
    clock.Advance(1000);
    EXPECT_EQ(second.RecordCount(), 2);
}

} // namespace
