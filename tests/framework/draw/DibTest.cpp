/*
 * Checks the conversion between a Surface and packed DIBs or BMP files in both directions. Round
 * trips encode a computed pattern and compare the decoded image with it, while layout tests look
 * at single bytes: a 40-byte header, 4 bytes per colour table entry, then rows padded to 4 bytes,
 * with 14 more bytes in front in a file. Failure tests start from a valid encoding, patch a field
 * or cut the data, and compare the EInvalidGraphic message word for word. Pixels and palette
 * entries are 32-bit ARGB values with alpha in the top byte.
 */
#include "qeledit/framework/draw/Dib.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>

using namespace fw;

namespace {

// A deterministic image whose every pixel is one of the palette's colours.
Surface Pattern(int w, int h, const std::vector<std::uint32_t>& palette) {
    // `palette` must not be empty, since its size is the divisor below. The x * y term makes rows
    // differ in shape: with two colours row 0 alternates, while row 1 uses index (8x + 3) % 2 = 1
    // throughout.
    Surface s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            s.SetPixel(x, y, palette[(x * 7 + y * 3 + x * y) % palette.size()]);
    return s;
}

// Builds n opaque colours that are all different: the multiplier is odd, so no two indexes below
// 2^24 meet after the mask to 24 bits. Entry 0 is 0xFF102030 and entry 1 is 0xFF4B3F57. A repeated
// colour would leave open which index an encoder picks for a pixel.
std::vector<std::uint32_t> Palette(std::size_t n) {
    std::vector<std::uint32_t> p;
    for (std::size_t i = 0; i < n; ++i)
        p.push_back(0xFF000000u |
                    static_cast<std::uint32_t>((i * 0x3B1F27u + 0x102030u) & 0xFFFFFF));
    return p;
}

// Overwrites four bytes in little-endian order, as the header fields are stored; 62 becomes 3E 00
// 00 00. The vector must already reach past at + 3, as nothing is appended or checked.
void PutU32(std::vector<std::uint8_t>& d, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        d[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

struct RoundTripCase {
    int bitCount;
    int width;
    int height;
    bool topDown;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to describe the
// parameter in its output.
void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << c.bitCount << " bits, " << c.width << "x" << c.height
        << (c.topDown ? " top-down" : " bottom-up");
}

// Each parameter is one image format; the test fills in the palette and pixels from it.
class DibRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(DibRoundTrip, DecodeOfEncodeGivesTheImageBack) {
    const RoundTripCase c = GetParam();
    DibImage image;
    image.bitCount = c.bitCount;
    image.topDown = c.topDown;
    // A full table, 2, 16 or 256 entries. At 24 bits the palette stays empty and the pixels are
    // drawn from 1000 colours instead.
    if (c.bitCount <= 8)
        image.palette = Palette(std::size_t{1} << c.bitCount);
    image.surface = c.bitCount <= 8 ? Pattern(c.width, c.height, image.palette)
                                    : Pattern(c.width, c.height, Palette(1000));

    const std::vector<std::uint8_t> packed = EncodeDib(image);
    // Rows are rounded up to whole 32-bit units: 13 pixels of 1 bit give (13 + 31) / 32 * 4 = 4
    // bytes, 33 pixels give 8. The 13x5 case is therefore 40 + 2 * 4 + 4 * 5 = 68 bytes long.
    const std::size_t stride = (static_cast<std::size_t>(c.width) * c.bitCount + 31) / 32 * 4;
    EXPECT_EQ(packed.size(), 40 + image.palette.size() * 4 + stride * c.height);

    const DibImage back = DecodeDib(packed);
    EXPECT_EQ(back.bitCount, c.bitCount);
    EXPECT_EQ(back.topDown, c.topDown);
    EXPECT_EQ(back.palette, image.palette);
    ASSERT_EQ(back.surface.Width(), c.width);
    ASSERT_EQ(back.surface.Height(), c.height);
    EXPECT_EQ(back.surface.Pixels(), image.surface.Pixels());

    // The file form adds its own header, with the offset of the pixel data, so it is decoded
    // separately.
    const DibImage fromFile = DecodeBmpFile(EncodeBmpFile(image));
    EXPECT_EQ(fromFile.surface.Pixels(), image.surface.Pixels());
}

INSTANTIATE_TEST_SUITE_P(
    Depths, DibRoundTrip,
    ::testing::Values(RoundTripCase{1, 13, 5, false}, RoundTripCase{1, 33, 4, true},
                      RoundTripCase{4, 7, 6, false}, RoundTripCase{4, 32, 16, true},
                      RoundTripCase{8, 5, 3, false}, RoundTripCase{8, 9, 9, true},
                      RoundTripCase{24, 3, 7, false}, RoundTripCase{24, 6, 2, true},
                      RoundTripCase{24, 1, 1, false}));

TEST(Dib, BottomUpRowsAreStoredLastRowFirst) {
    Surface s(1, 2);
    s.SetPixel(0, 0, 0xFF112233);
    s.SetPixel(0, 1, 0xFF445566);
    const auto bottomUp = EncodeDib(s, 24);
    const auto topDown = EncodeDib(s, 24, {}, true);
    // Each row is one pixel (3 bytes) padded to 4; the bits follow the 40-byte header.
    EXPECT_EQ(bottomUp[40], 0x66);
    // Pixels are stored blue byte first, so 0x66 at byte 40 belongs to the lower row and 0x33 here
    // to the upper one.
    EXPECT_EQ(bottomUp[44], 0x33);
    EXPECT_EQ(topDown[40], 0x33);
    // The height field at byte 8 carries the row order in its sign: two rows stored top-down read
    // as -2.
    EXPECT_EQ(static_cast<std::int32_t>(topDown[8] | topDown[9] << 8 | topDown[10] << 16 |
                                        topDown[11] << 24),
              -2);
}

TEST(Dib, EncodingMapsColoursToTheNearestPaletteEntry) {
    Surface s(3, 1);
    s.SetPixel(0, 0, 0xFF101010);
    s.SetPixel(1, 0, 0xFFF0F0F0);
    // Nearly in the middle: each channel is 127 away from black and 128 from white, so black wins
    // by one.
    s.SetPixel(2, 0, 0xFF7F7F7F);
    const std::vector<std::uint32_t> mono = {0xFF000000, 0xFFFFFFFF};
    const DibImage back = DecodeDib(EncodeDib(s, 1, mono));
    EXPECT_EQ(back.surface.Pixel(0, 0), 0xFF000000u);
    EXPECT_EQ(back.surface.Pixel(1, 0), 0xFFFFFFFFu);
    EXPECT_EQ(back.surface.Pixel(2, 0), 0xFF000000u);
}

TEST(Dib, WithoutAPaletteTheImagesOwnColoursAreKeptWhenTheyFit) {
    const auto colours = Palette(9);
    const Surface s = Pattern(10, 10, colours);
    // The table holds only the nine colours in use, although 4 bits could index 16.
    const DibImage four = DecodeDib(EncodeDib(s, 4));
    EXPECT_EQ(four.surface.Pixels(), s.Pixels());
    EXPECT_EQ(four.palette.size(), 9u);
    // Nine colours do not fit one bit: black and white are used instead.
    const DibImage one = DecodeDib(EncodeDib(s, 1));
    EXPECT_EQ(one.palette, StandardPalette(1));
}

TEST(Dib, ShortColourTableIsReadAndPastEndIndexesShowBlack) {
    DibImage image;
    image.bitCount = 8;
    image.palette = {0xFFFF0000, 0xFF00FF00};
    image.surface = Pattern(4, 1, image.palette);
    std::vector<std::uint8_t> packed = EncodeDib(image);
    EXPECT_EQ(packed.size(), 40u + 8 + 4);
    // Byte 40 + 8 starts the single row, so this is the pixel at x = 3. A bad index is not an
    // error: decoding goes on and shows black there.
    packed[40 + 8 + 3] = 200; // an index with no table entry
    const DibImage back = DecodeDib(packed);
    EXPECT_EQ(back.palette, image.palette);
    EXPECT_EQ(back.surface.Pixel(3, 0), 0xFF000000u);
}

TEST(Dib, FileHonoursItsPixelDataOffset) {
    DibImage image;
    image.surface = Pattern(2, 2, Palette(4));
    std::vector<std::uint8_t> file = EncodeBmpFile(image);
    // Move the bits 8 bytes further, as some writers pad after the header.
    file.insert(file.begin() + 54, 8, 0xEE);
    // Byte 10 holds the offset of the pixel data, here 14 + 40 + 8 = 62. A decoder that assumed 54
    // would take the 0xEE filler for pixels.
    PutU32(file, 10, 62);
    EXPECT_EQ(DecodeBmpFile(file).surface.Pixels(), image.surface.Pixels());
}

TEST(Dib, EncodingRejectsWhatCannotBeStored) {
    // The three calls below fail for different reasons: a depth that is not supported, an image
    // without pixels, and three palette entries where one bit can only index two.
    const Surface s(2, 2);
    EXPECT_THROW(EncodeDib(s, 16), EInvalidGraphic);
    EXPECT_THROW(EncodeDib(Surface(), 24), EInvalidGraphic);
    const auto tooMany = Palette(3);
    EXPECT_THROW(EncodeDib(s, 1, tooMany), EInvalidGraphic);
}

// Each row breaks one rule of a valid 4x2, 4-bit packed DIB.
struct MalformedCase {
    // Also the source of the test's name, so it must stay unique after every character that is not
    // a letter or digit becomes an underscore.
    const char* what;
    std::size_t offset; // where to patch; SIZE_MAX truncates to `value` bytes
    std::uint32_t value;
    int width; // the patch width in bytes
    // The text after the common prefix "Bitmap image is not valid: ", which the test puts in
    // front.
    const char* message;
};

void PrintTo(const MalformedCase& c, std::ostream* os) {
    *os << c.what;
}

class DibMalformed : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(DibMalformed, RaisesAClearError) {
    const MalformedCase c = GetParam();
    // The valid starting point is 112 bytes long: 40 of header, 16 * 4 of colour table and two
    // rows of 4 bytes. The offsets and truncation lengths in the table below rely on this layout.
    DibImage image;
    image.bitCount = 4;
    image.palette = Palette(16);
    image.surface = Pattern(4, 2, image.palette);
    std::vector<std::uint8_t> packed = EncodeDib(image);
    if (c.offset == SIZE_MAX) {
        packed.resize(c.value);
    } else {
        // Little-endian, and only `width` bytes, because the plane count at 12 and the bit count
        // at 14 are neighbouring 16-bit fields.
        for (int i = 0; i < c.width; ++i)
            packed[c.offset + i] = static_cast<std::uint8_t>(c.value >> (8 * i));
    }
    try {
        DecodeDib(packed);
        // FAIL records the failure and returns, so the handler below sees only what DecodeDib
        // raises.
        FAIL() << c.what << " was accepted";
    } catch (const EInvalidGraphic& e) {
        EXPECT_EQ(e.Message(), std::string("Bitmap image is not valid: ") + c.message) << c.what;
    }
}

// The offsets name header fields: 0 header size, 4 width, 8 height, 12 planes, 14 bit count, 16
// compression, 32 colour count. A height of 16384 passes the size check and needs 16384 rows of 4
// bytes, hence 65536. Cutting at 70 bytes leaves 30 of the 64 table bytes.
INSTANTIATE_TEST_SUITE_P(
    Table, DibMalformed,
    ::testing::Values(
        MalformedCase{"empty", SIZE_MAX, 0, 0, "the data is truncated (0 bytes)"},
        MalformedCase{"short header", SIZE_MAX, 20, 0, "the header is truncated (20 of 40 bytes)"},
        MalformedCase{"core header", 0, 12, 4, "header size 12 is not supported"},
        MalformedCase{"v5 header", 0, 124, 4, "header size 124 is not supported"},
        MalformedCase{"zero width", 4, 0, 4, "a size of 0 by 2 pixels is not supported"},
        MalformedCase{"negative width", 4, 0xFFFFFFFF, 4,
                      "a size of -1 by 2 pixels is not supported"},
        MalformedCase{"zero height", 8, 0, 4, "a size of 4 by 0 pixels is not supported"},
        MalformedCase{"wide", 4, 16385, 4, "a size of 16385 by 2 pixels is not supported"},
        MalformedCase{"most negative height", 8, 0x80000000, 4,
                      "a size of 4 by -2147483648 pixels is not supported"},
        MalformedCase{"large but within limits", 8, 16384, 4,
                      "the pixel data is truncated (65536 bytes needed, 8 present)"},
        MalformedCase{"two planes", 12, 2, 2, "2 colour planes are not supported"},
        MalformedCase{"16 bits", 14, 16, 2, "16 bits per pixel are not supported"},
        MalformedCase{"32 bits", 14, 32, 2, "32 bits per pixel are not supported"},
        MalformedCase{"zero bits", 14, 0, 2, "0 bits per pixel are not supported"},
        MalformedCase{"run-length", 16, 2, 4, "compression 2 is not supported"},
        MalformedCase{"bit fields", 16, 3, 4, "compression 3 is not supported"},
        MalformedCase{"table too large", 32, 17, 4,
                      "a colour table of 17 entries is too large for 4 bits per pixel"},
        MalformedCase{"huge table", 32, 0xFFFFFFFF, 4,
                      "a colour table of 4294967295 entries is too large for 4 bits per pixel"},
        MalformedCase{"truncated table", SIZE_MAX, 70, 0, "the colour table is truncated"},
        MalformedCase{"truncated bits", SIZE_MAX, 40 + 64 + 7, 0,
                      "the pixel data is truncated (8 bytes needed, 7 present)"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in parameter names, so "v5
        // header" becomes "v5_header". The cast keeps isalnum defined where char is signed.
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST(Dib, MalformedFileHeadersRaiseClearErrors) {
    DibImage image;
    image.surface = Surface(2, 2);
    // Two rows of 8 bytes follow the 54 bytes of headers; the error text for the offset past the
    // end counts these 16 bytes.
    const std::vector<std::uint8_t> good = EncodeBmpFile(image);
    struct Case {
        std::vector<std::uint8_t> data;
        const char* message;
    };
    std::vector<std::uint8_t> wrongMagic = good;
    wrongMagic[0] = 'X';
    std::vector<std::uint8_t> offsetInHeader = good;
    PutU32(offsetInHeader, 10, 3);
    std::vector<std::uint8_t> offsetPastEnd = good;
    // Close to the top of the 32-bit range, where adding the size of the pixel data in 32 bits
    // would wrap to a small number.
    PutU32(offsetPastEnd, 10, 0xFFFFFFF0);
    std::vector<std::uint8_t> offsetInTable = good;
    // Byte 20 is past the 14-byte file header but still inside the 40-byte one after it, so it
    // fails another check than offset 3.
    PutU32(offsetInTable, 10, 20);
    const Case cases[] = {
        {{'B', 'M', 0}, "the file header is truncated (3 bytes)"},
        {wrongMagic, "the data does not start with 'BM'"},
        {offsetInHeader, "the pixel data offset 3 is inside the file header"},
        {offsetPastEnd, "the pixel data is truncated (16 bytes needed, 0 present)"},
        {offsetInTable, "the pixel data offset overlaps the colour table"},
    };
    for (const Case& c : cases) {
        try {
            DecodeBmpFile(c.data);
            ADD_FAILURE() << c.message << ": accepted";
        } catch (const EInvalidGraphic& e) {
            EXPECT_EQ(e.Message(), std::string("Bitmap image is not valid: ") + c.message);
        }
    }
}

// An image may have 4096 x 4096 pixels at most, whatever its shape; the size is refused from
// the header alone, before the pixel data is looked at (here there is none past the header).
TEST(Dib, DecodingHasAPixelBudget) {
    struct Case {
        std::int32_t width;
        std::int32_t height;
        bool withData;
        const char* message; // nullptr: decodes
    } cases[] = {
        {4096, 4096, true, nullptr},
        {16384, 1024, true, nullptr},
        {4097, 4096, false,
         "a size of 4097 by 4096 pixels is more than the 16777216 pixels (4096 by 4096) an image "
         "may have"},
        {4096, -4097, false,
         "a size of 4096 by 4097 pixels is more than the 16777216 pixels (4096 by 4096) an image "
         "may have"},
        {16384, 16384, false,
         "a size of 16384 by 16384 pixels is more than the 16777216 pixels (4096 by 4096) an "
         "image may have"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " by " + std::to_string(c.height));
        // A 1x1 image supplies a valid header and two-entry table; its size fields are then
        // overwritten, which avoids encoding the huge images themselves.
        DibImage tiny;
        tiny.bitCount = 1;
        tiny.palette = {0xFF000000, 0xFFFFFFFF};
        tiny.surface = Surface(1, 1);
        std::vector<std::uint8_t> packed = EncodeDib(tiny);
        PutU32(packed, 4, static_cast<std::uint32_t>(c.width));
        PutU32(packed, 8, static_cast<std::uint32_t>(c.height));
        // Drops the row of the 1x1 image, leaving the header and the colour table.
        packed.resize(40 + 8);
        // The added bytes are zero, so each pixel is index 0. For 4096x4096 that is 512 bytes a
        // row, 2 MiB in all.
        if (c.withData)
            packed.resize(packed.size() + (static_cast<std::size_t>(c.width) + 31) / 32 * 4 *
                                              static_cast<std::size_t>(std::abs(c.height)));
        try {
            const DibImage image = DecodeDib(packed);
            // Getting here is right only for cases without a message; 4096x4096 and 16384x1024 are
            // both exactly 16777216 pixels.
            EXPECT_EQ(c.message, nullptr) << "accepted";
            EXPECT_EQ(image.surface.Width(), c.width);
        } catch (const EInvalidGraphic& e) {
            ASSERT_NE(c.message, nullptr) << e.Message();
            EXPECT_EQ(e.Message(), std::string("Bitmap image is not valid: ") + c.message);
        }
    }
}

// Every prefix and many single-byte corruptions of a valid DIB either decode or raise
// EInvalidGraphic; the sanitizer build turns any stray read into a failure.
TEST(Dib, CorruptedInputNeverReadsOutOfBounds) {
    DibImage image;
    image.bitCount = 1;
    image.palette = {0xFF000000, 0xFFFFFFFF};
    image.surface = Pattern(9, 3, image.palette);
    const std::vector<std::uint8_t> packed = EncodeDib(image);
    // Runs up to and including the full 60 bytes (40 + 8 + 3 rows of 4). Each prefix is a vector
    // of its own, with no valid bytes behind n.
    for (std::size_t n = 0; n <= packed.size(); ++n) {
        std::vector<std::uint8_t> prefix(packed.begin(), packed.begin() + n);
        try {
            DecodeDib(prefix);
        } catch (const EInvalidGraphic&) {
        }
    }
    // A fixed seed makes the 2000 corruptions the same on each run; the unsigned arithmetic below
    // wraps by definition.
    std::uint32_t seed = 12345;
    for (int round = 0; round < 2000; ++round) {
        std::vector<std::uint8_t> data = packed;
        seed = seed * 1103515245u + 12345u;
        // Hits only the header and colour table, the first 48 bytes. The first round writes 0xD3
        // to byte 6, which makes the width far too large.
        data[(seed >> 8) % 48] = static_cast<std::uint8_t>(seed >> 24);
        try {
            const DibImage d = DecodeDib(data);
            // Whatever is accepted must still have pixels.
            EXPECT_FALSE(d.surface.Empty());
        } catch (const EInvalidGraphic&) {
        }
    }
}

} // namespace
