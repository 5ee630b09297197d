/*
 * Registers the controls and database classes by calling each layer's own registration function.
 */
#include "tools/qelform/Commands.h"

#include "qeledit/framework/controls/ControlsRegistration.h"
#include "qeledit/framework/db/DbRegistration.h"

namespace qelform {

void RegisterKnownClasses() {
    fw::RegisterControlsClasses();
    fw::RegisterDbClasses();
}

} // namespace qelform
