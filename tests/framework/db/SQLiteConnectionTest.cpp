/*
 * Runs TSQLiteConnection and TSQLiteStatement against real SQLite databases, in a temporary file
 * where file handling matters and in ":memory:" elsewhere. Schema SQL goes through Execute, which
 * accepts several statements at once; a TSQLiteStatement holds exactly one, takes parameters
 * counted from 1 and hands back columns counted from 0. Errors are checked by their exact text,
 * since callers show it to the user as it stands or match on it. The tests share no state, so they
 * can run in any order.
 */
#include "qeledit/framework/db/SQLiteConnection.h"

#include "DbTestSupport.h"
#include "qeledit/framework/db/DatabaseError.h"
#include "qeledit/framework/db/SQLiteStatement.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace fw;

namespace {

TEST(SQLiteConnectionTest, MissingFileIsCreatedOnlyWhenAllowed) {
    dbtest::TTempDir dir;
    const std::string path = dir.File("new.db");
    TSQLiteConnection db;
    try {
        db.Open(path, {});
        FAIL() << "opened a missing file";
    } catch (const ESQLiteError& e) {
        // The message has to carry SQLite's reason and also the path, because SQLite's own text
        // does not say which file failed.
        EXPECT_NE(std::string(e.what()).find("unable to open database file"), std::string::npos)
            << e.what();
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos);
    }
    EXPECT_FALSE(db.IsOpen());
    EXPECT_FALSE(std::filesystem::exists(path));

    // The same object is opened again after the failure, so a failed Open must leave the
    // connection closed and reusable.
    db.Open(path, {.CreateIfMissing = true});
    db.Execute("CREATE TABLE t(a)");
    EXPECT_TRUE(std::filesystem::exists(path));
    // Opening a connection that is already open raises, even for the same path.
    EXPECT_THROW(db.Open(path, {}), EDatabaseError);
}

TEST(SQLiteConnectionTest, ReadOnlyConnectionRefusesWrites) {
    dbtest::TTempDir dir;
    const std::string path = dir.File("ro.db");
    // A read-only connection cannot create the table, so another connection prepares the file
    // first.
    dbtest::TRawDb(path).Exec("CREATE TABLE t(a)");
    TSQLiteConnection db;
    db.Open(path, {.ReadOnly = true});
    try {
        db.Execute("INSERT INTO t VALUES (1)");
        FAIL();
    } catch (const ESQLiteError& e) {
        EXPECT_STREQ(e.what(), "attempt to write a readonly database");
    }
}

TEST(SQLiteConnectionTest, StatementsBindAndReadEveryStorageClass) {
    TSQLiteConnection db;
    db.Open(":memory:", {});
    db.Execute("CREATE TABLE t(a, b, c, d, e)");
    TSQLiteStatement insert(db, "INSERT INTO t VALUES (?1, ?2, ?3, ?4, ?5)");
    // 1 << 40 is 1099511627776; cut to 32 bits it would read back as 0, so this catches any
    // narrowing.
    insert.Bind(1, Variant(std::int64_t{1} << 40));
    insert.Bind(2, Variant(2.5));
    insert.Bind(3, Variant("Łódź 東京😀"));
    insert.Bind(4, Variant());
    // The length is given because the data starts with a zero byte; built from the bare literal
    // the string would be empty.
    insert.BindBlob(5, std::string("\0\x01\xFF", 3));
    insert.Run();
    EXPECT_EQ(db.LastInsertRowId(), 1);

    TSQLiteStatement select(db, "SELECT a, b, c, d, e, typeof(e), length(c) FROM t");
    ASSERT_TRUE(select.Step());
    EXPECT_EQ(select.ColumnValue(0), Variant(std::int64_t{1} << 40));
    EXPECT_EQ(select.ColumnValue(1), Variant(2.5));
    EXPECT_EQ(select.ColumnValue(2), Variant("Łódź 東京😀"));
    EXPECT_TRUE(select.ColumnValue(3).IsNull());
    // A blob comes back as a string Variant, so only the typeof column below proves that it was
    // stored as a blob and not as text.
    EXPECT_EQ(select.ColumnValue(4), Variant(std::string("\0\x01\xFF", 3)));
    EXPECT_EQ(select.ColumnValue(5), Variant("blob"));
    EXPECT_EQ(select.ColumnValue(6).AsInteger(), 8); // stored as UTF-8, eight characters
    EXPECT_FALSE(select.Step());
}

TEST(SQLiteConnectionTest, TextThatIsNotUtf8PassesByteForByte) {
    TSQLiteConnection db;
    db.Open(":memory:", {});
    // 41 and 42 are "A" and "B"; FF is never valid in UTF-8 and C3 is a lead byte with nothing
    // after it. The CAST makes SQLite store these bytes as text without checking them.
    db.Execute("CREATE TABLE t(a TEXT); INSERT INTO t VALUES (CAST(X'41FF42C3' AS TEXT))");
    TSQLiteStatement select(db, "SELECT a, typeof(a) FROM t");
    ASSERT_TRUE(select.Step());
    const std::string read = select.ColumnValue(0).AsString();
    // The literal is split because a hex escape takes every hex digit that follows, and "B" is
    // one.
    EXPECT_EQ(read, std::string("A\xFF"
                                "B\xC3"));
    EXPECT_EQ(select.ColumnValue(1), Variant("text"));
    // Written back, the bytes are the same: nothing is replaced on the way.
    TSQLiteStatement update(db, "UPDATE t SET a = ?1");
    update.Bind(1, Variant(read));
    update.Run();
    TSQLiteStatement hex(db, "SELECT hex(a) FROM t");
    ASSERT_TRUE(hex.Step());
    EXPECT_EQ(hex.ColumnValue(0), Variant("41FF42C3"));
}

