#pragma once
// Unit QelSpEdit: the file-name edit.

#include "components/QelEdit.h"
#include "components/QelFilenameEdit.h"

// Registers TQelSpecialEdit and TQelFilenameEdit (and the QelEdit unit's classes) for form
// files.
void RegisterQelSpEditClasses();
