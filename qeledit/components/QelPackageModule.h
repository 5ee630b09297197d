#pragma once
// The module that holds the package's resources. By default a module "QelEditD4" registered on
// first use with the package's bitmaps (each an RT_BITMAP resource under its name); the
// package's shared library sets its own module instead once it is loaded.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/WinTypes.h"

QEL_API fw::HINSTANCE QelPackageInstance();
// Resources are looked up in this module from then on; nullptr returns to the default module.
QEL_API void SetQelPackageInstance(fw::HINSTANCE Instance);
