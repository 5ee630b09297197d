#include "qeledit/framework/design/CollectionProperty.h"

#include "qeledit/framework/design/DesignErrors.h"
#include "qeledit/framework/design/Designer.h"

namespace fw {

TPropertyAttributes TCollectionProperty::GetAttributes() const {
    return {paDialog, paReadOnly};
}

// The items are edited in the collection editor, not unfolded in the inspector.
void TCollectionProperty::GetProperties(TPropertyEditorList&) const {}

void TCollectionProperty::Edit() {
    if (Designer() == nullptr || Component() == nullptr)
        throw EDesignError("The collection " + GetName() +
                           " can only be edited in a designer, on a component");
    Designer()->EditCollection(Component(), GetName());
}

} // namespace fw
