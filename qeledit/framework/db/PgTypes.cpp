#include "qeledit/framework/db/PgTypes.h"

#include "qeledit/framework/db/DatabaseError.h"
#include "qeledit/framework/db/FMTBCDField.h"

#include <libpq-fe.h>

#include <charconv>
#include <cstdlib>
#include <string>

namespace fw {

namespace {

// The oids of the built-in types (pg_type.dat); fixed across server versions.
enum : unsigned {
    BoolOid = 16,
    ByteaOid = 17,
    Int8Oid = 20,
    Int2Oid = 21,
    Int4Oid = 23,
    TextOid = 25,
    Float4Oid = 700,
    Float8Oid = 701,
    BpcharOid = 1042,
    VarcharOid = 1043,
    DateOid = 1082,
    TimeOid = 1083,
    TimestampOid = 1114,
    TimestampTzOid = 1184,
    NumericOid = 1700,
};

// A varchar(n)'s modifier is n plus the four bytes of its length word. Without n, or with
// one past what a field's size holds, the field takes any length and the server checks n.
std::uint16_t StringSize(int typeMod) {
    const int size = typeMod - 4;
    return size > 0 && size <= 0xFFFF ? static_cast<std::uint16_t>(size) : 0;
}

// The decimal digits every double holds exactly (DBL_DIG).
constexpr int kDoubleDigits = 15;

// numeric(p,s)'s modifier is p << 16 | s (s in 11 bits, signed), plus the four bytes of the
// length word; -1 for an unconstrained numeric. A negative scale (rounding to tens) is left to
// the server: the field then takes any digits.
TDeclaredType NumericShape(int typeMod) {
    if (typeMod < 4)
        return {ftFMTBcd, 0, 0};
    const int modifier = typeMod - 4;
    const int precision = (modifier >> 16) & 0xFFFF;
    const int scale = ((modifier & 0x7FF) ^ 1024) - 1024;
    if (scale < 0 || precision > TFMTBCDField::MaxPrecision)
        return {ftFMTBcd, 0, 0};
    // Up to 15 digits a double holds every value exactly as written, so such columns keep the
    // float field that programs have read them as.
    if (precision <= kDoubleDigits)
        return {ftFloat, 0};
    return {ftFMTBcd, static_cast<std::uint16_t>(scale), precision};
}

std::string DoubleText(double value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

} // namespace

TDeclaredType PgFieldType(unsigned TypeOid, int TypeMod) {
    switch (TypeOid) {
    case BoolOid:
        return {ftBoolean, 0};
    case ByteaOid:
        return {ftBlob, 0};
    case Int2Oid:
        return {ftSmallint, 0};
    case Int4Oid:
        return {ftInteger, 0};
    case Int8Oid:
        return {ftLargeint, 0};
    case Float4Oid:
    case Float8Oid:
        return {ftFloat, 0};
    case NumericOid:
        return NumericShape(TypeMod);
    case BpcharOid:
    case VarcharOid:
        return {ftString, StringSize(TypeMod)};
    case DateOid:
        return {ftDate, 0};
    case TimeOid:
        return {ftTime, 0};
    case TimestampOid:
    case TimestampTzOid:
        return {ftDateTime, 0};
    case TextOid:
    default:
        return {ftString, 0};
    }
}

Variant PgValue(TFieldType Type, std::string_view Text) {
    switch (Type) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftLargeint: {
        std::int64_t value = 0;
        const auto [end, ec] = std::from_chars(Text.data(), Text.data() + Text.size(), value);
        return ec == std::errc() && end == Text.data() + Text.size() ? Variant(value)
                                                                     : Variant(std::string(Text));
    }
    case ftFloat:
    case ftCurrency: {
        // strtod knows NaN and Infinity as the server writes them.
        const std::string text(Text);
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        return end == text.c_str() + text.size() && !text.empty() ? Variant(value) : Variant(text);
    }
    case ftBoolean:
        return Variant(Text == "t");
    case ftBlob: {
        const std::string text(Text);
        std::size_t length = 0;
        unsigned char* bytes =
            PQunescapeBytea(reinterpret_cast<const unsigned char*>(text.c_str()), &length);
        if (bytes == nullptr)
            throw EDatabaseError("Cannot read a bytea value: out of memory");
        std::string value(reinterpret_cast<const char*>(bytes), length);
        PQfreemem(bytes);
        return Variant(std::move(value));
    }
    default:
        return Variant(std::string(Text));
    }
}

TPgParam PgParam(TFieldType Type, const Variant& Value, const std::string& What) {
    switch (Value.Type()) {
    case TVarType::Null:
        return {};
    case TVarType::Boolean:
        return {Value.AsBoolean() ? "true" : "false", false};
    case TVarType::Integer:
        return {std::to_string(Value.AsInteger()), false};
    case TVarType::Double:
        return {DoubleText(Value.AsDouble()), false};
    case TVarType::String:
        break;
    }
    std::string text = Value.AsString();
    if (Type == ftBlob)
        return {std::move(text), true};
    if (text.find('\0') != std::string::npos)
        throw EDatabaseError(What + " holds a NUL character, which a text column cannot store");
    return {std::move(text), false};
}

} // namespace fw
