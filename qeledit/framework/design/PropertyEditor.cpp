/*
 * Supplies the defaults that concrete property editors fall back on, plus the helpers through
 * which they report trouble. A subclass overrides the text, list and dialog hooks, and can write
 * through the header's WriteValue or Apply, which rely on CheckWritable, RaiseWriteError and
 * Modified from here. The editor holds a reference to the property and bare pointers to designer,
 * instance and component, so these must outlive it.
 */
#include "qeledit/framework/design/PropertyEditor.h"

#include "qeledit/framework/classes/ClassErrors.h"
#include "qeledit/framework/classes/Component.h"
#include "qeledit/framework/classes/PropInfo.h"
#include "qeledit/framework/design/DesignErrors.h"
#include "qeledit/framework/design/Designer.h"

namespace fw {

namespace {

// Starts at Instance itself, so a component is its own answer; a sub-object climbs GetOwner until
// a component turns up, and a chain without one yields nullptr.
TComponent* OwningComponent(TPersistent* Instance) {
    for (TPersistent* p = Instance; p != nullptr; p = p->GetOwner()) {
        if (auto* component = dynamic_cast<TComponent*>(p))
            return component;
    }
    return nullptr;
}

} // namespace

TPropertyEditor::TPropertyEditor(IDesigner* Designer, TPersistent* Instance, const TPropInfo& Prop,
                                 TComponent* Component)
    : designer_(Designer), instance_(Instance), prop_(Prop),
      component_(Component != nullptr ? Component : OwningComponent(Instance)) {
    // This test can wait until after the initialisers because OwningComponent accepts nullptr: its
    // loop simply does not run.
    if (Instance == nullptr)
        throw EDesignError("The property editor of " + Prop.Name() + " needs an instance");
}

std::string TPropertyEditor::GetName() const {
    return prop_.Name();
}

TPropertyAttributes TPropertyEditor::GetAttributes() const {
    TPropertyAttributes attributes{paMultiSelect, paRevertable};
    if (prop_.IsReadOnly())
        attributes.Include(paReadOnly);
    return attributes;
}

std::string TPropertyEditor::GetValue() const {
    return "(Unknown)";
}

void TPropertyEditor::SetValue(const std::string&) {
    throw EPropertyError("Property " + prop_.Name() + " cannot be set as text");
}

void TPropertyEditor::GetValues(std::vector<std::string>&) const {}

void TPropertyEditor::GetProperties(TPropertyEditorList&) const {}

void TPropertyEditor::Edit() {}

void TPropertyEditor::Modified() {
    // An editor made without a designer still works; the change just goes unannounced.
    if (designer_ != nullptr)
        designer_->Modified();
}

void TPropertyEditor::CheckWritable() const {
    if (prop_.IsReadOnly())
        throw EPropertyError("Property " + prop_.Name() + " is read-only");
}

void TPropertyEditor::RaiseWriteError(const Exception& Error) const {
    throw EPropertyError("Cannot set property " + prop_.Name() + ": " + Error.Message());
}

void TPropertyEditor::RaiseInvalid(const std::string& Value, const std::string& What) const {
    throw EPropertyError("'" + Value + "' is not " + What + " for property " + prop_.Name());
}

} // namespace fw
