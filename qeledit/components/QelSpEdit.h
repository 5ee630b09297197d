#pragma once
// Unit QelSpEdit: the file-name edit.

#include "qeledit/components/QelEdit.h"
#include "qeledit/components/QelFilenameEdit.h"
#include "qeledit/framework/base/Export.h"

// Registers TQelSpecialEdit and TQelFilenameEdit (and the QelEdit unit's classes) for form
// files.
QEL_API void RegisterQelSpEditClasses();
