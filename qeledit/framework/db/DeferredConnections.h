#pragma once
// While a TDeferredConnections lives, databases and datasets read from a form file keep
// Connected and Active as the file says, without opening anything: a tool that only looks at a
// form (checks, formats or renders it) must not create files or run queries. The values read
// are reported and written back as they were; SetConnected or Open afterwards opens as usual.
// Only loading is deferred: an explicit Open inside the scope still opens.

#include "qeledit/framework/base/Export.h"

namespace fw {

class QEL_API TDeferredConnections {
public:
    TDeferredConnections();
    ~TDeferredConnections();
    TDeferredConnections(const TDeferredConnections&) = delete;
    TDeferredConnections& operator=(const TDeferredConnections&) = delete;

    // Whether a scope is alive (on the one GUI thread).
    static bool Deferring();
};

} // namespace fw
