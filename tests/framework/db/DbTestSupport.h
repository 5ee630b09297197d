#pragma once
// A temporary folder per test, a raw SQLite connection to look at files from outside the
// dataset, as another program would, and the message of what an action throws.

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/db/DataSet.h"
#include "qeledit/framework/db/DataSource.h"
#include "qeledit/framework/db/Field.h"
#include "qeledit/framework/db/FieldDataLink.h"
#include "qeledit/framework/db/SQLiteDataSet.h"
#include "qeledit/framework/db/SQLiteDatabase.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace dbtest {

// The message of what action throws, "<no exception>" when it throws nothing.
inline std::string Message(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "<no exception>";
}

class TTempDir {
public:
    TTempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qeldb-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot create a temporary folder");
        path_ = pattern;
    }
    ~TTempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// A second connection, independent of the framework's classes.
class TRawDb {
public:
    explicit TRawDb(const std::string& path) {
        if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK)
            throw std::runtime_error("cannot open " + path);
    }
    ~TRawDb() { sqlite3_close(db_); }
    TRawDb(const TRawDb&) = delete;
    TRawDb& operator=(const TRawDb&) = delete;

    void Exec(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::string message = error != nullptr ? error : "?";
            sqlite3_free(error);
            throw std::runtime_error(sql + ": " + message);
        }
    }
    // The first column of the first row as text, "<null>" for NULL, "<none>" without a row.
    std::string Scalar(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(sql + ": " + sqlite3_errmsg(db_));
        std::string result = "<none>";
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            result = text != nullptr ? reinterpret_cast<const char*>(text) : "<null>";
        }
        sqlite3_finalize(stmt);
        return result;
    }

private:
    sqlite3* db_ = nullptr;
};

// What an edit control does with its field data link: it shows the field's text when the
// record changes, keeps what the user typed, and writes it into the field when asked.
class TBoundText {
public:
    TBoundText(fw::TDataSet& dataSet, const std::string& fieldName) {
        source_.SetDataSet(&dataSet);
        link_.SetOnDataChange([this](fw::TObject*) {
            text = link_.Field() != nullptr ? link_.Field()->Text() : std::string();
        });
        link_.SetOnUpdateData([this](fw::TObject*) { link_.Field()->SetText(text); });
        link_.SetFieldName(fieldName);
        link_.SetDataSource(&source_);
    }
    ~TBoundText() { link_.SetDataSource(nullptr); }
    // Typing puts the dataset in edit mode and marks the link modified.
    void Type(const std::string& value) {
        if (!link_.Edit())
            throw std::runtime_error("the dataset cannot be edited");
        text = value;
        link_.Modified();
    }

    std::string text;

private:
    fw::TDataSource source_{nullptr};
    fw::TFieldDataLink link_;
};

// A file with a table of every field type and three people, opened through a database
// component and a table dataset; Raw looks at the same file from outside.
class PeopleTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = dir.File("people.db");
        raw = std::make_unique<TRawDb>(path);
        raw->Exec("CREATE TABLE people(id INTEGER PRIMARY KEY, name VARCHAR(20) NOT NULL, "
                  "age SMALLINT CHECK (age >= 0), score REAL, active BOOLEAN, born DATE, "
                  "seen DATETIME, at TIME, notes TEXT, photo BLOB, memo CLOB, "
                  "kind TEXT NOT NULL DEFAULT 'person');"
                  "INSERT INTO people VALUES "
                  "(1, 'Ann', 30, 1.5, 1, '1996-05-01', '2026-12-22 10:30:00', '10:30:00', "
                  "'first', x'00FF', 'long text', 'person'),"
                  "(2, 'Bob', 40, NULL, 0, NULL, NULL, NULL, NULL, NULL, NULL, 'person'),"
                  "(3, 'Cy', 50, -2.25, NULL, '2000-02-29', NULL, NULL, NULL, NULL, NULL, "
                  "'robot');");
        db = std::make_unique<fw::TSQLiteDatabase>(nullptr);
        db->SetDatabaseName(path);
        table = std::make_unique<fw::TSQLiteDataSet>(nullptr);
        table->SetDatabase(db.get());
        table->SetTableName("people");
    }
    void TearDown() override {
        table.reset();
        db.reset();
        raw.reset();
    }
    fw::TField* F(const char* name) const { return table->FieldByName(name); }

    TTempDir dir;
    std::string path;
    std::unique_ptr<TRawDb> raw;
    std::unique_ptr<fw::TSQLiteDatabase> db;
    std::unique_ptr<fw::TSQLiteDataSet> table;
};

} // namespace dbtest
