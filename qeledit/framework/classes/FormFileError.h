#pragma once
// Errors of the text form-file format: reading names the line and column (1-based) where the
// text went wrong, so a person can find the place in an editor.

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/Export.h"

#include <string>
#include <utility>

namespace fw {

class QEL_API EReadError : public Exception {
public:
    EReadError(int line, int column, std::string reason)
        : Exception("Line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                    reason),
          line_(line), column_(column), reason_(std::move(reason)) {}

    int Line() const { return line_; }
    int Column() const { return column_; }
    // The message without its position.
    const std::string& Reason() const { return reason_; }

private:
    int line_;
    int column_;
    std::string reason_;
};

// A tree that has no text form (an invalid name, a float that is not finite, too deep).
class QEL_API EWriteError : public Exception {
public:
    using Exception::Exception;
};

} // namespace fw
