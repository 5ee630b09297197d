/*
 * Registers the package with the designer: first the palette components, then the component
 * editor, and last a class that gets no palette entry.
 */
#include "qeledit/registration/QelRegEdt.h"

#include "qeledit/components/QELButton.h"
#include "qeledit/components/QelCustomDBEdit.h"
#include "qeledit/components/QelDBSpeedbutton.h"
#include "qeledit/components/QelEditEditor.h"
#include "qeledit/components/QelSpEdit.h"

#include "qeledit/framework/classes/ClassRegistry.h"
#include "qeledit/framework/design/Registration.h"

using namespace fw;

// One class per call, in palette order: the designer shows them as registered.
void Register() {
    RegisterComponents("QelEdit", {&TQelEdit::ClassInfo});
    RegisterComponents("QelEdit", {&TQelSpeedbutton::ClassInfo});
    RegisterComponents("QelEdit", {&TQelFilenameEdit::ClassInfo});
    RegisterComponents("QelEdit", {&TQelDBSpeedbutton::ClassInfo});
    RegisterComponents("QelEdit", {&TQelDBEdit::ClassInfo});
    // Attached to the base class, so the edits derived from it need no calls of their own.
    RegisterComponentEditor<TQelEditEditor>(&TQelCustomEdit::ClassInfo);
    fw::RegisterClass(&TQelSpecialEdit::ClassInfo);
}
