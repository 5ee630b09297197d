// An SQLite dataset's SQL text runs only when it is one plain query that only reads and
// returns rows; any other text is compiled, looked at and refused without a step.

#include "DbTestSupport.h"
#include "qeledit/framework/classes/StringList.h"
#include "qeledit/framework/db/DatabaseError.h"
#include "qeledit/framework/db/SQLiteConnection.h"
#include "qeledit/framework/db/SQLiteStatement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace fw;
using dbtest::Message;

namespace {

class SQLiteRefusedSqlTest : public dbtest::PeopleTest {
protected:
    void SetUp() override {
        PeopleTest::SetUp();
        table->SetTableName("");
    }
};

TEST_F(SQLiteRefusedSqlTest, ATextThatIsNoPlainQueryIsRefusedAndNothingOfItRuns) {
    const std::string attached = dir.File("attached.db");
    const std::string rows = "The SQL text of a dataset must be a query that returns rows";
    const std::string single = "The SQL text must hold a single statement";
    const std::string notQuery = "The SQL text of a dataset must be a query (SELECT, WITH or "
                                 "VALUES), not ";
    struct TCase {
        std::string Sql;
        std::string Message;
    };
    const TCase cases[] = {
        {"ATTACH DATABASE '" + attached + "' AS other", rows},
        {"VACUUM INTO '" + attached + "'", rows},
        {"SELECT 1; ATTACH DATABASE '" + attached + "' AS other", single},
        {"SELECT 1; DROP TABLE people", single},
        {"SELECT 1; DROP TABLE nowhere", single},
        // The rest of the text is never compiled: SQLite would lock as it compiles this.
        {"SELECT 1; PRAGMA locking_mode = EXCLUSIVE", single},
        {"DELETE FROM people RETURNING id", notQuery + "DELETE"},
        // Read-only by SQLite's word, with a column each, and yet they act: locking_mode as
        // soon as it is compiled.
        {"PRAGMA max_page_count = 1", notQuery + "PRAGMA"},
        {"PRAGMA locking_mode = EXCLUSIVE", notQuery + "PRAGMA"},
        {"PRAGMA journal_mode = WAL", notQuery + "PRAGMA"},
        {"/* the plan */ EXPLAIN DELETE FROM people", notQuery + "EXPLAIN"},
        {"EXPLAIN PRAGMA locking_mode = EXCLUSIVE", notQuery + "EXPLAIN"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Sql);
        table->SQL()->SetText(c.Sql);
        EXPECT_EQ(Message([&] { table->Open(); }), c.Message);
        EXPECT_FALSE(table->Active());
    }
    EXPECT_FALSE(std::filesystem::exists(attached));
    EXPECT_FALSE(std::filesystem::exists(path + "-wal"));
    EXPECT_EQ(raw->Scalar("SELECT count(*) FROM people"), "3");
    EXPECT_EQ(raw->Scalar("PRAGMA journal_mode"), "delete");
    // No page limit and no exclusive lock stayed on the connection: it writes, and so does
    // another one.
    raw->Exec("CREATE TABLE grown(b BLOB)");
    db->Execute("INSERT INTO grown VALUES (zeroblob(100000))");
    raw->Exec("INSERT INTO grown VALUES (zeroblob(100000))");
    EXPECT_EQ(raw->Scalar("SELECT count(*) FROM grown"), "2");
}

TEST_F(SQLiteRefusedSqlTest, PlainQueriesOpenWhateverSurroundsTheirKeyword) {
    for (const char* sql :
         {"SELECT name FROM people", "  select name from people;",
          "/* note */ -- a line\n SELECT name FROM people; -- done", "SELECT name FROM people;;",
          "WITH p AS (SELECT name FROM people) SELECT name FROM p",
          "VALUES ('Ann'), ('Bob'), ('Cy')", "SELECT ';' AS a, [x;].name FROM people [x;]"}) {
        SCOPED_TRACE(sql);
        table->SQL()->SetText(sql);
        table->Open();
        EXPECT_EQ(table->RecordCount(), 3);
        table->Close();
    }
}

TEST(SQLiteStatementTailTest, OnlyCommentsAndSemicolonsMayFollowTheStatement) {
    TSQLiteConnection db;
    db.Open(":memory:", {});
    for (const char* sql : {"SELECT 1;", "SELECT 1; -- a note", "SELECT 1; /* a */ ; ;"})
        EXPECT_EQ(Message([&] { TSQLiteStatement statement(db, sql); }), "<no exception>") << sql;
    for (const char* sql : {"SELECT 1; SELECT 2", "SELECT 1; garbage", "SELECT 1; -- a\n x"}) {
        EXPECT_EQ(Message([&] { TSQLiteStatement statement(db, sql); }),
                  "The SQL text must hold a single statement")
            << sql;
    }
}

} // namespace
