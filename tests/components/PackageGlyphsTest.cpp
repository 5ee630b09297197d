// The package's glyphs drawn for other resolutions: their size, their shapes where the
// bitmaps have them, smooth edges, and the speed button showing them.

#include "qeledit/components/PackageGlyphs.h"
#include "qeledit/components/QelSpeedbutton.h"
#include "tests/components/ComponentsTestSupport.h"

#include "qeledit/framework/graphics/Color.h"
#include "qeledit/framework/graphics/GlyphScaling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

using namespace fw;

namespace {

const std::string kGlyphs[] = {"QELBMP_CHECKED", "QELBMP_UNCHECKED", "QELBMP_FILEOPEN",
                               "QELBMP_LOOKUPEDIT"};
constexpr COLORREF kOlive = RGB(128, 128, 0);

struct Bounds {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};

// The box around the pixels of image Index of Strip (square images) that pass Ink.
template <typename F> Bounds InkBounds(TBitmap& Strip, int Index, F Ink) {
    const int side = Strip.Height();
    Bounds b;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (Ink(ColorToRGB(Strip.Canvas().Pixels(Index * side + x, y)))) {
                b.left = std::min(b.left, x);
                b.top = std::min(b.top, y);
                b.right = std::max(b.right, x + 1);
                b.bottom = std::max(b.bottom, y + 1);
            }
    return b;
}

bool Opaque(COLORREF c) {
    return c != kOlive;
}

int Brightness(COLORREF c) {
    return (GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3;
}

class PackageGlyphsTest : public qel::test::ComponentsFixture {};

TEST_F(PackageGlyphsTest, DrawnAtTheScaledSizeWithSmoothEdgesAndAGreyedDisabledImage) {
    // The colours the bitmaps are made of, and the face the edges are smoothed against.
    const std::set<COLORREF> flat = {RGB(0, 0, 0),         RGB(128, 128, 128), RGB(192, 192, 192),
                                     RGB(255, 255, 255),   RGB(255, 255, 0),   RGB(255, 255, 128),
                                     ColorToRGB(clBtnFace)};
    for (const std::string& name : kGlyphs)
        for (int dpi : {120, 144, 192}) {
            SCOPED_TRACE(name + " at " + std::to_string(dpi));
            ASSERT_TRUE(qel::HasPackageGlyphDrawing(name));
            TBitmap strip;
            qel::DrawPackageGlyph(name, dpi, strip);
            const int side = ScaledGlyphExtent(16, dpi);
            ASSERT_EQ(strip.Width(), 2 * side);
            ASSERT_EQ(strip.Height(), side);
            EXPECT_EQ(ColorToRGB(strip.TransparentColor()), kOlive);
            EXPECT_EQ(ColorToRGB(strip.Canvas().Pixels(0, side - 1)), kOlive);
            int smoothed = 0;
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x) {
                    const COLORREF up = ColorToRGB(strip.Canvas().Pixels(x, y));
                    smoothed += Opaque(up) && !flat.contains(up);
                    // Nothing of the disabled image is darker than its grey.
                    const COLORREF disabled = ColorToRGB(strip.Canvas().Pixels(side + x, y));
                    if (Opaque(disabled)) {
                        EXPECT_GE(Brightness(disabled), 120) << x << "," << y;
                    }
                }
            // Slanted edges are smoothed at every scale; the unchecked box, all straight lines,
            // lands on whole pixels at 2x and stays as sharp as the bitmap.
            if (name == "QELBMP_UNCHECKED" && dpi == 192) {
                EXPECT_EQ(smoothed, 0);
            } else {
                EXPECT_GT(smoothed, side / 4);
            }
        }
}

// The drawing covers what the bitmap covers, at the bitmap's scale: the box around the ink is
// within a pixel of the bitmap's box scaled.
TEST_F(PackageGlyphsTest, InkCoversTheBitmapsPlaceScaled) {
    for (const std::string& name : kGlyphs) {
        TBitmap bitmap;
        bitmap.LoadFromResourceName(QelPackageInstance(), name);
        const Bounds design = InkBounds(bitmap, 0, Opaque);
        for (int dpi : {144, 192}) {
            SCOPED_TRACE(name + " at " + std::to_string(dpi));
            TBitmap strip;
            qel::DrawPackageGlyph(name, dpi, strip);
            const Bounds drawn = InkBounds(strip, 0, Opaque);
            const double f = dpi / 96.0;
            EXPECT_NEAR(drawn.left, design.left * f, 1.0);
            EXPECT_NEAR(drawn.top, design.top * f, 1.0);
            EXPECT_NEAR(drawn.right, design.right * f, 1.0);
            EXPECT_NEAR(drawn.bottom, design.bottom * f, 1.0);
        }
    }
}

// What tells checked from unchecked is a dark tick, all of it inside the box's white.
TEST_F(PackageGlyphsTest, TheTickLiesInsideTheBox) {
    for (int dpi : {120, 144, 192}) {
        SCOPED_TRACE(dpi);
        TBitmap checked, unchecked;
        qel::DrawPackageGlyph("QELBMP_CHECKED", dpi, checked);
        qel::DrawPackageGlyph("QELBMP_UNCHECKED", dpi, unchecked);
        const double f = dpi / 96.0;
        // The white inside the frame spans 4..11 at the design size.
        const double inner = 4 * f, outer = 11 * f;
        int tick = 0, dark = 0;
        for (int y = 0; y < checked.Height(); ++y)
            for (int x = 0; x < checked.Height(); ++x) {
                const COLORREF c = ColorToRGB(checked.Canvas().Pixels(x, y));
                if (c == ColorToRGB(unchecked.Canvas().Pixels(x, y)))
                    continue;
                ++tick;
                dark += Brightness(c) < 64;
                EXPECT_TRUE(x >= inner && x + 1 <= outer && y >= inner && y + 1 <= outer)
                    << x << "," << y;
            }
        EXPECT_GT(dark, 6 * f * f);
        EXPECT_GT(tick, dark);
    }
}

TEST_F(PackageGlyphsTest, OnlyThePackagesGlyphsHaveDrawings) {
    EXPECT_TRUE(qel::HasPackageGlyphDrawing("qelbmp_fileopen"));
    EXPECT_FALSE(qel::HasPackageGlyphDrawing("QELBMP_FILEOPENX"));
    EXPECT_FALSE(qel::HasPackageGlyphDrawing("QELBMP_SEARCH"));
    TBitmap strip;
    EXPECT_THROW(qel::DrawPackageGlyph("TQELEDIT", 192, strip), EInvalidOperation);
}

// A speed button on a form at 192 dpi paints the drawing for 192, in its enabled and disabled
// looks; a glyph of the user's own replaces the drawing; at 96 the bitmap shows as it is.
TEST_F(PackageGlyphsTest, ASpeedButtonShowsTheGlyphForItsFormsResolution) {
    auto* button = new TQelSpeedbutton(form_);
    button->SetParent(form_);
    button->SetBounds(10, 10, 60, 44);
    button->SetQelResBmpName("QELBMP_CHECKED");
    const auto mismatches = [&](TBitmap& Strip, int Index) {
        const Surface& pixels = Paint(form_);
        const RECT glyph = button->ContentGeometry().GlyphRect;
        const int side = Strip.Height();
        EXPECT_EQ(glyph.right - glyph.left, side);
        EXPECT_EQ(glyph.bottom - glyph.top, side);
        const COLORREF clear = ColorToRGB(Strip.TransparentColor());
        int wrong = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const COLORREF want = ColorToRGB(Strip.Canvas().Pixels(Index * side + x, y));
                const COLORREF got = pixels.PixelColor(button->Left() + glyph.left + x,
                                                       button->Top() + glyph.top + y);
                wrong += want == clear ? got == clear : got != want;
            }
        return wrong;
    };
    TBitmap drawn;
    qel::DrawPackageGlyph("QELBMP_CHECKED", 192, drawn);
    form_->SetPixelsPerInch(192);
    EXPECT_EQ(mismatches(drawn, 0), 0);
    button->SetEnabled(false);
    EXPECT_EQ(mismatches(drawn, 1), 0);
    button->SetEnabled(true);

