#pragma once
// A colour property in the inspector: shown by its form-file name (clBtnFace) or as $00BBGGRR,
// typed as either, with the named colours in its drop-down. The framework publishes colours as
// integers, so the inspector puts this editor in place of the integer one for them.

#include "qeledit/framework/design/OrdinalProperty.h"

namespace qeldesigner {

class TColorProperty : public fw::TOrdinalProperty {
public:
    using TOrdinalProperty::TOrdinalProperty;

    // Whether Editor edits a colour: an integer property whose name ends in "Color".
    static bool IsColor(const fw::TPropertyEditor& Editor);

    fw::TPropertyAttributes GetAttributes() const override;
    std::string GetValue() const override;
    void SetValue(const std::string& Value) override;
    void GetValues(std::vector<std::string>& Values) const override;
};

} // namespace qeldesigner
