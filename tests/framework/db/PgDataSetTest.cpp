#include "qeledit/framework/db/PgDataSet.h"

#include "PgTestSupport.h"
#include "qeledit/framework/classes/FormReader.h"
#include "qeledit/framework/classes/StringList.h"
#include "qeledit/framework/db/DatabaseError.h"
#include "qeledit/framework/db/DbRegistration.h"
#include "qeledit/framework/db/PgDatabase.h"
#include "qeledit/framework/win/ClockManual.h"

#include <gtest/gtest.h>

using namespace fw;
using dbtest::Message;
using dbtest::TBoundText;

namespace {

// A table of every mapped type and three people.
class PgPeopleTest : public dbtest::PgTest {
protected:
    void SetUp() override {
        PgTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        raw->Exec("CREATE TABLE " + T("people") +
                  "(id serial PRIMARY KEY, name varchar(20) NOT NULL, age int2 CHECK (age >= 0), "
                  "score float8, big int8, price numeric(10,2), ratio float4, active bool, "
                  "born date, at time, seen timestamp, code char(3), notes text, photo bytea, "
                  "kind text NOT NULL DEFAULT 'person', email text UNIQUE);"
                  "INSERT INTO " +
                  T("people") +
                  "(name, age, score, big, price, ratio, active, born, at, seen, code, notes, "
                  "photo) VALUES "
                  "('Ann', 30, 1.5, 9007199254740993, 12.30, 0.1, true, '1996-05-01', '10:30', "
                  "'2026-12-22 10:30:00', 'abc', 'first', '\\x00ff'), "
                  "('Bob', 40, NULL, NULL, NULL, NULL, false, NULL, NULL, NULL, NULL, NULL, "
                  "NULL), "
                  "('Cy', 50, -2.25, -1, 0, NULL, NULL, '2000-02-29', NULL, NULL, NULL, NULL, "
                  "NULL)");
        table = Table(*db, "people");
    }
    void TearDown() override {
        table.reset();
        PgTest::TearDown();
    }
    TField* F(const char* name) const { return table->FieldByName(name); }
    std::string Stored(const std::string& expression, int id = 1) {
        return raw->Scalar("SELECT " + expression + " FROM " + T("people") +
                           " WHERE id = " + std::to_string(id));
    }

