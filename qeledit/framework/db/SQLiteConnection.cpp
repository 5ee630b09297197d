/*
 * Keeps one SQLite handle and answers questions about its catalogue. Open stores the handle and
 * Close clears it; the other members that reach the database go through RequireOpen first, so on a
 * closed connection they raise EDatabaseError. The catalogue queries run as prepared statements
 * with the name bound as a parameter, and RowIdAlias combines two of them to decide whether a
 * column stands for the rowid.
 */
#include "qeledit/framework/db/SQLiteConnection.h"

#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/db/DatabaseError.h"
#include "qeledit/framework/db/SQLiteStatement.h"

#include <sqlite3.h>

namespace fw {

TSQLiteConnection::~TSQLiteConnection() {
    Close();
}

void TSQLiteConnection::Open(const std::string& Path, const TOptions& Options) {
    if (IsOpen())
        throw EDatabaseError("The database is already open");
    if (Path.empty())
        throw EDatabaseError("No database name given");
    int flags = Options.ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    // ReadOnly wins over CreateIfMissing, because SQLite takes the create flag only together with
    // read-write.
    if (Options.CreateIfMissing && !Options.ReadOnly)
        flags |= SQLITE_OPEN_CREATE;
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(Path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still hands back a handle, which holds the detailed message and
        // has to be closed; it is null when SQLite could not allocate one. The message is copied
        // first because closing frees it.
        const std::string reason =
            db != nullptr ? std::string(sqlite3_errmsg(db)) : std::string(sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        throw ESQLiteError("Cannot open database '" + Path + "': " + reason, rc);
    }
    // From here on results are extended codes, for example 517 (SQLITE_BUSY_SNAPSHOT) instead of 5
    // (SQLITE_BUSY), so a comparison with a primary code needs rc & 0xFF.
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, Options.BusyTimeoutMs);
    SetHandle(db);
}

void TSQLiteConnection::Close() {
    if (!IsOpen())
        return;
    // v2 defers the close until statements still alive are finalized.
    sqlite3_close_v2(Handle());
    SetHandle(nullptr);
}

void TSQLiteConnection::RequireOpen() const {
    if (!IsOpen())
        throw EDatabaseError("The database is not open");
}

void TSQLiteConnection::Execute(std::string_view Sql) {
    RequireOpen();
    char* error = nullptr;
    // The copy supplies the terminating zero that a string_view does not promise. With several
    // statements, execution stops at the first that fails.
    const int rc = sqlite3_exec(Handle(), std::string(Sql).c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const std::string message = error != nullptr ? error : sqlite3_errstr(rc);
        sqlite3_free(error);
        throw ESQLiteError(message, rc);
    }
}

std::int64_t TSQLiteConnection::LastInsertRowId() const {
    RequireOpen();
    return sqlite3_last_insert_rowid(Handle());
}

// Counts the rows of the latest finished INSERT, UPDATE or DELETE on this connection; a SELECT
// leaves the number as it was.
int TSQLiteConnection::Changes() const {
    RequireOpen();
    return sqlite3_changes(Handle());
}

bool TSQLiteConnection::IsReadOnly() const {
    RequireOpen();
    return sqlite3_db_readonly(Handle(), "main") == 1;
}

std::string TSQLiteConnection::FindTable(std::string_view Name) const {
    RequireOpen();
    // A bound parameter: the name is data here, never SQL.
    TSQLiteStatement find(*this, "SELECT name FROM sqlite_master WHERE type IN ('table', 'view') "
                                 "AND name = ?1 COLLATE NOCASE");
    find.Bind(1, Variant(std::string(Name)));
    return find.Step() ? find.ColumnValue(0).AsString() : std::string();
}

// An unknown table gives an empty list, not an error.
std::vector<TSQLiteConnection::TColumnInfo>
TSQLiteConnection::TableColumns(std::string_view Table) const {
    RequireOpen();
    TSQLiteStatement info(*this, "SELECT name, type, \"notnull\", pk, dflt_value IS NOT NULL "
                                 "FROM pragma_table_info(?1, 'main')");
    info.Bind(1, Variant(std::string(Table)));
    std::vector<TColumnInfo> columns;
    while (info.Step()) {
        TColumnInfo column;
        column.Name = info.ColumnValue(0).AsString();
        column.DeclaredType = info.ColumnValue(1).AsString();
        column.NotNull = info.ColumnValue(2).AsInteger() != 0;
        column.PrimaryKeyPart = static_cast<int>(info.ColumnValue(3).AsInteger());
        column.HasDefault = info.ColumnValue(4).AsInteger() != 0;
        columns.push_back(std::move(column));
    }
    return columns;
}

bool TSQLiteConnection::TableHasRowId(std::string_view Table) const {
    RequireOpen();
    // Views and WITHOUT ROWID tables have no rowid to select.
    TSQLiteStatement kind(
        *this, "SELECT type, wr FROM pragma_table_list WHERE schema = 'main' AND name = ?1");
    kind.Bind(1, Variant(std::string(Table)));
    if (!kind.Step())
        return false;
    return kind.ColumnValue(0).AsString() == "table" && kind.ColumnValue(1).AsInteger() == 0;
}

std::string TSQLiteConnection::RowIdAlias(std::string_view Table) const {
    const std::vector<TColumnInfo> columns = TableColumns(Table);
    const TColumnInfo* key = nullptr;
    for (const TColumnInfo& column : columns) {
        // With PRIMARY KEY (a, b) the parts are 1 and 2, so the second one found ends the search.
        if (column.PrimaryKeyPart == 0)
            continue;
        if (key != nullptr)
            return ""; // a composite key is no alias
        key = &column;
    }
    // Only the exact type name INTEGER makes the key an alias of the rowid.
    if (key == nullptr || !SameText(Trim(key->DeclaredType), "INTEGER"))
        return "";
    // Asked last: in a WITHOUT ROWID table even an INTEGER PRIMARY KEY is an ordinary column.
    return TableHasRowId(Table) ? key->Name : std::string();
}

// The text a"b becomes "a""b".
std::string TSQLiteConnection::QuoteIdentifier(std::string_view Name) {
    std::string quoted = "\"";
    for (char c : Name) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    quoted += '"';
    return quoted;
}

} // namespace fw
