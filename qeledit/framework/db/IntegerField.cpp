/*
 * Converts a whole-number field between its stored Variant and the string, integer, float and
 * Variant forms that callers use. The writers here end in SetAsLargeInt, which checks the value
 * against min_ and max_ before SetData; blank text alone skips it and stores Null. The readers
 * turn Null into zero or an empty string, except GetAsVariant, which keeps it.
 */
#include "qeledit/framework/db/IntegerField.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/StringUtils.h"

#include <cmath>
#include <limits>

namespace fw {

TIntegerField::TIntegerField(TComponent* AOwner)
    : TIntegerField(AOwner, ftInteger, std::numeric_limits<std::int32_t>::min(),
                    std::numeric_limits<std::int32_t>::max()) {}

TIntegerField::TIntegerField(TComponent* AOwner, TFieldType DataType, std::int64_t Min,
                             std::int64_t Max)
    : TField(AOwner, DataType), min_(Min), max_(Max) {
    SetAlignment(taRightJustify);
}

std::int64_t TIntegerField::AsLargeInt() const {
    const Variant& data = Data();
    return data.IsNull() ? 0 : data.AsInteger();
}

void TIntegerField::SetAsLargeInt(std::int64_t Value) {
    if (Value < min_ || Value > max_)
        RangeError(static_cast<double>(Value), static_cast<double>(min_),
                   static_cast<double>(max_));
    SetData(Variant(Value));
}

bool TIntegerField::IsValidChar(char32_t InputChar) const {
    return (InputChar >= '0' && InputChar <= '9') || InputChar == '+' || InputChar == '-';
}

std::string TIntegerField::GetAsString() const {
    const Variant& data = Data();
    return data.IsNull() ? std::string() : data.AsString();
}

void TIntegerField::SetAsStringValue(const std::string& Value) {
    if (Trim(Value).empty()) {
        SetData(Variant());
        return;
    }
    SetAsLargeInt(StrToInt64(Value));
}

int TIntegerField::GetAsInteger() const {
    const std::int64_t value = AsLargeInt();
    // A field with 64-bit limits can hold values an int cannot, so 3000000000 raises here instead
    // of being cut to its low bits.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw EConvertError("The value of field '" + DisplayName() + "' does not fit an Integer");
    return static_cast<int>(value);
}

void TIntegerField::SetAsIntegerValue(int Value) {
    SetAsLargeInt(Value);
}

double TIntegerField::GetAsFloat() const {
    return static_cast<double>(AsLargeInt());
}

void TIntegerField::SetAsFloatValue(double Value) {
    // NaN would slip through both comparisons, hence isfinite. The half leaves room for rounding:
    // with a maximum of 32767, 32767.4 passes and is stored as 32767, while 32767.5 passes, rounds
    // to the even 32768 and is refused by SetAsLargeInt.
    if (!std::isfinite(Value) || Value < static_cast<double>(min_) - 0.5 ||
        Value > static_cast<double>(max_) + 0.5)
        RangeError(Value, static_cast<double>(min_), static_cast<double>(max_));
    SetAsLargeInt(static_cast<std::int64_t>(std::nearbyint(Value)));
}

Variant TIntegerField::GetAsVariant() const {
    const Variant& data = Data();
    return data.IsNull() ? Variant() : Variant(data.AsInteger());
}

void TIntegerField::SetAsTypedValue(const Variant& Value) {
    if (Value.Type() == TVarType::Double)
        SetAsFloatValue(Value.AsDouble());
    else
        SetAsLargeInt(Value.AsInteger());
}

} // namespace fw