    TBitmap own;
    own.SetSize(16, 16);
    own.Canvas().Brush().SetColor(clFuchsia);
    own.Canvas().FillRect(RECT{0, 0, 16, 16});
    own.Canvas().Brush().SetColor(clRed);
    own.Canvas().FillRect(RECT{4, 4, 12, 12});
    button->SetGlyph(&own);
    TBitmap resampled;
    ScaleGlyphStrip(own, 1, clFuchsia, 192, resampled);
    EXPECT_EQ(mismatches(resampled, 0), 0);

    button->SetQelResBmpName("QELBMP_CHECKED");
    form_->SetPixelsPerInch(96);
    EXPECT_EQ(mismatches(*button->Glyph(), 0), 0);
    SavePng(form_, "qel_speedbutton_glyph_at_96.png");
}

// Told that its strip is one wide image, the button shows that image resampled, not the drawing
// of two.
TEST_F(PackageGlyphsTest, OneWideImageIsResampledRatherThanDrawn) {
    auto* button = new TQelSpeedbutton(form_);
    button->SetParent(form_);
    button->SetBounds(10, 10, 90, 44);
    button->SetQelResBmpName("QELBMP_FILEOPEN");
    button->SetNumGlyphs(1);
    form_->SetPixelsPerInch(192);
    TBitmap& shown = button->ShownGlyph().StripAt(192);
    TBitmap resampled;
    ScaleGlyphStrip(*button->Glyph(), 1, button->Glyph()->TransparentColor(), 192, resampled);
    EXPECT_TRUE(qel::test::SamePixels(shown, resampled));
    Paint(form_);
    const RECT glyph = button->ContentGeometry().GlyphRect;
    EXPECT_EQ(glyph.right - glyph.left, 64);
    EXPECT_EQ(glyph.bottom - glyph.top, 32);
}

} // namespace