TEST(SQLiteConnectionTest, BadSqlRaisesSQLitesMessage) {
    TSQLiteConnection db;
    db.Open(":memory:", {});
    struct TCase {
        const char* Sql;
        const char* Message;
    };
    // SQLite words the first two messages, the wrapper the last two, where the text holds too many
    // statements or none. Catching EDatabaseError covers both kinds.
    for (const TCase& c : {TCase{"SELEC 1", "near \"SELEC\": syntax error"},
                           TCase{"SELECT * FROM nowhere", "no such table: nowhere"},
                           TCase{"SELECT 1; SELECT 2", "The SQL text must hold a single statement"},
                           TCase{"  ", "The SQL text holds no statement"}}) {
        try {
            TSQLiteStatement statement(db, c.Sql);
            // ADD_FAILURE lets the remaining cases run, where FAIL would leave the test.
            ADD_FAILURE() << c.Sql;
        } catch (const EDatabaseError& e) {
            EXPECT_STREQ(e.what(), c.Message);
        }
    }
    TSQLiteConnection closed;
    EXPECT_THROW(TSQLiteStatement(closed, "SELECT 1"), EDatabaseError);
    EXPECT_THROW(closed.Execute("SELECT 1"), EDatabaseError);
}

TEST(SQLiteConnectionTest, QuotedIdentifiersStayOneName) {
    struct TCase {
        const char* Name;
        const char* Quoted;
    };
    // Quoting doubles inner quotes and then wraps the whole name, so a lone quote becomes four
    // characters and an empty name becomes two.
    for (const TCase& c : {TCase{"t", "\"t\""}, TCase{"a b", "\"a b\""},
                           TCase{"x\"; DROP TABLE t; --", "\"x\"\"; DROP TABLE t; --\""},
                           TCase{"\"", "\"\"\"\""}, TCase{"", "\"\""}})
        EXPECT_EQ(TSQLiteConnection::QuoteIdentifier(c.Name), c.Quoted);

    TSQLiteConnection db;
    db.Open(":memory:", {});
    const std::string hostile = "x\"; DROP TABLE t; --";
    db.Execute("CREATE TABLE t(a)");
    db.Execute("CREATE TABLE " + TSQLiteConnection::QuoteIdentifier(hostile) + "(b)");
    // FindTable returns the name as stored, so "T" finds "t", and an empty string when nothing
    // matches. It compares the whole text as one name and never runs it.
    EXPECT_EQ(db.FindTable(hostile), hostile);
    EXPECT_EQ(db.FindTable("T"), "t");
    EXPECT_EQ(db.FindTable("t; DROP TABLE t"), "");
    EXPECT_EQ(db.FindTable("' OR 1=1 --"), "");
    EXPECT_EQ(db.FindTable("t"), "t");
}

TEST(SQLiteConnectionTest, CatalogueDescribesColumnsAndKeys) {
    TSQLiteConnection db;
    db.Open(":memory:", {});
    db.Execute("CREATE TABLE people(id INTEGER PRIMARY KEY, name VARCHAR(20) NOT NULL, "
               "born DATE);"
               "CREATE TABLE pairs(a INT, b INT, PRIMARY KEY (a, b));"
               "CREATE TABLE coded(code INT PRIMARY KEY);"
               "CREATE TABLE norow(k TEXT PRIMARY KEY, v) WITHOUT ROWID;"
               "CREATE VIEW names AS SELECT name FROM people;");
    const auto columns = db.TableColumns("people");
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(columns[1].Name, "name");
    EXPECT_EQ(columns[1].DeclaredType, "VARCHAR(20)");
    EXPECT_TRUE(columns[1].NotNull);
    // PrimaryKeyPart is the column's place in the key, counted from 1.
    EXPECT_EQ(columns[0].PrimaryKeyPart, 1);
    EXPECT_FALSE(columns[2].NotNull);

    struct TCase {
        const char* Table;
        bool HasRowId;
        const char* Alias;
    };
    // Only a single column declared exactly INTEGER PRIMARY KEY stands for the rowid. "coded" says
    // INT and "pairs" has two key columns, so both keep a separate rowid without an alias; the
    // WITHOUT ROWID table and the view have none.
    for (const TCase& c :
         {TCase{"people", true, "id"}, TCase{"pairs", true, ""}, TCase{"coded", true, ""},
          TCase{"norow", false, ""}, TCase{"names", false, ""}}) {
        EXPECT_EQ(db.TableHasRowId(c.Table), c.HasRowId) << c.Table;
        EXPECT_EQ(db.RowIdAlias(c.Table), c.Alias) << c.Table;
    }
}

} // namespace
