/*
 * Checks drawing calls pixel by pixel: lines, pens, rectangles, fills, raster operations and
 * blits. The fixture gives a test a white 16 by 12 surface and a window DC over it; the test
 * selects objects, draws through the DC and reads the surface back. Pens and brushes handed to
 * Use() belong to the fixture, which deletes them in TearDown, so a test must not delete them
 * itself. Blit tests add memory DCs with source bitmaps and select the old bitmap again before
 * deleting their own. COLORREF and the surface's ARGB words order the channels differently, hence
 * the calls to ArgbFromColorRef.
 */
#include "qeledit/framework/draw/Gdi.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace fw {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

using Pixels = std::set<std::pair<int, int>>;

// Collects the coordinates as a set, so a test can compare a whole shape, stray pixels included,
// without depending on the order of drawing.
Pixels PixelsOf(const Surface& surface, COLORREF colour) {
    Pixels out;
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            if (surface.PixelColor(x, y) == colour)
                out.insert({x, y});
    return out;
}

// A white window surface with a DC over all of it.
class GdiDrawTest : public ::testing::Test {
protected:
    GdiDrawTest() : surface_(16, 12) {
        dc_ = CreateWindowDC(&surface_, POINT{}, {RECT{0, 0, 16, 12}});
    }
    // Members are destroyed after this body, so surface_ still exists while the DC that points to
    // it is deleted.
    ~GdiDrawTest() override { DeleteWindowDC(dc_); }

    // For pens and brushes only: TearDown puts stock objects back for these two kinds, and another
    // kind would still be selected when it is deleted.
    void Use(HGDIOBJ object) {
        objects_.push_back(object);
        SelectObject(dc_, object);
    }
    // The stock objects go in first so that none of the test's own is still selected in dc_ when
    // it is deleted, and each deletion must succeed.
    void TearDown() override {
        SelectObject(dc_, GetStockObject(BLACK_PEN));
        SelectObject(dc_, GetStockObject(WHITE_BRUSH));
        for (HGDIOBJ object : objects_)
            EXPECT_TRUE(DeleteObject(object));
    }

    Surface surface_;
    HDC dc_ = nullptr;
    std::vector<HGDIOBJ> objects_;
};

TEST_F(GdiDrawTest, SetPixelAndGetPixel) {
    EXPECT_EQ(SetPixel(dc_, 3, 4, kRed), kRed);
    EXPECT_EQ(surface_.PixelColor(3, 4), kRed);
    EXPECT_EQ(GetPixel(dc_, 3, 4), kRed);
    // x = 16 is one past the last column; reads and writes outside the clip both report
    // CLR_INVALID.
    EXPECT_EQ(GetPixel(dc_, 16, 0), CLR_INVALID);
    EXPECT_EQ(SetPixel(dc_, -1, 0, kRed), CLR_INVALID);
}

