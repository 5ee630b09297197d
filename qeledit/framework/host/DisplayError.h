#pragma once
// The X display could not be opened or cannot show the window system's pixels.

#include "qeledit/framework/base/Exception.h"

namespace fw {

class EDisplayError : public Exception {
public:
    using Exception::Exception;
};

} // namespace fw
