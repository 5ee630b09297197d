#pragma once
// A reference to another component: shown by the component's name (qualified by its owner's
// name when it lives outside the designer's root), typed as the name of a component of the
// root, "" for none.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/design/PropertyEditor.h"

namespace fw {

class QEL_API TComponentProperty : public TPropertyEditor {
public:
    using TPropertyEditor::TPropertyEditor;

    TPropertyAttributes GetAttributes() const override;
    std::string GetValue() const override;
    // Raises EPropertyError for a name that no component of the root has, and for a component
    // of a class that the property does not take.
    void SetValue(const std::string& Value) override;
    // The names of the root's components that the property takes, in the root's order.
    void GetValues(std::vector<std::string>& Values) const override;

private:
    TComponent* Root() const;
    bool Fits(const TComponent* Candidate) const;
};

} // namespace fw