TEST_F(GdiDrawTest, LineToLeavesOutTheEndPoint) {
    // From (0,0) to (4,2) the exact y is 0.5 at x = 1 and 1.5 at x = 3; both halves go to the
    // larger y, giving 1 and 2. A line that ends where it starts draws nothing.
    struct Case {
        POINT from;
        POINT to;
        Pixels expected;
    };
    const Case cases[] = {
        {{1, 1}, {5, 1}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
        {{4, 5}, {4, 2}, {{4, 5}, {4, 4}, {4, 3}}},
        {{0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
        {{0, 0}, {4, 2}, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},
        {{6, 6}, {6, 6}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y);
        surface_.Fill(RECT{0, 0, 16, 12}, 0xFFFFFFFF);
        MoveToEx(dc_, c.from.x, c.from.y, nullptr);
        LineTo(dc_, c.to.x, c.to.y);
        EXPECT_EQ(PixelsOf(surface_, kBlack), c.expected);
        POINT position;
        // MoveToEx hands back the position it replaces, which shows that LineTo moved to the end
        // point although it did not draw it.
        MoveToEx(dc_, 0, 0, &position);
        EXPECT_EQ(position, c.to);
    }
}

TEST_F(GdiDrawTest, PenStylesAndWidths) {
    Use(CreatePen(PS_DASH, 1, kRed));
    SetBkMode(dc_, TRANSPARENT);
    // The dash pattern repeats every 24 pixels, more than the fixture's 16 columns can show.
    Surface wide(40, 3);
    HDC dc = CreateWindowDC(&wide, POINT{}, {RECT{0, 0, 40, 3}});
    SelectObject(dc, GetCurrentObject(dc_, OBJ_PEN));
    SetBkMode(dc, TRANSPARENT);
    MoveToEx(dc, 0, 1, nullptr);
    LineTo(dc, 40, 1);
    // A dash is 18 pixels on and 6 off.
    EXPECT_EQ(wide.PixelColor(0, 1), kRed);
    EXPECT_EQ(wide.PixelColor(17, 1), kRed);
    EXPECT_EQ(wide.PixelColor(18, 1), kWhite);
    EXPECT_EQ(wide.PixelColor(23, 1), kWhite);
    EXPECT_EQ(wide.PixelColor(24, 1), kRed);
    // In opaque mode the gaps take the background colour.
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, kBlue);
    MoveToEx(dc, 0, 1, nullptr);
    LineTo(dc, 40, 1);
    EXPECT_EQ(wide.PixelColor(20, 1), kBlue);
    // The pen is also selected in this second DC, which TearDown does not know about, so it has to
    // be replaced here.
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteWindowDC(dc);

    // A width of 3 is centred on the line: y = 5 covers rows 4 to 6 and leaves rows 3 and 7 white.
    Use(CreatePen(PS_SOLID, 3, kBlue));
    MoveToEx(dc_, 2, 5, nullptr);
    LineTo(dc_, 8, 5);
    EXPECT_EQ(surface_.PixelColor(2, 4), kBlue);
    EXPECT_EQ(surface_.PixelColor(7, 6), kBlue);
    EXPECT_EQ(surface_.PixelColor(4, 3), kWhite);
    EXPECT_EQ(surface_.PixelColor(4, 7), kWhite);

    // A null pen draws nothing, so all 192 pixels stay white.
    SelectObject(dc_, GetStockObject(NULL_PEN));
    surface_.Fill(RECT{0, 0, 16, 12}, 0xFFFFFFFF);
    MoveToEx(dc_, 0, 0, nullptr);
    LineTo(dc_, 10, 10);
    EXPECT_EQ(PixelsOf(surface_, kWhite).size(), 16u * 12u);
}

TEST_F(GdiDrawTest, RectangleFramesWithThePenAndFillsWithTheBrush) {
    Use(CreatePen(PS_SOLID, 1, kRed));
    Use(CreateSolidBrush(kBlue));
    // Right and bottom are exclusive, so this covers 4 by 3 pixels: 10 in the frame and the 2
    // inside it, (3,3) and (4,3).
    Rectangle(dc_, 2, 2, 6, 5);
    EXPECT_EQ(surface_.PixelColor(2, 2), kRed);
    EXPECT_EQ(surface_.PixelColor(5, 4), kRed);
    EXPECT_EQ(surface_.PixelColor(3, 3), kBlue);
    EXPECT_EQ(surface_.PixelColor(4, 3), kBlue);
    EXPECT_EQ(surface_.PixelColor(6, 4), kWhite);
    EXPECT_EQ(surface_.PixelColor(5, 5), kWhite);
    EXPECT_EQ(PixelsOf(surface_, kRed).size(), 10u);
    EXPECT_EQ(PixelsOf(surface_, kBlue).size(), 2u);
}

TEST_F(GdiDrawTest, RectangleWithNullPenOrNullBrush) {
    SelectObject(dc_, GetStockObject(NULL_PEN));
    Use(CreateSolidBrush(kBlue));
    // The outline would span 4 by 3 pixels; without its right column and bottom row 3 by 2 are
    // left.
    Rectangle(dc_, 1, 1, 5, 4);
    // Without a frame the fill is one pixel smaller each way.
    EXPECT_EQ(PixelsOf(surface_, kBlue), (Pixels{{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}}));
    SelectObject(dc_, GetStockObject(BLACK_PEN));
    // With a null brush the inside keeps the colours it had, here white.
    SelectObject(dc_, GetStockObject(NULL_BRUSH));
    Rectangle(dc_, 8, 2, 12, 6);
    EXPECT_EQ(surface_.PixelColor(9, 3), kWhite);
    EXPECT_EQ(surface_.PixelColor(8, 2), kBlack);
    EXPECT_EQ(surface_.PixelColor(11, 5), kBlack);
}

TEST_F(GdiDrawTest, FillFrameAndInvertRectangles) {
    HBRUSH red = CreateSolidBrush(kRed);
    const RECT r{1, 1, 4, 3};
    // FillRect uses the brush alone, without the DC's pen, so all 3 by 2 pixels are red.
    EXPECT_EQ(FillRect(dc_, &r, red), 1);
    EXPECT_EQ(PixelsOf(surface_, kRed).size(), 6u);
    const RECT face{5, 0, 7, 1};
    // A system colour index + 1 stands for a brush of that colour.
    FillRect(dc_, &face, reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNFACE + 1)));
    EXPECT_EQ(surface_.PixelColor(6, 0), RGB(192, 192, 192));
    const RECT frame{8, 4, 12, 8};
    // The border is one pixel wide, drawn with the brush, and lies inside the exclusive right and
    // bottom edges.
    FrameRect(dc_, &frame, red);
    EXPECT_EQ(surface_.PixelColor(8, 4), kRed);
    EXPECT_EQ(surface_.PixelColor(11, 7), kRed);
    EXPECT_EQ(surface_.PixelColor(9, 5), kWhite);
    EXPECT_EQ(surface_.PixelColor(12, 7), kWhite);
    const RECT inverted{0, 0, 3, 2};
    // Each channel is complemented: white turns black, and the red left at (1,1) by the first fill
    // turns into RGB(0, 255, 255).
    InvertRect(dc_, &inverted);
    EXPECT_EQ(surface_.PixelColor(0, 0), kBlack);
    EXPECT_EQ(surface_.PixelColor(1, 1), RGB(0, 255, 255));
    // Right is less than left and bottom less than top. The rectangle counts as empty and is not
    // turned round, so the pixels must equal the copy taken before the call.
    const RECT backwards{4, 4, 1, 1};
    const auto before = surface_.Pixels();
    FillRect(dc_, &backwards, red);
    EXPECT_EQ(surface_.Pixels(), before);
    DeleteObject(red);
}

