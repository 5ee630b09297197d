#include "qeledit/framework/base/Utf8.h"

#include <utf8proc.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace fw {

namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The break rule between two characters. state carries what the rules remember from further
// back (a run of regional indicators, an emoji sequence); 0 starts afresh from previous.
bool Cuts(const Utf8Char& previous, const Utf8Char& c, utf8proc_int32_t& state) {
    if (!previous.valid || !c.valid) {
        state = 0;
        return true;
    }
    return utf8proc_grapheme_break_stateful(static_cast<utf8proc_int32_t>(previous.codePoint),
                                            static_cast<utf8proc_int32_t>(c.codePoint), &state);
}

// True when the state the rules hold after c is what they start from with c as the previous
// character, so that segmenting may begin again right after c. Only regional indicators (they
// pair up), extenders and joiners (they continue an emoji sequence) carry more.
bool RestartsAfter(const Utf8Char& c) {
    if (!c.valid)
        return true;
    switch (utf8proc_get_property(static_cast<utf8proc_int32_t>(c.codePoint))->boundclass) {
    case UTF8PROC_BOUNDCLASS_REGIONAL_INDICATOR:
    case UTF8PROC_BOUNDCLASS_EXTEND:
    case UTF8PROC_BOUNDCLASS_ZWJ:
        return false;
    default:
        return true;
    }
}

// Grapheme boundaries of the whole text as character indexes, 0 and the end included. The
// break rules keep state from the start of the text, so callers always walk from there.
template <typename Visit> void ForEachBoundary(std::string_view s, Visit visit) {
    if (!visit(0))
        return;
    utf8proc_int32_t state = 0;
    Utf8Char previous;
    int index = 0;
    for (std::size_t at = 0; at < s.size();) {
        const Utf8Char c = DecodeUtf8(s, at);
        if (index > 0 && Cuts(previous, c, state) && !visit(index))
            return;
        previous = c;
        at += static_cast<std::size_t>(c.length);
        ++index;
    }
    if (index > 0)
        visit(index);
}

// A code point as the decoder of its UTF-8 would give it.
Utf8Char CodePointChar(char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = kReplacementChar;
    return {c, 1, true};
}

// Steps over the characters of code points or of UTF-8, from a known character index.
class CodePointCursor {
public:
    CodePointCursor(std::u32string_view s, int index) : s_(s), index_(index) {}
    int Index() const { return index_; }
    Utf8Char Next() { return CodePointChar(s_[static_cast<std::size_t>(index_++)]); }
    Utf8Char Back() { return CodePointChar(s_[static_cast<std::size_t>(--index_)]); }

private:
    std::u32string_view s_;
    int index_;
};

class Utf8Cursor {
public:
    Utf8Cursor(std::string_view s, int index, std::size_t at) : s_(s), index_(index), at_(at) {}
    int Index() const { return index_; }
    Utf8Char Next() {
        const Utf8Char c = DecodeUtf8(s_, at_);
        at_ += static_cast<std::size_t>(c.length);
        ++index_;
        return c;
    }
    Utf8Char Back() {
        at_ = PreviousUtf8Offset(s_, at_);
        --index_;
        return DecodeUtf8(s_, at_);
    }

private:
    std::string_view s_;
    int index_;
    std::size_t at_;
};

// Segments again from the last restart before the change up to the first one after it, and
// keeps the boundaries either side: before, the rules have not seen the change yet; after, they
// start from the same character with the same state as before the change.
template <typename Cursor>
int Resegment(std::vector<int>& boundaries, Cursor cursor, int length, int oldEnd, int newEnd) {
    while (cursor.Index() > 0) {
        Cursor before = cursor;
        if (RestartsAfter(before.Back()))
            break;
        cursor = before;
    }
    const int from = cursor.Index();
    std::vector<int> middle;
    utf8proc_int32_t state = 0;
    Utf8Char previous;
    if (from > 0) {
        Cursor before = cursor;
        previous = before.Back();
    } else {
        middle.push_back(0);
    }
    int at = from;
    int resume = length;
    while (at < length) {
        const Utf8Char c = cursor.Next();
        if (at > 0 && Cuts(previous, c, state))
            middle.push_back(at);
        previous = c;
        ++at;
        if (at > newEnd && at < length && RestartsAfter(c)) {
            resume = at;
            break;
        }
    }
    if (resume == length && length > 0)
        middle.push_back(length);
    const int delta = newEnd - oldEnd;
    const auto first = std::lower_bound(boundaries.begin(), boundaries.end(), from);
    const auto rest = resume == length ? boundaries.end()
                                       : std::lower_bound(first, boundaries.end(), resume - delta);
    // The boundaries after the change move over by what it added and take their new place in
    // the same pass, so that a change near the start of a long line reads its rest once.
    const auto keep = static_cast<std::size_t>(first - boundaries.begin());
    const auto tail = static_cast<std::size_t>(rest - boundaries.begin());
    const std::size_t size = boundaries.size();
    const std::size_t to = keep + middle.size();
    if (to <= tail) {
        for (std::size_t i = tail; i < size; ++i)
            boundaries[i - tail + to] = boundaries[i] + delta;
        boundaries.resize(size - (tail - to));
    } else {
        boundaries.resize(size + (to - tail));
        for (std::size_t i = size; i-- > tail;)
            boundaries[i - tail + to] = boundaries[i] + delta;
    }
    std::copy(middle.begin(), middle.end(), boundaries.begin() + static_cast<std::ptrdiff_t>(keep));
    return resume;
}

} // namespace

