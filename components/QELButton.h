#pragma once
// Unit QELButton: the package's speed buttons.

#include "components/QelDBSpeedbutton.h"
#include "components/QelSpeedbutton.h"

// Registers the unit's classes for form files.
void RegisterQELButtonClasses();
