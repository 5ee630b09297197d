// A line kept shaped across edits must be exactly the line shaped whole: the same glyphs,
// advances, offsets, clusters and character places, after every kind of change anywhere, in
// every script, and after long runs of changes.

#include "qeledit/framework/text/ShapedLine.h"
#include "qeledit/framework/base/Utf8.h"
#include "qeledit/framework/text/FontEngine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace fw {
namespace {

RealizedFont& FontNamed(const char* face) {
    LOGFONTA font{};
    font.lfHeight = -16;
    font.lfWeight = FW_NORMAL;
    std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    RealizedFont* realized = FontEngine::Instance().Realize(font);
    EXPECT_NE(realized, nullptr) << face;
    return *realized;
}

// Compares the kept line with the same text shaped whole.
void ExpectShapedWhole(const ShapedLine& line, const std::string& what) {
    SCOPED_TRACE(what);
    const ShapedText whole = *ShapeText(*line.Font(), line.Text(), line.RightToLeft());
    const ShapedText& kept = line.Shaped();
    ASSERT_EQ(kept.glyphs.size(), whole.glyphs.size());
    EXPECT_EQ(kept.width, whole.width);
    for (std::size_t i = 0; i < whole.glyphs.size(); ++i) {
        const ShapedGlyph& a = kept.glyphs[i];
        const ShapedGlyph& b = whole.glyphs[i];
        EXPECT_TRUE(a.font == b.font && a.index == b.index && a.advance == b.advance &&
                    a.xOffset == b.xOffset && a.yOffset == b.yOffset && a.cluster == b.cluster &&
                    a.rightToLeft == b.rightToLeft)
            << "glyph " << i << ": index " << a.index << "/" << b.index << " cluster " << a.cluster
            << "/" << b.cluster << " advance " << a.advance << "/" << b.advance << " offset "
            << a.xOffset << "," << a.yOffset << "/" << b.xOffset << "," << b.yOffset;
    }
    const std::vector<CharPlace> places = PlaceCharacters(whole, line.Text());
    ASSERT_EQ(line.Places().size(), places.size());
    for (std::size_t c = 0; c < places.size(); ++c)
        EXPECT_TRUE(line.Places()[c].left == places[c].left &&
                    line.Places()[c].right == places[c].right &&
                    line.Places()[c].rightToLeft == places[c].rightToLeft)
            << "place " << c;
}

// A line with the grapheme boundaries its owner keeps for it, here found with the base layer's
// functions as an edit's model finds them.
struct KeptLine {
    ShapedLine line;
    std::vector<int> boundaries;

