#pragma once
// An open SQLite database: the handle, its options and the few catalogue queries datasets need.
// Text is UTF-8 on both sides and crosses unchanged. Failures raise
// ESQLiteError with SQLite's message.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/db/SQLiteHandle.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

class QEL_API TSQLiteConnection : public TSQLiteHandle {
public:
    struct TOptions {
        bool CreateIfMissing = false;
        bool ReadOnly = false;
        // How long to wait for another connection's lock; 0 fails at once with SQLITE_BUSY.
        int BusyTimeoutMs = 0;
    };

    // One column of a table as the catalogue declares it.
    struct TColumnInfo {
        std::string Name;
        std::string DeclaredType;
        bool NotNull = false;
        bool HasDefault = false;
        int PrimaryKeyPart = 0; // 1-based place in the primary key, 0 when not in it
    };

    TSQLiteConnection() = default;
    TSQLiteConnection(const TSQLiteConnection&) = delete;
    TSQLiteConnection& operator=(const TSQLiteConnection&) = delete;
    ~TSQLiteConnection();

    // Path is a file name or ":memory:". Raises when already open or when SQLite refuses.
    void Open(const std::string& Path, const TOptions& Options);
    void Close();
    // IsOpen and Handle come with TSQLiteHandle.

    // Runs statements without parameters, for set-up and transactions.
    void Execute(std::string_view Sql);
    std::int64_t LastInsertRowId() const;
    int Changes() const;
    // Opened read-only, or the file cannot be written.
    bool IsReadOnly() const;

    // Tables are those of the main database; a temporary table never shadows them.
    // The table's name as the catalogue spells it, or "" when there is no such table.
    std::string FindTable(std::string_view Name) const;
    std::vector<TColumnInfo> TableColumns(std::string_view Table) const;
    // False for tables declared WITHOUT ROWID.
    bool TableHasRowId(std::string_view Table) const;
    // The column that is an alias of the rowid (INTEGER PRIMARY KEY), or "" when none.
    std::string RowIdAlias(std::string_view Table) const;

    // "name" with inner quotes doubled, so that any text stays one identifier.
    static std::string QuoteIdentifier(std::string_view Name);

private:
    void RequireOpen() const;
};

} // namespace fw
