// Databases and datasets in a form file: what goes wrong once the form is read (the file cannot
// open, the query is refused) is reported at the object that asked for it, and a load with
// connections deferred leaves the file system and the database alone.

#include "DbTestSupport.h"
#include "qeledit/framework/classes/FormFileError.h"
#include "qeledit/framework/classes/FormReader.h"
#include "qeledit/framework/classes/FormWriter.h"
#include "qeledit/framework/db/DataSet.h"
#include "qeledit/framework/db/DbRegistration.h"
#include "qeledit/framework/db/DeferredConnections.h"
#include "qeledit/framework/db/Field.h"
#include "qeledit/framework/db/SQLiteDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

using namespace fw;

namespace {

// Gives each test a fresh folder holding people.db with one row, Ann, and builds the form text to
// read. The single row is a baseline: a statement that ran when it should not have would show in
// the count.
class DbFormLoadingTest : public ::testing::Test {
protected:
    // The classes must be registered before a form is read, because the form text names them only
    // as strings. The raw connection is a temporary that closes at the end of its statement, so
    // the form does not share the file with it.
    void SetUp() override {
        RegisterDbClasses();
        path_ = dir_.File("people.db");
        dbtest::TRawDb(path_).Exec("CREATE TABLE people(id INTEGER PRIMARY KEY, name TEXT);"
                                   "INSERT INTO people VALUES (1, 'Ann');");
    }
    // A form with a database on `database` (created when missing) and a query on it.
    std::string Form(const std::string& database, const std::string& sql) const {
        // Both arguments are put between single quotes as they stand, so a quote inside them must
        // arrive already doubled. Active comes before Database and SQL, so the query cannot open
        // at the moment that property is read and has to wait for the rest. Lines and indentation
        // matter: the expected error positions and the comparison with the written form rely on
        // them.
        return "object Form1: TComponent\n"
               "  object Db: TSQLiteDatabase\n"
               "    DatabaseName = '" +
               database +
               "'\n"
               "    CreateIfMissing = True\n"
               "    Connected = True\n"
               "  end\n"
               "  object Query1: TSQLiteDataSet\n"
               "    Active = True\n"
               "    Database = Db\n"
               "    SQL.Strings = (\n"
               "      '" +
               sql +
               "')\n"
               "  end\n"
               "end\n";
    }

    dbtest::TTempDir dir_;
    std::string path_;
};

TEST_F(DbFormLoadingTest, ErrorsOnceLoadedNameTheirObject) {
    struct Case {
        const char* what;
        std::string database;
        std::string sql;
        int line;
        int column;
        const char* message; // the start of the reason
    } cases[] = {
        {"a database that cannot open", dir_.File("no-such-folder/x.db"), "SELECT name FROM people",
         2, 3, "Cannot open database"},
        {"a query the database refuses", path_, "SELEKT name FROM people", 7, 3,
         "near \"SELEKT\": syntax error"},
        {"a table that is not there", path_, "SELECT name FROM nobody", 7, 3,
         "no such table: nobody"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            std::unique_ptr<TComponent> form(ReadComponent(Form(c.database, c.sql)));
            // ADD_FAILURE records the failure without leaving the test, so the remaining cases
            // still run.
            ADD_FAILURE() << "read without an error";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Line(), c.line) << e.what();
            EXPECT_EQ(e.Column(), c.column) << e.what();
            // Searching backwards from position 0 can only match at the very start, so this checks
            // for a prefix and leaves the rest of the reason open.
            EXPECT_EQ(e.Reason().rfind(c.message, 0), 0u) << e.Reason();
            EXPECT_FALSE(e.Reason().empty());
        }
    }
}

