// A PostgreSQL dataset's SQL text runs only when it is one plain query that returns rows: any
// other text is refused before the server runs any of it. The fixture's mark() writes a file
// from the server, as COPY ... TO does, which a read-only transaction allows; so a file that
// stays missing shows that nothing ran.

#include "PgTestSupport.h"
#include "qeledit/framework/classes/FormFileError.h"
#include "qeledit/framework/classes/FormReader.h"
#include "qeledit/framework/classes/StringList.h"
#include "qeledit/framework/db/DatabaseError.h"
#include "qeledit/framework/db/DbRegistration.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace fw;
using dbtest::Message;

namespace {

// Adds to PgTest's private schema a table of two people, a function and a procedure that leave a
// file behind, and a dataset bound to the test's database. Each test sets the dataset's SQL text
// and judges the outcome by the message, by the files in the temporary folder and by what the raw
// connection finds in the schema.
class PgRefusedSqlTest : public dbtest::PgTest {
protected:
    void SetUp() override {
        PgTest::SetUp();
        // A missing server is a fatal failure in the base SetUp, but that only returns from the
        // base method. Without this check the lines below would go through raw while it is still
        // null.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The server may run as another user than the test.
        std::filesystem::permissions(Folder(), std::filesystem::perms::all);
        // PQexec takes several statements in one string, so one call builds everything. %L quotes
        // the path as an SQL literal inside the COPY text. The INOUT parameter of the procedure
        // makes CALL return a row, so a check for result columns alone would let it through.
        raw->Exec("CREATE TABLE " + T("people") +
                  "(id int PRIMARY KEY, name text);"
                  "INSERT INTO " +
                  T("people") +
                  " VALUES (1, 'Ann'), (2, 'Bob');"
                  "CREATE FUNCTION " +
                  T("mark") +
                  "(path text) RETURNS int LANGUAGE plpgsql "
                  "AS $$ BEGIN EXECUTE format('COPY (SELECT 1) TO %L', path); RETURN 1; END $$;"
                  "CREATE PROCEDURE " +
                  T("markp") +
                  "(path text, INOUT done int) LANGUAGE "
                  "plpgsql AS $$ BEGIN done := " +
                  T("mark") + "(path); END $$");
        // Nothing connects here: the database has only its connection string so far, and a test
        // reaches the server by opening the dataset.
        query = std::make_unique<TPgDataSet>(nullptr);
        query->SetDatabase(db.get());
    }
    void TearDown() override {
        // The dataset goes first, while the database it is bound to still exists. The base then
        // releases the database before it drops the schema through raw.
        query.reset();
        PgTest::TearDown();
    }
    std::filesystem::path Folder() const {
        // The name x only serves to obtain some path in the temporary directory, whose parent is
        // then the directory itself.
        return std::filesystem::path(dir.File("x")).parent_path();
    }
    std::string Mark(const std::string& name) const { return dir.File(name); }
    // Gives the count as text, "1" or "0". The catalog holds unquoted names in lower case;
    // NewTestSchema builds the schema name that way, and the table name must be passed in lower
    // case too.
    std::string Exists(const std::string& table) {
        return raw->Scalar("SELECT count(*) FROM pg_catalog.pg_tables WHERE schemaname = '" +
                           schema + "' AND tablename = '" + table + "'");
    }

