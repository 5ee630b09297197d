#pragma once
// An enumeration or Boolean property: shown by its value name, typed as a name in any letter
// case, and offering every name of the type in a value list.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/design/OrdinalProperty.h"

namespace fw {

class QEL_API TEnumProperty : public TOrdinalProperty {
public:
    using TOrdinalProperty::TOrdinalProperty;

    TPropertyAttributes GetAttributes() const override;
    std::string GetValue() const override;
    void SetValue(const std::string& Value) override;
    void GetValues(std::vector<std::string>& Values) const override;

private:
    std::vector<std::string> Names() const;
};

} // namespace fw