TEST_F(DbFormLoadingTest, ATextThatIsNoQueryIsRefusedAtItsObjectBeforeItRuns) {
    const std::string attached = dir_.File("attached.db");
    // The doubled quotes around the path are for the form reader; the dataset receives ATTACH
    // DATABASE '...' AS other, a statement SQLite would accept.
    struct Case {
        std::string sql;
        const char* reason;
    } cases[] = {
        {"ATTACH DATABASE ''" + attached + "'' AS other",
         "The SQL text of a dataset must be a query that returns rows"},
        {"PRAGMA locking_mode = EXCLUSIVE",
         "The SQL text of a dataset must be a query (SELECT, WITH or VALUES), not PRAGMA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            std::unique_ptr<TComponent> form(ReadComponent(Form(path_, c.sql)));
            ADD_FAILURE() << "read without an error";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Line(), 7);
            EXPECT_EQ(e.Column(), 3);
            EXPECT_EQ(e.Reason(), c.reason);
        }
    }
    // SQLite creates the file of an attached database that does not exist, so its absence shows
    // the statement was refused before it ran.
    EXPECT_FALSE(std::filesystem::exists(attached));
    // Nobody holds the file locked.
    dbtest::TRawDb(path_).Exec("INSERT INTO people VALUES (2, 'Bob')");
}

TEST_F(DbFormLoadingTest, DeferredLoadingOpensNothingAndWritesTheFileBackAsItWas) {
    const std::string missing = dir_.File("would-be-created.db");
    struct Case {
        const char* what;
        std::string database;
        std::string sql;
    } cases[] = {
        {"a database file that does not exist", missing, "SELECT name FROM people"},
        {"a query that would fail", path_, "SELEKT name FROM people"},
        {"a query that would change data", path_, "DELETE FROM people"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = Form(c.database, c.sql);
        // Declared outside the inner scope so that the form outlives the deferral: the checks
        // below also show that leaving the scope does not open anything by itself.
        std::unique_ptr<TComponent> form;
        {
            const TDeferredConnections deferred;
            form.reset(ReadComponent(text));
        }
        auto* db = dynamic_cast<TSQLiteDatabase*>(form->FindComponent("Db"));
        auto* query = dynamic_cast<TDataSet*>(form->FindComponent("Query1"));
        ASSERT_NE(db, nullptr);
        ASSERT_NE(query, nullptr);
        // Connected and Active tell the real state, while GetConnected and GetActive still give
        // the True read from the form. The writer needs the latter, or saving a deferred form
        // would lose both settings.
        EXPECT_FALSE(db->Connected());
        EXPECT_FALSE(query->Active());
        EXPECT_TRUE(db->GetConnected());
        EXPECT_TRUE(query->GetActive());
        EXPECT_FALSE(std::filesystem::exists(missing));
        EXPECT_EQ(WriteComponent(*form), text);
    }
    // Still one row, so the DELETE of the last case never reached the table.
    EXPECT_EQ(dbtest::TRawDb(path_).Scalar("SELECT COUNT(*) FROM people"), "1");
}

// Out of the scope a deferred form opens when asked; closing drops what was pending.
TEST_F(DbFormLoadingTest, ADeferredDatabaseOpensWhenAsked) {
    std::unique_ptr<TComponent> form;
    {
        const TDeferredConnections deferred;
        form.reset(ReadComponent(Form(path_, "SELECT name FROM people")));
    }
    auto* db = dynamic_cast<TSQLiteDatabase*>(form->FindComponent("Db"));
    auto* query = dynamic_cast<TDataSet*>(form->FindComponent("Query1"));
    // Opening the query is enough: the database it refers to gets connected along the way, without
    // a call to its own Open.
    query->Open();
    EXPECT_TRUE(db->Connected());
    EXPECT_EQ(query->FieldByName("name")->AsString(), "Ann");
    query->Close();
    db->Close();
    // After Close the wish is gone as well as the connection, unlike the deferred state, where
    // these two still answered True.
    EXPECT_FALSE(db->GetConnected());
    EXPECT_FALSE(query->GetActive());
}

} // namespace
