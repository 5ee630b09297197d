#include "qeledit/framework/text/CoverageBlend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace fw {
namespace {

TEST(CoverageBlend, BlendingMixesEachPixelByItsCoverage) {
    struct Case {
        std::uint8_t coverage;
        std::uint32_t dest;
        std::uint32_t expected;
    };
    const std::uint32_t ink = 0xFF204080;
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
    BlendCoverage(row.data(), 0, coverage.data(), 0, static_cast<int>(row.size()), 1, ink);
    for (std::size_t i = 0; i < row.size(); ++i)
        EXPECT_EQ(row[i], cases[i].expected) << i;
}

// Every background, ink and coverage, in each channel: the blend must stay the rounded mix
// dc + ((sc - dc) * coverage + 127) / 255 exactly, whatever it keeps between pixels and calls.
TEST(CoverageBlend, BlendingIsTheRoundedMixForEveryBackgroundInkAndCoverage) {
    const auto pixel = [](unsigned v) {
        return (v ^ 0x5Au) << 24 | (v ^ 0xA5u) << 16 | (255u - v) << 8 | v;
    };
    const auto expected = [](std::uint32_t d, std::uint32_t s, int coverage) {
        std::uint32_t out = 0xFF000000u;
        for (int shift = 0; shift <= 16; shift += 8) {
            const int dc = static_cast<int>((d >> shift) & 0xFF);
            const int sc = static_cast<int>((s >> shift) & 0xFF);
            out |= static_cast<std::uint32_t>(dc + ((sc - dc) * coverage + 127) / 255) << shift;
        }
        return out;
    };
    std::uint8_t coverage[256];
    for (int c = 0; c < 256; ++c)
        coverage[c] = static_cast<std::uint8_t>(c);
    // A block of a row per background, each with a pixel past its end that must stay as it is.
    constexpr int kStride = 257;
    constexpr std::uint32_t kPast = 0x12345678u;
    std::vector<std::uint32_t> block(256 * kStride);
    int wrong = 0;
    for (unsigned sc = 0; sc < 256 && wrong < 10; ++sc) {
        const std::uint32_t ink = pixel(255u - sc);
        // One background under each row, then a different one under each pixel.
        for (bool mixedBackground : {false, true}) {
            const auto before = [mixedBackground, &pixel](unsigned dc, unsigned i) {
                return pixel(mixedBackground ? (dc + i * 7) & 255 : dc);
            };
            for (unsigned dc = 0; dc < 256; ++dc) {
                for (unsigned i = 0; i < 256; ++i)
                    block[dc * kStride + i] = before(dc, i);
                block[dc * kStride + 256] = kPast;
            }
            BlendCoverage(block.data(), kStride, coverage, 0, 256, 256, ink);
            for (unsigned dc = 0; dc < 256; ++dc) {
                for (unsigned i = 0; i < 256; ++i) {
                    const std::uint32_t d = before(dc, i);
                    const std::uint32_t want = i == 0     ? d
                                               : i == 255 ? ink | 0xFF000000u
                                                          : expected(d, ink, static_cast<int>(i));
                    const std::uint32_t got = block[dc * kStride + i];
                    if (got != want && ++wrong < 10)
                        ADD_FAILURE()
                            << std::hex << "dest " << d << " ink " << ink << " coverage "
                            << std::dec << i << ": " << std::hex << got << " instead of " << want;
                }
                if (block[dc * kStride + 256] != kPast && ++wrong < 10)
                    ADD_FAILURE() << "the pixel past row " << dc << " changed";
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

} // namespace
} // namespace fw
