/*
 * Loads bitmaps from a module's resources with LoadBitmapA and checks the pixels, colour depth and
 * handles that come back. The fixture registers a module and fills it with packed DIBs from
 * EncodeDib, among them one with a changed bit count and one under another resource type. The
 * tests load by name and number, count live GDI objects around failed loads, and draw into one
 * bitmap to see that others of the same resource keep their pixels.
 */
#include "qeledit/framework/win/BitmapResource.h"

#include "qeledit/framework/draw/Dib.h"
#include "qeledit/framework/draw/Gdi.h"
#include "qeledit/framework/win/Resource.h"

#include <gtest/gtest.h>

using namespace fw;

namespace {

// Two 16x16 glyphs side by side, 4 bits per pixel: the shape of the package's button bitmaps.
DibImage GlyphStrip() {
    DibImage image;
    image.bitCount = 4;
    image.palette = StandardPalette(4);
    image.surface = Surface(32, 16);
    // The colour index is (x / 4 + y) % 16: blocks four pixels wide that shift by one colour per
    // row, so a flipped or shifted decode gives other pixels. Pixel (9, 15) gets (2 + 15) % 16 =
    // 1.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            image.surface.SetPixel(x, y, image.palette[(x / 4 + y) % 16]);
    return image;
}

class LoadBitmapTest : public ::testing::Test {
protected:
    void SetUp() override {
        module = RegisterModule("/pkg/QelEditD4.so");
        strip = GlyphStrip();
        const std::vector<std::uint8_t> packed = EncodeDib(strip);
        // 40 bytes of header, 16 palette entries of 4 bytes and 16 rows of 32 / 2 = 16 bytes: 40 +
        // 64 + 256 = 360.
        ASSERT_EQ(packed.size(), 360u);
        AddResource(module, RT_BITMAP, "QELBMP_CHECKED", packed);
        AddResource(module, RT_BITMAP, MAKEINTRESOURCE(5), packed);
        std::vector<std::uint8_t> broken = packed;
        // Byte 14 is the low byte of the header's bit count; the rest of the data stays that of a
        // 4-bit image.
        broken[14] = 16; // 16 bits per pixel
        AddResource(module, RT_BITMAP, "BROKEN", broken);
        AddResource(module, RT_RCDATA, "NOTABITMAP", packed);
    }
    void TearDown() override { UnregisterModule(module); }

