#pragma once
// One element of a set property, as a Boolean: True while the element is in the set.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/design/OrdinalProperty.h"

namespace fw {

class QEL_API TSetElementProperty : public TOrdinalProperty {
public:
    TSetElementProperty(IDesigner* Designer, TPersistent* Instance, const TPropInfo& SetProp,
                        int Element, TComponent* Component = nullptr);

    int Element() const { return element_; }
    // The element's name.
    std::string GetName() const override;
    TPropertyAttributes GetAttributes() const override;
    std::string GetValue() const override;
    void SetValue(const std::string& Value) override;
    void GetValues(std::vector<std::string>& Values) const override;

private:
    int element_;
};

} // namespace fw
