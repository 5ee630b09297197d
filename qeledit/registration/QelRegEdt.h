#pragma once
// Unit QelRegEdt: what the designer calls when it installs the package.

#include "qeledit/framework/base/Export.h"

// Puts the five components on the palette page "QelEdit", attaches the buttons editor to the
// whole edit family and registers the search edit for streaming only. Runs inside a designer
// host's registration (fw::TDesignHost::Register, LoadPackage).
QEL_API void Register();
