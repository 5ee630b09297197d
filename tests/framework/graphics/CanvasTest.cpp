/*
 * Draws through TCanvas on small in-memory bitmaps and reads the pixels back. The fixture cases
 * share a 60 by 30 bitmap that is painted white before each case, so a pixel that is no longer
 * white shows where drawing went. A case sets the pen, brush or font first, then draws, then
 * checks pixels on both sides of an edge. The last cases do without the fixture: one attaches a
 * canvas to a raw memory DC and follows the GDI objects selected in it, one has no DC, and one
 * writes a sample PNG.
 */
#include "qeledit/framework/graphics/Canvas.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/draw/Gdi.h"
#include "qeledit/framework/graphics/Bitmap.h"
#include "qeledit/framework/graphics/Png.h"

#include <gtest/gtest.h>

#include <string>

using namespace fw;

namespace {

// A white bitmap to draw on, with its canvas.
class CanvasTest : public ::testing::Test {
protected:
    // Runs before each case on a new fixture object, so no pixel or tool setting carries over. The
    // brush stays white afterwards, and a case that needs another colour must set it.
    void SetUp() override {
        target.SetSize(60, 30);
        canvas().Brush().SetColor(clWhite);
        canvas().FillRect(RECT{0, 0, 60, 30});
    }
    TCanvas& canvas() { return target.Canvas(); }
    // For plain colours the TColor read back is the same number as the COLORREF, so results
    // compare directly with RGB().
    COLORREF At(int x, int y) { return static_cast<COLORREF>(canvas().Pixels(x, y)); }
    // Pixels of rect that are not the given colour.
    int CountNot(const RECT& r, TColor color) {
        // Right and bottom are exclusive, so RECT{2, 2, 6, 5} covers 4 by 3 pixels. The colour
        // must be a plain RGB value: pixels read back as RGB, so a system constant such as
        // clBtnFace would never match.
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += canvas().Pixels(x, y) != color;
        return n;
    }
    TBitmap target;
};

TEST_F(CanvasTest, FillFrameAndRectangleUseBrushAndPen) {
    canvas().Brush().SetColor(clBlue);
    canvas().FillRect(RECT{2, 2, 6, 5});
    EXPECT_EQ(CountNot(RECT{2, 2, 6, 5}, clBlue), 0);
    // The fill covers x 2 to 5 and y 2 to 4, so (6, 2) and (2, 5) are the first pixels beyond its
    // right and bottom edges.
    EXPECT_EQ(At(6, 2), RGB(255, 255, 255));
    EXPECT_EQ(At(2, 5), RGB(255, 255, 255));

    canvas().Brush().SetColor(clRed);
    // FrameRect takes its border colour from the brush, not the pen, and leaves the inside alone.
    // (15, 7) is the last pixel before the exclusive corner (16, 8).
    canvas().FrameRect(RECT{10, 2, 16, 8});
    EXPECT_EQ(At(10, 2), RGB(255, 0, 0));
    EXPECT_EQ(At(15, 7), RGB(255, 0, 0));
    EXPECT_EQ(At(12, 4), RGB(255, 255, 255));

    // Rectangle outlines with the pen and fills with the brush; two different colours show which
    // tool painted what. The outline ends at (25, 7), so (26, 8) stays white.
    canvas().Pen().SetColor(clLime);
    canvas().Brush().SetColor(clNavy);
    canvas().Rectangle(20, 2, 26, 8);
    EXPECT_EQ(At(20, 2), RGB(0, 255, 0));
    EXPECT_EQ(At(25, 7), RGB(0, 255, 0));
    EXPECT_EQ(At(22, 4), RGB(0, 0, 128));
    EXPECT_EQ(At(26, 8), RGB(255, 255, 255));
}

TEST_F(CanvasTest, LineStopsBeforeItsEndAndMovesThePen) {
    canvas().Pen().SetColor(clRed);
    canvas().MoveTo(1, 10);
    canvas().LineTo(11, 10);
    // The end point is left out: x 1 to 10 turn red and 11 does not. The pen still moves to (11,
    // 10), so a following LineTo would carry on without a gap.
    EXPECT_EQ(CountNot(RECT{1, 10, 11, 11}, clRed), 0);
    EXPECT_EQ(At(11, 10), RGB(255, 255, 255));
    EXPECT_EQ(canvas().PenPos(), (POINT{11, 10}));
    canvas().SetPenPos(POINT{3, 4});
    EXPECT_EQ(canvas().PenPos(), (POINT{3, 4}));
}

TEST_F(CanvasTest, PixelsReadAndWriteSystemColoursAsRGB) {
    // clBtnFace holds an index and not a colour, so it has to be looked up before it is stored.
    // Reading gives the looked-up RGB value, not the constant that was written.
    canvas().SetPixels(3, 3, clBtnFace);
    EXPECT_EQ(At(3, 3), GetSysColor(COLOR_BTNFACE));
    canvas().SetPixels(4, 3, 0x123456);
    EXPECT_EQ(canvas().Pixels(4, 3), 0x123456);
}

TEST_F(CanvasTest, TextRectFillsTheRectAndClipsTheTextToIt) {
    // Leaves a margin on all four sides of the bitmap, so that the strips around it can be checked
    // for stray pixels.
    const RECT r{10, 5, 40, 25};
    canvas().Brush().SetColor(clYellow);
    canvas().Font().SetColor(clBlack);
    canvas().Font().SetHeight(-16);
    // The text origin is in canvas coordinates, not relative to r: x = 4 lies six pixels left of
    // r.left.
    canvas().TextRect(r, 4, 6, "WWWWWWWWWW");
    // Outside r nothing changed, although the text starts left of it and runs past its right.
    EXPECT_EQ(CountNot(RECT{0, 0, 60, 5}, clWhite), 0);
    EXPECT_EQ(CountNot(RECT{0, 25, 60, 30}, clWhite), 0);
    EXPECT_EQ(CountNot(RECT{0, 5, 10, 25}, clWhite), 0);
    EXPECT_EQ(CountNot(RECT{40, 5, 60, 25}, clWhite), 0);
    // Inside, the brush fills everything the glyphs leave, and the glyphs are there.
    int white = 0, dark = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const COLORREF c = At(x, y);
            white += c == RGB(255, 255, 255);
            // Glyph edges may blend with the yellow, so only nearly black pixels count as text.
            // Blue is not tested because it is 0 in both black and yellow.
            dark += GetRValue(c) < 80 && GetGValue(c) < 80;
        }
    // The bitmap started white, so a white pixel inside r would be one that the fill missed.
    EXPECT_EQ(white, 0);
    EXPECT_GT(dark, 20);
}

