/*
 * Edits a component reference as a name. SetValue looks the name up in the designer's root and
 * checks the class with Fits, the same test GetValues uses to build the list of choices. Reading
 * works without a designer, while listing and setting a name go through Root, which raises when
 * there is none.
 */
#include "qeledit/framework/design/ComponentProperty.h"

#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/classes/ClassErrors.h"
#include "qeledit/framework/classes/Component.h"
#include "qeledit/framework/classes/PropInfo.h"
#include "qeledit/framework/design/DesignErrors.h"
#include "qeledit/framework/design/Designer.h"

namespace fw {

TPropertyAttributes TComponentProperty::GetAttributes() const {
    TPropertyAttributes attributes = TPropertyEditor::GetAttributes();
    attributes += TPropertyAttributes{paValueList, paSortList};
    return attributes;
}

TComponent* TComponentProperty::Root() const {
    TComponent* root = Designer() != nullptr ? Designer()->GetRoot() : nullptr;
    if (root == nullptr)
        throw EDesignError("Property " + GetName() + " needs a designer with a root component");
    return root;
}

// A property without a declared class takes any component.
bool TComponentProperty::Fits(const TComponent* Candidate) const {
    const TClass wanted = PropInfo().PropertyClass();
    return wanted == nullptr || Candidate->InheritsFrom(wanted);
}

std::string TComponentProperty::GetValue() const {
    const TComponent* value = PropInfo().GetComponentValue(*Instance());
    if (value == nullptr)
        return "";
    // Read directly rather than through Root(), so that showing the value does not raise without a
    // designer.
    const TComponent* root = Designer() != nullptr ? Designer()->GetRoot() : nullptr;
    if (value == root || value->Owner() == root || value->Owner() == nullptr)
        return value->Name();
    return value->Owner()->Name() + "." + value->Name();
}

void TComponentProperty::SetValue(const std::string& Value) {
    const std::string name = Trim(Value);
    TComponent* target = nullptr;
    // Blank text skips the lookup and leaves target null, which clears the reference and needs no
    // designer.
    if (!name.empty()) {
        TComponent* root = Root();
        // The root is compared separately because it is not among its own components.
        target = SameText(root->Name(), name) ? root : root->FindComponent(name);
        if (target == nullptr)
            throw EPropertyError("Property " + GetName() + ": there is no component named '" +
                                 name + "' in " + root->Name());
        // Fits fails only when the property has a class, so PropertyClass() is not null in the
        // message.
        if (!Fits(target))
            throw EPropertyError("Property " + GetName() + ": '" + name + "' is a " +
                                 target->ClassName() + ", not a " +
                                 std::string(PropInfo().PropertyClass()->Name));
    }
    WriteValue([&] { PropInfo().SetComponentValue(*Instance(), target); });
}

void TComponentProperty::GetValues(std::vector<std::string>& Values) const {
    const TComponent* root = Root();
    for (int i = 0; i < root->ComponentCount(); ++i) {
        const TComponent* candidate = root->Components(i);
        // Left out are components without a name, which could not be typed, and the component
        // being edited itself.
        if (!candidate->Name().empty() && candidate != Instance() && Fits(candidate))
            Values.push_back(candidate->Name());
    }
}

} // namespace fw
