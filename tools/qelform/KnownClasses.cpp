#include "tools/qelform/Commands.h"

#include "framework/controls/ControlsRegistration.h"
#include "framework/db/DbRegistration.h"

namespace qelform {

void RegisterKnownClasses() {
    fw::RegisterControlsClasses();
    fw::RegisterDbClasses();
}

} // namespace qelform
