#pragma once
// The framework's exceptions: every failure that a user or a caller can recover from is an
// Exception carrying a message a person understands.

#include "qeledit/framework/base/Export.h"

#include <exception>
#include <string>

namespace fw {

class QEL_API Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}

    const std::string& Message() const { return message_; }
    void SetMessage(std::string message) { message_ = std::move(message); }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// A value could not be converted or copied (a bad number, an impossible Assign).
class QEL_API EConvertError : public Exception {
public:
    using Exception::Exception;
};

// An operation that the object's current state does not allow.
class QEL_API EInvalidOperation : public Exception {
public:
    using Exception::Exception;
};

// An index outside a list or collection.
class QEL_API EListError : public Exception {
public:
    using Exception::Exception;
};

// A component name or ownership rule was broken.
class QEL_API EComponentError : public Exception {
public:
    using Exception::Exception;
};

// A system resource (a window, a font, a surface) could not be made.
class QEL_API EOutOfResources : public Exception {
public:
    using Exception::Exception;
};

} // namespace fw
