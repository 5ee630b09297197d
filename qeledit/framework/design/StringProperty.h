#pragma once
// A string property, shown and typed as it is.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/design/PropertyEditor.h"

namespace fw {

class QEL_API TStringProperty : public TPropertyEditor {
public:
    using TPropertyEditor::TPropertyEditor;

    std::string GetValue() const override;
    void SetValue(const std::string& Value) override;
};

} // namespace fw
