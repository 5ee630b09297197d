#pragma once
// A set property: shown as [akLeft,akTop]; typed the same way (brackets optional, blanks
// ignored); unfolds into one Boolean sub-property per element.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/design/OrdinalProperty.h"

namespace fw {

class QEL_API TSetProperty : public TOrdinalProperty {
public:
    using TOrdinalProperty::TOrdinalProperty;

    TPropertyAttributes GetAttributes() const override;
    std::string GetValue() const override;
    void SetValue(const std::string& Value) override;
    void GetProperties(TPropertyEditorList& Editors) const override;
};

} // namespace fw
