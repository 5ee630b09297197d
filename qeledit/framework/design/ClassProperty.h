#pragma once
// A property holding an owned persistent sub-object (a font, a pen): shown as "(TFont)" and
// unfolding into the sub-object's own published properties.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/design/PropertyEditor.h"

namespace fw {

class QEL_API TClassProperty : public TPropertyEditor {
public:
    using TPropertyEditor::TPropertyEditor;

    TPropertyAttributes GetAttributes() const override;
    // "(TFont)" with the sub-object's class, "" when there is none.
    std::string GetValue() const override;
    void GetProperties(TPropertyEditorList& Editors) const override;

    // The sub-object (nullptr when the property holds none).
    TPersistent* GetObject() const;
};

} // namespace fw
