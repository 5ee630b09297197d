/*
 * Sends small generated images through the PNG encoder and decoder, in files and in memory, and
 * expects each pixel back unchanged, alpha included. Bad input is mostly made by altering the
 * encoder's own output, so that it breaks at a chosen spot. Content that is not a usable image
 * raises EInvalidGraphic, while a file that cannot be opened raises EGraphicIOError.
 */
#include "qeledit/framework/graphics/Png.h"

#include "qeledit/framework/draw/Dib.h"
#include "qeledit/framework/graphics/GraphicIOError.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

using namespace fw;

namespace {

// Packs four bytes per pixel with alpha on top. The other bytes follow x, y and their sum, so
// swapped channels, rows or columns would show. Values wrap at 256: at x = 7 alpha is 259 and is
// stored as 3. With alpha on, column 0 is fully transparent but still has colour, which must
// survive too.
Surface Gradient(int w, int h, bool withAlpha) {
    Surface s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t alpha =
                withAlpha ? static_cast<std::uint32_t>((x * 37) & 0xFF) : 0xFF;
            s.SetPixel(x, y,
                       (alpha << 24) | (static_cast<std::uint32_t>(x * 13 & 0xFF) << 16) |
                           (static_cast<std::uint32_t>(y * 29 & 0xFF) << 8) |
                           static_cast<std::uint32_t>((x + y) & 0xFF));
        }
    return s;
}

std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("qel_png_" + name)).string();
}

TEST(Png, FileRoundTripIsPixelExact) {
    for (bool alpha : {false, true}) {
        const Surface image = Gradient(37, 21, alpha);
        const std::string path = TempPath(alpha ? "alpha.png" : "opaque.png");
        WritePng(image, path);
        const Surface back = ReadPng(path);
        EXPECT_EQ(back.Width(), 37);
        EXPECT_EQ(back.Height(), 21);
        EXPECT_EQ(back.Pixels(), image.Pixels()) << "alpha " << alpha;
        std::remove(path.c_str());
    }
}

TEST(Png, MemoryRoundTripStartsWithTheSignature) {
    const Surface image = Gradient(5, 4, false);
    const std::vector<std::uint8_t> bytes = EncodePng(image);
    ASSERT_GE(bytes.size(), 8u);
    // The signature's first byte is not a letter, so the name sits in bytes 1 to 3.
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 4), "PNG");
    EXPECT_EQ(DecodePng(bytes).Pixels(), image.Pixels());
}

TEST(Png, BadDataRaisesInvalidGraphic) {
    std::vector<std::uint8_t> good = EncodePng(Gradient(8, 8, false));
    std::vector<std::uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);
    std::vector<std::uint8_t> corrupt = good;
    corrupt[good.size() / 2] ^= 0xFF; // breaks a CRC
    const std::vector<std::uint8_t> notPng = {'B', 'M', 1, 2, 3, 4, 5, 6, 7, 8};
    for (const auto& data : {std::vector<std::uint8_t>{}, truncated, corrupt, notPng}) {
        try {
            DecodePng(data);
            ADD_FAILURE() << "accepted " << data.size() << " bytes";
        } catch (const EInvalidGraphic& e) {
            // Searching backwards from position 0 can match only at the start, so this tests for a
            // prefix and leaves the rest of the message open.
            EXPECT_EQ(e.Message().rfind("PNG image is not valid: ", 0), 0u) << e.Message();
        }
    }
}

// The same budget as for DIBs, read from the header: the image data is never inflated.
TEST(Png, DecodingHasAPixelBudget) {
    std::vector<std::uint8_t> png = EncodePng(Gradient(2, 2, false));
    // IHDR follows the signature: length, "IHDR", width, height, ..., then its CRC.
    auto put32 = [&png](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            png[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
    };
    // Width and height sit at bytes 16 and 20, after the 8-byte signature, the length and the
    // type, high byte first. 4097 * 4096 is 16781312, one column of 4096 pixels over the limit.
    put32(16, 4097);
    put32(20, 4096);
    // The CRC must fit the altered header, or the decoder could refuse the data for that and not
    // for its size. It covers the type and the 13 data bytes, 12 to 28, but not the length.
    std::uint32_t crc = 0xFFFFFFFF;
    for (std::size_t i = 12; i < 29; ++i) {
        crc ^= png[i];
        // The term in brackets is all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied only for a set bit.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    put32(29, ~crc);
    try {
        DecodePng(png);
        ADD_FAILURE() << "accepted";
    } catch (const EInvalidGraphic& e) {
        EXPECT_EQ(e.Message(), "PNG image is not valid: a size of 4097 by 4096 pixels is more than "
                               "the 16777216 pixels (4096 by 4096) an image may have");
    }
}

TEST(Png, FileErrorsNameTheFile) {
    const std::string missing = TempPath("does_not_exist.png");
    try {
        ReadPng(missing);
        FAIL();
    } catch (const EGraphicIOError& e) {
        EXPECT_NE(e.Message().find(missing), std::string::npos) << e.Message();
    }
    EXPECT_THROW(WritePng(Gradient(2, 2, false), "/nonexistent-dir/x.png"), EGraphicIOError);
    // An empty surface is refused as an image, not as a file error, although the path is usable.
    EXPECT_THROW(WritePng(Surface(), TempPath("empty.png")), EInvalidGraphic);
    const std::string text = TempPath("text.png");
    // The temporary stream closes at the end of the statement, so the text is written out before
    // ReadPng opens the file.
    std::ofstream(text) << "not a png";
    EXPECT_THROW(ReadPng(text), EInvalidGraphic);
    std::remove(text.c_str());
}

} // namespace
