#include "qeledit/components/QELButton.h"

#include "qeledit/framework/classes/ClassRegistry.h"
#include "qeledit/framework/controls/ControlsRegistration.h"

using namespace fw;

void RegisterQELButtonClasses() {
    // The controls' registration brings the bitmap, through whose binary data a stored glyph
    // is read, and the forms the buttons stand on.
    RegisterControlsClasses();
    RegisterClass(&TQelSpeedbutton::ClassInfo);
}
