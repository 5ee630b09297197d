/*
 * Presents a single bit of a set's ordinal value as a True/False property. Writing reads the whole
 * set, changes that one bit and stores the result, so the sibling elements keep their state.
 */
#include "qeledit/framework/design/SetElementProperty.h"

#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/classes/PropInfo.h"
#include "qeledit/framework/design/DesignErrors.h"

namespace fw {

TSetElementProperty::TSetElementProperty(IDesigner* Designer, TPersistent* Instance,
                                         const TPropInfo& SetProp, int Element,
                                         TComponent* Component)
    : TOrdinalProperty(Designer, Instance, SetProp, Component), element_(Element) {
    // Checked once here, so that GetName can index the names and the shifts can use element_
    // without further tests. With three names, elements 0 to 2 pass and 3 is refused; 32 and above
    // are refused however many names there are.
    if (Element < 0 || Element >= static_cast<int>(SetProp.ValueNames().size()) || Element >= 32)
        throw EDesignError("Set property " + SetProp.Name() + " has no element " +
                           std::to_string(Element));
}

std::string TSetElementProperty::GetName() const {
    return PropInfo().ValueNames()[static_cast<std::size_t>(element_)];
}

TPropertyAttributes TSetElementProperty::GetAttributes() const {
    TPropertyAttributes attributes = TOrdinalProperty::GetAttributes();
    attributes.Include(paValueList);
    return attributes;
}

std::string TSetElementProperty::GetValue() const {
    return ((GetOrdValue() >> element_) & 1) != 0 ? "True" : "False";
}

void TSetElementProperty::SetValue(const std::string& Value) {
    const std::string text = Trim(Value);
    // For element 2 the mask is 4: a set value of 3 becomes 7 on True, and 7 becomes 3 on False.
    const long long bit = 1LL << element_;
    if (SameText(text, "True"))
        SetOrdValue(GetOrdValue() | bit);
    else if (SameText(text, "False"))
        SetOrdValue(GetOrdValue() & ~bit);
    else
        RaiseInvalid(Value, "True or False");
}

void TSetElementProperty::GetValues(std::vector<std::string>& Values) const {
    Values.push_back("False");
    Values.push_back("True");
}

} // namespace fw