TEST_F(CanvasTest, TextRectWithAClearBrushLeavesTheBackground) {
    canvas().Brush().SetStyle(bsClear);
    canvas().Font().SetColor(clBlack);
    canvas().TextRect(RECT{10, 5, 40, 25}, 12, 6, "Hi");
    // (38, 23) is near the bottom right corner of the rect, away from the two letters, so it must
    // still show the white background. The count after it makes sure that the text was drawn at
    // all.
    EXPECT_EQ(At(38, 23), RGB(255, 255, 255));
    EXPECT_GT(CountNot(RECT{10, 5, 40, 25}, clWhite), 0);
}

TEST_F(CanvasTest, TextOutUsesTheFontColourAndMovesThePen) {
    canvas().Brush().SetStyle(bsClear);
    canvas().Font().SetColor(clRed);
    canvas().TextOut(2, 2, "Red");
    const int width = canvas().TextWidth("Red");
    EXPECT_GT(width, 10);
    EXPECT_GT(canvas().TextHeight("Red"), 8);
    // The pen ends up behind the text on the same top line: x grows by the measured width and y
    // stays 2.
    EXPECT_EQ(canvas().PenPos(), (POINT{2 + width, 2}));
    int red = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x) {
            const COLORREF c = At(x, y);
            // Edges may blend red with white, so the limits accept only pixels close to pure red.
            red += GetRValue(c) > 200 && GetGValue(c) < 60 && GetBValue(c) < 60;
        }
    EXPECT_GT(red, 5);
    // A larger font after a change is reselected and measures wider.
    canvas().Font().SetHeight(-30);
    EXPECT_GT(canvas().TextWidth("Red"), width);
}

