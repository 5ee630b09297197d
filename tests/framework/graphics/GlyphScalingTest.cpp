#include "qeledit/framework/graphics/GlyphScaling.h"

#include "qeledit/framework/graphics/Bitmap.h"
#include "qeledit/framework/graphics/Color.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace fw;

namespace {

constexpr TColor kClear = clOlive;

// A Width x Height image of Count images side by side, each pixel coloured by Paint(image, x, y).
void MakeStrip(TBitmap& Strip, int Count, int Width, int Height,
               const std::function<TColor(int, int, int)>& Paint) {
    Strip.SetSize(Count * Width, Height);
    for (int i = 0; i < Count; ++i)
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                Strip.Canvas().SetPixels(i * Width + x, y, Paint(i, x, y));
}

COLORREF At(TBitmap& Bitmap, int X, int Y) {
    return ColorToRGB(Bitmap.Canvas().Pixels(X, Y));
}

TEST(GlyphScaling, ExtentIsTheDesignSizeAtTheResolutionRounded) {
    struct Case {
        int size, dpi, expected;
    };
    for (const Case& c : {Case{16, 96, 16}, Case{16, 120, 20}, Case{16, 144, 24}, Case{16, 192, 32},
                          Case{16, 72, 12}, Case{15, 120, 19}, Case{13, 144, 20}, Case{1, 24, 1}}) {
        SCOPED_TRACE(std::to_string(c.size) + " at " + std::to_string(c.dpi));
        EXPECT_EQ(ScaledGlyphExtent(c.size, c.dpi), c.expected);
    }
}

// A red square with a transparent hole in its middle, on the transparent colour: scaled up or
// down, every pixel is either transparent or pure red (no blend with the olive around it), the
// outside and the hole stay transparent, and the red keeps its share of the image.
TEST(GlyphScaling, TransparentPartsStayTransparentWithoutAFringe) {
    TBitmap glyph;
    MakeStrip(glyph, 1, 16, 16, [](int, int x, int y) {
        const bool square = x >= 2 && x < 14 && y >= 2 && y < 14;
        const bool hole = x >= 6 && x < 10 && y >= 6 && y < 10;
        return square && !hole ? clRed : kClear;
    });
    for (int dpi : {72, 120, 144, 192, 288}) {
        SCOPED_TRACE(dpi);
        TBitmap scaled;
        ScaleGlyphStrip(glyph, 1, kClear, dpi, scaled);
        const int side = ScaledGlyphExtent(16, dpi);
        ASSERT_EQ(scaled.Width(), side);
        ASSERT_EQ(scaled.Height(), side);
        EXPECT_EQ(scaled.TransparentColor(), kClear);
        int red = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const COLORREF pixel = At(scaled, x, y);
                ASSERT_TRUE(pixel == ColorToRGB(clRed) || pixel == ColorToRGB(kClear))
                    << x << "," << y << " is " << std::hex << pixel;
                red += pixel == ColorToRGB(clRed);
            }
        const double f = dpi / 96.0;
        // The corners, the middle of the hole and the border are transparent.
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{side - 1, side - 1},
                                   std::pair{0, side - 1}, std::pair{side / 2, side / 2}})
            EXPECT_EQ(At(scaled, x, y), ColorToRGB(kClear)) << x << "," << y;
        // A 12-pixel square less a 4-pixel hole, each edge within a pixel of its scaled place.
        const auto ring = [](double outer, double inner) { return outer * outer - inner * inner; };
        EXPECT_GE(red, ring(12 * f - 2, 4 * f + 2));
        EXPECT_LE(red, ring(12 * f + 2, 4 * f - 2));
    }
}

// Shrinking averages areas and enlarging blends neighbours: a fine checkerboard halved is one
// even grey, and a black-to-white edge doubled gains steps between them.
TEST(GlyphScaling, ResamplesSmoothlyBothWays) {
    TBitmap checker;
    MakeStrip(checker, 1, 16, 16,
              [](int, int x, int y) { return (x + y) % 2 ? clBlack : clWhite; });
    TBitmap halved;
    ScaleGlyphStrip(checker, 1, kClear, 48, halved);
    ASSERT_EQ(halved.Width(), 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_NEAR(GetRValue(At(halved, x, y)), 128, 1) << x << "," << y;

    TBitmap edge;
    MakeStrip(edge, 1, 4, 4, [](int, int x, int) { return x < 2 ? clBlack : clWhite; });
    TBitmap doubled;
    ScaleGlyphStrip(edge, 1, kClear, 192, doubled);
    ASSERT_EQ(doubled.Width(), 8);
    int between = 0;
    for (int x = 0; x < 8; ++x) {
        const int value = GetRValue(At(doubled, x, 3));
        between += value > 0 && value < 255;
        if (x > 0) {
            EXPECT_GE(value, GetRValue(At(doubled, x - 1, 3))) << x;
        }
    }
    EXPECT_GE(between, 2);
    EXPECT_EQ(GetRValue(At(doubled, 0, 0)), 0);
    EXPECT_EQ(GetRValue(At(doubled, 7, 0)), 255);
}

// Each image of a strip is scaled on its own: at a factor that does not divide the width, no
// colour of one image bleeds into its neighbour.
TEST(GlyphScaling, ImagesOfAStripStayApart) {
    TBitmap strip;
    MakeStrip(strip, 3, 16, 16, [](int image, int, int) {
        return image == 0 ? clRed : image == 1 ? clBlue : clLime;
    });
    TBitmap scaled;
    ScaleGlyphStrip(strip, 3, kClear, 120, scaled);
    ASSERT_EQ(scaled.Width(), 60);
    ASSERT_EQ(scaled.Height(), 20);
    for (int x = 0; x < 60; ++x)
        EXPECT_EQ(At(scaled, x, 10), ColorToRGB(x < 20 ? clRed : x < 40 ? clBlue : clLime)) << x;
}

TEST(GlyphScaling, AnEmptyStripGivesAnEmptyImage) {
    TBitmap empty, scaled;
    MakeStrip(scaled, 1, 4, 4, [](int, int, int) { return clRed; });
    ScaleGlyphStrip(empty, 1, kClear, 192, scaled);
    EXPECT_TRUE(scaled.Empty());
}

} // namespace
