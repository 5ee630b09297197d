// The guide's data-bound edit over SQLite: what typing, leaving the edit and posting do to the
// record and to the database file.

// snippet: data
#include <qeledit/components/QelEdit.h>
#include <qeledit/framework/classes/FormReader.h>
#include <qeledit/framework/controls/Application.h>
#include <qeledit/framework/controls/Form.h>
#include <qeledit/framework/db/Field.h>
#include <qeledit/framework/db/SQLiteDataSet.h>
// end snippet
#include <qeledit/framework/testing/HeadlessHarness.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace {

// The name of the first fruit as the database file holds it, read past the library.
std::string StoredName(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string name = "(unreadable)";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT name FROM fruit WHERE id = 1", -1, &statement,
                               nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return name;
}

// A folder with the guide's fruit.dfm, made the working directory as a program started next to
// its files has it, and fruit.sqlite (Apple, Banana) made afresh in it for each case.
class GuideDataBoundEdit : public ::testing::Test {
protected:
    void SetUp() override {
        const char* source = std::getenv("QEL_SOURCE_DIR");
        ASSERT_NE(source, nullptr) << "QEL_SOURCE_DIR is not set";
        folder_ = std::filesystem::path(::testing::TempDir()) /
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        std::filesystem::copy_file(std::filesystem::path(source) / "docs/examples/fruit.dfm",
                                   folder_ / "fruit.dfm");
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
    }
    void TearDown() override { std::filesystem::current_path(previous_); }

    void MakeDatabase() {
        std::filesystem::remove(folder_ / "fruit.sqlite");
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((folder_ / "fruit.sqlite").c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE fruit (id INTEGER PRIMARY KEY, name VARCHAR(20));"
                               "INSERT INTO fruit VALUES (1, 'Apple'), (2, 'Banana');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }

    std::filesystem::path folder_;
    std::filesystem::path previous_;
};

// Each row: what is done after "Quince" is typed over "Apple" and the focus has left the edit,
// and whether the database then holds it.
TEST_F(GuideDataBoundEdit, OnlyPostingOrMovingOnWritesTheTypedValue) {
    using TStep = std::function<void(fw::TSQLiteDataSet*)>;
    const struct {
        const char* Step;
        TStep Run;
        bool Stored;
    } rows[] = {
        {"nothing", [](fw::TSQLiteDataSet*) {}, false},
        {"Post",
         [](fw::TSQLiteDataSet* table) {
             // snippet: post
             table->Post(); // now fruit.sqlite holds the typed name
             // end snippet
         },
         true},
        {"Next", [](fw::TSQLiteDataSet* table) { table->Next(); }, true},
        {"Cancel", [](fw::TSQLiteDataSet* table) { table->Cancel(); }, false},
    };
    // snippet: data
    RegisterQelDBClasses(); // once: the data-aware classes, with the datasets they stand on
    // end snippet
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Step);
        MakeDatabase();
        fw::THeadlessHarness harness;
        // snippet: data
        auto* form = new fw::TForm(fw::Application);
        fw::ReadFormFile("fruit.dfm", *form); // connects, opens the table, fills the edit
        auto* table = static_cast<fw::TSQLiteDataSet*>(form->FindComponent("FruitTable"));
        form->Show();
        // The user types "Quince" over "Apple" and leaves the edit: the field holds the text,
        // fruit.sqlite does not yet.
        // end snippet
        harness.Pump();
        auto* nameEdit = static_cast<fw::TWinControl*>(form->FindComponent("NameEdit"));
        harness.Click(nameEdit, 10, 10);
        harness.Press(fw::VK_END);
        harness.Chord({fw::VK_SHIFT}, fw::VK_HOME);
        harness.TypeChars("Quince");
        harness.Press(fw::VK_TAB); // to NoteEdit: the edit hands its text to the field
        ASSERT_FALSE(nameEdit->Focused());
        // snippet: data
        std::string typed = table->FieldByName("name")->AsString(); // "Quince"
        // end snippet
        EXPECT_EQ(typed, "Quince");
        EXPECT_EQ(StoredName(folder_ / "fruit.sqlite"), "Apple");

        row.Run(table);
        EXPECT_EQ(StoredName(folder_ / "fruit.sqlite"), row.Stored ? "Quince" : "Apple");
    }
}

} // namespace
