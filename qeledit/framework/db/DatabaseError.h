#pragma once
// Failures of datasets, fields and the database engine: a wrong state ("Dataset not in edit
// or insert mode"), an unknown field, a value the field rejects, the engine's own message, or
// a row that another user changed.

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/Export.h"

namespace fw {

class QEL_API EDatabaseError : public Exception {
public:
    using Exception::Exception;
};

// A failure reported by SQLite; the message is SQLite's own, the code its extended result code.
class QEL_API ESQLiteError : public EDatabaseError {
public:
    ESQLiteError(std::string message, int code) : EDatabaseError(std::move(message)), code_(code) {}
    int ErrorCode() const { return code_; }

private:
    int code_;
};

// A failure reported by a PostgreSQL server: the server's message (with its detail on a second
// line when it gives one) and the five-character SQLSTATE ("23505" for a duplicate key).
class QEL_API EPgError : public EDatabaseError {
public:
    EPgError(std::string message, std::string sqlState)
        : EDatabaseError(std::move(message)), sqlState_(std::move(sqlState)) {}
    const std::string& SqlState() const { return sqlState_; }

private:
    std::string sqlState_;
};

// The connection to the server broke; the next action connects again.
class QEL_API EPgConnectionLost : public EPgError {
public:
    using EPgError::EPgError;
};

// An update or delete found the row no longer holding what this client read: another user
// changed or deleted it. Nothing was written.
class QEL_API ERecordConflict : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
};

} // namespace fw
