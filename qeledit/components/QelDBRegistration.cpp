#include "qeledit/components/QelCustomDBEdit.h"
#include "qeledit/components/QelDBSpeedbutton.h"

#include "qeledit/components/QELButton.h"
#include "qeledit/components/QelEdit.h"
#include "qeledit/framework/classes/ClassRegistry.h"
#include "qeledit/framework/db/DbRegistration.h"

using namespace fw;

void RegisterQelDBClasses() {
    // A form with data-aware controls names their data sources and datasets too.
    RegisterDbClasses();
    RegisterQelEditClasses();
    RegisterQELButtonClasses();
    RegisterClasses(
        {&TQelCustomDBEdit::ClassInfo, &TQelDBEdit::ClassInfo, &TQelDBSpeedbutton::ClassInfo});
}