TEST_F(GdiDrawTest, PatBltRasterOperations) {
    // PATINVERT as an example is destination xor pattern per channel: 0x0F ^ 0x55 = 0x5A, 0xF0 ^
    // 0x55 = 0xA5, 0x33 ^ 0x55 = 0x66.
    struct Case {
        DWORD rop;
        COLORREF expected; // over a destination of RGB(0x0F, 0xF0, 0x33), pattern RGB(0x55,..)
    };
    const Case cases[] = {
        {PATCOPY, RGB(0x55, 0x55, 0x55)},
        {BLACKNESS, kBlack},
        {WHITENESS, kWhite},
        {DSTINVERT, RGB(0xF0, 0x0F, 0xCC)},
        {PATINVERT, RGB(0x5A, 0xA5, 0x66)},
    };
    Use(CreateSolidBrush(RGB(0x55, 0x55, 0x55)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rop);
        surface_.Fill(RECT{0, 0, 16, 12}, Surface::ArgbFromColorRef(RGB(0x0F, 0xF0, 0x33)));
        // From x = 4 a width of -2 covers columns 2 and 3, so column 4 itself keeps its colour.
        EXPECT_TRUE(PatBlt(dc_, 4, 4, -2, 3, c.rop)); // a negative width extends to the left
        EXPECT_EQ(surface_.PixelColor(2, 4), c.expected);
        EXPECT_EQ(surface_.PixelColor(3, 6), c.expected);
        EXPECT_EQ(surface_.PixelColor(4, 4), RGB(0x0F, 0xF0, 0x33));
    }
    // SRCCOPY needs a source, which PatBlt does not have, so the call fails.
    EXPECT_FALSE(PatBlt(dc_, 0, 0, 1, 1, SRCCOPY));
}