    HINSTANCE module = nullptr;
    DibImage strip;
};

TEST_F(LoadBitmapTest, NamedResourceBecomesABitmapWithItsPixels) {
    // Names match whatever their case, and "#5" means the resource added with MAKEINTRESOURCE(5).
    for (LPCSTR name : {"QELBMP_CHECKED", "qelbmp_checked", "#5"}) {
        HBITMAP bitmap = LoadBitmapA(module, name);
        ASSERT_NE(bitmap, nullptr) << name;
        const Surface* pixels = GetBitmapSurface(bitmap);
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(pixels->Width(), 32);
        EXPECT_EQ(pixels->Height(), 16);
        EXPECT_EQ(pixels->Pixels(), strip.surface.Pixels()) << name;
        EXPECT_EQ(DeleteObject(bitmap), TRUE);
    }
}

TEST_F(LoadBitmapTest, MissingOrBadResourcesGiveANullHandle) {
    const std::size_t live = GdiLiveObjectCount();
    // A handle that was valid once: the module is registered and taken away again before the load.
    HINSTANCE gone = RegisterModule("gone");
    UnregisterModule(gone);
    struct Case {
        HINSTANCE module;
        LPCSTR name;
    };
    const Case cases[] = {
        {module, "QelBmp_Search"},
        {module, "BROKEN"},
        {module, "NOTABITMAP"},
        {module, "../QELBMP_CHECKED"},
        {module, ""},
        {module, nullptr},
        {nullptr, "QELBMP_CHECKED"},
        {gone, "QELBMP_CHECKED"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadBitmapA(c.module, c.name), nullptr) << (c.name ? c.name : "(null)");
    // A load that fails halfway must not leave a GDI object behind.
    EXPECT_EQ(GdiLiveObjectCount(), live);
}

TEST_F(LoadBitmapTest, BlackAndWhiteResourceIsMonochrome) {
    Surface s(10, 3, 0xFF000000);
    s.SetPixel(2, 1, 0xFFFFFFFF);
    AddResource(module, RT_BITMAP, "MONO", EncodeDib(s, 1, StandardPalette(1)));
    AddResource(module, RT_BITMAP, "REDBLUE",
                EncodeDib(s, 1, std::vector<std::uint32_t>{0xFFFF0000, 0xFF0000FF}));
    struct Case {
        LPCSTR name;
        WORD bits;
    };
    // Both images have 1 bit per pixel and the palette decides: black and white stays a 1-bit
    // bitmap, red and blue becomes a 32-bit one, which can keep its colours.
    for (const Case& c : {Case{"MONO", 1}, Case{"REDBLUE", 32}}) {
        HBITMAP bitmap = LoadBitmapA(module, c.name);
        ASSERT_NE(bitmap, nullptr);
        BITMAP info;
        ASSERT_NE(GetObjectA(bitmap, sizeof info, &info), 0);
        EXPECT_EQ(info.bmBitsPixel, c.bits) << c.name;
        EXPECT_EQ(info.bmWidth, 10);
        DeleteObject(bitmap);
    }
}

TEST_F(LoadBitmapTest, BitmapsOfOneResourceShareItsPixelsUntilOneIsDrawnInto) {
    HBITMAP first = LoadBitmapA(module, "QELBMP_CHECKED");
    HBITMAP second = LoadBitmapA(module, "#5");
    HBITMAP third = LoadBitmapA(module, "qelbmp_checked");
    ASSERT_TRUE(first && second && third);
    EXPECT_TRUE(GetBitmapSurface(first)->SharesPixelsWith(*GetBitmapSurface(third)));
    // Another resource with the same bytes is decoded on its own.
    EXPECT_FALSE(GetBitmapSurface(first)->SharesPixelsWith(*GetBitmapSurface(second)));

    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, first);
    SetPixel(dc, 3, 2, RGB(1, 2, 3));
    SelectObject(dc, old);
    DeleteDC(dc);
    // Drawing gives the first bitmap pixels of its own; the third one and a later load still have
    // those of the resource.
    EXPECT_EQ(GetBitmapSurface(first)->PixelColor(3, 2), RGB(1, 2, 3));
    EXPECT_FALSE(GetBitmapSurface(first)->SharesPixelsWith(*GetBitmapSurface(third)));
    EXPECT_EQ(GetBitmapSurface(third)->Pixels(), strip.surface.Pixels());
    HBITMAP again = LoadBitmapA(module, "QELBMP_CHECKED");
    EXPECT_EQ(GetBitmapSurface(again)->Pixels(), strip.surface.Pixels());

    // New bytes for the resource are decoded afresh.
    AddResource(module, RT_BITMAP, "QELBMP_CHECKED", EncodeDib(Surface(4, 4, 0xFF00FF00), 24, {}));
    HBITMAP changed = LoadBitmapA(module, "QELBMP_CHECKED");
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(GetBitmapSurface(changed)->Width(), 4);
    EXPECT_EQ(GetBitmapSurface(changed)->PixelColor(0, 0), RGB(0, 255, 0));
    for (HBITMAP bitmap : {first, second, third, again, changed})
        DeleteObject(bitmap);
}

TEST(CreateMonochromeBitmap, WhiteIsSetAndEverythingElseClear) {
    // 17 pixels wide, so column 16 lies past the first 16 bits of a row; the checks on columns 15
    // and 16 catch a mistake in the bit or row arithmetic.
    Surface s(17, 2, 0xFF123456);
    s.SetPixel(0, 0, 0xFFFFFFFF);
    s.SetPixel(16, 1, 0xFFFFFFFF);
    HBITMAP bitmap = CreateMonochromeBitmap(s);
    ASSERT_NE(bitmap, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 16, 1), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 15, 1), RGB(0, 0, 0));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

} // namespace
