/*
 * Runs TSQLiteDataSet against a real SQLite file in which the PeopleTest fixture keeps three
 * people: Ann, Bob and Cy. A test opens the dataset, moves, edits and posts through it, then reads
 * the file through a separate raw connection, which tells what was stored from what is merely
 * shown. Refused operations are checked twice over: for their message, and for the state, the
 * typed values and the rows they must leave alone. The last test works on an in-memory database
 * without the fixture.
 */
#include "qeledit/framework/db/SQLiteDataSet.h"

#include "DbTestSupport.h"
#include "qeledit/framework/classes/StringList.h"
#include "qeledit/framework/db/DatabaseError.h"
#include "qeledit/framework/db/Field.h"
#include "qeledit/framework/db/SQLiteDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace fw;
using dbtest::PeopleTest;

using dbtest::Message;

namespace {

TEST_F(PeopleTest, FieldsAreTypedFromDeclaredTypes) {
    table->Open();
    struct TCase {
        const char* Name;
        const char* ClassName;
        TFieldType Type;
        int Size;
        bool Required;
    };
    // Listed in the order of the table's columns, since the loop compares by index. Size is the
    // declared length, or 0 where none limits the text. Required holds only for name: a NOT NULL
    // column with a default and the rowid alias can both be left empty by the user.
    const TCase cases[] = {
        {"id", "TIntegerField", ftInteger, 0, false}, // the rowid alias fills itself
        {"name", "TStringField", ftString, 20, true},
        {"age", "TSmallintField", ftSmallint, 0, false},
        {"score", "TFloatField", ftFloat, 0, false},
        {"active", "TBooleanField", ftBoolean, 0, false},
        {"born", "TDateField", ftDate, 0, false},
        {"seen", "TDateTimeField", ftDateTime, 0, false},
        {"at", "TTimeField", ftTime, 0, false},
        {"notes", "TStringField", ftString, 0, false}, // TEXT: any length
        {"photo", "TBlobField", ftBlob, 0, false},
        {"memo", "TMemoField", ftMemo, 0, false},
        {"kind", "TStringField", ftString, 0, false}, // NOT NULL with a default
    };
    // An ASSERT, because the loop below indexes cases by field number; with more fields than cases
    // it would read past the array.
    ASSERT_EQ(table->FieldCount(), static_cast<int>(std::size(cases)));
    for (int i = 0; i < table->FieldCount(); ++i) {
        const TCase& c = cases[i];
        TField* field = table->Fields()[i];
        EXPECT_EQ(field->FieldName(), c.Name);
        EXPECT_EQ(field->ClassName(), c.ClassName) << c.Name;
        EXPECT_EQ(field->DataType(), c.Type) << c.Name;
        EXPECT_EQ(field->Size(), c.Size) << c.Name;
        EXPECT_EQ(field->Required(), c.Required) << c.Name;
        EXPECT_EQ(field->Index(), i);
        EXPECT_EQ(field->DataSet(), table.get());
    }
    // Lookup ignores case. For an unknown name FindField gives null, while FieldByName raises.
    EXPECT_EQ(table->FindField("NAME"), F("name"));
    EXPECT_EQ(table->FindField("nobody"), nullptr);
    EXPECT_EQ(Message([&] { table->FieldByName("nobody"); }), "Field 'nobody' not found");
    EXPECT_TRUE(table->CanModify());
    EXPECT_EQ(table->UpdateTable(), "people");
}

TEST_F(PeopleTest, ValuesReadAsTheirTypes) {
    table->Open();
    EXPECT_EQ(F("id")->AsInteger(), 1);
    EXPECT_EQ(F("name")->AsString(), "Ann");
    EXPECT_DOUBLE_EQ(F("score")->AsFloat(), 1.5);
    EXPECT_TRUE(F("active")->AsBoolean());
    EXPECT_EQ(F("active")->DisplayText(), "True");
    EXPECT_EQ(F("born")->DisplayText(), "1996-05-01");
    EXPECT_EQ(F("seen")->Text(), "2026-12-22 10:30:00");
    EXPECT_EQ(F("at")->Text(), "10:30:00");
    // The length is given because the value starts with a zero byte; built from the bare literal,
    // the string would be empty.
    EXPECT_EQ(F("photo")->AsString(), std::string("\0\xFF", 2));
    EXPECT_EQ(F("photo")->DisplayText(), "(BLOB)");
    EXPECT_EQ(F("memo")->DisplayText(), "(MEMO)");
    EXPECT_EQ(F("memo")->Text(), "long text");
    table->Next();
    // Bob has no score: the field is null and displays as empty text, not as 0.
    EXPECT_TRUE(F("score")->IsNull());
    EXPECT_EQ(F("score")->DisplayText(), "");
    EXPECT_FALSE(F("active")->AsBoolean());
    EXPECT_EQ(F("active")->DisplayText(), "False");
    EXPECT_EQ(F("memo")->DisplayText(), "(memo)");
}

TEST_F(PeopleTest, NavigationSetsBofAndEof) {
    table->Open();
    EXPECT_TRUE(table->Bof());
    EXPECT_FALSE(table->Eof());
    EXPECT_EQ(table->RecordCount(), 3);
    std::vector<std::string> names;
    // Next on the last record does not move; it only sets Eof, which ends the loop after three
    // names.
    for (table->First(); !table->Eof(); table->Next())
        names.push_back(F("name")->AsString());
    EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Bob", "Cy"}));
    EXPECT_EQ(table->RecNo(), 3); // Eof stays on the last record

    // Eof was set with record 3 still current, so one step back lands on 2 and clears the flag.
    table->Prior();
    EXPECT_FALSE(table->Eof());
    EXPECT_EQ(table->RecNo(), 2);
    table->Prior();
    // Reaching record 1 is not enough for Bof; it takes one more Prior that finds nothing before
    // it.
    EXPECT_FALSE(table->Bof());
    table->Prior();
    EXPECT_TRUE(table->Bof());
    EXPECT_EQ(table->RecNo(), 1);

    // MoveBy returns the steps really taken. From record 1, a move by 5 gets 2 steps to record 3
    // and sets Eof; -1 then leads to record 2, and -9 gets only one step, to record 1, and sets
    // Bof.
    EXPECT_EQ(table->MoveBy(5), 2);
    EXPECT_TRUE(table->Eof());
    EXPECT_EQ(table->MoveBy(-1), -1);
    EXPECT_EQ(table->MoveBy(-9), -1);
    EXPECT_TRUE(table->Bof());
    table->Last();
    EXPECT_TRUE(table->Eof());
    EXPECT_EQ(F("name")->AsString(), "Cy");

    table->SetRecNo(2);
    EXPECT_EQ(F("name")->AsString(), "Bob");
    // A number out of range is refused before anything moves, so Bob stays current.
    EXPECT_EQ(Message([&] { table->SetRecNo(4); }), "Record number 4 is out of range (1 to 3)");
    EXPECT_EQ(table->RecNo(), 2);
}

TEST_F(PeopleTest, EmptyTableIsBofAndEof) {
    raw->Exec("DELETE FROM people");
    table->Open();
    EXPECT_TRUE(table->IsEmpty());
    EXPECT_TRUE(table->Bof());
    EXPECT_TRUE(table->Eof());
    // Record numbers start at 1, so 0 means that there is no current record. Fields can still be
    // read and are null.
    EXPECT_EQ(table->RecNo(), 0);
    EXPECT_TRUE(F("name")->IsNull());
    table->Next();
    EXPECT_TRUE(table->Eof());
    EXPECT_EQ(Message([&] { table->Delete(); }),
              "Cannot perform this operation on an empty dataset");
    table->Edit(); // an empty dataset inserts
    EXPECT_EQ(table->State(), dsInsert);
}

TEST_F(PeopleTest, EditAndPostWritesTheFile) {
    table->Open();
    table->Next();
    table->Edit();
    EXPECT_EQ(table->State(), dsEdit);
    // SetText parses the text by the field's type. "1980-1-2" becomes a date and reads back as
    // 1980-01-02, and "t" is enough for True, which is stored as 1.
    F("name")->SetText("Robert");
    F("score")->SetText("2.75");
    F("born")->SetText("1980-1-2");
    F("active")->SetText("t");
    EXPECT_TRUE(table->Modified());
    table->Post();
    EXPECT_EQ(table->State(), dsBrowse);
    EXPECT_EQ(F("born")->Text(), "1980-01-02");

    // A connection of its own sees only committed data, so these values have left the dataset's
    // connection.
    dbtest::TRawDb other(path);
    EXPECT_EQ(other.Scalar("SELECT name FROM people WHERE id = 2"), "Robert");
    EXPECT_EQ(other.Scalar("SELECT score FROM people WHERE id = 2"), "2.75");
    EXPECT_EQ(other.Scalar("SELECT born FROM people WHERE id = 2"), "1980-01-02");
    EXPECT_EQ(other.Scalar("SELECT active FROM people WHERE id = 2"), "1");
    // Untouched columns and rows stay as they were.
    EXPECT_EQ(other.Scalar("SELECT age FROM people WHERE id = 2"), "40");
    EXPECT_EQ(other.Scalar("SELECT name FROM people WHERE id = 1"), "Ann");
}

TEST_F(PeopleTest, InsertAndDelete) {
    table->Open();
    table->Next();
    // Insert puts the new row before the current one: Bob was record 2, and Dee takes that number.
    table->Insert(); // before Bob
    EXPECT_EQ(table->State(), dsInsert);
    EXPECT_TRUE(F("name")->IsNull());
    F("name")->SetAsString("Dee");
    // The length of 3 keeps the zero byte in the middle; hex() shows below that all three bytes
    // were stored.
    F("photo")->SetAsString(std::string("\x01\0\x02", 3));
    table->Post();
    EXPECT_EQ(table->RecNo(), 2);
    EXPECT_EQ(table->RecordCount(), 4);
    // Read back as stored: the new rowid and the column default.
    EXPECT_EQ(F("id")->AsInteger(), 4);
    EXPECT_EQ(F("kind")->AsString(), "person");

    dbtest::TRawDb other(path);
    EXPECT_EQ(other.Scalar("SELECT name FROM people WHERE id = 4"), "Dee");
    EXPECT_EQ(other.Scalar("SELECT hex(photo) FROM people WHERE id = 4"), "010002");

    table->Append();
    F("name")->SetAsString("Eve");
    table->Post();
    // Append puts the row last whatever record is current: the fifth of five.
    EXPECT_EQ(table->RecNo(), 5);

    table->First();
    // With the first record deleted, the next one becomes current. Dee was inserted right after
    // Ann, so she moves up, and 5 rows become 4.
    table->Delete();
    EXPECT_EQ(table->RecordCount(), 4);
    EXPECT_EQ(F("name")->AsString(), "Dee");
    EXPECT_EQ(other.Scalar("SELECT count(*) FROM people WHERE id = 1"), "0");
    EXPECT_EQ(other.Scalar("SELECT count(*) FROM people"), "4");
}

TEST_F(PeopleTest, CancelRestoresAndCancelledInsertLeavesNothing) {
    table->Open();
    table->Edit();
    F("name")->SetAsString("Changed");
    table->Cancel();
    EXPECT_EQ(F("name")->AsString(), "Ann");
    table->Append();
    F("name")->SetAsString("Gone");
    table->Cancel();
    EXPECT_EQ(table->RecordCount(), 3);
    // Looks at the file as well, since the dataset's own count would not tell whether the
    // cancelled row had been written.
    EXPECT_EQ(dbtest::TRawDb(path).Scalar("SELECT count(*) FROM people"), "3");
    EXPECT_EQ(dbtest::TRawDb(path).Scalar("SELECT name FROM people WHERE id = 1"), "Ann");
}

TEST_F(PeopleTest, ConstraintFailuresKeepTheEdit) {
    struct TCase {
        const char* Field;
        const char* Text;
        const char* Message;
    };
    // The first two texts pass the dataset's own checks and are refused by SQLite, whose message
    // comes through unchanged. The empty name is stopped by the field's Required check.
    const TCase cases[] = {
        {"age", "-1", "CHECK constraint failed: age >= 0"},
        {"id", "2", "UNIQUE constraint failed: people.id"},
        {"name", "", "Field 'name' must have a value"},
    };
    for (const TCase& c : cases) {
        table->Open();
        table->Edit();
        F(c.Field)->SetText(c.Text);
        EXPECT_EQ(Message([&] { table->Post(); }), c.Message);
        // A failed Post stays in edit mode with the typed text, so the user can correct it and
        // does not have to start again.
        EXPECT_EQ(table->State(), dsEdit) << c.Field;
        EXPECT_EQ(F(c.Field)->Text(), c.Text);
        EXPECT_TRUE(table->Modified());
        // Fixed, the same edit posts.
        F(c.Field)->SetText(c.Field == std::string("name") ? "Ann" : "1");
        // The correction puts back Ann's name, or sets 1, which is a valid age and also Ann's own
        // id. Each round thus leaves a row that the next case can fail on.
        table->Post();
        EXPECT_EQ(table->State(), dsBrowse);
        table->Close();
    }
}

TEST_F(PeopleTest, NotNullIsCheckedBeforeAndBySQLite) {
    table->Open();
    table->Insert();
    F("age")->SetAsInteger(5);
    EXPECT_EQ(Message([&] { table->Post(); }), "Field 'name' must have a value");
    // The failed Post leaves the insert open, and the age typed before it is still there.
    EXPECT_EQ(table->State(), dsInsert);
    EXPECT_EQ(F("age")->AsInteger(), 5);

    // Without our own check, SQLite's NOT NULL speaks, and nothing is lost either.
    F("name")->SetRequired(false);
    EXPECT_EQ(Message([&] { table->Post(); }), "NOT NULL constraint failed: people.name");
    EXPECT_EQ(table->State(), dsInsert);
    F("name")->SetAsString("Fay");
    table->Post();
    EXPECT_EQ(dbtest::TRawDb(path).Scalar("SELECT age FROM people WHERE name = 'Fay'"), "5");
}

TEST_F(PeopleTest, AnotherConnectionsLockFailsCleanlyAndPostSucceedsLater) {
    table->Open();
    dbtest::TRawDb locker(path);
    // BEGIN IMMEDIATE takes the write lock at once, without writing anything. Other connections
    // can still read, so Edit works and only Post meets the lock.
    locker.Exec("BEGIN IMMEDIATE");
    table->Edit();
    F("name")->SetAsString("Locked out");
    try {
        table->Post();
        FAIL() << "posted through a lock";
    } catch (const ESQLiteError& e) {
        EXPECT_STREQ(e.what(), "database is locked");
        // An extended SQLite result code carries the primary code in its low byte. SQLITE_BUSY is
        // 5, and SQLITE_BUSY_RECOVERY, 261, also gives 5 under the mask.
        EXPECT_EQ(e.ErrorCode() & 0xFF, SQLITE_BUSY);
    }
    EXPECT_EQ(table->State(), dsEdit);
    EXPECT_EQ(F("name")->AsString(), "Locked out");
    locker.Exec("COMMIT");
    // The same edit is posted again without retyping, once the lock is gone.
    table->Post();
    EXPECT_EQ(dbtest::TRawDb(path).Scalar("SELECT name FROM people WHERE id = 1"), "Locked out");

    // Inserts and deletes under the lock fail the same way and lose nothing.
    locker.Exec("BEGIN IMMEDIATE");
    EXPECT_THROW(table->Delete(), ESQLiteError);
    // The row may leave the dataset only after the database has deleted it. Here the DELETE
    // failed, so all three are still shown and the current one has not changed.
    EXPECT_EQ(table->RecordCount(), 3);
    EXPECT_EQ(F("name")->AsString(), "Locked out");
    table->Append();
    F("name")->SetAsString("Waiting");
    EXPECT_THROW(table->Post(), ESQLiteError);
    EXPECT_EQ(table->State(), dsInsert);
    locker.Exec("ROLLBACK");
    table->Post();
    EXPECT_EQ(table->RecordCount(), 4);
    EXPECT_EQ(dbtest::TRawDb(path).Scalar("SELECT count(*) FROM people"), "4");
}

TEST_F(PeopleTest, ANewPrimaryKeyBecomesTheRowsKey) {
    table->Open();
    table->Edit();
    F("id")->SetAsInteger(10);
    // The id column is the rowid alias, so this changes the very key by which the dataset finds
    // the row.
    table->Post();
    table->Edit();
    F("name")->SetAsString("Renumbered");
    // This Post and the Delete below must look for key 10. With the old key 1 they would find no
    // row, and the name would not change.
    table->Post();
    EXPECT_EQ(raw->Scalar("SELECT name FROM people WHERE id = 10"), "Renumbered");
    EXPECT_EQ(raw->Scalar("SELECT count(*) FROM people WHERE id = 1"), "0");
    table->Delete();
    EXPECT_EQ(raw->Scalar("SELECT count(*) FROM people WHERE id = 10"), "0");
}

TEST_F(PeopleTest, ARowDeletedElsewhereCannotBeUpdated) {
    table->Open();
    // The row vanishes behind the dataset's back: it still shows Ann, so Edit succeeds and the
    // loss comes to light only at Post.
    raw->Exec("DELETE FROM people WHERE id = 1");
    table->Edit();
    F("name")->SetAsString("Ghost");
    EXPECT_EQ(Message([&] { table->Post(); }), "The record was deleted by another user");
    EXPECT_EQ(table->State(), dsEdit);
    table->Cancel();
    table->Delete(); // gone already: deleting it is no error
    // The row the dataset still showed is dropped from it, which leaves Bob and Cy.
    EXPECT_EQ(table->RecordCount(), 2);
}

TEST_F(PeopleTest, AValueLongerThanItsDeclaredLengthIsKeptWhole) {
    // SQLite does not hold VARCHAR(20) to its length: another program stored more.
    const std::string longer = "abcdefghijklmnopqrstuvwxyz0123";
    raw->Exec("UPDATE people SET name = '" + longer + "' WHERE id = 1");
    table->Open();
    EXPECT_EQ(F("name")->Size(), 20);
    EXPECT_EQ(F("name")->AsString(), longer);
    table->Edit();
    F("age")->SetAsInteger(31);
    // Only the age was changed. The 30-character name must not be cut to the field's size of 20,
    // neither in the file nor in the row read back.
    table->Post();
    EXPECT_EQ(raw->Scalar("SELECT name || ' ' || age FROM people WHERE id = 1"), longer + " 31");
    EXPECT_EQ(F("name")->AsString(), longer);
}

TEST_F(PeopleTest, AnUntypedTextColumnTakesAnyLength) {
    raw->Exec("CREATE TABLE loose(id INTEGER PRIMARY KEY, c);"
              "INSERT INTO loose(c) VALUES ('" +
              std::string(300, 'x') + "')");
    table->SetTableName("loose");
    table->Open();
    // A column without a declared type that holds text becomes a string field, and size 0 means
    // that its length has no limit.
    EXPECT_EQ(F("c")->DataType(), ftString);
    EXPECT_EQ(F("c")->Size(), 0);
    table->Edit();
    F("c")->SetText(F("c")->Text() + "y");
    table->Post();
    // SQLite joins the length and the last two characters into one text: 300 x and the added y
    // give "301" and "xy".
    EXPECT_EQ(raw->Scalar("SELECT length(c) || substr(c, -2) FROM loose"), "301xy");
}

TEST_F(PeopleTest, HostileTableNamesOpenNothingAndDropNothing) {
    // The names hold quotes, semicolons and comment marks, which would end the identifier early if
    // they went into the SQL text unquoted.
    for (const char* name : {"x\"; DROP TABLE people; --", "people; DROP TABLE people",
                             "people\" WHERE 0; --", "' OR 1=1 --"}) {
        table->SetTableName(name);
        // The message repeats the whole name, so it was looked up as one name and no part of it
        // was read as SQL.
        EXPECT_EQ(Message([&] { table->Open(); }), std::string("Table '") + name + "' not found");
        EXPECT_FALSE(table->Active());
    }
    EXPECT_EQ(raw->Scalar("SELECT count(*) FROM people"), "3");
    // A table that really has such a name is just a table.
    const std::string odd = "x\"; DROP TABLE people; --";
    // Inside a quoted identifier SQL writes a quote twice, so the table's real name has a single
    // one and equals odd.
    raw->Exec("CREATE TABLE \"x\"\"; DROP TABLE people; --\"(v TEXT)");
    table->SetTableName(odd);
    table->Open();
    table->Insert();
    F("v")->SetAsString("safe");
    // Opening, inserting and deleting each need the name in a statement of their own, so all three
    // have to quote it.
    table->Post();
    table->Delete();
    EXPECT_EQ(raw->Scalar("SELECT count(*) FROM people"), "3");
}

TEST_F(PeopleTest, QueriesThatCannotBeWrittenBackAreReadOnly) {
    // Three sources that differ in their key: pets has a rowid but no column that names it, adults
    // is a view, and tags has no rowid at all.
    raw->Exec("CREATE TABLE pets(owner INTEGER, pet TEXT); INSERT INTO pets VALUES (1, 'cat');"
              "CREATE VIEW adults AS SELECT id, name FROM people WHERE age >= 40;"
              "CREATE TABLE tags(k TEXT PRIMARY KEY, v) WITHOUT ROWID;");
    struct TCase {
        const char* Table;
        const char* Sql;
        bool Writable;
    };
    // A query can be written back when its rows come from one table, the key is among its columns,
    // and each column is a plain one that appears once. An alias, a filter or an order does no
    // harm. Opened by table name, pets needs no key column of its own.
    const TCase cases[] = {
        {"", "SELECT id, name FROM people", true},
        {"", "SELECT name AS who, id FROM people WHERE age > 35 ORDER BY name", true},
        {"", "SELECT name, age FROM people", false}, // no key
        {"", "SELECT p.id, p.name, t.pet FROM people p JOIN pets t ON t.owner = p.id", false},
        {"", "SELECT count(*) AS n, max(id) AS id FROM people", false},
        {"", "SELECT id, name || '!' AS loud FROM people", false},
        {"", "SELECT id, name, name FROM people", false},
        {"adults", "", false},
        {"tags", "", false},
        {"pets", "", true}, // a plain rowid, no alias
    };
    for (const TCase& c : cases) {
        // Both properties are set in every round, because one left over from the case before would
        // be refused together with the new one.
        table->SetTableName(c.Table);
        table->SQL()->SetText(c.Sql);
        table->Open();
        EXPECT_EQ(table->CanModify(), c.Writable) << c.Table << c.Sql;
        if (!c.Writable) {
            EXPECT_EQ(Message([&] { table->Edit(); }), "Cannot modify a read-only dataset");
            EXPECT_EQ(table->State(), dsBrowse);
        }
        table->Close();
    }
}

TEST_F(PeopleTest, TemporaryTablesNeverShadowTheMainOne) {
    // Opening and closing first brings up the connection, which stays up afterwards. The temporary
    // table made below is visible only on that connection.
    table->Open();
    table->Close();
    // For a bare name SQLite looks in temp before main, so an unqualified "people" would now find
    // the table that holds Temp.
    db->Execute("CREATE TEMP TABLE people(id INTEGER PRIMARY KEY, name TEXT);"
                "INSERT INTO temp.people VALUES (1, 'Temp');"
                "ATTACH ':memory:' AS aux; CREATE TABLE aux.pets(id INTEGER PRIMARY KEY, v);"
                "INSERT INTO aux.pets VALUES (1, 'x')");
    table->Open();
    EXPECT_EQ(F("name")->AsString(), "Ann");
    // All 12 columns of the main table show that the column list did not come from the temporary
    // one, which has two.
    EXPECT_EQ(table->FieldCount(), 12);
    table->Edit();
    F("name")->SetAsString("Main");
    table->Post();
    EXPECT_EQ(raw->Scalar("SELECT name FROM people WHERE id = 1"), "Main");
    table->Close();
    table->SetTableName("");
    table->SQL()->SetText("SELECT id, v FROM aux.pets");
    table->Open();
    // This query selects one table with its key, yet stays read-only, because the table belongs to
    // an attached database and not to main.
    EXPECT_FALSE(table->CanModify());
}

TEST_F(PeopleTest, WritableQueryPostsToItsTable) {
    table->SetTableName("");
    table->SQL()->SetText("SELECT name AS who, id FROM people WHERE age > 35 ORDER BY name");
    table->Open();
    EXPECT_EQ(table->RecordCount(), 2);
    // The filter leaves out Ann, so Bob comes first by name.
    EXPECT_EQ(table->FieldByName("who")->AsString(), "Bob");
    // Size and Required come from the column behind the alias. Post likewise writes to name, since
    // the table has no column called who.
    EXPECT_EQ(table->FieldByName("who")->Size(), 20);
    EXPECT_TRUE(table->FieldByName("who")->Required());
    table->Edit();
    table->FieldByName("who")->SetAsString("Bobby");
    table->Post();
    EXPECT_EQ(raw->Scalar("SELECT name FROM people WHERE id = 2"), "Bobby");
}

TEST_F(PeopleTest, SqlThatIsNoQueryIsRefused) {
    table->SetTableName("");
    struct TCase {
        const char* Sql;
        const char* Message;
    };
    // The four texts fail for different reasons: a statement without result rows, a second
    // statement, nothing to open, and an error that SQLite itself reports.
    for (const TCase& c :
         {TCase{"DELETE FROM people",
                "The SQL text of a dataset must be a query that returns rows"},
          TCase{"SELECT 1; DELETE FROM people", "The SQL text must hold a single statement"},
          TCase{"", "No table name or SQL text given for TSQLiteDataSet"},
          TCase{"SELECT missing FROM people", "no such column: missing"}}) {
        table->SQL()->SetText(c.Sql);
        EXPECT_EQ(Message([&] { table->Open(); }), c.Message);
        EXPECT_FALSE(table->Active());
    }
    // Two of the texts held a DELETE; with all three rows present, neither of them ran.
    EXPECT_EQ(raw->Scalar("SELECT count(*) FROM people"), "3");
    table->SetTableName("people");
    table->SQL()->SetText("SELECT 1");
    EXPECT_EQ(Message([&] { table->Open(); }), "Give either a table name or an SQL text, not both");
}

TEST_F(PeopleTest, AWriteRefusedBySQLiteKeepsTheEdit) {
    table->Open();
    // With query_only on, SQLite refuses writes while the dataset still takes itself for writable.
    // Edit therefore succeeds and the refusal comes from the database at Post.
    db->Execute("PRAGMA query_only = ON");
    table->Edit();
    F("name")->SetAsString("Refused");
    EXPECT_EQ(Message([&] { table->Post(); }), "attempt to write a readonly database");
    EXPECT_EQ(table->State(), dsEdit);
    EXPECT_EQ(F("name")->AsString(), "Refused");
    db->Execute("PRAGMA query_only = OFF");
    table->Post();
    EXPECT_EQ(raw->Scalar("SELECT name FROM people WHERE id = 1"), "Refused");
}

TEST_F(PeopleTest, ReadOnlyDatabaseOrDatasetCannotModify) {
    table->SetReadOnly(true);
    table->Open();
    EXPECT_FALSE(table->CanModify());
    // A field follows its dataset: it cannot be modified when the dataset cannot.
    EXPECT_FALSE(F("name")->CanModify());
    table->Close();
    table->SetReadOnly(false);
    db->Close(); // the database stays connected after its datasets close
    db->SetReadOnly(true);
    table->Open();
    // The dataset's own ReadOnly is off again, so here it is the database's setting that forbids
    // the change.
    EXPECT_FALSE(table->CanModify());
    EXPECT_EQ(Message([&] { table->Insert(); }), "Cannot modify a read-only dataset");
}

TEST_F(PeopleTest, PropertiesAreFixedWhileOpen) {
    table->Open();
    // These properties decide which rows are loaded and where a Post goes, so every setter tried
    // here, even a change to the SQL list, is refused while the dataset is open.
    const std::string open = "Cannot perform this operation on an open dataset";
    EXPECT_EQ(Message([&] { table->SetTableName("other"); }), open);
    EXPECT_EQ(Message([&] { table->SQL()->Add("SELECT 1"); }), open);
    EXPECT_EQ(Message([&] { table->SetDatabase(nullptr); }), open);
    EXPECT_EQ(Message([&] { db->SetDatabaseName("x.db"); }),
              "Cannot change the database while it is connected");
    // The refused call left the old name in place.
    EXPECT_EQ(table->TableName(), "people");
}

TEST_F(PeopleTest, ClosingOrDestroyingTheDatabaseClosesItsDatasets) {
    table->Open();
    db->Close();
    EXPECT_FALSE(table->Active());
    // Opening the dataset connects the closed database again, with no call to the database itself.
    table->Open();
    db.reset();
    EXPECT_FALSE(table->Active());
    // The dataset outlives its database here. Its pointer is cleared, so nothing later goes
    // through a destroyed object.
    EXPECT_EQ(table->Database(), nullptr);
}

TEST_F(PeopleTest, DatabaseNameAloneOpensAnExistingFileOnly) {
    TSQLiteDataSet own(nullptr);
    // No database component is assigned: given a file name alone, the dataset reaches the file by
    // itself, for writing as well as reading.
    own.SetDatabaseName(path);
    own.SetTableName("people");
    own.Open();
    EXPECT_EQ(own.RecordCount(), 3);
    own.Edit();
    own.FieldByName("name")->SetAsString("Own");
    own.Post();
    own.Close();
    EXPECT_EQ(raw->Scalar("SELECT name FROM people WHERE id = 1"), "Own");

    const std::string missing = dir.File("missing.db");
    own.SetDatabaseName(missing);
    // Only a part of the message is compared, as the full text may hold more than these words.
    EXPECT_NE(Message([&] { own.Open(); }).find("unable to open database file"), std::string::npos);
    // SQLite's plain open call creates a missing file. Here a mistyped name must give an error and
    // leave no empty database behind.
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(SQLiteDataSetMemoryTest, InMemoryDatabaseWithUntypedColumns) {
    TSQLiteDatabase db(nullptr);
    // An in-memory database exists only within its connection, so the table has to be created
    // through the same component that the dataset then uses.
    db.SetDatabaseName(":memory:");
    db.Open();
    db.Execute("CREATE TABLE t(a, b, c); INSERT INTO t VALUES (1, 2.5, 'x'), (NULL, 3, NULL)");
    TSQLiteDataSet t(nullptr);
    t.SetDatabase(&db);
    t.SetTableName("t");
    t.Open();
    // Without declared types the fields are typed by the values found: 1 gives a large integer,
    // 2.5 a float and 'x' a string.
    EXPECT_EQ(t.FieldByName("a")->DataType(), ftLargeint);
    EXPECT_EQ(t.FieldByName("b")->DataType(), ftFloat);
    EXPECT_EQ(t.FieldByName("c")->DataType(), ftString);
    t.Next();
    // The second row holds the integer 3 in the column typed as float; it still reads as "3", with
    // no decimals added.
    EXPECT_EQ(t.FieldByName("b")->AsString(), "3");
    EXPECT_TRUE(t.FieldByName("a")->IsNull());
}

} // namespace
