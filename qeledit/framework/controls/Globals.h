#pragma once
// Process-wide settings of the controls: whether the system offers new-style controls, and the
// system locale's script traits. Tests set them and ResetGlobals puts them back.

namespace fw {

struct TSysLocale {
    bool MiddleEast = false; // right-to-left scripts
    bool FarEast = false;    // double-byte scripts
};

extern bool NewStyleControls;
extern TSysLocale SysLocale;

// NewStyleControls true, SysLocale all false.
void ResetGlobals();

} // namespace fw