TEST_F(GdiDrawTest, BitBltRasterOperations) {
    // Two examples from the red channel, with source 0xCC, destination 0xF0 and pattern 0x55:
    // SRCERASE is source and not destination, 0xCC & 0x0F = 0x0C; MERGECOPY is source and pattern,
    // 0xCC & 0x55 = 0x44. MERGECOPY is the only entry that needs the brush.
    struct Case {
        DWORD rop;
        COLORREF expected;
    };
    constexpr COLORREF source = RGB(0xCC, 0xAA, 0x0F);
    constexpr COLORREF dest = RGB(0xF0, 0x0F, 0x33);
    constexpr COLORREF pattern = RGB(0x55, 0x55, 0x55);
    const Case cases[] = {
        {SRCCOPY, source},
        {SRCAND, RGB(0xC0, 0x0A, 0x03)},
        {SRCPAINT, RGB(0xFC, 0xAF, 0x3F)},
        {SRCINVERT, RGB(0x3C, 0xA5, 0x3C)},
        {NOTSRCCOPY, RGB(0x33, 0x55, 0xF0)},
        {SRCERASE, RGB(0x0C, 0xA0, 0x0C)},
        {MERGECOPY, RGB(0x44, 0x00, 0x05)},
        {MERGEPAINT, RGB(0xF3, 0x5F, 0xF3)},
    };
    HDC memory = CreateCompatibleDC(dc_);
    HBITMAP bitmap = CreateBitmapFromSurface(Surface(2, 2, Surface::ArgbFromColorRef(source)));
    HGDIOBJ old = SelectObject(memory, bitmap);
    Use(CreateSolidBrush(pattern));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rop);
        // The result depends on the old destination, so it has to be reset for each operation.
        surface_.Fill(RECT{0, 0, 16, 12}, Surface::ArgbFromColorRef(dest));
        EXPECT_TRUE(BitBlt(dc_, 5, 5, 2, 2, memory, 0, 0, c.rop));
        EXPECT_EQ(surface_.PixelColor(6, 6), c.expected);
        EXPECT_EQ(surface_.PixelColor(7, 6), dest);
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