// Eight bytes at a time: most text the framework reads and edits is ASCII.
std::size_t AsciiRunEnd(std::string_view s, std::size_t at) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
    while (at + 8 <= s.size()) {
        std::uint64_t block;
        std::memcpy(&block, s.data() + at, sizeof block);
        if (block & kHighBits)
            break;
        at += 8;
    }
    while (at < s.size() && static_cast<unsigned char>(s[at]) < 0x80)
        ++at;
    return at;
}

Utf8Char DecodeUtf8(std::string_view s, std::size_t at) {
    if (at >= s.size())
        return {};
    const auto lead = static_cast<unsigned char>(s[at]);
    if (lead < 0x80)
        return {lead, 1, true};
    const Utf8Char bad{kReplacementChar, 1, false};
    int length = 0;
    char32_t cp = 0;
    char32_t lowest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
        lowest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
        lowest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
        lowest = 0x10000;
    } else {
        return bad;
    }
    if (at + static_cast<std::size_t>(length) > s.size())
        return bad;
    for (int k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(s[at + static_cast<std::size_t>(k)]);
        if (!IsContinuation(next))
            return bad;
        cp = (cp << 6) | (next & 0x3F);
    }
    // Overlong forms would smuggle in control characters; surrogates are not characters.
    if (cp < lowest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return bad;
    return {cp, length, true};
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = kReplacementChar;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string EncodeUtf8(char32_t codePoint) {
    std::string out;
    AppendUtf8(out, codePoint);
    return out;
}

std::string RepeatUtf8(char32_t codePoint, int count) {
    const std::string one = EncodeUtf8(codePoint);
    std::string out;
    out.reserve(one.size() * static_cast<std::size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i)
        out += one;
    return out;
}

bool IsValidUtf8(std::string_view s) {
    for (std::size_t at = AsciiRunEnd(s, 0); at < s.size(); at = AsciiRunEnd(s, at)) {
        const Utf8Char c = DecodeUtf8(s, at);
        if (!c.valid)
            return false;
        at += static_cast<std::size_t>(c.length);
    }
    return true;
}

std::string ValidUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    ForEachUtf8(s, [&](const Utf8Char& c, std::size_t at) {
        if (c.valid)
            out.append(s.substr(at, static_cast<std::size_t>(c.length)));
        else
            AppendUtf8(out, kReplacementChar);
    });
    return out;
}

std::u32string Utf8ToCodePoints(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    ForEachUtf8(s, [&](const Utf8Char& c, std::size_t) { out.push_back(c.codePoint); });
    return out;
}

std::string CodePointsToUtf8(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t c : s)
        AppendUtf8(out, c);
    return out;
}

int Utf8Length(std::string_view s) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < s.size();) {
        const std::size_t ascii = AsciiRunEnd(s, at);
        count += ascii - at;
        at = ascii;
        if (at < s.size()) {
            at += static_cast<std::size_t>(DecodeUtf8(s, at).length);
            ++count;
        }
    }
    return static_cast<int>(count);
}

std::size_t PreviousUtf8Offset(std::string_view s, std::size_t at) {
    // A lead byte cannot continue an earlier character, so a well-formed sequence that ends at
    // at is the character before it; otherwise that is one byte of its own.
    for (std::size_t k = 4; k >= 2; --k) {
        if (at < k)
            continue;
        const Utf8Char c = DecodeUtf8(s, at - k);
        if (c.valid && static_cast<std::size_t>(c.length) == k)
            return at - k;
    }
    return at == 0 ? 0 : at - 1;
}

