/*
 * Reads and writes the ordinal as text, turning a failed conversion into the property editor's own
 * error; the write stays outside the try block, so its errors pass through unchanged.
 */
#include "qeledit/framework/design/IntegerProperty.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/StringUtils.h"

namespace fw {

std::string TIntegerProperty::GetValue() const {
    return IntToStr(GetOrdValue());
}

void TIntegerProperty::SetValue(const std::string& Value) {
    long long number = 0;
    try {
        number = StrToInt64(Value);
    } catch (const EConvertError&) {
        RaiseInvalid(Value, "a valid integer value");
    }
    SetOrdValue(number);
}

} // namespace fw
