// A speed button's own glyph on a form of another resolution: resampled to the form's scale
// with its transparent parts still showing the button, embossed from the scaled image when
// disabled, and made again when the glyph changes.

#include "qeledit/framework/controls/SpeedButton.h"

#include "ControlTestFixture.h"

#include "qeledit/framework/graphics/GlyphScaling.h"

#include <algorithm>
#include <string>

using namespace fw;

namespace {

// A 16-pixel red ring on olive, the bottom-left colour and so the transparent one.
void PaintRing(TBitmap& Glyph, TColor Ring) {
    Glyph.SetSize(16, 16);
    TCanvas& c = Glyph.Canvas();
    c.Brush().SetColor(clOlive);
    c.FillRect(RECT{0, 0, 16, 16});
    c.Brush().SetColor(Ring);
    c.FillRect(RECT{2, 2, 14, 14});
    c.Brush().SetColor(clOlive);
    c.FillRect(RECT{5, 5, 11, 11});
}

class ScaledGlyphTest : public test::ControlTestFixture {
protected:
    void SetUp() override {
        ControlTestFixture::SetUp();
        form = MakeForm(300, 200);
        button = new TSpeedButton(form);
        button->SetParent(form);
        button->SetBounds(10, 10, 90, 70);
        TBitmap ring;
        PaintRing(ring, clRed);
        button->SetGlyph(&ring);
    }

    // The glyph's rectangle on the form.
    RECT GlyphOnForm() {
        RECT r = button->ContentGeometry().GlyphRect;
        OffsetRect(&r, button->Left(), button->Top());
        return r;
    }

    TForm* form = nullptr;
    TSpeedButton* button = nullptr;
};

TEST_F(ScaledGlyphTest, AUserGlyphScalesWithItsFormAndKeepsItsTransparency) {
    for (int dpi : {72, 120, 144, 192}) {
        SCOPED_TRACE(dpi);
        form->SetPixelsPerInch(dpi);
        // Outside loading the resolution changes with no scaling that would repaint.
        button->Invalidate();
        const Surface& pixels = Paint(form);
        const RECT glyph = GlyphOnForm();
        const int side = ScaledGlyphExtent(16, dpi);
        ASSERT_EQ(glyph.right - glyph.left, side);
        ASSERT_EQ(glyph.bottom - glyph.top, side);
        int red = 0;
        for (int y = glyph.top; y < glyph.bottom; ++y)
            for (int x = glyph.left; x < glyph.right; ++x) {
                const COLORREF c = pixels.PixelColor(x, y);
                ASSERT_TRUE(c == ColorToRGB(clRed) || c == ColorToRGB(clBtnFace))
                    << x << "," << y << " is " << std::hex << c;
                red += c == ColorToRGB(clRed);
            }
        // The hole shows the button.
        EXPECT_EQ(pixels.PixelColor((glyph.left + glyph.right) / 2, (glyph.top + glyph.bottom) / 2),
                  ColorToRGB(clBtnFace));
        const double f = dpi / 96.0;
        EXPECT_NEAR(red, (144 - 36) * f * f, 108 * f * f * 0.25);
    }
}

TEST_F(ScaledGlyphTest, TheDisabledLookIsEmbossedFromTheScaledImage) {
    form->SetPixelsPerInch(192);
    button->SetEnabled(false);
    const Surface& pixels = Paint(form);
    const RECT glyph = GlyphOnForm();
    RECT shadow{1 << 20, 1 << 20, -1, -1};
    for (int y = glyph.top; y <= glyph.bottom; ++y)
        for (int x = glyph.left; x <= glyph.right; ++x) {
            const COLORREF c = pixels.PixelColor(x, y);
            ASSERT_TRUE(c == ColorToRGB(clBtnFace) || c == ColorToRGB(clBtnHighlight) ||
                        c == ColorToRGB(clBtnShadow))
                << x << "," << y;
            if (c == ColorToRGB(clBtnShadow)) {
                shadow.left = std::min<LONG>(shadow.left, x - glyph.left);
                shadow.top = std::min<LONG>(shadow.top, y - glyph.top);
                shadow.right = std::max<LONG>(shadow.right, x - glyph.left + 1);
                shadow.bottom = std::max<LONG>(shadow.bottom, y - glyph.top + 1);
            }
        }
    // The ring spans 2..14 at the design size.
    EXPECT_EQ(shadow.left, 4);
    EXPECT_EQ(shadow.top, 4);
    EXPECT_EQ(shadow.right, 28);
    EXPECT_EQ(shadow.bottom, 28);
}

TEST_F(ScaledGlyphTest, TheScaledCopyFollowsAChangedGlyph) {
    form->SetPixelsPerInch(144);
    const auto ringColour = [&] {
        const Surface& pixels = Paint(form);
        const RECT glyph = GlyphOnForm();
        return pixels.PixelColor(glyph.left + 4, glyph.top + 4);
    };
    EXPECT_EQ(ringColour(), ColorToRGB(clRed));
    PaintRing(*button->Glyph(), clBlue);
    EXPECT_EQ(ringColour(), ColorToRGB(clBlue));
    TBitmap green;
    PaintRing(green, clLime);
    button->SetGlyph(&green);
    EXPECT_EQ(ringColour(), ColorToRGB(clLime));
}

} // namespace
