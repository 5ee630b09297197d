#include "components/QelCustomDBEdit.h"
#include "components/QelDBSpeedbutton.h"

#include "components/QELButton.h"
#include "components/QelEdit.h"
#include "framework/classes/ClassRegistry.h"
#include "framework/db/DbRegistration.h"

using namespace fw;

void RegisterQelDBClasses() {
    // A form with data-aware controls names their data sources and datasets too.
    RegisterDbClasses();
    RegisterQelEditClasses();
    RegisterQELButtonClasses();
    RegisterClasses(
        {&TQelCustomDBEdit::ClassInfo, &TQelDBEdit::ClassInfo, &TQelDBSpeedbutton::ClassInfo});
}
