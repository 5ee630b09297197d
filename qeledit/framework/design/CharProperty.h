#pragma once
// A char property: a printable character stands for itself, any other is shown as #code; both
// forms are accepted.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/design/OrdinalProperty.h"

namespace fw {

class QEL_API TCharProperty : public TOrdinalProperty {
public:
    using TOrdinalProperty::TOrdinalProperty;

    std::string GetValue() const override;
    void SetValue(const std::string& Value) override;
};

} // namespace fw
