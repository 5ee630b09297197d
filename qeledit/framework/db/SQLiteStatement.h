#pragma once
// A prepared SQLite statement: bind parameters, step through rows, read columns as variants.
// Parameters and columns are 1-based and 0-based as in SQLite. Strings are UTF-8 on both sides
// and pass byte for byte, as blobs do.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/Variant.h"
#include "qeledit/framework/db/SQLiteHandle.h"

#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace fw {

class QEL_API TSQLiteStatement {
public:
    // Raises ESQLiteError when the text does not compile, EDatabaseError when a second
    // statement follows the first. Only the first is compiled, and nothing runs before Step
    // but the PRAGMAs that SQLite carries out as it compiles them (locking_mode).
    TSQLiteStatement(const TSQLiteHandle& Connection, std::string_view Sql);
    TSQLiteStatement(const TSQLiteStatement&) = delete;
    TSQLiteStatement& operator=(const TSQLiteStatement&) = delete;
    ~TSQLiteStatement();

    void Bind(int Index, const Variant& Value);
    void BindBlob(int Index, std::string_view Bytes);
    // True when a row is ready; false when the statement is done. Raises ESQLiteError with
    // SQLite's message on failure (a constraint, a lock, a read-only file).
    bool Step();
    // Runs a statement that gives no rows.
    void Run();
    void Reset();

    int ColumnCount() const;
    std::string ColumnName(int Column) const;
    // "" for an expression.
    std::string ColumnDeclType(int Column) const;
    // The table and column a result column comes from, "" for an expression or aggregate.
    std::string ColumnTable(int Column) const;
    std::string ColumnDatabase(int Column) const;
    std::string ColumnOrigin(int Column) const;
    // By storage class: Null, Integer, Double, String (text and blob bytes alike).
    Variant ColumnValue(int Column) const;
    // Read-only statements (a SELECT) do not change the database.
    bool IsReadOnly() const;

private:
    [[noreturn]] void Fail(int Code) const;

    sqlite3_stmt* stmt_ = nullptr;
    const TSQLiteHandle& connection_;
};

} // namespace fw