    std::unique_ptr<TPgDataSet> table;
};

TEST_F(PgPeopleTest, FieldsAreTypedFromColumnTypesAndValuesReadAsTheirTypes) {
    table->Open();
    struct TCase {
        const char* Name;
        const char* ClassName;
        TFieldType Type;
        int Size;
        bool Required;
        const char* Text; // of Ann's record
    };
    const TCase cases[] = {
        {"id", "TIntegerField", ftInteger, 0, false, "1"}, // serial: the server fills it
        {"name", "TStringField", ftString, 20, true, "Ann"},
        {"age", "TSmallintField", ftSmallint, 0, false, "30"},
        {"score", "TFloatField", ftFloat, 0, false, "1.5"},
        {"big", "TLargeintField", ftLargeint, 0, false, "9007199254740993"},
        {"price", "TFloatField", ftFloat, 0, false, "12.3"},
        {"ratio", "TFloatField", ftFloat, 0, false, "0.1"},
        {"active", "TBooleanField", ftBoolean, 0, false, "True"},
        {"born", "TDateField", ftDate, 0, false, "1996-05-01"},
        {"at", "TTimeField", ftTime, 0, false, "10:30:00"},
        {"seen", "TDateTimeField", ftDateTime, 0, false, "2026-12-22 10:30:00"},
        {"code", "TStringField", ftString, 3, false, "abc"},
        {"notes", "TStringField", ftString, 0, false, "first"}, // text: any length
        {"photo", "TBlobField", ftBlob, 0, false, "(BLOB)"},
        {"kind", "TStringField", ftString, 0, false, "person"}, // NOT NULL with a default
        {"email", "TStringField", ftString, 0, false, ""},
    };
    ASSERT_EQ(table->FieldCount(), static_cast<int>(std::size(cases)));
    for (int i = 0; i < table->FieldCount(); ++i) {
        const TCase& c = cases[i];
        TField* field = table->Fields()[i];
        EXPECT_EQ(field->FieldName(), c.Name);
        EXPECT_EQ(field->ClassName(), c.ClassName) << c.Name;
        EXPECT_EQ(field->DataType(), c.Type) << c.Name;
        EXPECT_EQ(field->Size(), c.Size) << c.Name;
        EXPECT_EQ(field->Required(), c.Required) << c.Name;
        EXPECT_EQ(field->DisplayText(), c.Text) << c.Name;
    }
    EXPECT_EQ(F("big")->AsVariant().AsInteger(), 9007199254740993LL); // past a double's integers
    EXPECT_EQ(F("photo")->AsString(), std::string("\0\xFF", 2));
    EXPECT_TRUE(table->CanModify());
    EXPECT_EQ(table->UpdateTable(), "\"" + schema + "\".\"people\"");
    EXPECT_EQ(table->RecordCount(), 3);
    table->Last();
    EXPECT_EQ(F("name")->AsString(), "Cy");
    EXPECT_TRUE(F("active")->IsNull());
}

TEST_F(PgPeopleTest, TextTypesGiveTheirLengthOrAnyLength) {
    raw->Exec("CREATE TABLE " + T("texts") +
              "(id int PRIMARY KEY, v varchar, cv character varying(12), v5 varchar(5), "
              "c char, c4 char(4), b bpchar, t text, huge varchar(70000), j json, u uuid, "
              "iv interval)");
    raw->Exec("INSERT INTO " + T("texts") + "(id) VALUES (1)");
    auto texts = Table(*db, "texts");
    texts->Open();
    struct TCase {
        const char* Name;
        int Size; // 0: any length
    };
    // Types the dataset does not know arrive as text of any length; a length past what a
    // field's size holds leaves the check to the server.
    const TCase cases[] = {{"v", 0}, {"cv", 12},  {"v5", 5}, {"c", 1}, {"c4", 4}, {"b", 0},
                           {"t", 0}, {"huge", 0}, {"j", 0},  {"u", 0}, {"iv", 0}};
    for (const TCase& c : cases) {
        TField* field = texts->FieldByName(c.Name);
        EXPECT_EQ(field->ClassName(), "TStringField") << c.Name;
        EXPECT_EQ(field->DataType(), ftString) << c.Name;
        EXPECT_EQ(field->Size(), c.Size) << c.Name;
    }
    // The server refuses what its column cannot hold; nothing is cut.
    texts->Edit();
    texts->FieldByName("huge")->SetAsString(std::string(70001, 'x'));
    try {
        texts->Post();
        ADD_FAILURE() << "no error";
    } catch (const EPgError& e) {
        EXPECT_EQ(e.SqlState(), "22001") << e.what(); // string data right truncation
    }
    EXPECT_EQ(texts->State(), dsEdit);
    EXPECT_EQ(raw->Scalar("SELECT coalesce(huge, '<null>') FROM " + T("texts")), "<null>");
}

TEST_F(PgPeopleTest, EditsInsertsAndDeletesReachTheServerAsStored) {
    table->Open();
    table->Edit();
    F("age")->SetAsInteger(31);
    F("price")->SetAsFloat(7.5);
    F("born")->SetAsString("1996-05-02");
    F("seen")->SetAsString("2026-12-24 08:00");
    F("active")->SetAsBoolean(false);
    table->Post();
    EXPECT_EQ(Stored("age || ' ' || price || ' ' || born || ' ' || seen || ' ' || active"),
              "31 7.50 1996-05-02 2026-12-24 08:00:00 false");

    table->Append();
    F("name")->SetAsString("Dee");
    F("photo")->SetValue(std::string("\0\x01\xFE", 3));
    table->Post();
    // The stored row comes back: the serial key and the default.
    EXPECT_EQ(F("id")->AsInteger(), 4);
    EXPECT_EQ(F("kind")->AsString(), "person");
    EXPECT_EQ(Stored("encode(photo, 'hex')", 4), "0001fe");

    table->First();
    table->Delete();
    EXPECT_EQ(raw->Scalar("SELECT string_agg(name, ',' ORDER BY id) FROM " + T("people")),
              "Bob,Cy,Dee");
    EXPECT_EQ(table->RecordCount(), 3);
    EXPECT_EQ(F("name")->AsString(), "Bob");
}

TEST_F(PgPeopleTest, HostileValuesAreDataNotSql) {
    table->Open();
    const std::string values[] = {
        "O'Brien \"the\" one",
        "x'); DROP TABLE people; --",
        "back\\slash \\x41 \\\\",
        "Gr\xC3\xBC\xC3\x9F"
        "e \xE2\x80\x93 \xE6\x97\xA5\xE6\x9C\xAC", // UTF-8 as it is
        "$1 $$ :name ? %s",
    };
    for (const std::string& value : values) {
        table->Append();
        F("name")->SetAsString(value.substr(0, 20));
        F("notes")->SetAsString(value);
        table->Post();
        const std::string id = F("id")->AsString();
        EXPECT_EQ(Stored("notes", std::stoi(id)), value);
        EXPECT_EQ(F("notes")->AsString(), value);
    }
    // Reopened, the values read back unchanged and the table is still there.
    table->Close();
    table->Open();
    EXPECT_EQ(table->RecordCount(), 3 + static_cast<int>(std::size(values)));
    table->Last();
    EXPECT_EQ(F("notes")->AsString(), values[std::size(values) - 1]);

    // A NUL cannot be stored in text: said so, nothing written, the edit stays.
    table->Edit();
    F("notes")->SetAsString(std::string("nul\0inside", 10));
    EXPECT_EQ(Message([&] { table->Post(); }),
              "Field 'notes' holds a NUL character, which a text column cannot store");
    EXPECT_EQ(table->State(), dsEdit);
    table->Cancel();
    // In bytea it is just a byte.
    table->Edit();
    F("photo")->SetValue(std::string("a\0b", 3));
    table->Post();
    EXPECT_EQ(F("photo")->AsString(), std::string("a\0b", 3));
}

TEST_F(PgPeopleTest, HostileTableNamesFindOnlyWhatTheCatalogueHolds) {
    // A table whose name and columns need quoting throughout.
    raw->Exec("CREATE TABLE " + schema +
              ".\"we\"\"ird'; name\" (\"i d\" int PRIMARY KEY, \"co\"\"l;\" text)");
    raw->Exec("INSERT INTO " + schema + ".\"we\"\"ird'; name\" VALUES (1, 'a')");
    auto weird = Table(*db, "we\"ird'; name");
    weird->Open();
    EXPECT_EQ(weird->FieldByName("co\"l;")->AsString(), "a");
    weird->Edit();
    weird->FieldByName("co\"l;")->SetAsString("b'\"");
    weird->Post();
    weird->Append();
    weird->FieldByName("i d")->SetAsInteger(2);
    weird->Post();
    weird->First();
    weird->Delete();
    EXPECT_EQ(raw->Scalar("SELECT string_agg(\"i d\" || '=' || coalesce(\"co\"\"l;\", '-'), ',') "
                          "FROM " +
                          schema + ".\"we\"\"ird'; name\""),
              "2=-");

    for (const std::string& name :
         {std::string("people; DROP TABLE ") + T("people"), std::string("people\" --"),
          std::string("pg_catalog.pg_class; --"), std::string("")}) {
        auto bad = Table(*db, name);
        bad->SetTableName(name.empty() ? "" : T(name));
        EXPECT_THROW(bad->Open(), EDatabaseError) << name;
        EXPECT_FALSE(bad->Active());
    }
    EXPECT_EQ(raw->Scalar("SELECT count(*) FROM " + T("people")), "3");
}

TEST_F(PgPeopleTest, ServerErrorsCarryTheirMessageAndStateAndKeepTheEdit) {
    table->Open();
    TBoundText name(*table, "name");
    TBoundText age(*table, "age");
    table->Edit();
    F("email")->SetAsString("ann@example.org");
    table->Post();
    table->Next();

    struct TCase {
        const char* Field;
        const char* Typed;
        const char* SqlState;
        const char* Message;
    };
    const TCase cases[] = {
        {"email", "ann@example.org", "23505",
         "duplicate key value violates unique constraint \"people_email_key\""},
        {"age", "-1", "23514",
         "new row for relation \"people\" violates check constraint \"people_age_check\""},
    };
    for (const TCase& c : cases) {
        TBoundText control(*table, c.Field);
        control.Type(c.Typed);
        try {
            table->Post();
            ADD_FAILURE() << c.Field << ": no error";
        } catch (const EPgError& e) {
            EXPECT_EQ(e.SqlState(), c.SqlState);
            EXPECT_EQ(std::string(e.what()).substr(0, std::string(c.Message).size()), c.Message);
        }
        EXPECT_EQ(table->State(), dsEdit) << c.Field;
        EXPECT_EQ(control.text, c.Typed) << c.Field;
        table->Cancel();
    }
    // A NOT NULL the server checks: the field is not required here, so the server says it.
    raw->Exec("ALTER TABLE " + T("people") + " ALTER COLUMN kind DROP DEFAULT");
    table->Refresh();
    table->Edit();
    F("kind")->Clear();
    try {
        table->Post();
        ADD_FAILURE() << "no error";
    } catch (const EPgError& e) {
        EXPECT_EQ(e.SqlState(), "23502");
    }
    EXPECT_EQ(table->State(), dsEdit);
    table->Cancel();

    // Fixed, the same record posts.
    age.Type("41");
    table->Post();
    EXPECT_EQ(Stored("age", 2), "41");
    EXPECT_EQ(name.text, "Bob");
}

TEST_F(PgPeopleTest, QueriesWithParametersAndWhatTheyCanWrite) {
    auto query = std::make_unique<TPgDataSet>(nullptr);
    query->SetDatabase(db.get());
    query->SQL()->SetText("SELECT id, name AS who FROM " + T("people") +
                          " WHERE age > $1 AND name <> $2 ORDER BY id");
    query->SetParams({Variant(35), Variant("x'; DROP TABLE people; --")});
    query->Open();
    EXPECT_EQ(query->RecordCount(), 2);
    EXPECT_EQ(query->FieldByName("who")->AsString(), "Bob");
    EXPECT_TRUE(query->CanModify()); // one table, its key selected
    query->Edit();
    query->FieldByName("who")->SetAsString("Rob");
    query->Post();
    EXPECT_EQ(Stored("name", 2), "Rob");
    EXPECT_THROW(query->SetParams({}), EDatabaseError); // fixed while open
    query->Close();
    query->SetParams({Variant(35), Variant(std::string("a\0b", 3))});
    EXPECT_EQ(Message([&] { query->Open(); }),
              "Parameter $2 holds a NUL character, which a text column cannot store");

    const std::string readOnly[] = {
        "SELECT name FROM " + T("people"),            // no key
        "SELECT id, upper(name) FROM " + T("people"), // an expression
        "SELECT a.id, b.name FROM " + T("people") + " a JOIN " + T("people") +
            " b ON b.id = a.id % 3 + 1",
        "SELECT id, name FROM " + T("people") + " WHERE id IN (SELECT id FROM " + T("people") + ")",
    };
    for (const std::string& sql : readOnly) {
        query->SQL()->SetText(sql);
        query->SetParams({});
        query->Open();
        EXPECT_FALSE(query->CanModify()) << sql;
        EXPECT_EQ(query->RecordCount(), 3) << sql;
        query->Close();
    }
    // Whatever the text says, it only reads.
    for (const std::string& sql :
         {"DELETE FROM " + T("people") + " RETURNING id",
          "WITH gone AS (DELETE FROM " + T("people") + " RETURNING id) SELECT * FROM gone",
          "SELECT 1; DELETE FROM " + T("people")}) {
        query->SQL()->SetText(sql);
        EXPECT_THROW(query->Open(), EPgError) << sql;
        EXPECT_FALSE(query->Active());
    }
    query->SQL()->SetText("SET search_path = nowhere");
    EXPECT_EQ(Message([&] { query->Open(); }),
              "The SQL text of a dataset must be a query that returns rows");
    EXPECT_EQ(raw->Scalar("SELECT count(*) FROM " + T("people")), "3");
    // The connection is in working order, and the setting did not stay.
    query->SQL()->SetText("SELECT current_setting('search_path')");
    query->Open();
    EXPECT_NE(query->Fields()[0]->AsString(), "nowhere");
}

TEST_F(PgPeopleTest, TwoConnectionsOnOneRow) {
    TPgDatabase otherDb(nullptr);
    otherDb.SetConnectionString(uri);
    auto other = Table(otherDb, "people");
    table->Open();
    other->Open();
    TBoundText name(*table, "name");

    other->Edit();
    other->FieldByName("name")->SetAsString("Other");
    other->FieldByName("age")->SetAsInteger(33);
    other->Post();

    name.Type("Mine");
    EXPECT_EQ(Message([&] { table->Post(); }), "The record was changed by another user");
    EXPECT_EQ(table->State(), dsEdit);
    EXPECT_EQ(name.text, "Mine");
    EXPECT_EQ(Stored("name"), "Other");

    table->Refresh();
    EXPECT_EQ(name.text, "Mine");
    EXPECT_EQ(table->OldFieldValue(*F("name")).AsString(), "Other");
    EXPECT_EQ(F("age")->AsInteger(), 33);
    table->Post();
    EXPECT_EQ(Stored("name || ' ' || age"), "Mine 33");

    // A change to another field is no conflict; the post shows it.
    other->Edit();
    other->FieldByName("score")->SetAsFloat(2.75);
    EXPECT_EQ(Message([&] { other->Post(); }), "<no exception>");
    table->Edit();
    F("age")->SetAsInteger(34);
    table->Post();
    EXPECT_DOUBLE_EQ(F("score")->AsFloat(), 2.75);

    // A record another user deleted cannot be updated; deleting it again is no error.
    raw->Exec("DELETE FROM " + T("people") + " WHERE id = 1");
    table->Edit();
    F("age")->SetAsInteger(35);
    EXPECT_EQ(Message([&] { table->Post(); }), "The record was deleted by another user");
    table->Cancel();
    table->Delete();
    EXPECT_EQ(table->RecordCount(), 2);
}

TEST_F(PgPeopleTest, ADeleteOfAChangedRowIsRefused) {
    table->Open();
    table->SetRecNo(2); // Bob, with NULLs that must compare equal
    raw->Exec("UPDATE " + T("people") + " SET photo = '\\x01' WHERE id = 2");
    EXPECT_EQ(Message([&] { table->Delete(); }), "The record was changed by another user");
    EXPECT_EQ(raw->Scalar("SELECT count(*) FROM " + T("people")), "3");
    table->Refresh();
    EXPECT_EQ(F("photo")->AsString(), "\x01");
    table->Delete();
    EXPECT_EQ(raw->Scalar("SELECT count(*) FROM " + T("people")), "2");
    // Floats, numerics and timestamps compare as read.
    table->First();
    table->Delete();
    EXPECT_EQ(raw->Scalar("SELECT count(*) FROM " + T("people")), "1");
}

TEST_F(PgPeopleTest, NotificationsShowAnotherClientsCommitWithinASecond) {
    ManualClock clock;
    table->Open();
    table->InstallChangeTrigger();
    table->SetLiveRefresh(true);
    TBoundText name(*table, "name");
    const int socket = db->Connection().Socket();

    raw->Exec("UPDATE " + T("people") + " SET name = 'Zed' WHERE id = 1");
    ASSERT_TRUE(dbtest::WaitReadable(socket));
    clock.Advance(1000);
    EXPECT_EQ(name.text, "Zed");

    raw->Exec("INSERT INTO " + T("people") + "(name) VALUES ('New')");
    ASSERT_TRUE(dbtest::WaitReadable(socket));
    clock.Advance(1000);
    EXPECT_EQ(table->RecordCount(), 4);

    // Editing holds the refresh back until the edit ends.
    name.Type("Typing");
    raw->Exec("UPDATE " + T("people") + " SET name = 'Later' WHERE id = 1");
    ASSERT_TRUE(dbtest::WaitReadable(socket));
    clock.Advance(1000);
    EXPECT_EQ(name.text, "Typing");
    EXPECT_TRUE(table->RefreshPending());
    table->Cancel();
    clock.Advance(1000);
    EXPECT_EQ(name.text, "Later");

    // Another table's changes are not this dataset's news.
    raw->Exec("CREATE TABLE " + T("pets") + "(id int PRIMARY KEY)");
    auto pets = Table(*db, "pets");
    pets->Open();
    pets->InstallChangeTrigger();
    pets->SetLiveRefresh(true);
    // A change of people that sends no notice, then one of pets that does.
    raw->Exec("ALTER TABLE " + T("people") + " DISABLE TRIGGER qel_notify_change");
    raw->Exec("UPDATE " + T("people") + " SET age = 99 WHERE id = 2");
    raw->Exec("INSERT INTO " + T("pets") + " VALUES (1)");
    ASSERT_TRUE(dbtest::WaitReadable(socket));
    clock.Advance(1000);
    EXPECT_EQ(pets->RecordCount(), 1);
    table->SetRecNo(2);
    EXPECT_EQ(F("age")->AsInteger(), 40);
}

TEST_F(PgPeopleTest, DatasetsOnOneConnectionShowEachOthersWrites) {
    // The server does not tell a connection of its own commits; the writer tells the others.
    ManualClock clock;
    auto second = Table(*db, "people");
    second->SetLiveRefresh(true);
    second->Open();
    table->Open();
    TBoundText name(*second, "name");
    table->Edit();
    F("name")->SetAsString("Shared");
    table->Post();
    EXPECT_EQ(name.text, "Ann");
    clock.Advance(1000);
    EXPECT_EQ(name.text, "Shared");
}

TEST_F(PgPeopleTest, AKilledBackendIsReportedKeepsTheEditAndTheNextActionReconnects) {
    table->Open();
    TBoundText name(*table, "name");
    name.Type("Kept");
    const std::string pid = std::to_string(db->Connection().BackendPid());
    raw->Exec("SELECT pg_terminate_backend(" + pid + ")");
    // The server's farewell is on the socket once the backend is gone.
    ASSERT_TRUE(dbtest::WaitReadable(db->Connection().Socket()));

    try {
        table->Post();
        ADD_FAILURE() << "no error";
    } catch (const EPgConnectionLost& e) {
        EXPECT_NE(std::string(e.what()).find("The connection to the database server was lost"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_EQ(table->State(), dsEdit);
    EXPECT_EQ(name.text, "Kept");
    EXPECT_EQ(Stored("name"), "Ann");

    table->Post();
    EXPECT_EQ(Stored("name"), "Kept");
    EXPECT_NE(std::to_string(db->Connection().BackendPid()), pid);
}

TEST_F(PgPeopleTest, ConnectionFailuresAreClearAndHideTheConnectionString) {
    TPgDatabase bad(nullptr);
    bad.SetConnectionString("postgresql://nobody:s3cret@127.0.0.1:1/none?connect_timeout=5");
    const std::string message = Message([&] { bad.Open(); });
    EXPECT_EQ(message.rfind("Cannot connect to the database server: ", 0), 0u) << message;
    EXPECT_EQ(message.find("s3cret"), std::string::npos);
    EXPECT_FALSE(bad.Connected());

    db->Open();
    EXPECT_THROW(db->SetConnectionString("x"), EDatabaseError);
    table->Open();
    db->Close(); // closes its datasets first
    EXPECT_FALSE(table->Active());
}

TEST_F(PgPeopleTest, FormFilesHoldTheDatabaseAndItsDatasets) {
    RegisterDbClasses();
    const std::string text = "object Form1: TComponent\n"
                             "  object Db: TPgDatabase\n"
                             "    ConnectionString = '" +
                             uri +
                             "'\n"
                             "  end\n"
                             "  object Table1: TPgDataSet\n"
                             "    Database = Db\n"
                             "    TableName = '" +
                             T("people") +
                             "'\n"
                             "    LiveRefresh = True\n"
                             "    Active = True\n"
                             "  end\n"
                             "end\n";
    TComponent form(nullptr);
    ReadForm(text, form);
    auto* read = dynamic_cast<TPgDataSet*>(form.FindComponent("Table1"));
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->Active());
    EXPECT_TRUE(read->LiveRefresh());
    EXPECT_EQ(read->RecordCount(), 3);
    EXPECT_EQ(read->Database(), form.FindComponent("Db"));
}

} // namespace
