#pragma once
// The helpers the components use on strings.
//
// The one rule for text: a std::string holds UTF-8, the encoding of this platform's locale (it
// replaces the code page 1252 of the first version of the components). Text is never converted
// inside the framework; only data that arrive in another encoding are (an older form file in
// code page 1252, see Cp1252ToUtf8), and the few resource bytes the package fixes stay as they
// are. Whatever counts, moves or measures text does so by character (Utf8.h), never by byte.
//
// Case rules follow Unicode through utf8proc, one character to one, so 'ł' and 'Ł', 'ж' and 'Ж'
// are one letter; malformed bytes are kept as they are.

#include "qeledit/framework/base/Export.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace fw {

// Without leading and trailing blanks and control characters (every byte <= 0x20).
QEL_API std::string Trim(std::string_view s);
QEL_API std::string TrimLeft(std::string_view s);
QEL_API std::string TrimRight(std::string_view s);

// <0, 0 or >0, comparing characters by code point after mapping them to upper case; malformed
// bytes sort after every character, by their value.
QEL_API int CompareText(std::string_view a, std::string_view b);
QEL_API bool SameText(std::string_view a, std::string_view b);
// CompareText as an ordering, for maps keyed by names without regard to case.
struct QEL_API TextLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return CompareText(a, b) < 0; }
};

QEL_API std::string AnsiUpperCase(std::string_view s);
QEL_API std::string AnsiLowerCase(std::string_view s);
// The same comparison as CompareText (both follow Unicode now).
QEL_API int AnsiCompareText(std::string_view a, std::string_view b);

// A Pascal identifier: ASCII letters, digits and '_', not starting with a digit.
QEL_API bool IsValidIdent(std::string_view s);

QEL_API std::string IntToStr(long long value);
// Raises EConvertError ("'abc' is not a valid integer value") for anything but an integer.
QEL_API int StrToInt(std::string_view s);
QEL_API long long StrToInt64(std::string_view s);
QEL_API int StrToIntDef(std::string_view s, int fallback);

// For data that arrive in code page 1252 (older form files) and for the bytes the package fixes.
QEL_API char32_t Cp1252ToCodePoint(char c);
// The code page 1252 byte of a code point, or false when it has none.
QEL_API bool CodePointToCp1252(char32_t codePoint, char& out);
QEL_API std::string Cp1252ToUtf8(std::string_view s);
// Characters without a code page 1252 form become '?'; malformed UTF-8 bytes too.
QEL_API std::string Utf8ToCp1252(std::string_view s);

} // namespace fw
