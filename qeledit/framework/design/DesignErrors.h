#pragma once
// Errors of the designer host: a registration or an editor that cannot do what was asked, and a
// package module that cannot be loaded or unloaded. Property values that a writer rejects raise
// EPropertyError (framework/classes/ClassErrors.h) naming the property.

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/Export.h"

namespace fw {

class QEL_API EDesignError : public Exception {
public:
    using Exception::Exception;
};

// A package could not be loaded, initialized, registered or unloaded; the message says which
// file and why (with the loader's own text where it has one).
class QEL_API EPackageError : public EDesignError {
public:
    using EDesignError::EDesignError;
};

} // namespace fw
