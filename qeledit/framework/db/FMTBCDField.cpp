/*
 * Converts decimal text, doubles, integers and variants to and from a field value that is kept as
 * decimal text. Each number written goes through SetDecimal, which splits the text into a sign and
 * two digit strings, fits them to the precision and scale, and hands the normalized text to the
 * dataset; the reads start from that stored text. The order inside SetDecimal matters: the
 * fraction must be rounded and padded to the scale before the digits are counted.
 */
#include "qeledit/framework/db/FMTBCDField.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/db/DatabaseError.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace fw {

namespace {

// Plain decimal notation taken apart: the whole part without leading zeros, the fraction as
// written.
struct TDecimal {
    bool Negative = false;
    std::string Whole;
    std::string Fraction;
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Takes the whole text or nothing: a character left over after the fraction gives nullopt, and so
// does a sign or a point without digits. "5." and ".5" both pass.
std::optional<TDecimal> ParseDecimal(std::string_view text) {
    TDecimal d;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        d.Negative = text[i++] == '-';
    while (i < text.size() && IsDigit(text[i]))
        d.Whole += text[i++];
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i]))
            d.Fraction += text[i++];
    }
    if (i != text.size() || (d.Whole.empty() && d.Fraction.empty()))
        return std::nullopt;
    // For zeros alone find_first_not_of gives npos and the erase empties Whole, so zero has an
    // empty whole part: "007.50" becomes "7" and "50", "0.5" becomes "" and "5".
    d.Whole.erase(0, d.Whole.find_first_not_of('0'));
    return d;
}

// Trailing zeros don't count, so "1.500" needs one decimal and still fits a field of scale 1.
std::size_t SignificantDecimals(const TDecimal& d) {
    const std::size_t last = d.Fraction.find_last_not_of('0');
    return last == std::string::npos ? 0 : last + 1;
}

// Rounds half away from zero to Scale decimals, as the server does.
void Round(TDecimal& d, std::size_t scale) {
    if (d.Fraction.size() <= scale)
        return;
    const bool up = d.Fraction[scale] >= '5';
    d.Fraction.resize(scale);
    if (!up)
        return;
    // The carry runs over whole and fraction as one string. For 9.995 at scale 2, "999" turns into
    // "000", gets a leading 1 and splits into "10" and "00".
    std::string digits = d.Whole + d.Fraction;
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9')
        digits[--i] = '0';
    if (i == 0)
        digits.insert(digits.begin(), '1');
    else
        ++digits[i - 1];
    d.Whole = digits.substr(0, digits.size() - scale);
    d.Fraction = digits.substr(digits.size() - scale);
}

// The digits of the value times ten to the scale, the fraction having exactly scale digits.
std::size_t UnscaledDigits(const TDecimal& d) {
    // Leading zeros take up no precision: 0.05 at scale 2 gives "005" or "05" without its zeros,
    // one digit, while 1000.00 counts six and is too long for precision 5.
    const std::string digits = d.Whole + d.Fraction;
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? 0 : digits.size() - first;
}

std::string Format(const TDecimal& d) {
    // A zero loses its sign, so "-0.00" is stored as "0.00".
    const bool zero = d.Whole.empty() && d.Fraction.find_first_not_of('0') == std::string::npos;
    std::string text = d.Negative && !zero ? "-" : "";
    text += d.Whole.empty() ? "0" : d.Whole;
    if (!d.Fraction.empty())
        text += "." + d.Fraction;
    return text;
}

} // namespace

TFMTBCDField::TFMTBCDField(TComponent* AOwner) : TField(AOwner, ftFMTBcd) {
    SetAlignment(taRightJustify);
}

// A value already stored is not checked against the new precision; the limit applies from the next
// write.
void TFMTBCDField::SetPrecision(int Value) {
    if (Value < 0 || Value > MaxPrecision)
        throw EConvertError("Precision must be between 0 and " + std::to_string(MaxPrecision));
    precision_ = Value;
}

// Filters single keystrokes only. The place and number of signs and points are judged by
// ParseDecimal when the text is stored.
bool TFMTBCDField::IsValidChar(char32_t InputChar) const {
    return (InputChar >= '0' && InputChar <= '9') || InputChar == '+' || InputChar == '-' ||
           InputChar == '.';
}

