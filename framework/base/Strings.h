#pragma once
// 8-bit strings in code page 1252 and the helpers the components use on them.
// Case rules follow code page 1252 letters (so 'é' and 'É' are one letter in AnsiUpperCase);
// CompareText ignores the case of ASCII letters only, as the classic function does.

#include <cstdint>
#include <string>
#include <string_view>

namespace fw {

// Without leading and trailing blanks and control characters (every byte <= 0x20).
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);

// <0, 0 or >0; ASCII letters compare without regard to case, other bytes by value.
int CompareText(std::string_view a, std::string_view b);
bool SameText(std::string_view a, std::string_view b);

// Code page 1252 letters, not only ASCII.
std::string AnsiUpperCase(std::string_view s);
std::string AnsiLowerCase(std::string_view s);
char AnsiUpperChar(char c);
char AnsiLowerChar(char c);
// <0, 0 or >0, ignoring the case of code page 1252 letters.
int AnsiCompareText(std::string_view a, std::string_view b);

// A Pascal identifier: ASCII letters, digits and '_', not starting with a digit.
bool IsValidIdent(std::string_view s);

std::string IntToStr(long long value);
// Raises EConvertError ("'abc' is not a valid integer value") for anything but an integer.
int StrToInt(std::string_view s);
long long StrToInt64(std::string_view s);
int StrToIntDef(std::string_view s, int fallback);

// Conversions where text meets fonts, X11 or the terminal.
char32_t Cp1252ToCodePoint(char c);
// The code page 1252 byte of a code point, or false when it has none.
bool CodePointToCp1252(char32_t codePoint, char& out);
std::string Cp1252ToUtf8(std::string_view s);
// Characters without a code page 1252 form become '?'; malformed UTF-8 bytes too.
std::string Utf8ToCp1252(std::string_view s);

} // namespace fw
