#pragma once
// An integer property that has names for its values (colours: clBtnFace, cursors: crArrow, as
// the form files write them): shown by its name where the value has one, typed as a name or a
// number, with the names in its drop-down. The framework publishes these as integers, so the
// inspector puts this editor in place of the integer one for them.

#include "qeledit/framework/classes/FormStreaming.h"
#include "qeledit/framework/design/OrdinalProperty.h"

namespace qeldesigner {

class TIdentProperty : public fw::TOrdinalProperty {
public:
    using TOrdinalProperty::TOrdinalProperty;

    // The names of Editor's property (the instance's class registered them), nullptr for none.
    static const fw::TIntegerIdents* IdentsOf(const fw::TPropertyEditor& Editor);

    fw::TPropertyAttributes GetAttributes() const override;
    std::string GetValue() const override;
    void SetValue(const std::string& Value) override;
    void GetValues(std::vector<std::string>& Values) const override;

private:
    bool IsColor() const;
};

} // namespace qeldesigner