    dbtest::TTempDir dir;
    std::unique_ptr<TPgDataSet> query;
};

TEST_F(PgRefusedSqlTest, TheFixtureSeesAQueryRunItsFunction) {
    // The control for the tests below: the function can write into the folder and the test can see
    // the file. Without it, a file missing elsewhere could just as well mean that the server has
    // no access to the folder.
    query->SQL()->SetText("SELECT " + T("mark") + "('" + Mark("ran") + "') AS done");
    query->Open();
    EXPECT_EQ(query->FieldByName("done")->AsString(), "1");
    EXPECT_TRUE(std::filesystem::exists(Mark("ran")));
}

TEST_F(PgRefusedSqlTest, ATextThatIsNoPlainQueryIsRefusedAndNothingOfItRuns) {
    const std::string mark = T("mark");
    const std::string rows = "The SQL text of a dataset must be a query that returns rows";
    struct TCase {
        std::string Sql;
        std::string File; // what running the text would have written
        std::string Message;
    };
    // Each writing text has a file name of its own, so a file points to the text that ran. The
    // expected message tells which check stopped the text: the one in rows belongs to statements
    // that give no result columns, the others to the keyword, the statement count or the read-only
    // transaction.
    const TCase cases[] = {
        {"COPY (SELECT 1) TO PROGRAM 'touch " + Mark("program") + "'", "program", rows},
        {"COPY (SELECT 1) TO '" + Mark("copy") + "'", "copy", rows},
        {"copy " + T("people") + " to '" + Mark("lower") + "'", "lower", rows},
        {"DO $$ BEGIN PERFORM " + mark + "('" + Mark("do") + "'); END $$", "do", rows},
        {"CREATE TABLE " + T("made") + " AS SELECT " + mark + "('" + Mark("create") + "')",
         "create", rows},
        {"SELECT " + mark + "('" + Mark("into") + "') INTO " + T("made"), "into", rows},
        {"SET search_path = nowhere", "", rows},
        // These describe columns: the keyword refuses them.
        {"CALL " + T("markp") + "('" + Mark("call") + "', 0)", "call",
         "The SQL text of a dataset must be a query (SELECT, WITH, VALUES or TABLE), not CALL"},
        {"/* a plan */ EXPLAIN ANALYZE SELECT " + mark + "('" + Mark("explain") + "')", "explain",
         "The SQL text of a dataset must be a query (SELECT, WITH, VALUES or TABLE), not EXPLAIN"},
        {"SHOW search_path", "",
         "The SQL text of a dataset must be a query (SELECT, WITH, VALUES or TABLE), not SHOW"},
        {"DELETE FROM " + T("people") + " WHERE " + mark + "('" + Mark("delete") +
             "') = 1 RETURNING id",
         "delete",
         "The SQL text of a dataset must be a query (SELECT, WITH, VALUES or TABLE), not DELETE"},
        {"SELECT 1; SELECT " + mark + "('" + Mark("second") + "')", "second",
         "The SQL text must hold a single statement"},
        {"SELECT 1; CREATE TABLE " + T("made") + "()", "",
         "The SQL text must hold a single statement"},
        // Planned as a write, the read-only transaction stops it before any row is read.
        {"WITH gone AS (DELETE FROM " + T("people") + " RETURNING id) SELECT " + mark + "('" +
             Mark("with") + "') FROM gone",
         "with",
         "The SQL text of a dataset may only read data: cannot execute SELECT in a read-only "
         "transaction"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Sql);
        query->SQL()->SetText(c.Sql);
        // Opened twice: once for the wording, once for the exception type. The second attempt also
        // shows that a refusal leaves nothing behind that would let the same text pass the next
        // time.
        EXPECT_EQ(Message([&] { query->Open(); }), c.Message);
        EXPECT_THROW(query->Open(), EPgError);
        EXPECT_FALSE(query->Active());
        // An empty File marks a text that writes no file, so there is no path to look for.
        if (!c.File.empty()) {
            EXPECT_FALSE(std::filesystem::exists(Mark(c.File)));
        }
    }
    // Three of the texts would have created this table: CREATE TABLE AS, SELECT INTO and the
    // CREATE after a semicolon. One look after the loop covers them all.
    EXPECT_EQ(Exists("made"), "0");
    // Both rows are still there, so neither the plain DELETE nor the one inside WITH took effect.
    EXPECT_EQ(raw->Scalar("SELECT count(*) FROM " + T("people")), "2");
    // The connection is in working order.
    query->SQL()->SetText("SELECT name FROM " + T("people") + " ORDER BY id");
    // The same dataset and connection are used again. A transaction left open in a failed state
    // would make this query fail.
    query->Open();
    EXPECT_EQ(query->FieldByName("name")->AsString(), "Ann");
}

TEST_F(PgRefusedSqlTest, PlainQueriesOpenWhateverSurroundsTheirKeyword) {
    const std::string people = T("people");
    // Each text yields two rows, so one expectation serves them all. In the last one the
    // semicolons sit in a string, two dollar quotes, an escape string and a quoted alias; the only
    // one that ends the statement is followed by nothing but a comment. The nested comment closes
    // at its second end mark, as PostgreSQL counts them.
    const std::string texts[] = {
        "SELECT name FROM " + people,
        "  select name from " + people + ";",
        "(SELECT name FROM " + people + ")",
        "/* outer /* nested */ still */ -- and a line\n ((SELECT name FROM " + people + "))",
        "WITH p AS (SELECT name FROM " + people + ") SELECT name FROM p",
        "TABLE " + people,
        "VALUES ('Ann'), ('Bob')",
        "SELECT ';' AS a, $$;$$ AS b, $x$ ; DROP $x$ AS c, E'\\';' AS d, \"x;\".name FROM " +
            people + " \"x;\"; -- done",
    };
    for (const std::string& sql : texts) {
        SCOPED_TRACE(sql);
        query->SQL()->SetText(sql);
        query->Open();
        EXPECT_EQ(query->RecordCount(), 2);
        query->Close();
    }
}

TEST_F(PgRefusedSqlTest, ARefusalInAFormFileNamesTheDatasetsObject) {
    RegisterDbClasses();
    // Inside a quoted string of the form text a doubled quote stands for one, so the COPY target
    // arrives in the SQL as an ordinary quoted path.
    const std::string text = "object Form1: TComponent\n"
                             "  object Db: TPgDatabase\n"
                             "    ConnectionString = '" +
                             uri +
                             "'\n"
                             "    Connected = True\n"
                             "  end\n"
                             "  object Query1: TPgDataSet\n"
                             "    Database = Db\n"
                             "    SQL.Strings = (\n"
                             "      'COPY (SELECT 1) TO ''" +
                             Mark("form") +
                             "''')\n"
                             "    Active = True\n"
                             "  end\n"
                             "end\n";
    try {
        // Should the read succeed, the pointer frees the form. ADD_FAILURE does not return, so the
        // file check at the end still runs.
        std::unique_ptr<TComponent> form(ReadComponent(text));
        ADD_FAILURE() << "read without an error";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Line(), 6);
        EXPECT_EQ(e.Column(), 3);
        EXPECT_EQ(e.Reason(), "The SQL text of a dataset must be a query that returns rows");
    }
    EXPECT_FALSE(std::filesystem::exists(Mark("form")));
}

} // namespace
