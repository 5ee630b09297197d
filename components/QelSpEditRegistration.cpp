/*
 * Registers the special and file-name edits on top of the edit family's classes.
 */
#include "components/QelSpEdit.h"

#include "framework/classes/ClassRegistry.h"

using namespace fw;

void RegisterQelSpEditClasses() {
    RegisterQelEditClasses();
    RegisterClasses({&TQelSpecialEdit::ClassInfo, &TQelFilenameEdit::ClassInfo});
}
