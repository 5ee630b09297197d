/*
 * Checks what speed buttons look like once painted, by comparing pixels of the rendered form with
 * the glyph strips and caption areas of the buttons. Seven buttons share one value list but differ
 * in captions, bitmaps, value and state. One is held down with the mouse while the form is
 * painted, so pressed and raised looks appear in the same picture. Two pixel counters then do the
 * judging: one counts glyph pixels that differ, the other counts dark text pixels.
 */
#include "qeledit/components/QelSpeedbutton.h"
#include "tests/components/ComponentsTestSupport.h"

#include "qeledit/framework/graphics/Color.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace fw;
using qel::test::Lines;

namespace {

class QelSpeedbuttonPaintTest : public qel::test::ComponentsFixture {
protected:
    // The value goes in last because it is what picks the caption and glyph, by its position in
    // the value list. Value "1" sits at index 1 and so takes the second caption and the second
    // bitmap.
    TQelSpeedbutton* AddButton(int Left, const std::vector<std::string>& Captions,
                               const std::vector<std::string>& Bitmaps, const std::string& Value) {
        auto* button = new TQelSpeedbutton(form_);
        button->SetParent(form_);
        button->SetBounds(Left, 20, 70, 26);
        button->SetQelValues(Lines({"0", "1", "open"}).get());
        auto captions = std::make_unique<TStringList>();
        for (const std::string& c : Captions)
            captions->Add(c);
        auto bitmaps = std::make_unique<TStringList>();
        for (const std::string& b : Bitmaps)
            bitmaps->Add(b);
        button->SetQelCaptions(captions.get());
        button->SetQelResBmpNames(bitmaps.get());
        button->SetQelValue(Value);
        return button;
    }

    // Every opaque pixel of image Index of Strip stands where the button paints its glyph;
    // returns how many pixels differ.
    int GlyphMismatches(const Surface& Pixels, TQelSpeedbutton* Button, TBitmap& Strip, int Index) {
        const TButtonGeometry geometry = Button->ContentGeometry();
        TBitmap& strip = Strip;
        // Images in a strip are square and lie side by side, so the height is also the width of
        // one image. In a 32 by 16 strip, image 1 starts at x = 16.
        const int side = strip.Height();
        // The bottom left pixel of the first image gives the transparent colour, and it serves for
        // whichever image Index picks.
        const TColor transparent = strip.Canvas().Pixels(0, side - 1);
        int wrong = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const TColor want = strip.Canvas().Pixels(Index * side + x, y);
                if (want == transparent)
                    continue;
                // The geometry is relative to the button, so Left and Top shift it to form pixels.
                // This holds because the button is a direct child of the form.
                const COLORREF got = Pixels.PixelColor(Button->Left() + geometry.GlyphRect.left + x,
                                                       Button->Top() + geometry.GlyphRect.top + y);
                if (got != ColorToRGB(want))
                    ++wrong;
            }
        return wrong;
    }

    // Dark pixels inside the caption's bounds (the text is smoothed, so not all black).
    int InkInCaption(const Surface& Pixels, TQelSpeedbutton* Button) {
        const RECT text = Button->ContentGeometry().TextBounds;
        int ink = 0;
        for (int y = text.top; y < text.bottom; ++y)
            for (int x = text.left; x < text.right; ++x) {
                const COLORREF c = Pixels.PixelColor(Button->Left() + x, Button->Top() + y);
                // All three channels must be below 0x60, so the darker smoothed edges count while
                // a mid grey such as 0x80 does not.
                if (GetRValue(c) < 0x60 && GetGValue(c) < 0x60 && GetBValue(c) < 0x60)
                    ++ink;
            }
        return ink;
    }
};

TEST_F(QelSpeedbuttonPaintTest, ShowsTheGlyphAndCaptionOfEachValue) {
    const std::vector<std::string> checks = {"QELBMP_UNCHECKED", "QELBMP_CHECKED",
                                             "QELBMP_FILEOPEN"};
    TQelSpeedbutton* on = AddButton(10, {"Off", "On", "Open"}, checks, "1");
    TQelSpeedbutton* off = AddButton(90, {"Off", "On", "Open"}, checks, "0");
    TQelSpeedbutton* open = AddButton(170, {"Off", "On", "Open"}, checks, "open");
    TQelSpeedbutton* held = AddButton(250, {"Off", "On", "Held"}, checks, "open");
    // Created in the first row over the "On" button, then moved down to a second row before
    // anything is painted.
    TQelSpeedbutton* disabled = AddButton(10, {"Off", "On"}, checks, "1");
    disabled->SetTop(60);
    disabled->SetEnabled(false);
    // With no captions at all, value "0" finds no text and the glyph stands alone in a small
    // square button.
    TQelSpeedbutton* bare = AddButton(90, {}, checks, "0");
    bare->SetBounds(90, 60, 26, 26);
    // The single bitmap belongs to index 0, so value "1" has a caption but no glyph.
    TQelSpeedbutton* none = AddButton(130, {"Off", "None"}, {"QELBMP_UNCHECKED"}, "1");
    none->SetTop(60);
    Pump();
    // The press lasts until the end of the test, since the sunken look exists only while the mouse
    // is down.
    MouseDown(held, 10, 10);
    ASSERT_EQ(held->State(), bsDown);

    const std::string path = SavePng(form_, "qel_speedbuttons.png");
    const Surface& pixels = Paint(form_);
    struct Row {
        TQelSpeedbutton* button;
        int image; // 0 up, 1 disabled
        bool caption;
    };
    for (const Row& r : std::vector<Row>{{on, 0, true},
                                         {off, 0, true},
                                         {open, 0, true},
                                         {held, 0, true},
                                         {disabled, 1, true},
                                         {bare, 0, false}}) {
        SCOPED_TRACE(r.button->Caption() + " at " + std::to_string(r.button->Left()) + "," +
                     std::to_string(r.button->Top()) + " in " + path);
        // An empty glyph has no pixels to compare and would pass the mismatch count for nothing,
        // so the row stops here.
        ASSERT_FALSE(r.button->Glyph()->Empty());
        EXPECT_EQ(GlyphMismatches(pixels, r.button, *r.button->Glyph(), r.image), 0);
        // Ink is counted for enabled buttons with a caption; the disabled row is judged by its
        // glyph alone.
        if (r.caption && r.button->Enabled()) {
            EXPECT_GT(InkInCaption(pixels, r.button), 5);
        }
    }
    // The value without a glyph shows its caption alone.
    EXPECT_TRUE(none->Glyph()->Empty());
    EXPECT_GT(InkInCaption(pixels, none), 5);
    // A held button shows sunken, the others raised.
    EXPECT_EQ(pixels.PixelColor(held->Left(), held->Top()), ColorToRGB(clBtnShadow));
    EXPECT_EQ(pixels.PixelColor(open->Left(), open->Top()), ColorToRGB(cl3DLight));
    // The check tells the glyphs apart: the unchecked button does not show the checked strip,
    // nor the disabled button its up image.
    EXPECT_GT(GlyphMismatches(pixels, off, *on->Glyph(), 0), 0);
    EXPECT_GT(GlyphMismatches(pixels, disabled, *disabled->Glyph(), 0), 0);
    MouseUp(held, 10, 10);
}

} // namespace