TEST_F(CanvasTest, DrawLeavesTheBackgroundWhereTheBitmapHasItsTransparentColour) {
    // Red with a 2 by 2 blue centre, so that each colour can be the transparent one in turn.
    TBitmap sprite;
    sprite.SetSize(4, 4);
    sprite.Canvas().Brush().SetColor(clRed);
    sprite.Canvas().FillRect(RECT{0, 0, 4, 4});
    sprite.Canvas().Brush().SetColor(clBlue);
    sprite.Canvas().FillRect(RECT{1, 1, 3, 3});
    canvas().Brush().SetColor(clLime);
    canvas().FillRect(RECT{0, 0, 60, 30});

    canvas().Draw(2, 2, sprite);
    EXPECT_EQ(At(2, 2), RGB(255, 0, 0));
    EXPECT_EQ(At(3, 3), RGB(0, 0, 255));

    sprite.SetTransparent(true); // bottom-left pixel: red
    canvas().Draw(10, 2, sprite);
    // The blue centre starts at (1, 1) in the sprite and so lands at (11, 3). The four corners
    // checked next are red in the sprite and must show the lime beneath.
    EXPECT_EQ(CountNot(RECT{11, 3, 13, 5}, clBlue), 0);
    for (POINT p : {POINT{10, 2}, POINT{13, 5}, POINT{10, 5}, POINT{12, 2}})
        EXPECT_EQ(At(p.x, p.y), RGB(0, 255, 0)) << p.x << "," << p.y;

    // A colour set explicitly replaces the one taken from the corner, so now the red is drawn and
    // the centre drops out. At twice the size, sprite columns 1 and 2 cover x 22 to 25.
    sprite.SetTransparentColor(clBlue);
    canvas().StretchDraw(RECT{20, 2, 28, 10}, sprite);
    EXPECT_EQ(At(20, 2), RGB(255, 0, 0));
    EXPECT_EQ(At(27, 9), RGB(255, 0, 0));
    EXPECT_EQ(CountNot(RECT{22, 4, 26, 8}, clLime), 0);
}

TEST_F(CanvasTest, MonochromeBitmapsDrawBlackOnWhite) {
    TBitmap mask;
    mask.SetSize(2, 1);
    // Only the left pixel is painted; the check on (1, 0) relies on SetSize leaving new pixels
    // white.
    mask.Canvas().SetPixels(0, 0, clBlack);
    mask.SetMonochrome(true);
    canvas().Font().SetColor(clRed); // the text colour must not leak into the image
    // In GDI, copying a one-bit bitmap to a colour DC turns 0 bits into the DC's text colour and 1
    // bits into its background colour, so a red font could otherwise colour the black pixel.
    canvas().Draw(0, 0, mask);
    EXPECT_EQ(At(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(At(1, 0), RGB(255, 255, 255));
}

TEST_F(CanvasTest, CopyRectStretchesFromAnotherCanvas) {
    TBitmap source;
    source.SetSize(2, 2);
    source.Canvas().SetPixels(0, 0, clRed);
    source.Canvas().SetPixels(1, 1, clBlue);
    // Each source pixel becomes a 2 by 2 block. The top right block comes from (1, 0), which was
    // not painted and is white.
    canvas().CopyRect(RECT{0, 0, 4, 4}, source.Canvas(), RECT{0, 0, 2, 2});
    EXPECT_EQ(CountNot(RECT{0, 0, 2, 2}, clRed), 0);
    EXPECT_EQ(CountNot(RECT{2, 2, 4, 4}, clBlue), 0);
    EXPECT_EQ(CountNot(RECT{2, 0, 4, 2}, clWhite), 0);
}

TEST_F(CanvasTest, DrawingIsAnnouncedBeforeAndAfter) {
    std::string log;
    // The log keeps the order of the events, so a missing, doubled or nested notification would
    // change the string.
    canvas().OnChanging = [&](TCanvas*) { log += "<"; };
    canvas().OnChange = [&](TCanvas*) { log += ">"; };
    canvas().FillRect(RECT{0, 0, 1, 1});
    canvas().LineTo(5, 5);
    canvas().TextOut(0, 0, "a");
    // Reading a pixel fires neither event, which is why four calls leave three pairs.
    canvas().Pixels(0, 0);
    EXPECT_EQ(log, "<><><>");
}

TEST(Canvas, AttachedDcGetsItsOwnObjectsBackWhenDetached) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmapFromSurface(Surface(10, 10));
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    // The objects the DC holds before a canvas touches it, kept to compare with after detaching.
    const HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT);
    const HGDIOBJ brush = GetCurrentObject(dc, OBJ_BRUSH);
    const HGDIOBJ pen = GetCurrentObject(dc, OBJ_PEN);
    {
        TCanvas canvas;
        EXPECT_FALSE(canvas.HandleAllocated());
        canvas.SetHandle(dc);
        canvas.Rectangle(0, 0, 5, 5);
        canvas.TextOut(0, 0, "x");
        EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), canvas.Font().Handle());
        EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), canvas.Brush().Handle());
        EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), canvas.Pen().Handle());
        // Detaching selects the DC's former objects again. Without that the DC would go on holding
        // the font, brush and pen that belong to the canvas.
        canvas.SetHandle(nullptr);
        EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font);
        EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush);
        EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
        // Attached again, a destroyed canvas also puts them back; the DC itself stays.
        canvas.SetHandle(dc);
        canvas.FillRect(RECT{0, 0, 2, 2});
    }
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush);
    EXPECT_NE(GetPixel(dc, 0, 0), CLR_INVALID); // still a live DC
    // GDI does not delete a bitmap that is still selected into a DC, so the first bitmap goes back
    // before the cleanup.
    SelectObject(dc, oldBitmap);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

