// Icon resources decoded into ARGB pictures, and pictures scaled to a desktop's sizes.

#include "qeledit/framework/controls/ApplicationIcon.h"

#include "qeledit/framework/draw/Dib.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace fw;

namespace {

// Writes the low Size bytes of Value, lowest byte first, so PutLE(bytes, 14, 5, 2) stores 05 00.
// The buffer must already reach At + Size, because at() throws past the end instead of growing it.
void PutLE(std::vector<std::uint8_t>& Bytes, std::size_t At, std::uint32_t Value, int Size) {
    for (int i = 0; i < Size; ++i)
        Bytes.at(At + static_cast<std::size_t>(i)) = static_cast<std::uint8_t>(Value >> (8 * i));
}

// An icon image of Width by Height with its header and Palette; the pixel rows follow.
std::vector<std::uint8_t> Header(int Width, int Height, int Bits,
                                 const std::vector<std::uint32_t>& Palette) {
    // The vector starts zeroed, so header fields that are not set below stay 0.
    std::vector<std::uint8_t> bytes(40 + Palette.size() * 4);
    PutLE(bytes, 0, 40, 4);
    PutLE(bytes, 4, static_cast<std::uint32_t>(Width), 4);
    // An icon's header counts the colour rows and the mask rows together, so a picture 2 rows high
    // stores 4 here.
    PutLE(bytes, 8, static_cast<std::uint32_t>(Height * 2), 4);
    PutLE(bytes, 12, 1, 2);
    PutLE(bytes, 14, static_cast<std::uint32_t>(Bits), 2);
    PutLE(bytes, 32, static_cast<std::uint32_t>(Palette.size()), 4);
    // A palette entry is given as 0xRRGGBB and lands as blue, green, red, 0, the byte order of a
    // bitmap colour table.
    for (std::size_t i = 0; i < Palette.size(); ++i)
        PutLE(bytes, 40 + i * 4, Palette[i], 4);
    return bytes;
}

void Append(std::vector<std::uint8_t>& Bytes, std::vector<std::uint8_t> More) {
    Bytes.insert(Bytes.end(), More.begin(), More.end());
}

// 3 by 2, 4 bits: rows are stored bottom first, each padded to 4 bytes; the mask makes the
// top right pixel transparent.
TEST(ApplicationIcon, DecodesAPaletteIconWithItsMaskTopRowFirst) {
    // Two pixels share a byte with the left one in the high half, so 0x32 0x10 reads as 3, 2, 1
    // and a padding half. The mask has one bit per pixel from the highest bit down, and 0x20
    // therefore marks x = 2. Opaque pixels come out with alpha FF; the masked one becomes 0 as a
    // whole and loses its blue.
    std::vector<std::uint8_t> bytes = Header(3, 2, 4, {0x000000, 0xFF0000, 0x00FF00, 0x0000FF});
    Append(bytes, {0x32, 0x10, 0, 0});             // bottom row: indices 3, 2, 1
    Append(bytes, {0x12, 0x30, 0, 0});             // top row: 1, 2, 3
    Append(bytes, {0x00, 0, 0, 0, 0x20, 0, 0, 0}); // mask: bottom none, top the third
    const TIconImage image = DecodeIconResource(bytes);
    EXPECT_EQ(image.Width, 3);
    EXPECT_EQ(image.Height, 2);
    EXPECT_EQ(image.Pixels, (std::vector<std::uint32_t>{0xFFFF0000u, 0xFF00FF00u, 0x00000000u,
                                                        0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u}));
}

// The alpha byte comes from the pixel itself and the colours are not multiplied by it: 30 20 10 80
// gives 0x80102030. The mask, two rows of 4 bytes, is all clear and leaves both pixels alone.
TEST(ApplicationIcon, ThirtyTwoBitsKeepTheirAlpha) {
    std::vector<std::uint8_t> bytes = Header(1, 2, 32, {});
    Append(bytes, {0x30, 0x20, 0x10, 0x80}); // bottom: BGRA
    Append(bytes, {0x03, 0x02, 0x01, 0xFF});
    Append(bytes, {0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(DecodeIconResource(bytes).Pixels,
              (std::vector<std::uint32_t>{0xFF010203u, 0x80102030u}));
}

TEST(ApplicationIcon, BytesThatAreNoIconAreRefusedWithTheReason) {
    std::vector<std::uint8_t> good = Header(2, 2, 4, {0, 0xFFFFFF});
    Append(good, {0x01, 0, 0, 0, 0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // The unchanged image has to decode, so that each refusal below can only come from the one
    // change made to it.
    ASSERT_NO_THROW(DecodeIconResource(good));
    std::vector<std::uint8_t> fiveBits = good;
    PutLE(fiveBits, 14, 5, 2);
    std::vector<std::uint8_t> outsidePalette = good;
    // The pixels start at 48, after the 40 byte header and two palette entries. 0x23 asks for the
    // indices 2 and 3 where only 0 and 1 exist.
    outsidePalette.at(40 + 8) = 0x23;
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* message;
    };
    // The image cut short lacks just the last byte of its mask, so the length check covers the
    // mask as well as the colour rows.
    const Case cases[] = {
        {"empty", {}, "The icon image is shorter than its header"},
        {"cut short", std::vector<std::uint8_t>(good.begin(), good.end() - 1),
         "The icon image is shorter than its pixels"},
        {"five bits", fiveBits, "The icon image has 5 bits per pixel"},
        {"outside the palette", outsidePalette, "The icon image uses a colour outside its palette"},
    };
    for (const Case& c : cases) {
        try {
            DecodeIconResource(c.bytes);
            // Reached only when decoding did not throw. An exception of another type is not caught
            // here and fails the test by itself.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const EInvalidGraphic& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.name;
        }
    }
}

// Down and up: every pixel comes from the source pixel under its centre, no blend.
TEST(ApplicationIcon, ScalingTakesThePixelUnderEachCentre) {
    const TIconImage image{4, 4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}};
    struct Case {
        int size;
        std::vector<std::uint32_t> pixels;
    };
    // A centre lies at (i + 0.5) * 4 / size. For size 2 that is 1 and 3, which picks 6, 8, 14 and
    // 16. For size 6 it is 0.33, 1, 1.67, 2.33, 3 and 3.67, so the columns, and likewise the rows,
    // are 0, 1, 1, 2, 3, 3. Size 0 gives an empty picture.
    const Case cases[] = {
        {2, {6, 8, 14, 16}},
        {6, {1, 2,  2,  3,  4,  4,  5,  6,  6,  7,  8,  8,  5,  6,  6,  7,  8,  8,
             9, 10, 10, 11, 12, 12, 13, 14, 14, 15, 16, 16, 13, 14, 14, 15, 16, 16}},
        {4, image.Pixels},
        {0, {}},
    };
    for (const Case& c : cases) {
        const TIconImage scaled = ScaleIconImage(image, c.size);
        EXPECT_EQ(scaled.Pixels, c.pixels) << c.size;
        EXPECT_EQ(scaled.Width, c.pixels.empty() ? 0 : c.size) << c.size;
    }
}

} // namespace
