/*
 * Trims, compares and case-maps UTF-8 text, checks identifiers, and converts between text and
 * integers and between UTF-8 and code page 1252. The functions keep no state between calls.
 * Comparison and case mapping both take the ASCII start byte by byte and decode only from the
 * first other byte on. Integer parsing is layered: StrToIntDef calls StrToInt, which calls
 * StrToInt64, and a failure travels up as EConvertError until StrToIntDef turns it into the
 * fallback.
 */
#include "qeledit/framework/base/StringUtils.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/Utf8.h"

#include <charconv>

namespace fw {

namespace {

bool IsBlankOrControl(char c) {
    // The cast keeps bytes from 0x80 up out of the test: where char is signed they are negative,
    // and the ends of UTF-8 letters would be trimmed away.
    return static_cast<unsigned char>(c) <= 0x20;
}

// Code points of 0x80..0x9F; the five unassigned bytes map to themselves as Windows does.
constexpr char32_t kHighControlBlock[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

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

int CompareText(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    // Names and most text are ASCII: a pair of ASCII bytes compares without decoding. The first
    // other byte hands over to the walk below at the same place.
    while (i < a.size() && i < b.size()) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if ((ca | cb) >= 0x80)
            break;
        // Folding to capitals, not small letters, decides where '_' (0x5F) falls: "ab" sorts
        // before "a_" because 'B' is 0x42.
        const unsigned ka = ca >= 'a' && ca <= 'z' ? ca - ('a' - 'A') : ca;
        const unsigned kb = cb >= 'a' && cb <= 'z' ? cb - ('a' - 'A') : cb;
        if (ka != kb)
            return ka < kb ? -1 : 1;
        ++i;
    }
    // The offsets agree so far, but equal characters can differ in byte length, so each text needs
    // its own from here on: 'ı' takes two bytes and its capital 'I' one.
    std::size_t j = i;
    // A character's key: its upper case; a malformed byte sorts after every code point.
    auto key = [](std::string_view s, std::size_t at, int& length) -> std::uint32_t {
        const Utf8Char c = DecodeUtf8(s, at);
        length = c.length;
        // The decoder gives U+FFFD for a malformed byte, so code points alone would make all of
        // them equal. Adding the byte keeps them apart: 0xE9 gives 0x1100E9.
        if (!c.valid)
            return 0x110000u + static_cast<unsigned char>(s[at]);
        return static_cast<std::uint32_t>(ToUpper(c.codePoint));
    };
    while (i < a.size() && j < b.size()) {
        int la = 0;
        int lb = 0;
        const std::uint32_t ka = key(a, i, la);
        const std::uint32_t kb = key(b, j, lb);
        if (ka != kb)
            return ka < kb ? -1 : 1;
        i += static_cast<std::size_t>(la);
        j += static_cast<std::size_t>(lb);
    }
    if (i == a.size() && j == b.size())
        return 0;
    return i == a.size() ? -1 : 1;
}

bool SameText(std::string_view a, std::string_view b) {
    return CompareText(a, b) == 0;
}

namespace {

template <typename Map> std::string MapCase(std::string_view s, Map map) {
    std::string out;
    out.reserve(s.size());
    // The ASCII start (names, most text) maps in place byte by byte; the rest, from its first
    // other byte, by characters.
    const std::size_t ascii = AsciiRunEnd(s);
    out.assign(s.substr(0, ascii));
    // Writing one byte back relies on map keeping ASCII within ASCII, which ToUpper and ToLower
    // do.
    for (char& c : out)
        c = static_cast<char>(map(static_cast<char32_t>(c)));
    if (ascii == s.size())
        return out;
    // The visitor's offsets count from the shortened s, which it captures by reference, so s[at]
    // is the right byte.
    s.remove_prefix(ascii);
    ForEachUtf8(s, [&](const Utf8Char& c, std::size_t at) {
        if (c.valid)
            AppendUtf8(out, map(c.codePoint));
        else
            out += s[at]; // kept, so that a case change alone never alters foreign bytes
    });
    return out;
}

} // namespace

std::string AnsiUpperCase(std::string_view s) {
    return MapCase(s, ToUpper);
}

std::string AnsiLowerCase(std::string_view s) {
    return MapCase(s, ToLower);
}

int AnsiCompareText(std::string_view a, std::string_view b) {
    return CompareText(a, b);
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

long long StrToInt64(std::string_view s) {
    const std::string trimmed = Trim(s);
    long long value = 0;
    const char* begin = trimmed.data();
    const char* end = begin + trimmed.size();
    // A sign of its own only: "+-5" is not a number.
    if (begin != end && *begin == '+' && (begin + 1 == end || begin[1] != '-'))
        ++begin;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // ec also reports a number too large for long long; ptr short of end means trailing text, as
    // in "12a".
    if (trimmed.empty() || ec != std::errc() || ptr != end)
        throw EConvertError("'" + std::string(s) + "' is not a valid integer value");
    return value;
}

int StrToInt(std::string_view s) {
    const long long value = StrToInt64(s);
    if (value < INT32_MIN || value > INT32_MAX)
        throw EConvertError("'" + std::string(s) + "' is not a valid integer value");
    return static_cast<int>(value);
}

int StrToIntDef(std::string_view s, int fallback) {
    try {
        // Numbers outside the int range give the fallback as well, since StrToInt raises the same
        // exception for them.
        return StrToInt(s);
    } catch (const EConvertError&) {
        return fallback;
    }
}

char32_t Cp1252ToCodePoint(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x80 && u <= 0x9F)
        return kHighControlBlock[u - 0x80];
    return u;
}

bool CodePointToCp1252(char32_t codePoint, char& out) {
    // U+0080 to U+009F must not pass straight through, since most of those bytes stand for other
    // characters: U+0080 has no table entry and is refused, while U+0081 is found at index 1 and
    // gives 0x81. On failure out is left alone.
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
    for (char c : s)
        AppendUtf8(out, Cp1252ToCodePoint(c));
    return out;
}

std::string Utf8ToCp1252(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    ForEachUtf8(s, [&](const Utf8Char& c, std::size_t) {
        char mapped = '?';
        // One byte per character: the three UTF-8 bytes of '€' become 0x80 alone.
        out += c.valid && CodePointToCp1252(c.codePoint, mapped) ? mapped : '?';
    });
    return out;
}

} // namespace fw
