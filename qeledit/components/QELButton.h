#pragma once
// Unit QELButton: the package's speed buttons.

#include "qeledit/components/QelDBSpeedbutton.h"
#include "qeledit/components/QelSpeedbutton.h"
#include "qeledit/framework/base/Export.h"

// Registers the unit's classes for form files.
QEL_API void RegisterQELButtonClasses();
