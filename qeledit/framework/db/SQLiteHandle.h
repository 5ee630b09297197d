#pragma once
// The handle of an open SQLite database: all that a prepared statement needs of the
// connection it runs on (TSQLiteConnection is one).

#include "qeledit/framework/base/Export.h"

struct sqlite3;

namespace fw {

class QEL_API TSQLiteHandle {
public:
    bool IsOpen() const { return db_ != nullptr; }
    sqlite3* Handle() const { return db_; }

protected:
    TSQLiteHandle() = default;
    ~TSQLiteHandle() = default;
    TSQLiteHandle(const TSQLiteHandle&) = delete;
    TSQLiteHandle& operator=(const TSQLiteHandle&) = delete;

    void SetHandle(sqlite3* Db) { db_ = Db; }

private:
    sqlite3* db_ = nullptr;
};

} // namespace fw
