#pragma once
// Failures of datasets, fields and the database engine: a wrong state ("Dataset not in edit
// or insert mode"), an unknown field, a value the field rejects, or the engine's own message.

#include "qeledit/framework/base/Exception.h"

namespace fw {

class EDatabaseError : public Exception {
public:
    using Exception::Exception;
};

// A failure reported by SQLite; the message is SQLite's own, the code its extended result code.
class ESQLiteError : public EDatabaseError {
public:
    ESQLiteError(std::string message, int code) : EDatabaseError(std::move(message)), code_(code) {}
    int ErrorCode() const { return code_; }

private:
    int code_;
};

} // namespace fw
