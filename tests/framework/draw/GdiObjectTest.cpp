/*
 * Pins down how GDI handles live and die, and what they report about themselves. Deleting an
 * object that a DC or one of its saved states still holds only marks it, and it is freed when the
 * last holder lets go, while stock objects ignore deletion. The fixture supports this by comparing
 * the live object count before and after a test, so a test has to delete what it creates. The
 * remaining tests cover bitmap memory layouts, rejected requests, region boxes and the system
 * colour table.
 */
#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/draw/Gdi.h"

#include <gtest/gtest.h>

#include <cstring>

namespace fw {
namespace {

// Provides a memory DC for selecting objects into and fails a test that leaks one.
class GdiObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        live_ = GdiLiveObjectCount();
        dc_ = CreateCompatibleDC(nullptr);
    }
    void TearDown() override {
        // The DC goes first, because objects it still holds would otherwise stay in the count.
        DeleteDC(dc_);
        EXPECT_EQ(GdiLiveObjectCount(), live_) << "an object was not freed";
    }

    std::size_t live_ = 0;
    HDC dc_ = nullptr;
};

TEST_F(GdiObjectTest, SelectObjectReturnsThePreviousObjectOfThatKind) {
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
    HFONT font = CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    // Pen, brush and font have separate slots, so selecting one does not disturb the others. A new
    // DC starts with these stock objects.
    EXPECT_EQ(SelectObject(dc_, pen), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc_, brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(dc_, font), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(GetCurrentObject(dc_, OBJ_PEN), pen);
    EXPECT_EQ(GetCurrentObject(dc_, OBJ_BRUSH), brush);
    EXPECT_EQ(GetCurrentObject(dc_, OBJ_FONT), font);
    // Putting stock objects back hands out the test's own handles again and leaves them unheld, so
    // the deletions below free them at once.
    EXPECT_EQ(SelectObject(dc_, GetStockObject(NULL_PEN)), pen);
    EXPECT_EQ(SelectObject(dc_, GetStockObject(BLACK_BRUSH)), brush);
    EXPECT_EQ(SelectObject(dc_, GetStockObject(DEFAULT_GUI_FONT)), font);
    for (HGDIOBJ object : {pen, brush, font})
        EXPECT_TRUE(DeleteObject(object));
}

TEST_F(GdiObjectTest, ASelectedObjectIsFreedOnlyWhenDeselected) {
    HBRUSH brush = CreateSolidBrush(RGB(9, 9, 9));
    HGDIOBJ old = SelectObject(dc_, brush);
    EXPECT_TRUE(DeleteObject(brush));
    // The deletion succeeded but the brush is still counted and can still be queried, because the
    // DC holds it.
    EXPECT_EQ(GdiLiveObjectCount(), live_ + 1);
    LOGBRUSH info;
    EXPECT_EQ(GetObjectA(brush, sizeof(info), &info), static_cast<int>(sizeof(info)));
    EXPECT_EQ(info.lbColor, RGB(9, 9, 9));
    EXPECT_FALSE(DeleteObject(brush)); // already on its way out
    SelectObject(dc_, old);
    // Deselecting completes the pending deletion, and from then on the handle is unknown to the
    // query functions.
    EXPECT_EQ(GetObjectA(brush, sizeof(info), &info), 0);
    EXPECT_EQ(GetObjectType(brush), 0u);
}

TEST_F(GdiObjectTest, ASavedStateKeepsItsObjectsAlive) {
    HPEN pen = CreatePen(PS_DASH, 1, RGB(0, 0, 255));
    SelectObject(dc_, pen);
    // The saved state holds the pen separately from the current selection, so selecting another
    // pen drops only one of the two.
    SaveDC(dc_);
    SelectObject(dc_, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
    EXPECT_EQ(GetObjectType(pen), OBJ_PEN);
    // -1 restores the most recently saved state, which makes the pen current again although its
    // deletion is pending.
    RestoreDC(dc_, -1);
    EXPECT_EQ(GetCurrentObject(dc_, OBJ_PEN), pen);
    SelectObject(dc_, GetStockObject(BLACK_PEN));
    EXPECT_EQ(GetObjectType(pen), 0u);
}

TEST_F(GdiObjectTest, DeletingADcReleasesWhatItHeld) {
    HDC other = CreateCompatibleDC(nullptr);
    HFONT font = CreateFontA(-10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "");
    HBITMAP bitmap = CreateBitmap(3, 3, 1, 32, nullptr);
    SelectObject(other, font);
    SelectObject(other, bitmap);
    // Now both the current state and a saved one hold the font and the bitmap. Nothing restores
    // that state, so DeleteDC has to release it too.
    SaveDC(other);
    DeleteObject(font);
    DeleteObject(bitmap);
    // Only the font and the bitmap are added. The baseline was read before dc_ was created, so DCs
    // are not part of the count.
    EXPECT_EQ(GdiLiveObjectCount(), live_ + 2);
    DeleteDC(other);
    EXPECT_EQ(GetBitmapSurface(bitmap), nullptr);
}

TEST_F(GdiObjectTest, StockObjectsSurviveDeleteObject) {
    for (int index : {WHITE_BRUSH, BLACK_BRUSH, NULL_BRUSH, BLACK_PEN, WHITE_PEN, NULL_PEN,
                      DEFAULT_GUI_FONT, SYSTEM_FONT, ANSI_VAR_FONT}) {
        SCOPED_TRACE(index);
        HGDIOBJ stock = GetStockObject(index);
        ASSERT_NE(stock, nullptr);
        // Reports success without doing anything, so callers need not tell stock objects from
        // their own.
        EXPECT_TRUE(DeleteObject(stock));
        EXPECT_NE(GetObjectType(stock), 0u);
    }
    EXPECT_EQ(GetStockObject(9), nullptr);
}

TEST_F(GdiObjectTest, ABitmapGoesIntoOneMemoryDcAtATime) {
    HBITMAP bitmap = CreateBitmap(2, 2, 1, 32, nullptr);
    HDC other = CreateCompatibleDC(nullptr);
    HGDIOBJ original = SelectObject(dc_, bitmap);
    ASSERT_NE(original, nullptr);
    // Refused because dc_ holds the bitmap; null signals the failure. Taking it out of dc_ below
    // makes the same call succeed.
    EXPECT_EQ(SelectObject(other, bitmap), nullptr);
    Surface surface(2, 2);
    HDC window = CreateWindowDC(&surface, POINT{}, {RECT{0, 0, 2, 2}});
    EXPECT_EQ(SelectObject(window, bitmap), nullptr);
    EXPECT_EQ(SelectObject(dc_, original), bitmap);
    EXPECT_NE(SelectObject(other, bitmap), nullptr);
    DeleteWindowDC(window);
    // This DC still holds the bitmap, so it is deleted first and DeleteObject can free the bitmap
    // right away.
    DeleteDC(other);
    DeleteObject(bitmap);
}

TEST_F(GdiObjectTest, GetObjectDescribesEachKind) {
    LOGFONTA request;
    request.lfHeight = -13;
    request.lfWeight = FW_BOLD;
    request.lfItalic = 1;
    std::strcpy(request.lfFaceName, "Tahoma");
    HFONT font = CreateFontIndirectA(&request);
    LOGFONTA font_info;
    ASSERT_EQ(GetObjectA(font, sizeof(font_info), &font_info), static_cast<int>(sizeof(LOGFONTA)));
    EXPECT_EQ(font_info.lfHeight, -13);
    EXPECT_EQ(font_info.lfWeight, FW_BOLD);
    EXPECT_EQ(font_info.lfItalic, 1);
    EXPECT_STREQ(font_info.lfFaceName, "Tahoma");
    // Without a buffer the call returns the size needed. A buffer even one byte too small gets
    // nothing and yields 0.
    EXPECT_EQ(GetObjectA(font, 0, nullptr), static_cast<int>(sizeof(LOGFONTA)));
    EXPECT_EQ(GetObjectA(font, sizeof(LOGFONTA) - 1, &font_info), 0);

    HPEN pen = CreatePen(PS_DOT, 3, RGB(1, 2, 3));
    LOGPEN pen_info;
    ASSERT_GT(GetObjectA(pen, sizeof(pen_info), &pen_info), 0);
    EXPECT_EQ(pen_info.lopnStyle, static_cast<UINT>(PS_DOT));
    EXPECT_EQ(pen_info.lopnWidth.x, 3);
    EXPECT_EQ(pen_info.lopnColor, RGB(1, 2, 3));

    HBITMAP bitmap = CreateBitmap(5, 3, 1, 24, nullptr);
    BITMAP bitmap_info;
    ASSERT_GT(GetObjectA(bitmap, sizeof(bitmap_info), &bitmap_info), 0);
    EXPECT_EQ(bitmap_info.bmWidth, 5);
    EXPECT_EQ(bitmap_info.bmHeight, 3);
    EXPECT_EQ(bitmap_info.bmBitsPixel, 24);
    EXPECT_EQ(bitmap_info.bmWidthBytes, 16); // 15 bytes padded to a word

    EXPECT_EQ(GetObjectType(font), OBJ_FONT);
    EXPECT_EQ(GetObjectType(pen), OBJ_PEN);
    EXPECT_EQ(GetObjectType(bitmap), OBJ_BITMAP);
    for (HGDIOBJ object : {font, pen, bitmap})
        DeleteObject(object);
}

TEST_F(GdiObjectTest, CreateBitmapReadsWordAlignedRows) {
    // 3x2 at 1 bpp: rows of one byte each padded to two.
    const unsigned char mono[] = {0b10100000, 0, 0b01000000, 0};
    HBITMAP m = CreateBitmap(3, 2, 1, 1, mono);
    const Surface* ms = GetBitmapSurface(m);
    ASSERT_NE(ms, nullptr);
    // The highest bit is the leftmost pixel and a set bit is white, so 101 reads white, black,
    // white.
    EXPECT_EQ(ms->PixelColor(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(ms->PixelColor(1, 0), RGB(0, 0, 0));
    EXPECT_EQ(ms->PixelColor(2, 0), RGB(255, 255, 255));
    EXPECT_EQ(ms->PixelColor(1, 1), RGB(255, 255, 255));
    // 1x2 at 24 bpp: BGR, each row padded from 3 to 4 bytes.
    const unsigned char bgr[] = {0x30, 0x20, 0x10, 0xEE, 0x03, 0x02, 0x01, 0xEE};
    HBITMAP c = CreateBitmap(1, 2, 1, 24, bgr);
    // The bytes 0x30, 0x20, 0x10 are blue, green and red. 0xEE is padding: if it were not skipped,
    // the second row would start with it.
    EXPECT_EQ(GetBitmapSurface(c)->PixelColor(0, 0), RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(GetBitmapSurface(c)->PixelColor(0, 1), RGB(0x01, 0x02, 0x03));
    DeleteObject(m);
    DeleteObject(c);
}

TEST_F(GdiObjectTest, BadBitmapRequestsFailOrRaise) {
    EXPECT_EQ(CreateBitmap(-1, 4, 1, 32, nullptr), nullptr);
    EXPECT_EQ(CreateBitmap(4, 4, 1, 7, nullptr), nullptr);
    EXPECT_EQ(CreateBitmap(4, 4, 2, 1, nullptr), nullptr);
    // Bad parameters return null, but a side beyond the limit raises an exception, so callers face
    // two kinds of failure.
    EXPECT_THROW(CreateBitmap(Surface::kMaxSide + 1, 1, 1, 32, nullptr), EOutOfResources);
    EXPECT_EQ(CreateCompatibleBitmap(reinterpret_cast<HDC>(12), 2, 2), nullptr);
    // A zero side is not an error: the result is a 1x1 monochrome bitmap, whatever other side and
    // depth were asked for.
    HBITMAP empty = CreateBitmap(0, 5, 1, 32, nullptr);
    BITMAP info;
    ASSERT_GT(GetObjectA(empty, sizeof(info), &info), 0);
    EXPECT_EQ(info.bmWidth, 1);
    EXPECT_EQ(info.bmHeight, 1);
    EXPECT_EQ(info.bmBitsPixel, 1);
    DeleteObject(empty);
}

TEST_F(GdiObjectTest, BitmapSurfaceIsOnlyForLiveBitmaps) {
    HBITMAP bitmap = CreateBitmapFromSurface(Surface(3, 2, 0xFF123456));
    Surface* surface = GetBitmapSurface(bitmap);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->Width(), 3);
    EXPECT_EQ(surface->Pixel(2, 1), 0xFF123456u);
    HBRUSH brush = CreateSolidBrush(0);
    // A live handle of the wrong kind gives null just like a stale one, so the result must be
    // checked before use.
    EXPECT_EQ(GetBitmapSurface(brush), nullptr);
    EXPECT_EQ(GetBitmapSurface(nullptr), nullptr);
    DeleteObject(bitmap);
    EXPECT_EQ(GetBitmapSurface(bitmap), nullptr);
    // Handles are never reused, so the old one stays stale.
    HBITMAP next = CreateBitmapFromSurface(Surface(1, 1));
    EXPECT_NE(next, bitmap);
    EXPECT_EQ(GetBitmapSurface(bitmap), nullptr);
    DeleteObject(next);
    DeleteObject(brush);
}

TEST_F(GdiObjectTest, RegionsReportTheirBoxAndKind) {
    // The corners are given in reverse. The region sorts them, so {4, 5, 1, 2} is reported as {1,
    // 2, 4, 5}.
    const RECT r{4, 5, 1, 2};
    HRGN region = CreateRectRgnIndirect(&r);
    RECT box;
    EXPECT_EQ(GetRgnBox(region, &box), SIMPLEREGION);
    EXPECT_EQ(box, (RECT{1, 2, 4, 5}));
    // Left equals right, so the region has no area and counts as empty despite its height.
    HRGN empty = CreateRectRgn(3, 3, 3, 9);
    EXPECT_EQ(GetRgnBox(empty, &box), NULLREGION);
    EXPECT_EQ(GetObjectType(region), OBJ_REGION);
    DeleteObject(region);
    DeleteObject(empty);
}

TEST(SysColorsTest, ClassicPaletteByWin32Index) {
    struct Case {
        int index;
        COLORREF colour;
    };
    const Case cases[] = {
        {COLOR_WINDOW, RGB(255, 255, 255)},
        {COLOR_WINDOWTEXT, RGB(0, 0, 0)},
        {COLOR_BTNFACE, RGB(192, 192, 192)},
        {COLOR_BTNSHADOW, RGB(128, 128, 128)},
        {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)},
        {COLOR_3DDKSHADOW, RGB(0, 0, 0)},
        {COLOR_3DLIGHT, RGB(192, 192, 192)},
        {COLOR_GRAYTEXT, RGB(128, 128, 128)},
        {COLOR_HIGHLIGHT, RGB(0, 0, 128)},
        {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)},
        {COLOR_WINDOWFRAME, RGB(0, 0, 0)},
        {COLOR_INFOBK, RGB(255, 255, 225)},
        {COLOR_INFOTEXT, RGB(0, 0, 0)},
        {COLOR_BTNTEXT, RGB(0, 0, 0)},
        {-1, 0},
        {31, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // Indices outside the table give 0, which is also black, so the result alone does not
        // reveal a bad index.
        EXPECT_EQ(GetSysColor(c.index), c.colour);
    }
    EXPECT_EQ(COLOR_WINDOW, 5);
    EXPECT_EQ(COLOR_BTNFACE, 15);
    EXPECT_EQ(COLOR_INFOBK, 24);
}

TEST(SysColorsTest, SystemColourBrushesAreStockAndColoured) {
    const std::size_t live = GdiLiveObjectCount();
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    // Repeated calls return the same handle, so callers do not own the brush and need not delete
    // it.
    EXPECT_EQ(face, GetSysColorBrush(COLOR_BTNFACE));
    LOGBRUSH info;
    ASSERT_GT(GetObjectA(face, sizeof(info), &info), 0);
    EXPECT_EQ(info.lbColor, RGB(192, 192, 192));
    EXPECT_TRUE(DeleteObject(face));
    EXPECT_EQ(GetObjectType(face), OBJ_BRUSH);
    // System colour brushes stay out of the live count, even when first requested after the
    // baseline was read.
    EXPECT_EQ(GdiLiveObjectCount(), live);
    // Unlike GetSysColor, an unknown index is recognisable here, because the result is null.
    EXPECT_EQ(GetSysColorBrush(99), nullptr);
}

} // namespace
} // namespace fw