std::size_t Utf8Offset(std::string_view s, int index) {
    std::size_t at = 0;
    std::size_t left = index > 0 ? static_cast<std::size_t>(index) : 0;
    while (left > 0 && at < s.size()) {
        const std::size_t ascii = std::min(AsciiRunEnd(s, at), at + left);
        left -= ascii - at;
        at = ascii;
        if (left > 0 && at < s.size()) {
            at += static_cast<std::size_t>(DecodeUtf8(s, at).length);
            --left;
        }
    }
    return at;
}

int Utf8Index(std::string_view s, std::size_t offset) {
    // Up to the offset, the ASCII bytes count one each.
    std::size_t at = std::min(AsciiRunEnd(s, 0), std::min(offset, s.size()));
    int index = static_cast<int>(at);
    while (at < s.size()) {
        const std::size_t next = at + static_cast<std::size_t>(DecodeUtf8(s, at).length);
        if (next > offset)
            break;
        at = next;
        ++index;
    }
    return index;
}

std::string Utf8Substr(std::string_view s, int index, int count) {
    const std::size_t begin = Utf8Offset(s, index);
    const std::string_view rest = s.substr(begin);
    const std::size_t length = count < 0 ? rest.size() : Utf8Offset(rest, count);
    return std::string(rest.substr(0, length));
}

int NextGraphemeBoundary(std::string_view s, int index) {
    int found = -1;
    ForEachBoundary(s, [&](int boundary) {
        if (boundary > index) {
            found = boundary;
            return false;
        }
        return true;
    });
    return found < 0 ? Utf8Length(s) : found;
}

int PreviousGraphemeBoundary(std::string_view s, int index) {
    int found = 0;
    ForEachBoundary(s, [&](int boundary) {
        if (boundary >= index)
            return false;
        found = boundary;
        return true;
    });
    return found;
}

int GraphemeBoundaryAtOrBefore(std::string_view s, int index) {
    return PreviousGraphemeBoundary(s, index + 1);
}

std::vector<int> GraphemeBoundaries(std::string_view s) {
    std::vector<int> boundaries;
    boundaries.reserve(s.size() + 1);
    ForEachBoundary(s, [&](int boundary) {
        boundaries.push_back(boundary);
        return true;
    });
    return boundaries;
}

std::vector<int> GraphemeBoundaries(std::u32string_view s) {
    std::vector<int> boundaries{0};
    const int length = static_cast<int>(s.size());
    Resegment(boundaries, CodePointCursor(s, 0), length, 0, length);
    return boundaries;
}

int UpdateGraphemeBoundaries(std::vector<int>& boundaries, std::string_view s, int start,
                             std::size_t startByte, int oldEnd, int newEnd, int length) {
    return Resegment(boundaries, Utf8Cursor(s, start, startByte), length, oldEnd, newEnd);
}

int UpdateGraphemeBoundaries(std::vector<int>& boundaries, std::u32string_view s, int start,
                             int oldEnd, int newEnd) {
    return Resegment(boundaries, CodePointCursor(s, start), static_cast<int>(s.size()), oldEnd,
                     newEnd);
}

bool IsLetter(char32_t c) {
    switch (utf8proc_category(static_cast<utf8proc_int32_t>(c))) {
    case UTF8PROC_CATEGORY_LU:
    case UTF8PROC_CATEGORY_LL:
    case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LM:
    case UTF8PROC_CATEGORY_LO:
        return true;
    default:
        return false;
    }
}

bool IsMark(char32_t c) {
    switch (utf8proc_category(static_cast<utf8proc_int32_t>(c))) {
    case UTF8PROC_CATEGORY_MN:
    case UTF8PROC_CATEGORY_MC:
    case UTF8PROC_CATEGORY_ME:
        return true;
    default:
        return false;
    }
}

bool IsSpaceSeparator(char32_t c) {
    return utf8proc_category(static_cast<utf8proc_int32_t>(c)) == UTF8PROC_CATEGORY_ZS;
}

char32_t ToUpper(char32_t c) {
    // ASCII, what names and most text are, needs no case tables.
    if (c < 0x80)
        return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c;
    // Unicode gives ß no simple capital; utf8proc answers with the rare ẞ, which no user
    // expects from an upper-case edit.
    if (c == 0xDF)
        return c;
    return static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(c)));
}

char32_t ToLower(char32_t c) {
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
    return static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(c)));
}

} // namespace fw
