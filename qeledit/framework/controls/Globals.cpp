#include "qeledit/framework/controls/Globals.h"

namespace fw {

bool NewStyleControls = true;
TSysLocale SysLocale;

void ResetGlobals() {
    NewStyleControls = true;
    SysLocale = TSysLocale{};
}

} // namespace fw
