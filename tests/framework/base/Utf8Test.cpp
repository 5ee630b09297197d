#include "qeledit/framework/base/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// Pieces whose clusters reach across their neighbours: regional indicators pair up along a
// whole run, an emoji sequence continues over joiners and modifiers, marks and Hangul jamo join
// their base, CR LF is one cluster, and a malformed byte stands alone.
const std::vector<std::string>& ClusterPieces() {
    static const std::vector<std::string> pieces = {
        "a",
        " ",
        "e\xCC\x81",
        "\xCC\x81",
        "\xF0\x9F\x87\xA9",
        "\xF0\x9F\x87\xAA",
        "\xE2\x80\x8D",
        "\xF0\x9F\x91\xA9",
        "\xF0\x9F\x8F\xBD",
        "\xEF\xB8\x8F",
        "\xE1\x84\x80",
        "\xE1\x85\xA1",
        "\xE1\x86\xA8",
        "\r",
        "\n",
        "\xE0\xA4\x95",
        "\xE0\xA5\x8D",
        "\xFF",
        "\xE2\x82",
    };
    return pieces;
}

// Changes whose effect on the clusters runs on past the change.
TEST(Utf8, BoundariesKeptAcrossAChangeThatReachesFar) {
    const std::string de = "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA"; // two indicators, a flag
    const std::string ri = "\xF0\x9F\x87\xA9";
    const std::string woman = "\xF0\x9F\x91\xA9";
    const std::string zwj = "\xE2\x80\x8D";
    struct {
        std::string text;
        int start, end;
        std::string insert;
    } cases[] = {
        {de + de + de, 0, 0, ri},                             // every pair after it shifts by one
        {de + de + de + "x", 1, 2, ""},                       // and back
        {"x" + ri + de + de, 1, 2, ""},                       // from the middle of a run
        {woman + zwj, 2, 2, woman},                           // the sequence closes
        {woman + zwj + woman, 0, 1, ""},                      // and opens
        {woman + "\xCC\x81" + zwj + woman, 1, 1, "\xCC\x81"}, // extenders continue it
        {"e", 1, 1, "\xCC\x81"},
        {"\r", 1, 1, "\n"},
        {"\xE1\x84\x80", 1, 1, "\xE1\x85\xA1\xE1\x86\xA8"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        std::vector<int> boundaries = GraphemeBoundaries(text);
        const std::size_t from = Utf8Offset(text, c.start);
        text.replace(from, Utf8Offset(text, c.end) - from, c.insert);
        UpdateGraphemeBoundaries(boundaries, text, c.start, from, c.end,
                                 c.start + Utf8Length(c.insert), Utf8Length(text));
        EXPECT_EQ(boundaries, GraphemeBoundaries(text)) << c.text << " at " << c.start;
        std::u32string chars = Utf8ToCodePoints(c.text);
        std::vector<int> charBoundaries = GraphemeBoundaries(chars);
        const std::u32string piece = Utf8ToCodePoints(c.insert);
        chars.replace(static_cast<std::size_t>(c.start), static_cast<std::size_t>(c.end - c.start),
                      piece);
        UpdateGraphemeBoundaries(charBoundaries, chars, c.start, c.end,
                                 c.start + static_cast<int>(piece.size()));
        EXPECT_EQ(charBoundaries, GraphemeBoundaries(text)) << c.text << " at " << c.start;
    }
}

// Each change, anywhere, leaves the boundaries the whole text would have; a fixed walk of
// inserts, deletes and replacements builds on what each step before left.
TEST(Utf8, BoundariesKeptAcrossChangesMatchTheWholeText) {
    const std::vector<std::string>& pieces = ClusterPieces();
    unsigned seed = 11;
    const auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    for (int walk = 0; walk < 40; ++walk) {
        std::string text;
        std::vector<int> boundaries = GraphemeBoundaries(text);
        std::u32string chars;
        std::vector<int> charBoundaries = GraphemeBoundaries(chars);
        for (int step = 0; step < 60; ++step) {
            const int length = Utf8Length(text);
            const int start = static_cast<int>(next() % static_cast<unsigned>(length + 1));
            const int end = std::min(length, start + static_cast<int>(next() % 4));
            std::string insert;
            for (unsigned k = next() % 4; k > 0; --k)
                insert += pieces[next() % pieces.size()];
            const std::size_t from = Utf8Offset(text, start);
            text.replace(from, Utf8Offset(text, end) - from, insert);
            const int newEnd = Utf8Length(text.substr(0, from + insert.size()));
            // Bytes that merge across the seams are counted again by the callers; here the
            // change is what the text says it is.
            if (Utf8Length(text) != length - (end - start) + Utf8Length(insert)) {
                boundaries = GraphemeBoundaries(text);
            } else {
                UpdateGraphemeBoundaries(boundaries, text, start, from, end, newEnd,
                                         Utf8Length(text));
            }
            ASSERT_EQ(boundaries, GraphemeBoundaries(text))
                << "walk " << walk << " step " << step << " at " << start;
            const std::u32string piece = Utf8ToCodePoints(insert);
            chars.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start),
                          piece);
            UpdateGraphemeBoundaries(charBoundaries, chars, start, end,
                                     start + static_cast<int>(piece.size()));
            ASSERT_EQ(charBoundaries, GraphemeBoundaries(CodePointsToUtf8(chars)))
                << "walk " << walk << " step " << step << " at " << start;
        }
    }
}

TEST(Utf8, PreviousOffsetStepsBackOverWholeCharacters) {
    const std::string text = "a\xC3\xA9\xFF\xE2\x82\xAC\xE2\x82x\xF0\x9F\x98\x80";
    std::vector<std::size_t> starts;
    ForEachUtf8(text, [&](const Utf8Char&, std::size_t at) { starts.push_back(at); });
    std::size_t at = text.size();
    for (auto it = starts.rbegin(); it != starts.rend(); ++it) {
        at = PreviousUtf8Offset(text, at);
        EXPECT_EQ(at, *it);
    }
    EXPECT_EQ(PreviousUtf8Offset(text, 0), 0u);
}

} // namespace
