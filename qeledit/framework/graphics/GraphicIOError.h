#pragma once
// Reading or writing image data failed on the file or stream itself (as opposed to bad data,
// which raises EInvalidGraphic).

#include "qeledit/framework/base/Exception.h"

namespace fw {

class EGraphicIOError : public Exception {
public:
    using Exception::Exception;
};

} // namespace fw
