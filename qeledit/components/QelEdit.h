#pragma once
// Unit QelEdit: the edit family with its buttons.

#include "qeledit/components/QelCustomDBEdit.h"
#include "qeledit/components/QelCustomEdit.h"
#include "qeledit/components/QelEditButton.h"
#include "qeledit/components/QelEditButtons.h"
#include "qeledit/components/QelEditTypes.h"
#include "qeledit/components/QelSpecialEdit.h"
#include "qeledit/framework/base/Export.h"

// Registers the unit's classes for form files.
QEL_API void RegisterQelEditClasses();