    void Reset(RealizedFont& font, std::u32string text, bool rightToLeft) {
        boundaries = GraphemeBoundaries(text);
        line.Reset(font, std::move(text), rightToLeft, boundaries);
    }
    void Replace(std::size_t start, std::size_t end, std::u32string_view insert) {
        std::u32string text = line.Text();
        text.replace(start, end - start, insert);
        const int resume = UpdateGraphemeBoundaries(boundaries, text, static_cast<int>(start),
                                                    static_cast<int>(end),
                                                    static_cast<int>(start + insert.size()));
        line.Replace(start, end, insert, boundaries, static_cast<std::size_t>(resume));
    }
};

struct TCase {
    const char* name;
    const char* face;
    const char* text;
    // Characters put in at every position; the change may join with its neighbours on either
    // side (a mark, a joining letter, a virama that makes a conjunct with the next consonant).
    std::vector<const char*> inserts;
    bool rightToLeft = false;
};

const std::vector<TCase>& Cases() {
    static const std::vector<TCase> cases = {
        {"Latin with spaces",
         "DejaVu Sans",
         "The quick brown fox jumps over the lazy dog",
         {"x", " ", "fi", "W."}},
        {"Latin without spaces",
         "DejaVu Sans",
         "Pneumonoultramicroscopicsilicovolcanoconiosis",
         {"x", "AV", "ffi"}},
        {"Latin with combining marks",
         "DejaVu Sans",
         "e\xCC\x81te\xCC\x81 cafe\xCC\x81 na\xCC\x88ive",
         {"\xCC\x81", "o\xCC\x88", "\xCC\xA3\xCC\x81", "q"}},
        {"Latin with more marks in a row than are shaped together",
         "DejaVu Sans",
         "x a\xCC\x81\xCC\x81\xCC\x81\xCC\x81\xCC\x81\xCC\x81\xCC\x81\xCC\x81\xCC\x81\xCC\x81"
         "\xCC\x81\xCC\x81\xCC\x81\xCC\x81\xCC\x81\xCC\x81\xCC\x81\xCC\x81\xCC\x81\xCC\x81"
         "\xCC\x81\xCC\x81\xCC\x81\xCC\x81\xCC\x81\xCC\x81\xCC\x81\xCC\x81\xCC\x81\xCC\x81"
         "\xCC\x81 y",
         {"\xCC\x81", "q", " "}},
        {"Arabic",
         "DejaVu Sans",
         "\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7 "
         "\xd8\xa8\xd8\xa7\xd9\x84\xd8\xb9\xd8\xa7\xd9\x84\xd9\x85",
         {"\xd8\xa8", "\xd9\x84\xd8\xa7", " ", "a"},
         true},
        {"Hebrew in a left-to-right line",
         "DejaVu Sans",
         "abc \xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d 123 def",
         {"\xd7\x90", "z", "4", "\xe2\x80\x8f"}},
        {"Latin that becomes mixed",
         "DejaVu Sans",
         "plain text only",
         {"\xd7\xa9", "\xd9\xa3",
          "\xe2\x80\xae"
          "x"}},
        {"Devanagari",
         "Noto Sans Devanagari",
         "\xe0\xa4\xa8\xe0\xa4\xae\xe0\xa4\xb8\xe0\xa5\x8d\xe0\xa4\xa4\xe0\xa5\x87 "
         "\xe0\xa4\xa6\xe0\xa5\x81\xe0\xa4\xa8\xe0\xa4\xbf\xe0\xa4\xaf\xe0\xa4\xbe "
         "\xe0\xa4\x95\xe0\xa4\xa4\xe0\xa4\xb0",
         {"\xe0\xa5\x8d", "\xe0\xa4\x95", "\xe0\xa4\xbf", "\xe0\xa4\x95\xe0\xa5\x8d\xe0\xa4\xb7"}},
        {"emoji from a fallback face",
         "DejaVu Sans",
         "hi \xf0\x9f\x98\x80 there \xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd",
         {"\xf0\x9f\x98\x80", "\xf0\x9f\x8f\xbd", "\xe2\x80\x8d", "x"}},
    };
    return cases;
}

TEST(ShapedLine, EveryChangeGivesTheLineShapedWhole) {
    for (const TCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        RealizedFont& font = FontNamed(c.face);
        const std::u32string text = Utf8ToCodePoints(c.text);
        const std::size_t n = text.size();
        for (std::size_t at = 0; at <= n; ++at) {
            for (const char* insert : c.inserts) {
                const std::u32string piece = Utf8ToCodePoints(insert);
                struct {
                    const char* kind;
                    std::size_t start, end;
                } edits[] = {
                    {"insert", at, at},
                    {"replace", at > 0 ? at - 1 : 0, std::min(n, at + 1)},
                };
                for (const auto& e : edits) {
                    KeptLine kept;
                    kept.Reset(font, text, c.rightToLeft);
                    kept.Replace(e.start, e.end, piece);
                    ExpectShapedWhole(kept.line, std::string(e.kind) + " '" + insert + "' at " +
                                                     std::to_string(e.start));
                }
            }
            if (at < n) {
                KeptLine kept;
                kept.Reset(font, text, c.rightToLeft);
                kept.Replace(at, at + 1, {});
                ExpectShapedWhole(kept.line, "delete at " + std::to_string(at));
            }
        }
    }
}

// Typing a text character by character, then deleting and retyping in the middle: each step
// builds on the line the step before left.
TEST(ShapedLine, LongRunsOfChangesStayExact) {
    for (const TCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        RealizedFont& font = FontNamed(c.face);
        const std::u32string text = Utf8ToCodePoints(c.text);
        KeptLine kept;
        const ShapedLine& line = kept.line;
        kept.Reset(font, {}, c.rightToLeft);
        for (std::size_t i = 0; i < text.size(); ++i) {
            kept.Replace(i, i, text.substr(i, 1));
            ExpectShapedWhole(line, "typed " + std::to_string(i + 1));
        }
        // A fixed walk of deletions and insertions over the whole line.
        unsigned seed = 7;
        for (int step = 0; step < 40; ++step) {
            seed = seed * 1103515245u + 12345u;
            const std::size_t length = line.Text().size();
            const std::size_t at = (seed >> 8) % (length + 1);
            const std::size_t end = std::min(length, at + (seed >> 20) % 3);
            const std::u32string piece =
                step % 3 == 0 ? std::u32string{} : text.substr((seed >> 4) % text.size(), 1);
            kept.Replace(at, end, piece);
            ExpectShapedWhole(line, "step " + std::to_string(step));
        }
    }
}

// A change inside a long left-to-right line reshapes a few characters, not the line.
TEST(ShapedLine, AChangeInALongLineShapesOnlyAroundIt) {
    struct {
        const char* face;
        const char* word;
    } cases[] = {
        {"DejaVu Sans", "abcdefghij "},
        {"DejaVu Sans", "e\xCC\x81ta\xCC\x88t"},
        {"Noto Sans Devanagari", "\xe0\xa4\xa8\xe0\xa4\xae\xe0\xa4\xb8\xe0\xa5\x8d\xe0\xa4\xa4"
                                 "\xe0\xa5\x87 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        std::u32string text;
        while (text.size() < 2000)
            text += Utf8ToCodePoints(c.word);
        KeptLine kept;
        const ShapedLine& line = kept.line;
        kept.Reset(FontNamed(c.face), text, false);
        EXPECT_EQ(line.LastShaped(), text.size());
        const std::u32string piece = text.substr(3, 1);
        for (const std::size_t at : {text.size(), text.size() / 2, std::size_t{1}}) {
            kept.Replace(at, at, piece);
            EXPECT_LT(line.LastShaped(), 40u) << at;
            kept.Replace(at, at + 1, {});
            EXPECT_LT(line.LastShaped(), 40u) << at;
        }
        ExpectShapedWhole(line, "after the changes");
    }
}

// Between changes a line keeps its glyphs and places parted where the last change was made,
// those after it relative to the line's end. Read where they are kept, after changes that move
// the parting back and forth, they must be the line shaped whole.
TEST(ShapedLine, GlyphsAndPlacesReadWhereTheyAreKeptAreTheLineShapedWhole) {
    std::u32string text;
    while (text.size() < 1500)
        text += U"fine cre\u0300me, ";
    KeptLine kept;
    kept.Reset(FontNamed("DejaVu Sans"), text, false);
    const ShapedLine& line = kept.line;
    const struct {
        std::size_t at;
        std::size_t removed;
        std::u32string_view insert;
    } changes[] = {
        {5, 0, U"x"},
        {1400, 0, U"yz"},
        {700, 3, U""},
        {0, 0, U"a\u0301"},
        {3, 1, U"ffi"},
        {1490, 6, U"end"},
        {800, 0, U"mid, "},
        {801, 2, U"\u0300"},
        {2, 0, U"AV"},
        {1000, 40, U""},
        {10, 0, U"long words come in here, "},
    };
    std::vector<ShapedGlyph> copied;
    for (const auto& change : changes) {
        kept.Replace(change.at, change.at + change.removed, change.insert);
        SCOPED_TRACE(change.at);
        const ShapedText whole = *ShapeText(*line.Font(), line.Text(), false);
        const std::vector<CharPlace> places = PlaceCharacters(whole, line.Text());
        ASSERT_EQ(line.GlyphCount(), whole.glyphs.size());
        line.CopyGlyphs(0, line.GlyphCount(), copied);
        for (std::size_t i = 0; i < whole.glyphs.size(); ++i) {
            const ShapedGlyph& expected = whole.glyphs[i];
            for (const ShapedGlyph& glyph : {line.Glyph(i), copied[i]})
                ASSERT_TRUE(glyph.index == expected.index && glyph.advance == expected.advance &&
                            glyph.cluster == expected.cluster)
                    << "glyph " << i << ": cluster " << glyph.cluster << "/" << expected.cluster;
        }
        const CharPlaces view = line.PlaceView();
        ASSERT_EQ(view.size(), places.size());
        for (std::size_t c = 0; c < places.size(); ++c)
            ASSERT_TRUE(view[c].left == places[c].left && view[c].right == places[c].right)
                << "place " << c << ": " << view[c].left << "/" << places[c].left;
    }
    ExpectShapedWhole(line, "after the changes");
}

// A long line is painted and hit-tested from what it keeps of itself: its extent, and the
// stretch of glyphs between two x. After changes anywhere in the line these must be what the
// glyphs and places give: the extent every place's, the stretch every glyph that reaches into
// the x range and whole clusters at its edges, with the pen and characters of its ends. A line
// out of logical order answers with the whole of it.
TEST(ShapedLine, TheExtentAndStretchesOfALongLineFollowItsChanges) {
    const auto expectSummaries = [](const ShapedLine& line, const std::string& what) {
        SCOPED_TRACE(what);
        const std::vector<CharPlace>& places = line.Places();
        std::pair<int, int> extent{0, 0};
        for (std::size_t c = 0; c < places.size(); ++c)
            extent = c == 0 ? std::pair{places[c].left, places[c].right}
                            : std::pair{std::min(extent.first, places[c].left),
                                        std::max(extent.second, places[c].right)};
        EXPECT_EQ(line.Extent(), extent);
        const std::vector<ShapedGlyph>& glyphs = line.Shaped().glyphs;
        std::vector<std::int64_t> pens{0};
        for (const ShapedGlyph& glyph : glyphs)
            pens.push_back(pens.back() + glyph.advance);
        for (const std::int64_t fromX : {std::int64_t{-50}, std::int64_t{0}, std::int64_t{4321},
                                         line.Shaped().width / 2, line.Shaped().width - 7}) {
            const std::int64_t toX = fromX + 300;
            const ShapedLine::Stretch stretch = line.Between(fromX, toX);
            ASSERT_LE(stretch.first, stretch.last);
            ASSERT_LE(stretch.last, glyphs.size());
            EXPECT_EQ(stretch.pen, pens[stretch.first]) << fromX;
            for (std::size_t g = 0; g < glyphs.size(); ++g)
                if (pens[g + 1] >= fromX && pens[g] <= toX) {
                    EXPECT_GE(g, stretch.first) << fromX;
                    EXPECT_LT(g, stretch.last) << fromX;
                }
            if (stretch.first > 0 && stretch.first < glyphs.size()) {
                EXPECT_NE(glyphs[stretch.first - 1].cluster, glyphs[stretch.first].cluster);
                EXPECT_EQ(stretch.firstChar, glyphs[stretch.first].cluster);
            }
            if (stretch.last > 0 && stretch.last < glyphs.size()) {
                EXPECT_NE(glyphs[stretch.last - 1].cluster, glyphs[stretch.last].cluster);
                EXPECT_EQ(stretch.lastChar, glyphs[stretch.last].cluster);
            }
            if (stretch.last == glyphs.size()) {
                EXPECT_EQ(stretch.lastChar, line.Text().size());
            }
            // Not much more than the range: a stretch of 300 pixels holds few glyphs.
            EXPECT_LT(stretch.last - stretch.first, 200u) << fromX;
        }
    };
    std::u32string text;
    while (text.size() < 3000)
        text += U"caf\u00E9 cre\u0300me au lait, ";
    KeptLine kept;
    kept.Reset(FontNamed("DejaVu Sans"), text, false);
    expectSummaries(kept.line, "shaped whole");
    unsigned seed = 3;
    for (int step = 0; step < 40; ++step) {
        seed = seed * 1103515245u + 12345u;
        const std::size_t size = kept.line.Text().size();
        const std::size_t at = (seed >> 8) % size;
        if (step % 3 == 0)
            kept.Replace(at, std::min(size, at + 40), {});
        else
            kept.Replace(at, at, step % 3 == 1 ? U"x" : U"long words come in here, ");
        expectSummaries(kept.line, "change " + std::to_string(step));
    }
    ExpectShapedWhole(kept.line, "after the changes");

    // Hebrew makes the line right to left in part: its glyphs are no longer in logical order.
    kept.Replace(100, 100, U"\u05E9\u05DC\u05D5\u05DD");
    const ShapedLine::Stretch whole = kept.line.Between(500, 800);
    EXPECT_EQ(whole.first, 0u);
    EXPECT_EQ(whole.last, kept.line.Shaped().glyphs.size());
    EXPECT_EQ(whole.firstChar, 0u);
    EXPECT_EQ(whole.lastChar, kept.line.Text().size());
}

// The extent of a long line is every place's also when right-to-left text puts its places out
// of order, and it follows changes before, inside and after the part that reads the other way.
TEST(ShapedLine, TheExtentOfALongMixedLineFollowsItsChanges) {
    std::u32string text;
    while (text.size() < 2000)
        text += U"caf\u00E9 au lait, ";
    text.insert(900, U" \u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD ");
    KeptLine kept;
    kept.Reset(FontNamed("DejaVu Sans"), text, false);
    struct Change {
        std::size_t start;
        std::size_t end;
        std::u32string_view insert;
    };
    const Change changes[] = {{5, 5, U"xyz"}, {903, 903, U"\u05D0"},         {1500, 1540, U""},
                              {0, 0, U"W"},   {1900, 1900, U"long words, "}, {890, 920, U"plain"}};
    for (const Change& change : changes) {
        kept.Replace(change.start, change.end, change.insert);
        const std::vector<CharPlace>& places = kept.line.Places();
        std::pair<int, int> extent{places.front().left, places.front().right};
        for (const CharPlace& place : places)
            extent = {std::min(extent.first, place.left), std::max(extent.second, place.right)};
        EXPECT_EQ(kept.line.Extent(), extent) << "at " << change.start;
    }
}

} // namespace
} // namespace fw