TEST(Canvas, DrawingWithoutADcIsRefused) {
    TCanvas canvas;
    EXPECT_THROW(canvas.FillRect(RECT{0, 0, 1, 1}), EInvalidOperation);
    EXPECT_THROW(canvas.Handle(), EInvalidOperation);
}

// Renders text, shapes and a transparent bitmap to a PNG for a look by eye; checks only that
// the file reads back.
TEST(Canvas, RendersASampleImage) {
    TBitmap image;
    image.SetSize(240, 120);
    TCanvas& c = image.Canvas();
    c.Brush().SetColor(clBtnFace);
    c.FillRect(RECT{0, 0, 240, 120});
    c.Pen().SetColor(clNavy);
    c.Brush().SetColor(clWindow);
    c.Rectangle(8, 8, 120, 40);
    c.Font().SetName("MS Sans Serif");
    c.Font().SetColor(clWindowText);
    c.Brush().SetColor(clWindow);
    // One pixel inside the rectangle drawn above, so that the fill keeps its navy outline.
    c.TextRect(RECT{9, 9, 119, 39}, 12, 14, "QelEdit sample text");
    c.Font().SetStyle({fsBold});
    c.Font().SetSize(12);
    c.Brush().SetStyle(bsClear);
    c.Font().SetColor(clMaroon);
    c.TextOut(8, 50, "Bold 12 pt");
    c.Pen().SetColor(clRed);
    c.MoveTo(8, 80);
    c.LineTo(120, 110);
    TBitmap glyph;
    glyph.SetSize(16, 16);
    glyph.Canvas().Brush().SetColor(clFuchsia);
    glyph.Canvas().FillRect(RECT{0, 0, 16, 16});
    glyph.Canvas().Brush().SetColor(clGreen);
    glyph.Canvas().FillRect(RECT{3, 3, 13, 13});
    // The bottom-left pixel is fuchsia, so the 3-pixel margin around the green square drops out.
    glyph.SetTransparent(true);
    c.Draw(140, 12, glyph);
    c.StretchDraw(RECT{170, 12, 234, 76}, glyph);
    const std::string path = "/tmp/qel_canvas_sample.png";
    WritePng(*GetBitmapSurface(image.Handle()), path);
    // The file is not removed afterwards, so that it can be opened.
    EXPECT_EQ(ReadPng(path).Width(), 240);
}

} // namespace
