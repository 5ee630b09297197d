/*
 * Checks the font, brush and pen objects that stand in front of GDI handles. Attributes are set
 * first; Handle() then gives a GDI object that matches them, and GetObjectA reads its fields back
 * for comparison. Changing a font frees its earlier handle, so callers must ask for Handle() again
 * after a change. Assign copies attributes between objects of the same kind.
 */
#include "qeledit/framework/graphics/Font.h"
#include "qeledit/framework/graphics/Brush.h"
#include "qeledit/framework/graphics/Pen.h"

#include "qeledit/framework/draw/Gdi.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace fw;

namespace {

TEST(Font, DefaultsAreTheClassicDialogFont) {
    TFont font;
    EXPECT_EQ(font.Name(), "MS Sans Serif");
    EXPECT_EQ(font.Size(), 8);
    EXPECT_EQ(font.Height(), -11);
    EXPECT_EQ(font.Color(), clWindowText);
    EXPECT_TRUE(font.Style().Empty());
    EXPECT_EQ(font.Pitch(), fpDefault);
}

TEST(Font, SizeAndHeightFollowEachOtherAt96Dpi) {
    struct Case {
        int size;
        int height;
    };
    // The height is -size * 96 / 72, rounded to the nearest pixel: 8 points give 10.67 and so -11,
    // 10 points give 13.33 and so -13. A negative size gives a positive height.
    for (const Case& c : {Case{8, -11}, Case{9, -12}, Case{10, -13}, Case{12, -16}, Case{1, -1},
                          Case{72, -96}, Case{-12, 16}}) {
        TFont font;
        font.SetSize(c.size);
        EXPECT_EQ(font.Height(), c.height) << "size " << c.size;
        font.SetHeight(c.height);
        // The way back must round to the same size: 11 * 72 / 96 is 8.25 and gives 8.
        EXPECT_EQ(font.Size(), c.size) << "height " << c.height;
    }
    TFont font;
    font.SetHeight(-14); // 10.5 points
    // The half is rounded up to 11; cutting it off would give 10.
    EXPECT_EQ(font.Size(), 11);
}

TEST(Font, HandleDescribesTheAttributesAndIsRemadeAfterAChange) {
    TFont font;
    font.SetName("Courier New");
    font.SetHeight(-20);
    font.SetStyle({fsBold, fsUnderline});
    HFONT first = font.Handle();
    ASSERT_NE(first, nullptr);
    // Without a change in between, the same handle comes back.
    EXPECT_EQ(font.Handle(), first);
    LOGFONTA log;
    ASSERT_NE(GetObjectA(first, sizeof log, &log), 0);
    EXPECT_EQ(log.lfHeight, -20);
    EXPECT_EQ(log.lfWeight, FW_BOLD);
    EXPECT_EQ(log.lfUnderline, 1);
    EXPECT_EQ(log.lfItalic, 0);
    EXPECT_STREQ(log.lfFaceName, "Courier New");

    font.SetStyle({fsItalic});
    // This has to be checked before the next Handle() call, because GDI may give a new font the
    // value of a freed handle.
    EXPECT_EQ(GetObjectType(first), 0u); // the old handle is freed
    HFONT second = font.Handle();
    ASSERT_NE(GetObjectA(second, sizeof log, &log), 0);
    EXPECT_EQ(log.lfWeight, FW_NORMAL);
    EXPECT_EQ(log.lfItalic, 1);
}

TEST(Font, AssignCopiesEveryAttributeAndNotifiesOnce) {
    TFont source;
    source.SetName("Arial");
    source.SetSize(14);
    source.SetColor(clRed);
    source.SetStyle({fsStrikeOut});
    source.SetCharset(0);
    source.SetPitch(fpVariable);
    TFont copy;
    int changes = 0;
    // Set only after the source is filled in, so the count comes from Assign alone.
    copy.OnChange = [&](TGraphicsObject* sender) {
        EXPECT_EQ(sender, &copy);
        ++changes;
    };
    copy.Assign(source);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(copy.Name(), "Arial");
    EXPECT_EQ(copy.Height(), source.Height());
    EXPECT_EQ(copy.Color(), clRed);
    EXPECT_EQ(copy.Style(), TFontStyles{fsStrikeOut});
    EXPECT_EQ(copy.Charset(), 0);
    EXPECT_EQ(copy.Pitch(), fpVariable);
}

TEST(Brush, ClearBrushIsTheStockNullBrushUntilAColourIsChosen) {
    TBrush brush;
    LOGBRUSH log;
    ASSERT_NE(GetObjectA(brush.Handle(), sizeof log, &log), 0);
    EXPECT_EQ(log.lbStyle, BS_SOLID);
    EXPECT_EQ(log.lbColor, RGB(255, 255, 255));
    brush.SetStyle(bsClear);
    EXPECT_EQ(brush.Handle(), GetStockObject(NULL_BRUSH));
    // Choosing a colour makes a clear brush solid again, so code that wants a clear brush must set
    // the style after the colour.
    brush.SetColor(clBtnFace);
    EXPECT_EQ(brush.Style(), bsSolid);
    ASSERT_NE(GetObjectA(brush.Handle(), sizeof log, &log), 0);
    EXPECT_EQ(log.lbColor, GetSysColor(COLOR_BTNFACE));
}

TEST(Pen, HandleCarriesStyleWidthAndColour) {
    struct Case {
        TPenStyle style;
        int width;
        UINT gdiStyle;
        LONG gdiWidth;
    };
    // A width of 0 becomes 1 in the GDI pen. A clear pen turns into PS_NULL but still reports its
    // width and colour.
    for (const Case& c :
         {Case{psSolid, 1, PS_SOLID, 1}, Case{psDot, 1, PS_DOT, 1}, Case{psClear, 1, PS_NULL, 1},
          Case{psInsideFrame, 3, PS_INSIDEFRAME, 3}, Case{psSolid, 0, PS_SOLID, 1}}) {
        TPen pen;
        pen.SetStyle(c.style);
        pen.SetWidth(c.width);
        pen.SetColor(clBlue);
        LOGPEN log;
        ASSERT_NE(GetObjectA(pen.Handle(), sizeof log, &log), 0);
        EXPECT_EQ(log.lopnStyle, c.gdiStyle);
        EXPECT_EQ(log.lopnWidth.x, c.gdiWidth);
        EXPECT_EQ(log.lopnColor, RGB(0, 0, 255));
    }
    TPen source;
    // The drawing mode is not part of a GDI pen, so it cannot be seen through the handle and is
    // compared on the objects themselves.
    source.SetMode(pmXor);
    source.SetWidth(4);
    TPen copy;
    copy.Assign(source);
    EXPECT_EQ(copy.Mode(), pmXor);
    EXPECT_EQ(copy.Width(), 4);
}

} // namespace
