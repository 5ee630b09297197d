/*
 * Converts between a floating-point property and text with the charconv functions, which ignore
 * the locale, so the decimal separator is always a point.
 */
#include "qeledit/framework/design/FloatProperty.h"

#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/classes/Persistent.h"
#include "qeledit/framework/classes/PropInfo.h"

#include <charconv>
#include <cmath>

namespace fw {

std::string TFloatProperty::GetValue() const {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, PropInfo().GetFloatValue(*Instance()));
    return std::string(buffer, result.ptr);
}

void TFloatProperty::SetValue(const std::string& Value) {
    const std::string text = Trim(Value);
    double number = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole trimmed text must be consumed, so "1.5x" fails although 1.5 was parsed; from_chars
    // also accepts "inf" and "nan", which the finite check rejects.
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size() ||
        !std::isfinite(number))
        RaiseInvalid(Value, "a valid floating point value");
    WriteValue([&] { PropInfo().SetFloatValue(*Instance(), number); });
}

} // namespace fw