void TFMTBCDField::SetDecimal(const std::string& Text, bool Rounded) {
    std::optional<TDecimal> d = ParseDecimal(Trim(Text));
    if (!d)
        throw EConvertError("'" + Text + "' is not a valid decimal number");
    // With precision 0 the scale is ignored too, and even a rounded float keeps all its digits.
    // All checks come before SetData, so a refused text leaves the old value in place.
    if (precision_ > 0) {
        const std::size_t scale = Size();
        if (Rounded)
            Round(*d, scale);
        else if (SignificantDecimals(*d) > scale)
            throw EDatabaseError("'" + Text + "' has more decimals than field '" + DisplayName() +
                                 "' holds (" + std::to_string(scale) + ")");
        // Pads with zeros or cuts. Only zeros can be cut here, since further digits were rounded
        // away or refused above.
        d->Fraction.resize(scale, '0');
        if (UnscaledDigits(*d) > static_cast<std::size_t>(precision_))
            throw EDatabaseError("'" + Text + "' does not fit field '" + DisplayName() +
                                 "', which holds " + std::to_string(precision_) + " digits, " +
                                 std::to_string(scale) + " of them after the decimal point");
    }
    SetData(Variant(Format(*d)));
}

std::string TFMTBCDField::GetAsString() const {
    const Variant& data = Data();
    return data.IsNull() ? std::string() : data.AsString();
}

// Blank text clears the field; it must not reach SetDecimal, which raises for it.
void TFMTBCDField::SetAsStringValue(const std::string& Value) {
    if (Trim(Value).empty())
        SetData(Variant());
    else
        SetDecimal(Value, false);
}

double TFMTBCDField::GetAsFloat() const {
    // strtod also reads NaN and Infinity, which the server's numeric can hold.
    const std::string text = GetAsString();
    return text.empty() ? 0.0 : std::strtod(text.c_str(), nullptr);
}

void TFMTBCDField::SetAsFloatValue(double Value) {
    if (!std::isfinite(Value))
        throw EConvertError("A value of field '" + DisplayName() + "' must be a finite number");
    // The shortest digits that read back as Value; a double needs at most 1077 of them.
    char text[1100];
    // Fixed notation is needed because ParseDecimal refuses exponents. Rounding works on these
    // decimal digits, so 2.675 at scale 2 becomes 2.68 although the double lies slightly below
    // 2.675.
    const auto result = std::to_chars(text, text + sizeof text, Value, std::chars_format::fixed);
    SetDecimal(std::string(text, result.ptr), true);
}

// Rounds half away from zero, so 2.5 gives 3 and -2.5 gives -3. Null reads as 0, and a stored text
// that is not plain decimal, such as NaN, raises.
int TFMTBCDField::GetAsInteger() const {
    if (IsNull())
        return 0;
    std::optional<TDecimal> d = ParseDecimal(GetAsString());
    if (!d)
        throw EConvertError("The value of field '" + DisplayName() + "' is not a number");
    Round(*d, 0);
    long long value = 0;
    const char* first = d->Whole.data();
    const char* last = first + d->Whole.size();
    // The negative side reaches one further, so -2147483648 is accepted and 2147483648 is not.
    // More than ten digits are refused before parsing; ten always fit a long long. An empty Whole
    // leaves value at 0.
    const long long limit = static_cast<long long>(INT_MAX) + (d->Negative ? 1 : 0);
    if (d->Whole.size() > 10 ||
        (first != last && std::from_chars(first, last, value).ec != std::errc()) || value > limit)
        throw EConvertError("The value of field '" + DisplayName() + "' does not fit an Integer");
    return static_cast<int>(d->Negative ? -value : value);
}

void TFMTBCDField::SetAsIntegerValue(int Value) {
    SetDecimal(std::to_string(Value), false);
}

Variant TFMTBCDField::GetAsVariant() const {
    return Data();
}

// Only a Double may lose decimals to rounding; a value of another type is taken by its text and
// refused if it has too many.
void TFMTBCDField::SetAsTypedValue(const Variant& Value) {
    if (Value.Type() == TVarType::Double)
        SetAsFloatValue(Value.AsDouble());
    else
        SetDecimal(Value.AsString(), false);
}

std::string TFMTBCDField::GetText(bool) const {
    return GetAsString();
}

} // namespace fw
