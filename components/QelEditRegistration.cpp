/*
 * Enters the edit family's classes in the class registry, after those of the classes framework, so
 * that form files can name them.
 */
#include "components/QelEdit.h"
#include "components/QelPopupBase.h"

#include "framework/classes/ClassRegistry.h"
#include "framework/classes/FormStreaming.h"

using namespace fw;

void RegisterQelEditClasses() {
    RegisterClassesClasses();
    RegisterClasses({&TQelEditButton::ClassInfo, &TQelEditButtons::ClassInfo,
                     &TQelCustomEdit::ClassInfo, &TQelEdit::ClassInfo, &TQelPopupBase::ClassInfo});
}
