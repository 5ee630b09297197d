/*
 * Turns a property's kind into an editor object. GetPropertyEditors walks the published properties
 * of an instance's class and hands each one to CreatePropertyEditor, whose switch picks the editor
 * type and, for class-typed properties, looks further at the property's class. The editors refer
 * to the TPropInfo objects rather than copying them, and the caller owns what is returned.
 */
#include "qeledit/framework/design/PropertyEditors.h"

#include "qeledit/framework/classes/Collection.h"
#include "qeledit/framework/classes/PropInfo.h"
#include "qeledit/framework/classes/PropList.h"
#include "qeledit/framework/classes/Strings.h"
#include "qeledit/framework/design/CharProperty.h"
#include "qeledit/framework/design/ClassProperty.h"
#include "qeledit/framework/design/CollectionProperty.h"
#include "qeledit/framework/design/ComponentProperty.h"
#include "qeledit/framework/design/DesignErrors.h"
#include "qeledit/framework/design/EnumProperty.h"
#include "qeledit/framework/design/FloatProperty.h"
#include "qeledit/framework/design/IntegerProperty.h"
#include "qeledit/framework/design/MethodProperty.h"
#include "qeledit/framework/design/SetProperty.h"
#include "qeledit/framework/design/StringProperty.h"
#include "qeledit/framework/design/StringsProperty.h"

namespace fw {

namespace {

// E must accept these four constructor arguments. Deleting the editor through the returned base
// pointer works because TPropertyEditor has a virtual destructor.
template <class E>
std::unique_ptr<TPropertyEditor> Make(IDesigner* Designer, TPersistent* Instance,
                                      const TPropInfo& Prop, TComponent* Component) {
    return std::make_unique<E>(Designer, Instance, Prop, Component);
}

// Judges by the class recorded for the property, not by the object it currently holds, so no
// instance is needed. A property without a class counts as no match.
bool Holds(const TPropInfo& Prop, TClass Base) {
    return Prop.PropertyClass() != nullptr && Prop.PropertyClass()->InheritsFrom(Base);
}

} // namespace

std::unique_ptr<TPropertyEditor> CreatePropertyEditor(IDesigner* Designer, TPersistent* Instance,
                                                      const TPropInfo& Prop,
                                                      TComponent* Component) {
    switch (Prop.Kind()) {
    case TPropertyKind::Integer:
        return Make<TIntegerProperty>(Designer, Instance, Prop, Component);
    case TPropertyKind::Char:
        return Make<TCharProperty>(Designer, Instance, Prop, Component);
    case TPropertyKind::Boolean:
    case TPropertyKind::Enumeration:
        return Make<TEnumProperty>(Designer, Instance, Prop, Component);
    case TPropertyKind::Set:
        return Make<TSetProperty>(Designer, Instance, Prop, Component);
    case TPropertyKind::String:
        return Make<TStringProperty>(Designer, Instance, Prop, Component);
    case TPropertyKind::Float:
        return Make<TFloatProperty>(Designer, Instance, Prop, Component);
    case TPropertyKind::Class:
        // The special classes come before the fallback: a string list that got past these tests
        // would receive the plain sub-object editor instead of TStringsProperty.
        if (Holds(Prop, &TCollection::ClassInfo))
            return Make<TCollectionProperty>(Designer, Instance, Prop, Component);
        if (Holds(Prop, &TStrings::ClassInfo))
            return Make<TStringsProperty>(Designer, Instance, Prop, Component);
        return Make<TClassProperty>(Designer, Instance, Prop, Component);
    case TPropertyKind::Component:
        return Make<TComponentProperty>(Designer, Instance, Prop, Component);
    case TPropertyKind::Event:
        return Make<TMethodProperty>(Designer, Instance, Prop, Component);
    }
    // The switch has no default label, so a compiler that warns about unhandled enumerators can
    // point out a kind added later; at run time such a kind ends here.
    throw EDesignError("Property " + Prop.Name() + " is of a kind no editor knows");
}

TPropertyEditorList GetPropertyEditors(IDesigner* Designer, TPersistent* Instance,
                                       TComponent* Component) {
    // Needed before the loop, which asks the instance for its class before any editor constructor
    // could refuse nullptr.
    if (Instance == nullptr)
        throw EDesignError("No object to list the properties of");
    TPropertyEditorList editors;
    // Component is passed on as given, so nullptr makes each editor search the owners itself. An
    // exception for one property abandons the whole list, and the editors already made are freed
    // with it.
    for (const auto& prop : Instance->ClassType()->Properties())
        editors.push_back(CreatePropertyEditor(Designer, Instance, *prop, Component));
    return editors;
}

} // namespace fw
