#include "qeledit/components/QelEdit.h"
#include "qeledit/components/QelEditAccessible.h"
#include "qeledit/components/QelPopupBase.h"

#include "qeledit/framework/classes/ClassRegistry.h"
#include "qeledit/framework/controls/ControlsRegistration.h"

using namespace fw;

void RegisterQelEditClasses() {
    RegisterControlsClasses();
    RegisterClasses({&TQelEditButton::ClassInfo, &TQelEditButtons::ClassInfo,
                     &TQelCustomEdit::ClassInfo, &TQelEdit::ClassInfo, &TQelPopupBase::ClassInfo});
    RegisterQelEditAccessible();
}