TEST_F(GdiDrawTest, EveryRasterOperationFollowsItsTruthTable) {
    // Bit (p << 2 | s << 1 | d) of the code is the result for those input bits; colours mix
    // all eight combinations across their bits.
    constexpr COLORREF source = RGB(0xCC, 0xAA, 0x0F);
    constexpr COLORREF dest = RGB(0xF0, 0x0F, 0x33);
    constexpr COLORREF pattern = RGB(0x55, 0x3C, 0xA6);
    // Works out the result one bit at a time, independently of the blitter. For 0xCC, the code of
    // SRCCOPY, bits 2, 3, 6 and 7 are set, which are the indexes with s = 1, so the result is the
    // source. The red bytes 0x55, 0xCC and 0xF0 already produce all eight indexes.
    auto expected = [&](unsigned code) {
        std::uint32_t result = 0;
        const std::uint32_t p = pattern, s = source, d = dest;
        for (unsigned bit = 0; bit < 24; ++bit) {
            const unsigned i = ((p >> bit) & 1) << 2 | ((s >> bit) & 1) << 1 | ((d >> bit) & 1);
            result |= ((code >> i) & 1u) << bit;
        }
        return static_cast<COLORREF>(result);
    };
    HDC memory = CreateCompatibleDC(dc_);
    HBITMAP bitmap = CreateBitmapFromSurface(Surface(8, 2, Surface::ArgbFromColorRef(source)));
    HGDIOBJ old = SelectObject(memory, bitmap);
    Use(CreateSolidBrush(pattern));
    for (unsigned code = 0; code < 256; ++code) {
        SCOPED_TRACE(code);
        // The code sits in bits 16 to 23; the low word is left at zero, so the operation must be
        // recognised by that byte alone.
        const DWORD rop = code << 16;
        surface_.Fill(RECT{0, 0, 16, 12}, Surface::ArgbFromColorRef(dest));
        EXPECT_TRUE(BitBlt(dc_, 3, 5, 8, 2, memory, 0, 0, rop));
        EXPECT_EQ(surface_.PixelColor(3, 5), expected(code));
        EXPECT_EQ(surface_.PixelColor(10, 6), expected(code));
        EXPECT_EQ(surface_.PixelColor(11, 6), dest);
        // The operation must not touch alpha: the pixel stays opaque even for code 0, which clears
        // the colour bits.
        EXPECT_EQ(surface_.Pixel(5, 5) >> 24, 0xFFu);
        // Stretched, the same per pixel.
        surface_.Fill(RECT{0, 0, 16, 12}, Surface::ArgbFromColorRef(dest));
        // The source is one solid colour, so scaling 8x2 to 16x3 cannot change the expected value.
        EXPECT_TRUE(StretchBlt(dc_, 0, 0, 16, 3, memory, 0, 0, 8, 2, rop));
        EXPECT_EQ(surface_.PixelColor(15, 2), expected(code));
        EXPECT_EQ(surface_.PixelColor(15, 3), dest);
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

TEST_F(GdiDrawTest, BitBltHonoursOriginAndClip) {
    Surface target(10, 10);
    HDC window = CreateWindowDC(&target, POINT{3, 3}, {RECT{0, 0, 5, 5}});
    HDC memory = CreateCompatibleDC(window);
    HBITMAP bitmap = CreateBitmapFromSurface(Surface(4, 4, 0xFFFF0000));
    HGDIOBJ old = SelectObject(memory, bitmap);
    // The 4x4 block would cover surface (3,3)..(7,7), but the clip, given in surface coordinates,
    // ends at (5,5), which leaves four pixels.
    BitBlt(window, 0, 0, 4, 4, memory, 0, 0, SRCCOPY);
    EXPECT_EQ(PixelsOf(target, kRed), (Pixels{{3, 3}, {4, 3}, {3, 4}, {4, 4}}));
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    DeleteWindowDC(window);
}

TEST_F(GdiDrawTest, MasksDrawABitmapTransparently) {
    // The usual mask technique: a monochrome mask from the transparent colour, then
    // SRCINVERT / SRCAND / SRCINVERT onto the destination.
    Surface art(3, 1);
    art.SetPixel(0, 0, 0xFFFF00FF); // transparent magenta
    art.SetPixel(1, 0, 0xFF0000FF);
    art.SetPixel(2, 0, 0xFFFF00FF);
    HDC image = CreateCompatibleDC(dc_);
    HBITMAP imageBitmap = CreateBitmapFromSurface(art);
    HGDIOBJ oldImage = SelectObject(image, imageBitmap);
    HDC mask = CreateCompatibleDC(dc_);
    HBITMAP maskBitmap = CreateBitmap(3, 1, 1, 1, nullptr);
    HGDIOBJ oldMask = SelectObject(mask, maskBitmap);
    // In a copy from colour to monochrome, pixels that match the source DC's background colour
    // become white and the others black. This must be set before the copy that builds the mask.
    SetBkColor(image, RGB(255, 0, 255));
    BitBlt(mask, 0, 0, 3, 1, image, 0, 0, SRCCOPY);
    EXPECT_EQ(GetBitmapSurface(maskBitmap)->PixelColor(0, 0), kWhite);
    EXPECT_EQ(GetBitmapSurface(maskBitmap)->PixelColor(1, 0), kBlack);

    surface_.Fill(RECT{0, 0, 16, 12}, Surface::ArgbFromColorRef(RGB(0, 128, 0)));
    // A monochrome source is drawn in the destination's text and background colours. Black and
    // white make the mask work for SRCAND: white keeps the destination and black clears it.
    SetTextColor(dc_, kBlack);
    SetBkColor(dc_, kWhite);
    // At a transparent pixel the two inversions cancel out: (0,128,0) ^ (255,0,255) =
    // (255,128,255), the white mask keeps it, and the second xor gives (0,128,0) back. At the blue
    // pixel the black mask clears the value in between, so the second xor leaves pure blue.
    BitBlt(dc_, 1, 1, 3, 1, image, 0, 0, SRCINVERT);
    BitBlt(dc_, 1, 1, 3, 1, mask, 0, 0, SRCAND);
    BitBlt(dc_, 1, 1, 3, 1, image, 0, 0, SRCINVERT);
    EXPECT_EQ(surface_.PixelColor(1, 1), RGB(0, 128, 0));
    EXPECT_EQ(surface_.PixelColor(2, 1), kBlue);
    EXPECT_EQ(surface_.PixelColor(3, 1), RGB(0, 128, 0));

    SelectObject(image, oldImage);
    SelectObject(mask, oldMask);
    DeleteObject(imageBitmap);
    DeleteObject(maskBitmap);
    DeleteDC(image);
    DeleteDC(mask);
}

TEST_F(GdiDrawTest, TransparentBltLeavesTheKeyColourOutAndDrawsTheRestOpaque) {
    // 13 columns: whole groups of four and a rest. The key is matched on colour alone, whatever
    // the alpha of the source pixel; what is drawn comes out opaque.
    Surface art(13, 2);
    // Row 0 has zero alpha throughout, on the key colour as well, and row 1 mixes opaque key
    // pixels with half-transparent red. The largest blue value is 0x10 * 12 = 0xC0, so it stays
    // within its byte.
    for (int x = 0; x < 13; ++x) {
        art.SetPixel(x, 0, x % 3 == 0 ? 0x00FF00FF : 0x00000000u | (0x10u * x));
        art.SetPixel(x, 1, x % 5 == 1 ? 0xFFFF00FF : 0x80FF0000u);
    }
    HDC memory = CreateCompatibleDC(dc_);
    HBITMAP bitmap = CreateBitmapFromSurface(art);
    HGDIOBJ old = SelectObject(memory, bitmap);
    const std::uint32_t green = Surface::ArgbFromColorRef(RGB(0, 128, 0));
    surface_.Fill(RECT{0, 0, 16, 12}, green);
    EXPECT_TRUE(TransparentBlt(dc_, 2, 3, 13, 2, memory, 0, 0, 13, 2, RGB(255, 0, 255)));
    for (int x = 0; x < 13; ++x) {
        EXPECT_EQ(surface_.Pixel(x + 2, 3), x % 3 == 0 ? green : 0xFF000000u | (0x10u * x)) << x;
        EXPECT_EQ(surface_.Pixel(x + 2, 4), x % 5 == 1 ? green : 0xFFFF0000u) << x;
    }
    // The block covers columns 2 to 14; the neighbours on both sides must be untouched.
    EXPECT_EQ(surface_.Pixel(1, 3), green);
    EXPECT_EQ(surface_.Pixel(15, 3), green);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

TEST_F(GdiDrawTest, StretchBltScalesAndMirrors) {
    Surface art(2, 1);
    art.SetPixel(0, 0, 0xFFFF0000);
    art.SetPixel(1, 0, 0xFF0000FF);
    HDC memory = CreateCompatibleDC(dc_);
    HBITMAP bitmap = CreateBitmapFromSurface(art);
    HGDIOBJ old = SelectObject(memory, bitmap);
    // Each source pixel becomes a 2 by 2 block.
    StretchBlt(dc_, 0, 0, 4, 2, memory, 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(PixelsOf(surface_, kRed), (Pixels{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
    EXPECT_EQ(PixelsOf(surface_, kBlue), (Pixels{{2, 0}, {3, 0}, {2, 1}, {3, 1}}));
    // The negative width mirrors: source pixel 0, the red one, lands on x = 9 and the blue one on
    // x = 8.
    StretchBlt(dc_, 10, 5, -2, 1, memory, 0, 0, 2, 1, SRCCOPY); // covers x 8..9 mirrored
    EXPECT_EQ(surface_.PixelColor(8, 5), kBlue);
    EXPECT_EQ(surface_.PixelColor(9, 5), kRed);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

TEST_F(GdiDrawTest, BlitWithinOneSurfaceReadsThePixelsAsTheyWere) {
    for (int x = 0; x < 4; ++x)
        surface_.SetPixel(x, 0, x % 2 ? 0xFFFF0000 : 0xFF0000FF);
    // Source and destination overlap by three pixels. A plain left-to-right copy would read pixels
    // it had just written and spread the blue of x = 0 over the whole range.
    BitBlt(dc_, 1, 0, 4, 1, dc_, 0, 0, SRCCOPY);
    EXPECT_EQ(surface_.PixelColor(1, 0), kBlue);
    EXPECT_EQ(surface_.PixelColor(2, 0), kRed);
    EXPECT_EQ(surface_.PixelColor(4, 0), kRed);
}

TEST_F(GdiDrawTest, HugeCoordinatesAreClippedNotWalked) {
    Use(CreateSolidBrush(kRed));
    // The width of 4000000000 does not fit in a 32-bit int. The frame lies far outside, so only
    // the red fill reaches the surface.
    Rectangle(dc_, -2000000000, -2000000000, 2000000000, 2000000000);
    EXPECT_EQ(surface_.PixelColor(8, 8), kRed);
    // The smallest int is written as a difference because 2147483648 is not an int literal. The
    // line must be cut to the 16 visible pixels without stepping through the rest.
    MoveToEx(dc_, -2147483647 - 1, 6, nullptr);
    LineTo(dc_, 2147483647, 6);
    EXPECT_EQ(surface_.PixelColor(0, 6), kBlack);
    EXPECT_EQ(surface_.PixelColor(15, 6), kBlack);
    MoveToEx(dc_, -2000000000, -2000000000, nullptr);
    LineTo(dc_, 2000000000, 2000000000);
    EXPECT_EQ(surface_.PixelColor(3, 3), kBlack);
    // Adding this origin to the coordinates below goes past the int range. (3,3) is black from the
    // diagonal line, so white there would mean that a wrapped sum had brought PatBlt's area back
    // onto the surface.
    SetViewportOrgEx(dc_, 2147483647, 2147483647, nullptr);
    const RECT r{2147483640, 0, 2147483647, 10};
    FillRect(dc_, &r, GetStockObject(BLACK_BRUSH));
    PatBlt(dc_, 0, 0, 2147483647, 2147483647, WHITENESS);
    EXPECT_EQ(surface_.PixelColor(3, 3), kBlack);
}

TEST(GdiDrawEmptyTest, AnEmptySurfaceTakesDrawingWithoutHarm) {
    Surface empty;
    HDC dc = CreateWindowDC(&empty, POINT{}, {RECT{0, 0, 100, 100}});
    const RECT r{0, 0, 50, 50};
    // Drawing that is clipped away entirely still counts as success; only reading a pixel fails,
    // as there is none.
    EXPECT_EQ(FillRect(dc, &r, GetStockObject(BLACK_BRUSH)), 1);
    EXPECT_TRUE(Rectangle(dc, 0, 0, 10, 10));
    EXPECT_TRUE(LineTo(dc, 30, 30));
    EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
    RECT box;
    // The clip asked for was 100 by 100, but it is limited to the surface, which has no area.
    EXPECT_EQ(GetClipBox(dc, &box), NULLREGION);
    DeleteWindowDC(dc);
}

} // namespace
} // namespace fw
