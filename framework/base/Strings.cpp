/*
 * Works on strings byte by byte, taking each byte as one character of code page 1252, and converts
 * between that code page, Unicode code points and UTF-8. Trimming, case mapping and comparison are
 * built from small per-character functions, with separate ones for ASCII and for the whole code
 * page. Number parsing goes from StrToIntDef through StrToInt to StrToInt64, each layer adding a
 * range check or a fallback. Both UTF-8 conversions go through the code point functions, which
 * share one table for the bytes 0x80 to 0x9F. No state is kept between calls.
 */
#include "qeledit/framework/base/Strings.h"

#include "qeledit/framework/base/Exception.h"

#include <charconv>

namespace fw {

namespace {

bool IsBlankOrControl(char c) {
    // Where char is signed, bytes from 0x80 up are negative, and without the cast 'é' (0xE9) would
    // count as blank and be trimmed.
    return static_cast<unsigned char>(c) <= 0x20;
}

// Code points of 0x80..0x9F; the five unassigned bytes map to themselves as Windows does.
constexpr char32_t kHighControlBlock[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char AsciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

} // namespace

std::string TrimLeft(std::string_view s) {
    std::size_t first = 0;
    while (first < s.size() && IsBlankOrControl(s[first]))
        ++first;
    return std::string(s.substr(first));
}

std::string TrimRight(std::string_view s) {
    std::size_t last = s.size();
    while (last > 0 && IsBlankOrControl(s[last - 1]))
        --last;
    return std::string(s.substr(0, last));
}

std::string Trim(std::string_view s) {
    return TrimLeft(TrimRight(s));
}

// Bytes are compared unsigned after folding, so accented letters sort after ASCII. When one string
// is the start of the other the shorter comes first: "ab" against "ABC" gives -1.
int CompareText(std::string_view a, std::string_view b) {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(AsciiUpper(a[i]));
        const auto cb = static_cast<unsigned char>(AsciiUpper(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool SameText(std::string_view a, std::string_view b) {
    return CompareText(a, b) == 0;
}

char AnsiUpperChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 'a' && u <= 'z')
        return static_cast<char>(u - 32);
    // In this block a capital lies 32 below its small letter, as 0xE9 'é' and 0xC9 'É'. 0xF7 is
    // the division sign, not a letter. 0xDF 'ß' lies below the range and stays as it is; 0xFF has
    // its capital elsewhere and is handled below.
    if (u >= 0xE0 && u <= 0xFE && u != 0xF7)
        return static_cast<char>(u - 32);
    switch (u) {
    case 0x9A: // š
    case 0x9C: // œ
    case 0x9E: // ž
        // These three pairs lie 16 apart: 0x9A becomes 0x8A.
        return static_cast<char>(u - 16);
    case 0xFF: // ÿ
        return static_cast<char>(0x9F);
    default:
        return c;
    }
}

char AnsiLowerChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 'A' && u <= 'Z')
        return static_cast<char>(u + 32);
    // The mirror of AnsiUpperChar; 0xD7 is the multiplication sign and has no small form.
    if (u >= 0xC0 && u <= 0xDE && u != 0xD7)
        return static_cast<char>(u + 32);
    switch (u) {
    case 0x8A: // Š
    case 0x8C: // Œ
    case 0x8E: // Ž
        return static_cast<char>(u + 16);
    case 0x9F: // Ÿ
        return static_cast<char>(0xFF);
    default:
        return c;
    }
}

std::string AnsiUpperCase(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = AnsiUpperChar(c);
    return out;
}

std::string AnsiLowerCase(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = AnsiLowerChar(c);
    return out;
}

// Like CompareText but folding with AnsiUpperChar, so "é" equals "É". The order is that of the
// byte values, not of a dictionary: "Z" (0x5A) comes before "É" (0xC9).
int AnsiCompareText(std::string_view a, std::string_view b) {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(AnsiUpperChar(a[i]));
        const auto cb = static_cast<unsigned char>(AnsiUpperChar(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool IsValidIdent(std::string_view s) {
    auto isAlpha = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    };
    if (s.empty() || !isAlpha(s[0]))
        return false;
    for (char c : s) {
        if (!isAlpha(c) && !(c >= '0' && c <= '9'))
            return false;
    }
    return true;
}

std::string IntToStr(long long value) {
    return std::to_string(value);
}

// from_chars accepts a leading '-' but no '+' and no blanks, so both are removed first: " +42 " is
// trimmed to "+42" and read as 42. The whole text must be used up, so "12a" raises, as do empty
// text and values beyond 64 bits. The message quotes the text untrimmed.
long long StrToInt64(std::string_view s) {
    const std::string trimmed = Trim(s);
    long long value = 0;
    const char* begin = trimmed.data();
    const char* end = begin + trimmed.size();
    // A sign of its own only: "+-5" is not a number.
    if (begin != end && *begin == '+' && (begin + 1 == end || begin[1] != '-'))
        ++begin;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (trimmed.empty() || ec != std::errc() || ptr != end)
        throw EConvertError("'" + std::string(s) + "' is not a valid integer value");
    return value;
}

int StrToInt(std::string_view s) {
    const long long value = StrToInt64(s);
    // Parsing in 64 bits first lets this test catch what does not fit an int: 2147483648 is read
    // without error and rejected here.
    if (value < INT32_MIN || value > INT32_MAX)
        throw EConvertError("'" + std::string(s) + "' is not a valid integer value");
    return static_cast<int>(value);
}

int StrToIntDef(std::string_view s, int fallback) {
    try {
        return StrToInt(s);
    } catch (const EConvertError&) {
        return fallback;
    }
}

char32_t Cp1252ToCodePoint(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x80 && u <= 0x9F)
        return kHighControlBlock[u - 0x80];
    // ASCII and 0xA0 to 0xFF have the same numbers in Unicode; only the block between needs the
    // table, where 0x80 gives 0x20AC, the euro sign.
    return u;
}

bool CodePointToCp1252(char32_t codePoint, char& out) {
    // Code points 0x80 to 0x9F are left out because those bytes mostly stand for other characters;
    // the search below finds the five that map to themselves. When nothing matches, out is left
    // untouched.
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
        out = static_cast<char>(codePoint);
        return true;
    }
    for (int i = 0; i < 32; ++i) {
        if (kHighControlBlock[i] == codePoint) {
            out = static_cast<char>(0x80 + i);
            return true;
        }
    }
    return false;
}

std::string Cp1252ToUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        const char32_t cp = Cp1252ToCodePoint(c);
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            // Two bytes: 0xE9 'é' becomes C3 A9.
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            // Three bytes are enough, as the largest code point in the table is 0x2122. The euro
            // sign 0x20AC becomes E2 82 AC.
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

std::string Utf8ToCp1252(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto lead = static_cast<unsigned char>(s[i]);
        // The sequence length from the lead byte's high bits. 0 marks a byte that cannot start a
        // character: a stray continuation byte or one from 0xF8 up.
        int length = lead < 0x80           ? 1
                     : (lead >> 5) == 0x6  ? 2
                     : (lead >> 4) == 0xE  ? 3
                     : (lead >> 3) == 0x1E ? 4
                                           : 0;
        char32_t cp = length == 1   ? lead
                      : length == 2 ? (lead & 0x1F)
                      : length == 3 ? (lead & 0x0F)
                                    : (lead & 0x07);
        // The length test comes before the continuation bytes are read, so a sequence cut off by
        // the end of the string is not read past it.
        bool valid = length > 0 && i + length <= s.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto cont = static_cast<unsigned char>(s[i + k]);
            if ((cont & 0xC0) != 0x80)
                valid = false;
            else
                cp = (cp << 6) | (cont & 0x3F);
        }
        // Overlong forms would smuggle in control characters; treat them as malformed.
        constexpr char32_t kShortest[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (valid && cp < kShortest[length])
            valid = false;
        char mapped = '?';
        if (valid && CodePointToCp1252(cp, mapped))
            out += mapped;
        else
            out += '?';
        // A well-formed character is skipped whole, so one without a code page form gives a single
        // '?'. After a malformed one the scan moves on by one byte, which keeps the text behind
        // it: E2 41 gives "?A".
        i += valid ? static_cast<std::size_t>(length) : 1;
    }
    return out;
}

} // namespace fw
