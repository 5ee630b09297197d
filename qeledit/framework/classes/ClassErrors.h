#pragma once
// Errors of the class tree: an unknown class name, and a published property that was used
// against its kind or given a value it cannot hold.

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/Export.h"

namespace fw {

// FindClass with a name that is not registered: "Class TFoo not found".
class QEL_API EClassNotFound : public Exception {
public:
    using Exception::Exception;
};

// A published property read or written the wrong way, or given an invalid value.
class QEL_API EPropertyError : public Exception {
public:
    using Exception::Exception;
};

} // namespace fw
