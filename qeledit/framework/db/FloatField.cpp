/*
 * Stores a column as a double and shows it with a set number of significant digits. Text, integers
 * and typed variants are all turned into a double and pass through SetAsFloatValue, which keeps
 * infinities and NaN out; blank text stores Null instead.
 */
#include "qeledit/framework/db/FloatField.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/StringUtils.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace fw {

TFloatField::TFloatField(TComponent* AOwner) : TField(AOwner, ftFloat) {
    SetAlignment(taRightJustify);
}

void TFloatField::SetPrecision(int Value) {
    if (Value < 1 || Value > 17)
        throw EConvertError("Precision must be between 1 and 17");
    precision_ = Value;
}

// The exponent letter is needed because GetAsString can produce one: 1234.5 at precision 3 reads
// "1.23e+03".
bool TFloatField::IsValidChar(char32_t InputChar) const {
    return (InputChar >= '0' && InputChar <= '9') || InputChar == '+' || InputChar == '-' ||
           InputChar == '.' || InputChar == 'E' || InputChar == 'e';
}

double TFloatField::GetAsFloat() const {
    const Variant& data = Data();
    return data.IsNull() ? 0.0 : data.AsDouble();
}

void TFloatField::SetAsFloatValue(double Value) {
    if (!std::isfinite(Value))
        throw EConvertError("A value of field '" + DisplayName() + "' must be a finite number");
    SetData(Variant(Value));
}

std::string TFloatField::GetAsString() const {
    if (IsNull())
        return "";
    char text[48];
    std::snprintf(text, sizeof text, "%.*g", precision_, GetAsFloat());
    return text;
}

void TFloatField::SetAsStringValue(const std::string& Value) {
    const std::string text = Trim(Value);
    if (text.empty()) {
        SetData(Variant());
        return;
    }
    char* end = nullptr;
    // strtod turns an overflow such as "1e400" into infinity, which the finite check below
    // refuses.
    const double value = std::strtod(text.c_str(), &end);
    // strtod also reads "inf", "nan" and hex floats, which a user does not type as numbers.
    bool plain = end == text.c_str() + text.size();
    // The cast keeps bytes above 127 from becoming negative before they widen to char32_t.
    for (char c : text)
        plain = plain && IsValidChar(static_cast<unsigned char>(c));
    if (!plain || !std::isfinite(value))
        throw EConvertError("'" + Value + "' is not a valid floating point value");
    SetAsFloatValue(value);
}

int TFloatField::GetAsInteger() const {
    // In the default rounding mode halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives
    // 4. The range is checked before the cast, which is undefined for a value that does not fit.
    const double value = std::nearbyint(GetAsFloat());
    if (value < INT_MIN || value > INT_MAX)
        throw EConvertError("The value of field '" + DisplayName() + "' does not fit an Integer");
    return static_cast<int>(value);
}

void TFloatField::SetAsIntegerValue(int Value) {
    SetAsFloatValue(Value);
}

// Keeps Null apart from zero, which GetAsFloat does not.
Variant TFloatField::GetAsVariant() const {
    return IsNull() ? Variant() : Variant(GetAsFloat());
}

void TFloatField::SetAsTypedValue(const Variant& Value) {
    SetAsFloatValue(Value.AsDouble());
}

std::string TFloatField::GetText(bool) const {
    return GetAsString();
}

} // namespace fw
