#pragma once
// The X display could not be opened or cannot show the window system's pixels.

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/Export.h"

namespace fw {

class QEL_API EDisplayError : public Exception {
public:
    using Exception::Exception;
};

} // namespace fw
