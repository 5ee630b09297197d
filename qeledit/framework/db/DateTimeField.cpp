/*
 * Stores dates and times as text and converts on each access. Setters end in SetData, either with
 * null or with text from Format, and getters run the stored text through Parse. Both helpers
 * branch on DataType, which lets the date and time variants share this code. Text that does not
 * parse is still shown by GetAsString but makes GetAsDateTime and GetAsFloat throw.
 */
#include "qeledit/framework/db/DateTimeField.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/db/DateTime.h"

#include <cmath>

namespace fw {

// Narrower than the parser: a 'T' separator is refused as a typed character, though Parse accepts
// it in assigned text.
bool TDateTimeField::IsValidChar(char32_t InputChar) const {
    return (InputChar >= '0' && InputChar <= '9') || InputChar == '-' || InputChar == ':' ||
           InputChar == ' ' || InputChar == '.';
}

bool TDateTimeField::Parse(const std::string& Text, TDateTime& Value) const {
    switch (DataType()) {
    case ftDate:
        // A stored date with a time of day still names that day.
        if (TryParseIsoDateTime(Text, Value)) {
            Value = std::floor(Value);
            return true;
        }
        return false;
    case ftTime:
        if (TryParseIsoTime(Text, Value))
            return true;
        if (TryParseIsoDateTime(Text, Value)) {
            // Keeps the time of day of a full date and time: "2026-12-22 10:30:00" leaves 0.4375.
            Value -= std::floor(Value);
            return true;
        }
        return false;
    default:
        return TryParseIsoDateTime(Text, Value);
    }
}

std::string TDateTimeField::Format(TDateTime Value) const {
    switch (DataType()) {
    case ftDate:
        return FormatIsoDate(Value);
    case ftTime:
        return FormatIsoTime(Value);
    default:
        return FormatIsoDateTime(Value);
    }
}

const char* TDateTimeField::KindName() const {
    switch (DataType()) {
    case ftDate:
        return "date";
    case ftTime:
        return "time";
    default:
        return "date and time";
    }
}

std::string TDateTimeField::GetAsString() const {
    const Variant& data = Data();
    if (data.IsNull())
        return "";
    // Show what the database holds in our form when it parses, else as it stands.
    TDateTime value = 0;
    const std::string text = data.AsString();
    return Parse(text, value) ? Format(value) : text;
}

void TDateTimeField::SetAsStringValue(const std::string& Value) {
    // Blank text stores null, so clearing the value is not a conversion error.
    if (Trim(Value).empty()) {
        SetData(Variant());
        return;
    }
    TDateTime value = 0;
    if (!Parse(Value, value))
        throw EConvertError("'" + Value + "' is not a valid " + KindName());
    SetAsDateTimeValue(value);
}

TDateTime TDateTimeField::GetAsDateTime() const {
    const Variant& data = Data();
    // Null reads as 0, the same number as midnight on 1899-12-30; callers that must tell them
    // apart need to test for null.
    if (data.IsNull())
        return 0;
    TDateTime value = 0;
    if (!Parse(data.AsString(), value))
        throw EConvertError("'" + data.AsString() + "' is not a valid " + KindName());
    return value;
}

void TDateTimeField::SetAsDateTimeValue(TDateTime Value) {
    // Format drops what the field does not hold, so fractions of a second are lost, as is the time
    // of day in a date field.
    SetData(Variant(Format(Value)));
}

double TDateTimeField::GetAsFloat() const {
    return GetAsDateTime();
}

void TDateTimeField::SetAsFloatValue(double Value) {
    SetAsDateTimeValue(Value);
}

void TDateTimeField::SetAsTypedValue(const Variant& Value) {
    // A Boolean goes to the base class rather than being read as a day count. Other types are
    // taken as a TDateTime number: 1.5 becomes 1899-12-31 12:00:00.
    if (Value.Type() == TVarType::Boolean)
        TField::SetAsTypedValue(Value);
    else
        SetAsDateTimeValue(Value.AsDouble());
}

} // namespace fw
