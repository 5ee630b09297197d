#include "qeledit/components/QelSpEdit.h"

#include "qeledit/framework/classes/ClassRegistry.h"

using namespace fw;

void RegisterQelSpEditClasses() {
    RegisterQelEditClasses();
    RegisterClasses({&TQelSpecialEdit::ClassInfo, &TQelFilenameEdit::ClassInfo});
}
