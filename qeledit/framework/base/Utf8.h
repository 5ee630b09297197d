#pragma once
// UTF-8, the one encoding of every std::string in the framework.
//
// A "character" is what the decoder steps over: one well-formed UTF-8 sequence, or one byte that
// is not part of one. A malformed byte decodes as U+FFFD but stays in the string as it came, so
// that text read from outside is never changed unless the user edits it. Positions handed out by
// the edit, the mask engine and the text functions count characters; the caret moves by grapheme
// cluster (a base character with its combining marks, an emoji sequence, a Hangul syllable).

#include "qeledit/framework/base/Export.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

inline constexpr char32_t kReplacementChar = 0xFFFD;

struct QEL_API Utf8Char {
    char32_t codePoint = 0; // kReplacementChar for a malformed byte
    int length = 0;         // bytes consumed, 1..4; 0 only at the end of the text
    bool valid = false;
};

// The character starting at byte offset at (at <= s.size()).
QEL_API Utf8Char DecodeUtf8(std::string_view s, std::size_t at);
// Calls visit(character, byte offset) for each character of s, in order.
template <typename Visit> void ForEachUtf8(std::string_view s, Visit visit) {
    for (std::size_t at = 0; at < s.size();) {
        const Utf8Char c = DecodeUtf8(s, at);
        visit(c, at);
        at += static_cast<std::size_t>(c.length);
    }
}

// Code points past U+10FFFF and surrogates are written as U+FFFD.
QEL_API void AppendUtf8(std::string& out, char32_t codePoint);
QEL_API std::string EncodeUtf8(char32_t codePoint);
// count copies of one character, as a password edit shows its text.
QEL_API std::string RepeatUtf8(char32_t codePoint, int count);

QEL_API bool IsValidUtf8(std::string_view s);
// The end of the run of ASCII bytes in s that starts at byte offset at: each is one character.
QEL_API std::size_t AsciiRunEnd(std::string_view s, std::size_t at = 0);
// The text with each malformed byte replaced by U+FFFD: for places that require valid UTF-8.
QEL_API std::string ValidUtf8(std::string_view s);
QEL_API std::u32string Utf8ToCodePoints(std::string_view s);
QEL_API std::string CodePointsToUtf8(std::u32string_view s);

// Characters in s.
QEL_API int Utf8Length(std::string_view s);
// Byte offset of the character that ends at byte offset at (a character start); 0 at 0.
QEL_API std::size_t PreviousUtf8Offset(std::string_view s, std::size_t at);
// Byte offset of character index (clamped to 0..Utf8Length).
QEL_API std::size_t Utf8Offset(std::string_view s, int index);
// Character index of the character that holds byte offset (clamped).
QEL_API int Utf8Index(std::string_view s, std::size_t offset);
// The characters [index, index + count) (count < 0: to the end).
QEL_API std::string Utf8Substr(std::string_view s, int index, int count = -1);

// Grapheme cluster boundaries, as character indexes: the next one after index (Utf8Length at the
// end) and the one before it (0 at the start). A malformed byte is a cluster of its own.
QEL_API int NextGraphemeBoundary(std::string_view s, int index);
QEL_API int PreviousGraphemeBoundary(std::string_view s, int index);
// The boundary at or before index.
QEL_API int GraphemeBoundaryAtOrBefore(std::string_view s, int index);
// Every boundary in order, 0 and Utf8Length(s) included, in one pass.
QEL_API std::vector<int> GraphemeBoundaries(std::string_view s);
// The same for code points, as for their UTF-8.
QEL_API std::vector<int> GraphemeBoundaries(std::u32string_view s);
// After characters [start, oldEnd) of a text were replaced by [start, newEnd), turns the
// text's boundaries into those of s (now length characters; start is at byte startByte),
// segmenting again only as far as the change can reach. Returns where that ends: from there on
// the boundaries are the old ones moved by the change.
QEL_API int UpdateGraphemeBoundaries(std::vector<int>& boundaries, std::string_view s, int start,
                                     std::size_t startByte, int oldEnd, int newEnd, int length);
QEL_API int UpdateGraphemeBoundaries(std::vector<int>& boundaries, std::u32string_view s, int start,
                                     int oldEnd, int newEnd);

// Unicode character classes (general categories L*, N*, M*, Z*).
QEL_API bool IsLetter(char32_t c);
QEL_API bool IsMark(char32_t c);
QEL_API bool IsSpaceSeparator(char32_t c);
// Simple (one to one) case mappings, so that a case change keeps the count of characters.
QEL_API char32_t ToUpper(char32_t c);
QEL_API char32_t ToLower(char32_t c);

} // namespace fw
