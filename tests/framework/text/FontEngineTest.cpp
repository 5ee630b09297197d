// Each realized font owns its glyphs, and the engine owns its fonts and the shapings made with
// them: what one font drew or shaped never shows for another, not even for a font made later in
// the place of one that is gone, and a shaping stays as it was for whoever holds it.

#include "qeledit/framework/text/FontEngine.h"
#include "qeledit/framework/text/TextShaper.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace fw {
namespace {

LOGFONTA Request(const char* face, LONG height) {
    LOGFONTA font{};
    font.lfHeight = height;
    std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return font;
}

void ExpectSameGlyphs(const ShapedText& got, const ShapedText& want) {
    EXPECT_EQ(got.width, want.width);
    ASSERT_EQ(got.glyphs.size(), want.glyphs.size());
    for (std::size_t i = 0; i < want.glyphs.size(); ++i) {
        const ShapedGlyph& a = got.glyphs[i];
        const ShapedGlyph& b = want.glyphs[i];
        EXPECT_TRUE(a.font == b.font && a.image == b.image && a.index == b.index &&
                    a.advance == b.advance && a.cluster == b.cluster)
            << "glyph " << i;
    }
}

TEST(GlyphTable, AGlyphIsRenderedOncePerFontAndKeptApartBySizeAndStyle) {
    LOGFONTA small{};
    small.lfHeight = -12;
    LOGFONTA large = small;
    large.lfHeight = -24;
    LOGFONTA bold = small;
    bold.lfWeight = FW_BOLD;
    RealizedFont* a = FontEngine::Instance().Realize(small);
    RealizedFont* b = FontEngine::Instance().Realize(large);
    RealizedFont* c = FontEngine::Instance().Realize(bold);
    ASSERT_TRUE(a && b && c);
    const GlyphImage& first = a->Glyph(U'W');
    EXPECT_EQ(&a->Glyph(U'W'), &first);
    EXPECT_FALSE(first.coverage.empty());
    EXPECT_GT(b->Glyph(U'W').rows, first.rows);
    EXPECT_NE(&c->Glyph(U'W'), &first);
    // Characters without a glyph in the face share its missing glyph (index 0).
    EXPECT_EQ(&a->Glyph(U'\U0010FFFD'), &a->Glyph(U'\U0010FFFE'));
}

// One face at two sizes: the same glyph indexes, kept apart in each font's table, both for the
// low indexes and for the others.
TEST(GlyphTable, TwoSizesOfOneFaceShareNoGlyph) {
    RealizedFont* small = FontEngine::Instance().Realize(Request("DejaVu Sans", -11));
    RealizedFont* large = FontEngine::Instance().Realize(Request("DejaVu Sans", -23));
    ASSERT_TRUE(small && large);
    ASSERT_NE(small, large);
    bool low = false;
    bool high = false;
    for (const char32_t c : {U'W', U'a', U'0', U'\u00E9', U'\u0416', U'\u05D0', U'\u20AC'}) {
        const unsigned index = small->GlyphIndex(c);
        ASSERT_NE(index, 0u) << static_cast<unsigned>(c);
        ASSERT_EQ(large->GlyphIndex(c), index);
        (index < 256 ? low : high) = true;
        const GlyphImage& a = small->GlyphAt(index);
        const GlyphImage& b = large->GlyphAt(index);
        EXPECT_NE(&a, &b) << index;
        EXPECT_GT(b.rows, a.rows) << index;
        EXPECT_GT(b.advance, a.advance) << index;
    }
    EXPECT_TRUE(low && high);
}

// A glyph stays where it is, as it is, while its font renders many more: shapings point at it.
TEST(GlyphTable, AGlyphStaysPutWhileTheTableGrows) {
    RealizedFont* font = FontEngine::Instance().Realize(Request("DejaVu Sans", -17));
    ASSERT_NE(font, nullptr);
    const GlyphImage* low = &font->Glyph(U'g');
    const GlyphImage* high = &font->Glyph(U'\u0416');
    const GlyphImage lowCopy = *low;
    const GlyphImage highCopy = *high;
    for (char32_t c = 0x20; c < 0x2000; ++c)
        font->Glyph(c);
    EXPECT_EQ(&font->Glyph(U'g'), low);
    EXPECT_EQ(&font->Glyph(U'\u0416'), high);
    EXPECT_EQ(low->coverage, lowCopy.coverage);
    EXPECT_EQ(high->coverage, highCopy.coverage);
}

// Requests that come to one face at one size share one font, and so its glyphs; another size
// is another font.
TEST(FontEngine, RequestsForOneFaceAndSizeShareOneFont) {
    FontEngine& engine = FontEngine::Instance();
    const LOGFONTA plain = Request("DejaVu Sans", -14);
    LOGFONTA underlined = plain;
    underlined.lfUnderline = 1;
    LOGFONTA otherCharSet = plain;
    otherCharSet.lfCharSet = ANSI_CHARSET;
    RealizedFont* font = engine.Realize(plain);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(engine.Realize(plain), font);
    EXPECT_EQ(engine.Realize(underlined), font);
    EXPECT_EQ(engine.Realize(otherCharSet), font);
    EXPECT_EQ(engine.Realize(Request("", -14)), font); // the default face is DejaVu Sans
    EXPECT_NE(engine.Realize(Request("DejaVu Sans", -15)), font);
    EXPECT_NE(engine.Realize(Request("DejaVu Sans Mono", -14)), font);
}

// An engine's fonts, their glyphs and its shapings go with it: an engine made afterwards draws
// and shapes with its own fonts only, whatever memory they were given.
TEST(FontEngine, AFontMadeAfterOthersWentSeesNothingOfTheirs) {
    const LOGFONTA sans = Request("DejaVu Sans", -16);
    const LOGFONTA mono = Request("DejaVu Sans Mono", -16);
    RealizedFont* wanted = FontEngine::Instance().Realize(mono);
    RealizedFont* other = FontEngine::Instance().Realize(sans);
    ASSERT_TRUE(wanted && other);
    const std::u32string text = U"Wide illumination";
    const std::int64_t wantedWidth = ShapeText(*wanted, text, false)->width;
    ASSERT_NE(ShapeText(*other, text, false)->width, wantedWidth);
    const std::vector<std::uint8_t> wantedW = wanted->Glyph(U'W').coverage;
    ASSERT_NE(other->Glyph(U'W').coverage, wantedW);
    for (int round = 0; round < 3; ++round) {
        {
            FontEngine gone;
            RealizedFont* font = gone.Realize(sans);
            ASSERT_NE(font, nullptr);
            font->Glyph(U'W');
            ShapeText(*font, text, false);
        }
        FontEngine engine;
        RealizedFont* font = engine.Realize(mono);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->Glyph(U'W').coverage, wantedW) << round;
        const auto shaped = ShapeText(*font, text, false);
        EXPECT_EQ(shaped->width, wantedWidth) << round;
        for (const ShapedGlyph& glyph : shaped->glyphs)
            EXPECT_EQ(glyph.font, font) << round;
    }
}

// A shaping is the caller's for as long as it holds it: shaping far more texts than the memo
// keeps, and the same text again, leaves it as it was.
TEST(ShapeText, AShapingStaysAsItWasWhileHeld) {
    RealizedFont* font = FontEngine::Instance().Realize(Request("DejaVu Sans", -13));
    ASSERT_NE(font, nullptr);
    const std::u32string longText(100, U'm');
    const std::vector<int> widths(5, 9);
    struct Case {
        const char* name;
        std::u32string text;
        const int* widths;
    };
    const Case cases[] = {
        {"kept by the memo", U"Customer", nullptr},
        {"too long to keep", longText, nullptr},
        {"with widths", U"Total", widths.data()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto held = ShapeText(*font, c.text, false, c.widths);
        ASSERT_FALSE(held->glyphs.empty());
        const ShapedText copy = *held;
        for (int i = 0; i < 5000; ++i) {
            const std::string item = "Item " + std::to_string(i);
            ShapeText(*font, std::u32string(item.begin(), item.end()), false);
        }
        ExpectSameGlyphs(*held, copy);
        ExpectSameGlyphs(*ShapeText(*font, c.text, false, c.widths), copy);
    }
}

} // namespace
} // namespace fw
