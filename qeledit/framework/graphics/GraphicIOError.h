#pragma once
// Reading or writing image data failed on the file or stream itself (as opposed to bad data,
// which raises EInvalidGraphic).

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/Export.h"

namespace fw {

class QEL_API EGraphicIOError : public Exception {
public:
    using Exception::Exception;
};

} // namespace fw
