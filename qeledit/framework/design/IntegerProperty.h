#pragma once
// An integer property, shown and typed in decimal.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/design/OrdinalProperty.h"

namespace fw {

class QEL_API TIntegerProperty : public TOrdinalProperty {
public:
    using TOrdinalProperty::TOrdinalProperty;

    std::string GetValue() const override;
    void SetValue(const std::string& Value) override;
};

} // namespace fw
