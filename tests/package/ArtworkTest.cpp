/*
 * Checks the artwork of the package at two points: the finished bitmaps in the package's table,
 * looked up by name and decoded, and the text form that artwork is parsed from. The bitmap tests
 * fix the byte size, colour depth and dimensions. The text tests fix the character colours, the
 * round trip through a DIB and the exact error messages.
 */
#include "qeledit/components/PackageArtwork.h"
#include "qeledit/package/ArtworkText.h"

#include "qeledit/framework/base/StringUtils.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kOlive = 0xFF808000;

const qel::PackageBitmap* FindBitmap(std::string_view name) {
    // Names are compared without regard to case; the pointer refers into the package's own table,
    // and null means no such name.
    for (const auto& bitmap : qel::PackageBitmaps())
        if (fw::SameText(bitmap.name, name))
            return &bitmap;
    return nullptr;
}

TEST(Artwork, ButtonBitmapsAreTwoGlyphStripsOfFourBits) {
    const char* names[] = {"QELBMP_CHECKED", "QELBMP_UNCHECKED", "QELBMP_FILEOPEN",
                           "QELBMP_LOOKUPEDIT"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const qel::PackageBitmap* found = FindBitmap(name);
        ASSERT_NE(found, nullptr);
        // 40 bytes of header, 16 palette entries of 4 bytes and 16 rows of 16 bytes: 40 + 64 + 256
        // = 360.
        EXPECT_EQ(found->dib.size(), 360u);
        const fw::DibImage image = fw::DecodeDib(found->dib);
        EXPECT_EQ(image.bitCount, 4);
        EXPECT_EQ(image.surface.Width(), 32);
        EXPECT_EQ(image.surface.Height(), 16);
        // The bottom-left pixel is the glyph's transparent colour.
        EXPECT_EQ(image.surface.Pixel(0, 15), kOlive);
    }
}

TEST(Artwork, PaletteImagesAreTwentyFourSquareOfFourBits) {
    const char* names[] = {"TQELDBEDIT", "TQELDBSPEEDBUTTON", "TQELEDIT", "TQELFILENAMEEDIT",
                           "TQELSPEEDBUTTON"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const qel::PackageBitmap* found = FindBitmap(name);
        ASSERT_NE(found, nullptr);
        // A row of 24 pixels takes 12 bytes, already a multiple of four, so 40 + 64 + 24 * 12 =
        // 392.
        EXPECT_EQ(found->dib.size(), 392u);
        const fw::DibImage image = fw::DecodeDib(found->dib);
        EXPECT_EQ(image.bitCount, 4);
        EXPECT_EQ(image.surface.Width(), 24);
        EXPECT_EQ(image.surface.Height(), 24);
    }
}

TEST(Artwork, TextMapsCharactersToPaletteColours) {
    // The note line gives no row, so "#w" is row 0 and "r." is row 1.
    const fw::DibImage image = qel::ParseArtwork("; note\n#w\nr.\n");
    ASSERT_EQ(image.surface.Width(), 2);
    ASSERT_EQ(image.surface.Height(), 2);
    EXPECT_EQ(image.surface.Pixel(0, 0), 0xFF000000u);
    EXPECT_EQ(image.surface.Pixel(1, 0), 0xFFFFFFFFu);
    EXPECT_EQ(image.surface.Pixel(0, 1), 0xFFFF0000u);
    EXPECT_EQ(image.surface.Pixel(1, 1), kOlive);
    EXPECT_EQ(fw::DecodeDib(qel::ArtworkToDib("#w\nr.\n")).surface.Pixels(),
              image.surface.Pixels());
}

TEST(Artwork, BadTextIsRejectedWithItsLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"", "Artwork has no pixel rows"},
        {"; only a note\n", "Artwork has no pixel rows"},
        {"##\n#\n", "Artwork line 2 has 1 pixels, expected 2"},
        {"; note\n#x\n", "Artwork line 2: 'x' is not a colour character"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            qel::ParseArtwork(c.text);
            ADD_FAILURE() << "no error";
        } catch (const fw::EInvalidGraphic& error) {
            EXPECT_EQ(error.Message(), c.message);
        }
    }
}

} // namespace
