/*
 * Finds the folder for the demo's data and makes the sample table in a SQLite file or on a
 * PostgreSQL server. Both preparations first look for what they would make and leave it untouched
 * when found, so a user's edits survive the next start. The same insert statement fills both
 * databases.
 */
#include "examples/demo/DemoData.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/db/PgDatabase.h"
#include "qeledit/framework/db/SQLiteDatabase.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

using namespace fw;
namespace fs = std::filesystem;

std::string DemoDataFolder(const std::string& Override) {
    if (!Override.empty())
        return Override;
    // A variable set to an empty string counts as unset, and the next choice is tried.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
        return (fs::path(xdg) / "qeldemo").string();
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return (fs::path(home) / ".local" / "share" / "qeldemo").string();
    throw Exception("Cannot find a data folder: neither $XDG_DATA_HOME nor $HOME is set; "
                    "name one with --data DIR");
}

namespace {

// The id is left out, so each database numbers the rows itself.
constexpr const char* kSampleRows =
    "INSERT INTO fruit (name, ripeness) VALUES ('Apple', 'ripe'), ('Banana', 'green'), "
    "('Cherry', 'overripe'), ('Damson', 'ripe')";

} // namespace

std::string PrepareDemoDatabase(const std::string& Folder) {
    std::error_code error;
    // A folder that exists already is not an error here.
    fs::create_directories(Folder, error);
    if (error)
        throw Exception("Cannot make the data folder " + Folder + ": " + error.message());
    const std::string path = (fs::path(Folder) / "fruit.sqlite").string();
    if (fs::exists(path))
        return path;
    TSQLiteDatabase database(nullptr);
    database.SetDatabaseName(path);
    database.SetCreateIfMissing(true);
    database.Open();
    database.Execute("CREATE TABLE fruit (id INTEGER PRIMARY KEY, name VARCHAR(30) NOT NULL, "
                     "ripeness VARCHAR(10) NOT NULL DEFAULT 'green')");
    database.Execute(kSampleRows);
    return path;
}

// to_regclass gives NULL for an unknown table instead of raising an error, so the test works on an
// empty database; a true result arrives as the text "t".
void PrepareServerDemoTable(TPgDatabase& Database) {
    TPgConnection& server = Database.Connection();
    if (server.Exec("SELECT to_regclass('fruit') IS NOT NULL").Value(0, 0) == "t")
        return;
    server.Exec("CREATE TABLE fruit (id serial PRIMARY KEY, name varchar(30) NOT NULL, "
                "ripeness varchar(10) NOT NULL DEFAULT 'green')");
    server.Exec(kSampleRows);
}
