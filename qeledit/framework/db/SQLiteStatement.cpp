/*
 * Wraps one sqlite3_stmt from compilation to release. The constructor compiles the text and
 * refuses an empty or a second statement; callers then bind values, call Step until it returns
 * false and read the current row's columns between steps. Reset makes the same compiled statement
 * ready for new values. SQLite's failures become ESQLiteError, with the message read from the
 * connection, which is held by reference and must outlive the statement.
 */
#include "qeledit/framework/db/SQLiteStatement.h"

#include "qeledit/framework/db/DatabaseError.h"
#include "qeledit/framework/db/QueryText.h"

#include <sqlite3.h>

namespace fw {

namespace {

// SQLite returns a null pointer for a name that does not exist, such as the table of an
// expression; std::string cannot be built from null.
std::string FromSqlite(const char* text) {
    return text != nullptr ? std::string(text) : std::string();
}

} // namespace

TSQLiteStatement::TSQLiteStatement(const TSQLiteHandle& Connection, std::string_view Sql)
    : connection_(Connection) {
    if (!Connection.IsOpen())
        throw EDatabaseError("The database is not open");
    // A string_view need not end in NUL. The copy must also live until the scan below, since tail
    // points into it.
    const std::string sql(Sql);
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(Connection.Handle(), sql.c_str(),
                                      static_cast<int>(sql.size()), &stmt_, &tail);
    if (rc != SQLITE_OK)
        Fail(rc);
    // Blank text or a lone comment compiles with SQLITE_OK but gives a null statement.
    if (stmt_ == nullptr)
        throw EDatabaseError("The SQL text holds no statement");
    // The rest is scanned, never compiled (a PRAGMA there would act); the ; stands for the end
    // of the first statement, so that whatever else follows counts.
    if (tail != nullptr && HoldsSecondStatement(std::string(";") + tail, TSqlEngine::SQLite)) {
        // A constructor that throws gets no destructor call, so the statement is released here.
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        throw EDatabaseError("The SQL text must hold a single statement");
    }
}

TSQLiteStatement::~TSQLiteStatement() {
    // Finalizing a null statement does nothing.
    sqlite3_finalize(stmt_);
}

void TSQLiteStatement::Fail(int Code) const {
    throw ESQLiteError(FromSqlite(sqlite3_errmsg(connection_.Handle())), Code);
}

void TSQLiteStatement::Bind(int Index, const Variant& Value) {
    int rc = SQLITE_OK;
    switch (Value.Type()) {
    case TVarType::Null:
        rc = sqlite3_bind_null(stmt_, Index);
        break;
    case TVarType::Boolean:
        rc = sqlite3_bind_int(stmt_, Index, Value.AsBoolean() ? 1 : 0);
        break;
    case TVarType::Integer:
        rc = sqlite3_bind_int64(stmt_, Index, Value.AsInteger());
        break;
    case TVarType::Double:
        rc = sqlite3_bind_double(stmt_, Index, Value.AsDouble());
        break;
    case TVarType::String: {
        // Bytes as they are: a value read with malformed UTF-8 goes back unchanged.
        const std::string text = Value.AsString();
        // SQLITE_TRANSIENT makes SQLite take its own copy, as text is gone when this case ends.
        rc = sqlite3_bind_text(stmt_, Index, text.data(), static_cast<int>(text.size()),
                               SQLITE_TRANSIENT);
        break;
    }
    }
    if (rc != SQLITE_OK)
        Fail(rc);
}

// Binds with storage class BLOB, which Bind cannot do: it sends strings as TEXT, and SQLite never
// finds a TEXT equal to a BLOB.
void TSQLiteStatement::BindBlob(int Index, std::string_view Bytes) {
    const int rc = sqlite3_bind_blob(stmt_, Index, Bytes.data(), static_cast<int>(Bytes.size()),
                                     SQLITE_TRANSIENT);
    if (rc != SQLITE_OK)
        Fail(rc);
}

bool TSQLiteStatement::Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Keep the message before the reset, which may replace it.
    const std::string message = FromSqlite(sqlite3_errmsg(connection_.Handle()));
    const int code = sqlite3_extended_errcode(connection_.Handle());
    // The reset ends the failed execution, so the statement can be stepped again.
    sqlite3_reset(stmt_);
    throw ESQLiteError(message, code);
}

void TSQLiteStatement::Run() {
    while (Step()) {
    }
}

// sqlite3_reset alone keeps the old parameters; clearing them makes a parameter not bound again
// NULL instead of its last value.
void TSQLiteStatement::Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int TSQLiteStatement::ColumnCount() const {
    return sqlite3_column_count(stmt_);
}

std::string TSQLiteStatement::ColumnName(int Column) const {
    return FromSqlite(sqlite3_column_name(stmt_, Column));
}

std::string TSQLiteStatement::ColumnDeclType(int Column) const {
    return FromSqlite(sqlite3_column_decltype(stmt_, Column));
}

std::string TSQLiteStatement::ColumnTable(int Column) const {
    return FromSqlite(sqlite3_column_table_name(stmt_, Column));
}

std::string TSQLiteStatement::ColumnDatabase(int Column) const {
    return FromSqlite(sqlite3_column_database_name(stmt_, Column));
}

// The name in the table itself: for SELECT a AS b FROM t this gives "a", while ColumnName gives
// "b".
std::string TSQLiteStatement::ColumnOrigin(int Column) const {
    return FromSqlite(sqlite3_column_origin_name(stmt_, Column));
}

Variant TSQLiteStatement::ColumnValue(int Column) const {
    switch (sqlite3_column_type(stmt_, Column)) {
    case SQLITE_INTEGER:
        return Variant(static_cast<std::int64_t>(sqlite3_column_int64(stmt_, Column)));
    case SQLITE_FLOAT:
        return Variant(sqlite3_column_double(stmt_, Column));
    case SQLITE_TEXT: {
        // The stored bytes, malformed ones included: they show as U+FFFD and stay as they are.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, Column));
        // Asked after sqlite3_column_text, so it counts the UTF-8 bytes of that text. With the
        // explicit size, a value holding a NUL is kept whole.
        const int size = sqlite3_column_bytes(stmt_, Column);
        return Variant(text != nullptr ? std::string(text, static_cast<std::size_t>(size))
                                       : std::string());
    }
    case SQLITE_BLOB: {
        const void* data = sqlite3_column_blob(stmt_, Column);
        const int size = sqlite3_column_bytes(stmt_, Column);
        return Variant(std::string(static_cast<const char*>(data), static_cast<std::size_t>(size)));
    }
    default:
        return Variant();
    }
}

bool TSQLiteStatement::IsReadOnly() const {
    return sqlite3_stmt_readonly(stmt_) != 0;
}

} // namespace fw
