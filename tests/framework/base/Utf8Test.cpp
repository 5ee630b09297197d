#include "qeledit/framework/base/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace fw;

namespace {

// One row per script the framework is tested with; Length counts code points, Clusters what the
// caret steps over.
struct TScript {
    const char* Name;
    const char* Text;
    int Length;
    std::vector<int> Clusters; // boundaries after 0
};

const TScript kScripts[] = {
    {"Polish", "Łódź", 4, {1, 2, 3, 4}},
    {"Cyrillic", "Київ", 4, {1, 2, 3, 4}},
    {"Greek", "Σοφία", 5, {1, 2, 3, 4, 5}},
    {"Hebrew", "שלום", 4, {1, 2, 3, 4}},
    {"Arabic", "سلام", 4, {1, 2, 3, 4}},
    {"CJK", "東京", 2, {1, 2}},
    {"emoji", "a😀b", 3, {1, 2, 3}},
    {"family emoji", "👨‍👩‍👧", 5, {5}},
    {"flag", "🇵🇱", 2, {2}},
    {"combining accent", "e\xCC\x81x", 3, {2, 3}},
    {"two marks", "a\xCC\x81\xCC\xA3", 3, {3}},
    {"Hangul jamo", "\xE1\x84\x80\xE1\x85\xA1", 2, {2}},
};

TEST(Utf8, CountsAndStepsByCharacterAndCluster) {
    for (const TScript& s : kScripts) {
        SCOPED_TRACE(s.Name);
        EXPECT_TRUE(IsValidUtf8(s.Text));
        EXPECT_EQ(Utf8Length(s.Text), s.Length);
        std::vector<int> forward;
        for (int at = 0; at < s.Length;) {
            at = NextGraphemeBoundary(s.Text, at);
            forward.push_back(at);
        }
        EXPECT_EQ(forward, s.Clusters);
        std::vector<int> backward;
        for (int at = s.Length; at > 0;) {
            at = PreviousGraphemeBoundary(s.Text, at);
            if (at > 0)
                backward.insert(backward.begin(), at);
        }
        backward.push_back(s.Length);
        EXPECT_EQ(backward, s.Clusters);
        std::vector<int> all{0};
        all.insert(all.end(), s.Clusters.begin(), s.Clusters.end());
        EXPECT_EQ(GraphemeBoundaries(s.Text), all);
        EXPECT_EQ(CodePointsToUtf8(Utf8ToCodePoints(s.Text)), s.Text);
        EXPECT_EQ(Utf8Offset(s.Text, s.Length), std::string(s.Text).size());
    }
}

TEST(Utf8, MalformedBytesAreOneReplacementCharacterEach) {
    struct TRow {
        std::string Bytes;
        std::u32string CodePoints;
    };
    const TRow rows[] = {
        {"\xFF", U"\uFFFD"},
        {"a\xC3", U"a\uFFFD"},                             // cut short
        {"\xC3(", U"\uFFFD("},                             // continuation missing
        {"\xC0\x80", U"\uFFFD\uFFFD"},                     // overlong NUL
        {"\xE0\x81\x81x", U"\uFFFD\uFFFD\uFFFDx"},         // overlong 'A'
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},           // a surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"}, // past U+10FFFF
        {"\x80\xBF", U"\uFFFD\uFFFD"},                     // lone continuations
        {"\xE2\x82\xAC", U"\u20AC"},                       // well formed
    };
    for (const TRow& row : rows) {
        EXPECT_EQ(Utf8ToCodePoints(row.Bytes), row.CodePoints) << row.Bytes;
        EXPECT_EQ(Utf8Length(row.Bytes), static_cast<int>(row.CodePoints.size()));
        EXPECT_EQ(IsValidUtf8(row.Bytes), row.CodePoints.find(U'\uFFFD') == std::u32string::npos);
        EXPECT_TRUE(IsValidUtf8(ValidUtf8(row.Bytes)));
        EXPECT_EQ(Utf8ToCodePoints(ValidUtf8(row.Bytes)), row.CodePoints);
    }
    // A malformed byte is a cluster of its own, even before a combining mark.
    EXPECT_EQ(NextGraphemeBoundary("\xFF\xCC\x81", 0), 1);
    // Decoding never reads past the end.
    EXPECT_EQ(DecodeUtf8("\xF0\x9F", 0).length, 1);
    EXPECT_EQ(DecodeUtf8("ab", 2).length, 0);
}

