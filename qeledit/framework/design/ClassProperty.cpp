/*
 * Shows a sub-object by its class name and unfolds it into editors for its own properties, both
 * through GetObject.
 */
#include "qeledit/framework/design/ClassProperty.h"

#include "qeledit/framework/classes/Persistent.h"
#include "qeledit/framework/classes/PropInfo.h"
#include "qeledit/framework/design/PropertyEditors.h"

namespace fw {

TPropertyAttributes TClassProperty::GetAttributes() const {
    return {paMultiSelect, paSubProperties, paReadOnly};
}

TPersistent* TClassProperty::GetObject() const {
    return PropInfo().GetObjectValue(*Instance());
}

std::string TClassProperty::GetValue() const {
    const TPersistent* object = GetObject();
    return object != nullptr ? "(" + object->ClassName() + ")" : "";
}

// The editors are appended to what the caller already has. Component() is passed on, so the
// sub-object's editors belong to the same component as this one.
void TClassProperty::GetProperties(TPropertyEditorList& Editors) const {
    if (TPersistent* object = GetObject()) {
        TPropertyEditorList parts = GetPropertyEditors(Designer(), object, Component());
        for (auto& part : parts)
            Editors.push_back(std::move(part));
    }
}

} // namespace fw
