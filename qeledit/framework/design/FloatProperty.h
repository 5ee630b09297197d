#pragma once
// A floating-point property, shown in the shortest form that reads back the same value.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/design/PropertyEditor.h"

namespace fw {

class QEL_API TFloatProperty : public TPropertyEditor {
public:
    using TPropertyEditor::TPropertyEditor;

    std::string GetValue() const override;
    void SetValue(const std::string& Value) override;
};

} // namespace fw
