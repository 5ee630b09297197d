/*
 * Checks how glyph coverage is blended onto 32-bit pixels and how rendered glyphs are cached per
 * realized font. The first test works on plain arrays. The second realizes three fonts that differ
 * in height or weight and compares the glyph images they hand out.
 */
#include "qeledit/framework/win/GlyphCache.h"
#include "qeledit/framework/win/FontEngine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace fw {
namespace {

TEST(GlyphCache, BlendingARowMixesEachPixelByItsCoverage) {
    struct Case {
        std::uint8_t coverage;
        std::uint32_t dest;
        std::uint32_t expected;
    };
    const std::uint32_t ink = 0xFF204080;
    // Colour bytes are mixed in proportion to coverage: at 64, ink byte 0x20 over 0 gives 0x08, a
    // quarter. At 128, 0x20 over 0xFF lies at 143.5 and must come out as 0x90 (144).
    const Case cases[] = {
        {0, 0xFFFFFFFF, 0xFFFFFFFF},   // untouched
        {255, 0xFFFFFFFF, 0xFF204080}, // ink
        {128, 0xFFFFFFFF, 0xFF90A0C0}, // halfway
        {64, 0x00000000, 0xFF081020},  // over a transparent pixel: opaque after
    };
    std::vector<std::uint32_t> row;
    std::vector<std::uint8_t> coverage;
    for (const Case& c : cases) {
        row.push_back(c.dest);
        coverage.push_back(c.coverage);
    }
    BlendCoverageRow(row.data(), coverage.data(), static_cast<int>(row.size()), ink);
    for (std::size_t i = 0; i < row.size(); ++i)
        EXPECT_EQ(row[i], cases[i].expected) << i;
}

TEST(GlyphCache, AGlyphIsRenderedOncePerFontAndKeptApartBySizeAndStyle) {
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
    // Addresses are compared, not contents: the same address on the second lookup means that the
    // stored image was returned.
    const GlyphImage& first = a->Glyph(U'W');
    EXPECT_EQ(&a->Glyph(U'W'), &first);
    EXPECT_FALSE(first.coverage.empty());
    EXPECT_GT(b->Glyph(U'W').rows, first.rows);
    EXPECT_NE(&c->Glyph(U'W'), &first);
    // Characters without a glyph in the face share its missing glyph (index 0).
    EXPECT_EQ(&a->Glyph(U'\U0010FFFD'), &a->Glyph(U'\U0010FFFE'));
}

} // namespace
} // namespace fw
