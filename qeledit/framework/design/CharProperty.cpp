/*
 * Converts between a character code and its text: 65 shows as "A", a space as "#32".
 */
#include "qeledit/framework/design/CharProperty.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/StringUtils.h"

namespace fw {

std::string TCharProperty::GetValue() const {
    const long long code = GetOrdValue();
    if (code > 32 && code != 127)
        return std::string(1, static_cast<char>(code));
    return "#" + IntToStr(code);
}

void TCharProperty::SetValue(const std::string& Value) {
    // A lone "#" is taken here as the character itself. The cast keeps bytes above 127 from
    // turning negative.
    if (Value.size() == 1) {
        SetOrdValue(static_cast<unsigned char>(Value[0]));
        return;
    }
    if (Value.size() > 1 && Value[0] == '#') {
        long long code = -1;
        try {
            code = StrToInt64(std::string_view(Value).substr(1));
        } catch (const EConvertError&) {
        }
        // Text that is no number leaves code at -1, so it fails here just as "#300" does.
        if (code >= 0 && code <= 255) {
            SetOrdValue(code);
            return;
        }
    }
    RaiseInvalid(Value, "a character (one character or #0..#255)");
}

} // namespace fw
