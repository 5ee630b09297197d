#pragma once
// Errors of the text form-file format: reading names the line and column (1-based) where the
// text went wrong, and the file when it came from one, so a person can find the place in an
// editor.

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/Export.h"

#include <string>
#include <utility>

namespace fw {

class QEL_API EReadError : public Exception {
public:
    // "Line 3, column 7: reason".
    EReadError(int line, int column, std::string reason)
        : Exception("Line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                    reason),
          line_(line), column_(column), reason_(std::move(reason)) {}
    // "FILE:3:7: reason", the form compilers and editors use.
    EReadError(std::string file, int line, int column, std::string reason)
        : Exception(file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " +
                    reason),
          line_(line), column_(column), reason_(std::move(reason)), file_(std::move(file)) {}

    int Line() const { return line_; }
    int Column() const { return column_; }
    // The message without its position.
    const std::string& Reason() const { return reason_; }
    // The file the text was read from, or "" for text given in memory.
    const std::string& File() const { return file_; }

private:
    int line_;
    int column_;
    std::string reason_;
    std::string file_;
};

// A form file that cannot be read at all.
class QEL_API EFOpenError : public Exception {
public:
    using Exception::Exception;
};

// A tree that has no text form (an invalid name, a float that is not finite, too deep).
class QEL_API EWriteError : public Exception {
public:
    using Exception::Exception;
};

} // namespace fw
