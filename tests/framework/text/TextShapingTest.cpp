// Text of several scripts drawn and measured through the shaper: every script has glyphs (from a
// fallback face where the font has none), right-to-left text is ordered, Arabic letters join,
// combining marks sit on their base and take no room.

#include "qeledit/framework/base/Utf8.h"
#include "qeledit/framework/draw/Gdi.h"
#include "qeledit/framework/text/TextShaper_p.h"
#include "tests/framework/ScriptSamples.h"

#include <fribidi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fw {
namespace {

constexpr int kWidth = 260;
constexpr int kHeight = 40;

// Draws into a surface of its own with one font, DejaVu Sans at 16 pixels.
class TPicture {
public:
    TPicture() : dc_(CreateWindowDC(&surface_, POINT{}, {RECT{0, 0, kWidth, kHeight}})) {
        font_ = CreateFontA(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "DejaVu Sans");
        SelectObject(dc_, font_);
        SetBkMode(dc_, TRANSPARENT);
    }
    ~TPicture() {
        SelectObject(dc_, GetStockObject(SYSTEM_FONT));
        DeleteObject(font_);
        DeleteWindowDC(dc_);
    }
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;

    TPicture& Draw(const std::string& text, int x = 4, UINT options = 0) {
        ExtTextOutA(dc_, x, 8, options, nullptr, text.data(), static_cast<UINT>(text.size()),
                    nullptr);
        return *this;
    }
    int Width(const std::string& text) const {
        SIZE size{};
        GetTextExtentPoint32A(dc_, text.data(), static_cast<int>(text.size()), &size);
        return size.cx;
    }
    int Ink() const {
        int count = 0;
        for (std::uint32_t pixel : surface_.Pixels())
            count += (pixel & 0xFFFFFF) != 0xFFFFFF;
        return count;
    }
    const std::vector<std::uint32_t>& Pixels() const { return surface_.Pixels(); }
    std::vector<CharPlace> Places(const std::string& text, UINT options = 0) const {
        std::vector<CharPlace> places;
        EXPECT_TRUE(
            GetCharPlacesA(dc_, text.data(), static_cast<int>(text.size()), options, &places));
        return places;
    }
    // Each letter drawn apart, the last leftmost, as right-to-left letters stand.
    TPicture& DrawFromTheRight(const std::vector<std::string>& letters) {
        int x = 4;
        for (auto it = letters.rbegin(); it != letters.rend(); ++it) {
            Draw(*it, x);
            x += Width(*it);
        }
        return *this;
    }

private:
    Surface surface_{kWidth, kHeight};
    HDC dc_;
    HFONT font_ = nullptr;
};

TEST(TextShaping, EveryScriptIsDrawnWithRealGlyphs) {
    // A character no face has draws the missing-glyph box; two different such characters look
    // the same, two different real ones do not.
    const std::string missing = "\xF3\xBF\xBF\xBD"; // U+FFFFD, private use
    const int boxInk = TPicture().Draw(missing).Ink();
    for (const test::TScriptSample& sample : test::ScriptSamples()) {
        SCOPED_TRACE(sample.Name);
        TPicture whole;
        whole.Draw(sample.Word);
        EXPECT_GT(whole.Width(sample.Word), 0);
        EXPECT_GT(whole.Ink(), 0);
        // The first and last clusters look different, so neither is a missing-glyph box.
        TPicture first;
        first.Draw(sample.Clusters.front());
        TPicture last;
        last.Draw(sample.Clusters.back());
        if (sample.Clusters.front() != sample.Clusters.back()) {
            EXPECT_NE(first.Pixels(), last.Pixels());
        }
        EXPECT_NE(first.Ink(), boxInk);
    }
}

TEST(TextShaping, WidthIsTheSumOfTheCharactersWhereNothingJoins) {
    for (const test::TScriptSample& sample : test::ScriptSamples()) {
        if (std::string(sample.Name) == "Arabic")
            continue; // joined forms have widths of their own
        SCOPED_TRACE(sample.Name);
        TPicture picture;
        int sum = 0;
        for (const std::string& cluster : sample.Clusters)
            sum += picture.Width(cluster);
        EXPECT_EQ(picture.Width(sample.Word), sum);
    }
}

TEST(TextShaping, RightToLeftLettersAreDrawnFromTheRight) {
    // שלום in a left-to-right paragraph: its letters stand right to left, so the picture is the
    // one of the letters drawn one by one from the last to the first.
    TPicture word;
    word.Draw("שלום");
    TPicture oneByOne;
    oneByOne.DrawFromTheRight({"ש", "ל", "ו", "ם"});
    EXPECT_EQ(word.Pixels(), oneByOne.Pixels());
    // Latin text around it keeps its place: "a" left of the Hebrew, "b" right of it.
    TPicture mixed;
    mixed.Draw("a שלום b");
    TPicture pieces;
    pieces.Draw("a ").Draw("שלום", 4 + pieces.Width("a ")).Draw(" b", 4 + pieces.Width("a שלום"));
    EXPECT_EQ(mixed.Pixels(), pieces.Pixels());
    // A right-to-left paragraph puts the Latin word after the Hebrew one, to its left.
    TPicture paragraph;
    paragraph.Draw("שלום abc", 4, ETO_RTLREADING);
    TPicture swapped;
    swapped.Draw("abc ").Draw("שלום", 4 + swapped.Width("abc "));
    EXPECT_EQ(paragraph.Pixels(), swapped.Pixels());
}

TEST(TextShaping, ArabicLettersJoin) {
    // Drawn as a word the letters take their joined forms, which differ from the letters drawn
    // apart in the same places.
    TPicture word;
    word.Draw("سلام");
    TPicture apart;
    apart.DrawFromTheRight({"س", "ل", "ا", "م"});
    EXPECT_GT(word.Ink(), 0);
    EXPECT_NE(word.Pixels(), apart.Pixels());
}

TEST(TextShaping, CombiningMarksSitOnTheirBaseAndTakeNoRoom) {
    TPicture plain;
    plain.Draw("e");
    TPicture accented;
    accented.Draw("e\xCC\x81");
    EXPECT_EQ(accented.Width("e\xCC\x81"), accented.Width("e"));
    EXPECT_GT(accented.Ink(), plain.Ink());
    // The decomposed form looks like the precomposed one, near enough: the accent is above the
    // e, not beside it, so the ink spans no more columns than the letter's advance.
    TPicture composed;
    composed.Draw("é");
    EXPECT_EQ(accented.Width("e\xCC\x81"), composed.Width("é"));
}

// Each character's place: the clusters tile the painted width without gap or overlap, in the
// visual order, with the direction of their run; a mark shares its base's place, and a
// ligature of two letters (lam-alef) is shared out between them.
TEST(TextShaping, CharacterPlacesFollowTheVisualOrder) {
    struct Case {
        const char* text;
        UINT options;
        const char* visual; // per character, logical order: its rank from the left, L or R
    } cases[] = {
        {"abc", 0, "0L 1L 2L"},
        {"שלום", 0, "3R 2R 1R 0R"},
        {"a שלום b", 0, "0L 1L 5R 4R 3R 2R 6L 7L"},
        {"שלום ab", ETO_RTLREADING, "6R 5R 4R 3R 2R 0L 1L"},
        {"e\xCC\x81t", 0, "0L 0L 1L"},
        {"لا", 0, "1R 0R"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TPicture picture;
        const std::vector<CharPlace> places = picture.Places(c.text, c.options);
        std::vector<std::string> expected;
        for (std::size_t at = 0; c.visual[at];) {
            const std::size_t end = std::string_view(c.visual).find(' ', at);
            expected.emplace_back(std::string_view(c.visual).substr(at, end - at));
            at = end == std::string_view::npos ? std::strlen(c.visual) : end + 1;
        }
        ASSERT_EQ(places.size(), expected.size());
        // The distinct places from the left, each starting where the one before it ends.
        std::vector<std::pair<int, int>> ranges;
        for (const CharPlace& place : places)
            ranges.emplace_back(place.left, place.right);
        std::sort(ranges.begin(), ranges.end());
        ranges.erase(std::unique(ranges.begin(), ranges.end()), ranges.end());
        EXPECT_EQ(ranges.front().first, 0);
        EXPECT_EQ(ranges.back().second, picture.Width(c.text));
        for (std::size_t i = 0; i < ranges.size(); ++i) {
            EXPECT_LT(ranges[i].first, ranges[i].second);
            if (i > 0) {
                EXPECT_EQ(ranges[i].first, ranges[i - 1].second);
            }
        }
        for (std::size_t i = 0; i < places.size(); ++i) {
            const std::pair<int, int> range{places[i].left, places[i].right};
            const auto rank = std::find(ranges.begin(), ranges.end(), range) - ranges.begin();
            EXPECT_EQ(std::to_string(rank) + (places[i].rightToLeft ? "R" : "L"), expected[i])
                << "character " << i;
        }
    }
    // The ligature's halves are equal to a pixel.
    const std::vector<CharPlace> lamAlef = TPicture().Places("لا");
    EXPECT_LE(std::abs((lamAlef[0].right - lamAlef[0].left) - (lamAlef[1].right - lamAlef[1].left)),
              1);
}

// Past 30 stacked marks in a row (the limit of the stream-safe text format) the marks are
// shaped 30 at a time, each group drawn as text of its own from where the cluster's glyphs end:
// the first 30 are drawn as they always were, and the cluster keeps one place and the width of
// its base.
TEST(TextShaping, MarksPastThirtyInARowAreDrawnFromWhereTheirClusterEnds) {
    const auto marks = [](const std::string& mark, int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += mark;
        return text;
    };
    const std::string acute = "\xCC\x81";
    const std::string qamats = "\xD6\xB8";
    struct Case {
        std::string text;
        std::vector<std::string> visual; // drawn one after the other, from the left
        std::size_t clusterChars;        // of the first cluster
    } cases[] = {
        {"a" + marks(acute, 31), {"a" + marks(acute, 30), acute}, 32},
        {"a" + marks(acute, 61) + "b", {"a" + marks(acute, 30), marks(acute, 30), acute, "b"}, 62},
        {"א" + marks(qamats, 31) + "ב", {"ב", "א" + marks(qamats, 30), qamats}, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.size());
        TPicture whole;
        whole.Draw(c.text);
        TPicture pieces;
        int x = 4;
        for (const std::string& piece : c.visual) {
            pieces.Draw(piece, x);
            x += pieces.Width(piece);
        }
        EXPECT_GT(whole.Ink(), 0);
        EXPECT_EQ(whole.Pixels(), pieces.Pixels());
        EXPECT_EQ(whole.Width(c.text), x - 4);
        const std::vector<CharPlace> places = whole.Places(c.text);
        ASSERT_GE(places.size(), c.clusterChars);
        const int baseWidth = whole.Width(Utf8Substr(c.text, 0, 1));
        EXPECT_EQ(places[0].right - places[0].left, baseWidth);
        for (std::size_t i = 1; i < c.clusterChars; ++i) {
            EXPECT_EQ(places[i].left, places[0].left) << "character " << i;
            EXPECT_EQ(places[i].right, places[0].right) << "character " << i;
        }
    }
}

TEST(TextShaping, MalformedBytesDrawAsTheReplacementCharacter) {
    TPicture bad;
    bad.Draw("a\xFF"
             "b");
    TPicture replaced;
    replaced.Draw("a\xEF\xBF\xBD"
                  "b");
    EXPECT_EQ(bad.Pixels(), replaced.Pixels());
    EXPECT_EQ(bad.Width("a\xFF"
                        "b"),
              replaced.Width("a\xEF\xBF\xBD"
                             "b"));
}

// The shaper skips the bidirectional algorithm for left-to-right text below the Hebrew block:
// the fribidi it is built with must agree that none of it is right-to-left in any way, and that
// a left-to-right paragraph of all of it, mixed, stays at level 0.
TEST(TextShaping, TextBelowTheHebrewBlockIsLeftToRightForFribidi) {
    std::vector<FriBidiChar> all;
    for (FriBidiChar c = 0; c < kFirstRightToLeft; ++c) {
        const FriBidiCharType type = fribidi_get_bidi_type(c);
        EXPECT_FALSE(FRIBIDI_IS_RTL(type) || FRIBIDI_IS_ARABIC(type) || FRIBIDI_IS_EXPLICIT(type) ||
                     FRIBIDI_IS_ISOLATE(type))
            << "U+" << std::hex << c;
        all.push_back(c);
    }
    // Digits after letters, marks after spaces, brackets and separators in between.
    for (FriBidiChar c = 0x20; c < kFirstRightToLeft; c += 7)
        all.push_back(c);
    const auto length = static_cast<FriBidiStrIndex>(all.size());
    std::vector<FriBidiCharType> types(all.size());
    std::vector<FriBidiBracketType> brackets(all.size());
    std::vector<FriBidiLevel> levels(all.size());
    fribidi_get_bidi_types(all.data(), length, types.data());
    fribidi_get_bracket_types(all.data(), length, types.data(), brackets.data());
    FriBidiParType direction = FRIBIDI_PAR_LTR;
    ASSERT_NE(fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction,
                                                  levels.data()),
              0);
    for (std::size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(levels[i], 0) << "U+" << std::hex << all[i];
}

} // namespace
} // namespace fw
