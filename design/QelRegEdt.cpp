/*
 * Puts five components on the designer's "QelEdit" page and ties TQelEditEditor to the edits' base
 * class, TQelCustomEdit.
 */
#include "design/QelRegEdt.h"

#include "components/QELButton.h"
#include "components/QelCustomDBEdit.h"
#include "components/QelDBSpeedbutton.h"
#include "components/QelEditEditor.h"
#include "components/QelSpEdit.h"

#include "framework/classes/ClassRegistry.h"
#include "framework/design/Registration.h"

using namespace fw;

// One class per call, in palette order: the designer shows them as registered.
void Register() {
    RegisterComponents("QelEdit", {&TQelEdit::ClassInfo});
    RegisterComponents("QelEdit", {&TQelSpeedbutton::ClassInfo});
    RegisterComponents("QelEdit", {&TQelFilenameEdit::ClassInfo});
    RegisterComponents("QelEdit", {&TQelDBSpeedbutton::ClassInfo});
    RegisterComponents("QelEdit", {&TQelDBEdit::ClassInfo});
    RegisterComponentEditor<TQelEditEditor>(&TQelCustomEdit::ClassInfo);
    // Registered as a class only: a form file can name it, but it gets no place on the palette.
    fw::RegisterClass(&TQelSpecialEdit::ClassInfo);
}
