#pragma once
// Unit QelEdit: the edit family with its buttons.

#include "components/QelCustomDBEdit.h"
#include "components/QelCustomEdit.h"
#include "components/QelEditButton.h"
#include "components/QelEditButtons.h"
#include "components/QelEditTypes.h"
#include "components/QelSpecialEdit.h"

// Registers the unit's classes for form files.
void RegisterQelEditClasses();