TEST(Utf8, OffsetsIndexesAndSubstrings) {
    const std::string text = "Łódź Str. 5"; // Ł ó ź take two bytes each
    EXPECT_EQ(Utf8Length(text), 11);
    EXPECT_EQ(Utf8Offset(text, 0), 0u);
    EXPECT_EQ(Utf8Offset(text, 1), 2u);
    EXPECT_EQ(Utf8Offset(text, 4), 7u);
    EXPECT_EQ(Utf8Offset(text, 99), text.size());
    EXPECT_EQ(Utf8Index(text, 7), 4);
    EXPECT_EQ(Utf8Index(text, 1), 0); // inside Ł
    EXPECT_EQ(Utf8Substr(text, 3, 2), "ź ");
    EXPECT_EQ(Utf8Substr(text, 5), "Str. 5");
    EXPECT_EQ(EncodeUtf8(0x1F600), "😀");
    EXPECT_EQ(EncodeUtf8(0xD800), "\xEF\xBF\xBD");
    EXPECT_EQ(EncodeUtf8(0x110000), "\xEF\xBF\xBD");
}

// Long ASCII runs are skipped in blocks; a character of any length or a malformed byte at any
// place in or after a block must count as the character walk counts it.
TEST(Utf8, LongAsciiRunsCountLikeTheCharacterWalk) {
    for (const std::string odd :
         {"\xC5\x81", "\xE6\x9D\xB1", "\xF0\x9F\x98\x80", "\xFF", "\xE2\x82"}) {
        for (std::size_t place = 0; place <= 20; ++place) {
            std::string text(20, 'a');
            text.insert(place, odd);
            text += "tail of more than eight bytes";
            SCOPED_TRACE(testing::Message() << "odd character at byte " << place);
            std::vector<std::size_t> starts;
            ForEachUtf8(text, [&](const Utf8Char&, std::size_t at) { starts.push_back(at); });
            const int length = static_cast<int>(starts.size());
            EXPECT_EQ(Utf8Length(text), length);
            EXPECT_EQ(IsValidUtf8(text), odd != "\xFF" && odd != "\xE2\x82");
            for (int i = 0; i < length; ++i) {
                EXPECT_EQ(Utf8Offset(text, i), starts[static_cast<std::size_t>(i)]);
                EXPECT_EQ(Utf8Index(text, starts[static_cast<std::size_t>(i)]), i);
            }
            EXPECT_EQ(Utf8Offset(text, length), text.size());
            // A byte inside the odd character belongs to it.
            EXPECT_EQ(Utf8Index(text, place + 1), odd.size() > 1 && odd != "\xE2\x82"
                                                      ? static_cast<int>(place)
                                                      : static_cast<int>(place) + 1);
        }
    }
}

TEST(Utf8, CharacterClassesAndCase) {
    for (char32_t letter : {U'a', U'Ł', U'ж', U'Σ', U'ש', U'س', U'東'})
        EXPECT_TRUE(IsLetter(letter)) << static_cast<unsigned>(letter);
    for (char32_t other : {U'1', U'٣', U' ', U'-', U'😀', U'\u0301', U'\uFFFD'})
        EXPECT_FALSE(IsLetter(other)) << static_cast<unsigned>(other);
    EXPECT_TRUE(IsMark(U'\u0301'));
    EXPECT_TRUE(IsSpaceSeparator(U'\u3000'));
    EXPECT_EQ(ToUpper(U'ł'), U'Ł');
    EXPECT_EQ(ToLower(U'Ж'), U'ж');
    EXPECT_EQ(ToUpper(U'ß'), U'ß'); // no one-character capital
    EXPECT_EQ(ToUpper(U'東'), U'東');
}

} // namespace
