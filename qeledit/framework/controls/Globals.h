#pragma once
// Process-wide settings of the controls: whether the system offers new-style controls, and the
// system locale's script traits. Tests set them and ResetGlobals puts them back.

#include "qeledit/framework/base/Export.h"

namespace fw {

struct QEL_API TSysLocale {
    bool MiddleEast = false; // right-to-left scripts
    bool FarEast = false;    // double-byte scripts
};

extern QEL_API bool NewStyleControls;
extern QEL_API TSysLocale SysLocale;

// NewStyleControls true, SysLocale all false.
QEL_API void ResetGlobals();

} // namespace fw
