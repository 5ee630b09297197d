/*
 * Translates between the ordinal stored in the property and a value name, taking the name's
 * position in one list as the ordinal. Reading, writing and the value list all get that list from
 * the same helper, so they agree on names and order.
 */
#include "qeledit/framework/design/EnumProperty.h"

#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/classes/PropInfo.h"

namespace fw {

TPropertyAttributes TEnumProperty::GetAttributes() const {
    TPropertyAttributes attributes = TOrdinalProperty::GetAttributes();
    attributes.Include(paValueList);
    // Sorting is asked for enumerations only; Boolean keeps False before True.
    if (PropInfo().Kind() == TPropertyKind::Enumeration)
        attributes.Include(paSortList);
    return attributes;
}

std::vector<std::string> TEnumProperty::Names() const {
    if (PropInfo().Kind() == TPropertyKind::Boolean)
        return {"False", "True"};
    return PropInfo().ValueNames();
}

std::string TEnumProperty::GetValue() const {
    const long long value = GetOrdValue();
    const std::vector<std::string> names = Names();
    // An ordinal without a name, such as 5 in a list of three, is shown as "5"; SetValue matches
    // names only.
    if (value >= 0 && value < static_cast<long long>(names.size()))
        return names[static_cast<std::size_t>(value)];
    return IntToStr(value);
}

void TEnumProperty::SetValue(const std::string& Value) {
    const std::vector<std::string> names = Names();
    const std::string wanted = Trim(Value);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (SameText(names[i], wanted)) {
            SetOrdValue(static_cast<long long>(i));
            return;
        }
    }
    RaiseInvalid(Value, "a value of the type");
}

void TEnumProperty::GetValues(std::vector<std::string>& Values) const {
    const std::vector<std::string> names = Names();
    Values.insert(Values.end(), names.begin(), names.end());
}

} // namespace fw
