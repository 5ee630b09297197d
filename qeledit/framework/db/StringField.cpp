/*
 * Stores text and converts it to and from integers, floats and booleans. The number and boolean
 * writers turn their value into text and pass it to SetAsStringValue, so the length limit and the
 * empty-to-Null rule hold for them too. The readers parse the text from GetAsString anew on each
 * call.
 */
#include "qeledit/framework/db/StringField.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/base/Utf8.h"
#include "qeledit/framework/db/DatabaseError.h"

#include <cstdlib>

namespace fw {

TStringField::TStringField(TComponent* AOwner) : TStringField(AOwner, ftString) {
    SetSize(20);
}

TStringField::TStringField(TComponent* AOwner, TFieldType DataType) : TField(AOwner, DataType) {}

// With Size 0 the length is taken as 0 and the check passes. With Size 5,
// SetAsIntegerValue(123456) makes six characters and raises before SetData runs.
void TStringField::SetAsStringValue(const std::string& Value) {
    if (Value.empty()) {
        SetData(Variant());
        return;
    }
    // Characters, not bytes, as the column counts them.
    if (const int length = Size() > 0 ? Utf8Length(Value) : 0; length > Size())
        throw EDatabaseError("A text of " + IntToStr(length) +
                             " characters is too long for field '" + DisplayName() +
                             "'. The field holds at most " + IntToStr(Size()) + " characters");
    SetData(Variant(Value));
}

int TStringField::GetAsInteger() const {
    return StrToInt(GetAsString());
}

void TStringField::SetAsIntegerValue(int Value) {
    SetAsStringValue(IntToStr(Value));
}

double TStringField::GetAsFloat() const {
    const std::string text = Trim(GetAsString());
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so "12x" leaves end short. Empty text
    // needs its own test, as end then equals the start.
    if (text.empty() || end != text.c_str() + text.size())
        throw EConvertError("'" + GetAsString() + "' is not a valid floating point value");
    return value;
}

void TStringField::SetAsFloatValue(double Value) {
    SetAsStringValue(Variant(Value).AsString());
}

bool TStringField::GetAsBoolean() const {
    const std::string text = GetAsString();
    if (text.empty())
        return false;
    // Only the first character decides: "Yes" and "10" are both true.
    const char c = text[0];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || c == '1';
}

void TStringField::SetAsBooleanValue(bool Value) {
    SetAsStringValue(Value ? "T" : "F");
}

} // namespace fw
