/*
 * Checks a bitmap object that owns a GDI handle, from sizing and drawing through copying,
 * streaming and loading from resources to transparent drawing. Tests mostly paint a small image
 * through the canvas, run one operation and compare the raw pixels behind the handle. Ownership
 * runs through all of it: the bitmap frees its handle unless it is released, and bitmaps loaded
 * from one resource share an object until one is drawn into or its handle is taken. The resource
 * tests register a module first and remove it afterwards, and the leak checks compare live object
 * counts before and after a scope.
 */
#include "qeledit/framework/graphics/Bitmap.h"

#include "qeledit/framework/draw/Dib.h"
#include "qeledit/framework/draw/Gdi.h"
#include "qeledit/framework/win/BitmapResource.h"
#include "qeledit/framework/win/Resource.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace fw;

namespace {

// Goes through Handle(), which gives a bitmap loaded from a shared resource an object of its own,
// so the sharing test reads Pixels() instead. With no surface behind the handle the failure is
// recorded and an empty static surface returned, so the caller's comparison fails without
// dereferencing null.
const Surface& PixelsOf(TBitmap& bitmap) {
    const Surface* pixels = GetBitmapSurface(bitmap.Handle());
    EXPECT_NE(pixels, nullptr);
    static const Surface none;
    return pixels ? *pixels : none;
}

// A 6x4 image with a red bottom-left pixel and a few other colours.
void Paint(TBitmap& bitmap) {
    // The size comes first because a new bitmap has no pixels to draw on. The fill then covers
    // whatever an earlier image left.
    bitmap.SetSize(6, 4);
    bitmap.Canvas().Brush().SetColor(clRed);
    bitmap.Canvas().FillRect(RECT{0, 0, 6, 4});
    bitmap.Canvas().SetPixels(1, 1, clBlue);
    bitmap.Canvas().SetPixels(5, 0, clLime);
}

TEST(Bitmap, NewBitmapIsEmptyAndSizingGivesWhitePixels) {
    TBitmap bitmap;
    EXPECT_TRUE(bitmap.Empty());
    EXPECT_EQ(bitmap.Handle(), nullptr);
    EXPECT_EQ(bitmap.Width(), 0);
    bitmap.SetSize(3, 2);
    EXPECT_FALSE(bitmap.Empty());
    EXPECT_EQ(bitmap.Width(), 3);
    EXPECT_EQ(bitmap.Height(), 2);
    // Six pixels for 3 by 2, each opaque white.
    EXPECT_EQ(PixelsOf(bitmap).Pixels(), std::vector<std::uint32_t>(6, 0xFFFFFFFF));
    EXPECT_THROW(bitmap.SetWidth(-1), EInvalidGraphic);
}

TEST(Bitmap, ResizingKeepsTheTopLeftOfTheImage) {
    TBitmap bitmap;
    Paint(bitmap);
    bitmap.SetWidth(8);
    EXPECT_EQ(bitmap.Canvas().Pixels(1, 1), clBlue);
    // Widening from 6 to 8 adds columns 6 and 7, and these are white like the pixels of a newly
    // sized bitmap.
    EXPECT_EQ(bitmap.Canvas().Pixels(7, 0), clWhite);
    bitmap.SetHeight(2);
    EXPECT_EQ(bitmap.Height(), 2);
    EXPECT_EQ(bitmap.Canvas().Pixels(5, 0), clLime);
    // One side of zero is enough to make the bitmap empty, although the width is still 8 before
    // the call.
    bitmap.SetHeight(0);
    EXPECT_TRUE(bitmap.Empty());
}

TEST(Bitmap, AssignMakesADeepCopy) {
    TBitmap source;
    Paint(source);
    source.SetTransparent(true);
    source.SetTransparentColor(clLime);
    TBitmap copy;
    copy.Assign(&source);
    // Different handles alone would not prove a deep copy, so the lines below draw into each
    // bitmap in turn and look for the change in the other.
    ASSERT_NE(copy.Handle(), source.Handle());
    EXPECT_EQ(PixelsOf(copy).Pixels(), PixelsOf(source).Pixels());
    EXPECT_TRUE(copy.Transparent());
    EXPECT_EQ(copy.TransparentColor(), clLime);

    source.Canvas().SetPixels(0, 0, clYellow);
    EXPECT_EQ(copy.Canvas().Pixels(0, 0), clRed);
    copy.Canvas().SetPixels(2, 2, clBlack);
    EXPECT_EQ(source.Canvas().Pixels(2, 2), clRed);
}

TEST(Bitmap, AssignNullOrEmptyEmptiesAndFreesTheHandle) {
    TBitmap bitmap;
    Paint(bitmap);
    // Kept so that the test can ask about the object after the bitmap has let go of it:
    // GetObjectType gives 0 for a handle that no longer exists.
    HBITMAP old = bitmap.Handle();
    int changes = 0;
    // Set after Paint, whose drawing would otherwise be counted; emptying the bitmap must notify
    // exactly once.
    bitmap.OnChange = [&](TGraphic*) { ++changes; };
    bitmap.Assign(nullptr);
    EXPECT_TRUE(bitmap.Empty());
    EXPECT_EQ(GetObjectType(old), 0u);
    EXPECT_EQ(changes, 1);

    Paint(bitmap);
    TBitmap empty;
    bitmap.Assign(&empty);
    EXPECT_TRUE(bitmap.Empty());
    bitmap.Assign(&bitmap); // self-assignment changes nothing
    EXPECT_TRUE(bitmap.Empty());
}

TEST(Bitmap, SetHandleTakesOwnershipAndReleaseHandleGivesItBack) {
    // The surface's 0xFF00FF00 is opaque green, which the canvas reads back as clLime.
    HBITMAP raw = CreateBitmapFromSurface(Surface(5, 7, 0xFF00FF00));
    {
        TBitmap bitmap;
        bitmap.SetHandle(raw);
        EXPECT_EQ(bitmap.Width(), 5);
        EXPECT_EQ(bitmap.Height(), 7);
        EXPECT_EQ(bitmap.Canvas().Pixels(4, 6), clLime);
        EXPECT_EQ(bitmap.Handle(), raw);
    }
    EXPECT_EQ(GetObjectType(raw), 0u); // freed with the bitmap

    HBITMAP kept = CreateBitmapFromSurface(Surface(2, 2));
    {
        TBitmap bitmap;
        bitmap.SetHandle(kept);
        bitmap.Canvas().SetPixels(0, 0, clBlue); // canvas holds the handle in its DC
        EXPECT_EQ(bitmap.ReleaseHandle(), kept);
        EXPECT_TRUE(bitmap.Empty());
    }
    ASSERT_EQ(GetObjectType(kept), OBJ_BITMAP);
    // Released from the canvas DC: it can go into another DC.
    HDC dc = CreateCompatibleDC(nullptr);
    // GDI lets a bitmap be selected into one DC at a time, so this would return null if the canvas
    // still held it.
    HGDIOBJ old = SelectObject(dc, kept);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 255));
    // The old bitmap goes back in before the DC is deleted, because a bitmap still selected into a
    // DC cannot be deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(kept);

    TBitmap bitmap;
    Paint(bitmap);
    bitmap.SetHandle(nullptr);
    EXPECT_TRUE(bitmap.Empty());
}

TEST(Bitmap, StreamRoundTripKeepsPixelsAndFormat) {
    struct Case {
        TPixelFormat format;
        bool monochrome;
    };
    for (const Case& c : {Case{pfDevice, false}, Case{pf24bit, false}, Case{pf8bit, false},
                          Case{pf4bit, false}, Case{pf1bit, true}}) {
        TBitmap source;
        Paint(source);
        // Reducing the format already changes the source's pixels, so the comparison below is with
        // the reduced image and must match exactly even at one bit.
        source.SetPixelFormat(c.format);
        std::stringstream stream;
        source.SaveToStream(stream);
        // The loader must stop at the end of its own image, so that whatever the caller stored
        // behind it can still be read.
        stream << "trailing";
        TBitmap loaded;
        loaded.LoadFromStream(stream);
        EXPECT_EQ(loaded.Monochrome(), c.monochrome);
        // A device bitmap has no file format of its own and is written with 24 bits, so that one
        // case comes back as pf24bit.
        EXPECT_EQ(loaded.PixelFormat(), c.format == pfDevice ? pf24bit : c.format);
        EXPECT_EQ(PixelsOf(loaded).Pixels(), PixelsOf(source).Pixels()) << c.format;
        std::string rest;
        stream >> rest;
        EXPECT_EQ(rest, "trailing");
    }
}

TEST(Bitmap, ReducingColoursMapsToTheNearestOfThePalette) {
    TBitmap bitmap;
    bitmap.SetSize(2, 1);
    bitmap.Canvas().SetPixels(0, 0, static_cast<TColor>(RGB(250, 250, 250)));
    bitmap.Canvas().SetPixels(1, 0, static_cast<TColor>(RGB(30, 0, 10)));
    // With two colours left, the light grey 250 goes to white and the dark (30,0,10) to black.
    bitmap.SetMonochrome(true);
    EXPECT_TRUE(bitmap.Monochrome());
    EXPECT_EQ(bitmap.PixelFormat(), pf1bit);
    EXPECT_EQ(bitmap.Canvas().Pixels(0, 0), clWhite);
    EXPECT_EQ(bitmap.Canvas().Pixels(1, 0), clBlack);
    bitmap.SetMonochrome(false);
    EXPECT_FALSE(bitmap.Monochrome());
    // Going back to colour does not restore what was lost: the pixel stays pure white and not 250.
    EXPECT_EQ(bitmap.Canvas().Pixels(0, 0), clWhite);
    EXPECT_THROW(bitmap.SetPixelFormat(pfCustom), EInvalidGraphic);
}

TEST(Bitmap, EmptyAndMalformedStreams) {
    std::stringstream empty;
    TBitmap bitmap;
    // Painted first, so that Empty() below proves the empty stream cleared an image.
    Paint(bitmap);
    bitmap.LoadFromStream(empty);
    EXPECT_TRUE(bitmap.Empty());

    std::stringstream out;
    bitmap.SaveToStream(out);
    // An empty bitmap writes no bytes at all, which matches the load above: nothing in the stream
    // means an empty bitmap.
    EXPECT_TRUE(out.str().empty());

    // One stream ends after the signature, one has the wrong signature, and one stops after the
    // 14-byte file header. The last needs its explicit length, because a plain literal would be
    // cut at the first zero byte.
    for (std::string bad : {std::string("BM"), std::string("XXXXXXXXXXXXXXXXXXXXXXXXX"),
                            std::string("BM\x40\0\0\0\0\0\0\0\x36\0\0\0", 14)}) {
        std::stringstream stream(bad);
        EXPECT_THROW(bitmap.LoadFromStream(stream), EInvalidGraphic);
    }
}

TEST(Bitmap, TransparentColourIsTheBottomLeftPixelUnlessFixed) {
    TBitmap bitmap;
    // With no pixel to take the colour from, the answer is clDefault.
    EXPECT_EQ(bitmap.TransparentColor(), clDefault);
    Paint(bitmap);
    bitmap.Canvas().SetPixels(0, 3, clAqua);
    EXPECT_EQ(bitmap.TransparentMode(), tmAuto);
    EXPECT_EQ(bitmap.TransparentColor(), clAqua);
    // Setting a colour also switches the mode to tmFixed, so the corner pixel no longer counts.
    bitmap.SetTransparentColor(clBlue);
    EXPECT_EQ(bitmap.TransparentMode(), tmFixed);
    EXPECT_EQ(bitmap.TransparentColor(), clBlue);
    bitmap.SetTransparentMode(tmAuto);
    EXPECT_EQ(bitmap.TransparentColor(), clAqua);
    // Switching to tmFixed by hand freezes the colour in force, aqua. It does not bring back the
    // earlier blue, and painting the corner red afterwards has no effect.
    bitmap.SetTransparentMode(tmFixed);
    bitmap.Canvas().SetPixels(0, 3, clRed);
    EXPECT_EQ(bitmap.TransparentColor(), clAqua);
}

TEST(Bitmap, CanvasDrawingNotifiesTheBitmap) {
    TBitmap bitmap;
    bitmap.SetSize(4, 4);
    int changes = 0;
    // Attached after SetSize, so the count covers the two drawing calls alone, one notification
    // for each.
    bitmap.OnChange = [&](TGraphic* sender) {
        EXPECT_EQ(sender, &bitmap);
        ++changes;
    };
    bitmap.Canvas().FillRect(RECT{0, 0, 2, 2});
    bitmap.Canvas().SetPixels(3, 3, clBlack);
    EXPECT_EQ(changes, 2);
}

// Registers a module holding one 24x24 image with 4 bits a pixel, stored both by name and by
// number. The image stays in the fixture as the expected result. Its colours come from the 4-bit
// palette, so encoding it loses nothing and loaded pixels can be compared exactly.
class BitmapResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        module = RegisterModule("/pkg/QelEditD4.so");
        image.bitCount = 4;
        image.palette = StandardPalette(4);
        image.surface = Surface(24, 24, image.palette[7]);
        image.surface.SetPixel(3, 20, image.palette[12]);
        AddResource(module, RT_BITMAP, "TQELEDIT", EncodeDib(image));
        AddResource(module, RT_BITMAP, MAKEINTRESOURCE(9), EncodeDib(image));
    }
    void TearDown() override { UnregisterModule(module); }
    HINSTANCE module = nullptr;
    DibImage image;
};

TEST_F(BitmapResourceTest, BitmapsOfOneResourceShareOneObjectUntilOneIsDrawnInto) {
    const std::size_t live = GdiLiveObjectCount();
    {
        TBitmap a;
        TBitmap b;
        TBitmap c;
        for (TBitmap* bitmap : {&a, &b, &c})
            bitmap->LoadSharedBitmap(module, "TQELEDIT");
        // Three loads add a single GDI object.
        EXPECT_EQ(GdiLiveObjectCount(), live + 1);
        ASSERT_NE(a.Pixels(), nullptr);
        // Compares addresses, not contents: equal pointers mean one shared surface.
        EXPECT_EQ(a.Pixels(), b.Pixels());
        EXPECT_EQ(a.Pixels()->Pixels(), image.surface.Pixels());
        // As LoadBitmapA gives it: a device bitmap, not the resource's 4-bit format.
        EXPECT_EQ(a.PixelFormat(), pfDevice);

        a.Canvas().SetPixels(0, 0, clRed);
        EXPECT_EQ(a.Pixels()->PixelColor(0, 0), ColorToRGB(clRed));
        EXPECT_EQ(b.Pixels()->Pixels(), image.surface.Pixels());
        // Drawing into a detaches it alone, and the other two go on sharing.
        EXPECT_EQ(b.Pixels(), c.Pixels());
        EXPECT_NE(a.Pixels(), b.Pixels());

        // Taking the handle gives the caller one to draw into as well.
        HBITMAP own = b.Handle();
        EXPECT_NE(GetBitmapSurface(own), c.Pixels());
        EXPECT_EQ(c.Pixels()->Pixels(), image.surface.Pixels());
    }
    // The shared object goes with its last user; nothing is kept cached for a later load.
    EXPECT_EQ(GdiLiveObjectCount(), live);
}

TEST_F(BitmapResourceTest, ANameTheModuleDoesNotHoldGivesAnEmptyBitmap) {
    TBitmap bitmap;
    bitmap.LoadSharedBitmap(module, "TQELEDIT");
    ASSERT_FALSE(bitmap.Empty());
    for (const char* name : {"NOSUCHGLYPH", ""}) {
        bitmap.LoadSharedBitmap(module, name);
        EXPECT_TRUE(bitmap.Empty()) << name;
        // Reloads the image, so each miss starts from a bitmap that has something to lose.
        bitmap.LoadSharedBitmap(module, "TQELEDIT");
    }
    bitmap.LoadSharedBitmap(nullptr, "TQELEDIT");
    EXPECT_TRUE(bitmap.Empty());
}

TEST_F(BitmapResourceTest, LoadsByNameOrIdAndRaisesForMissingOnes) {
    TBitmap bitmap;
    // The resource was added as "TQELEDIT", so this also shows that names are matched without
    // regard to case.
    bitmap.LoadFromResourceName(module, "TQelEdit");
    // This loader keeps the resource's own 4-bit format, where LoadSharedBitmap gives a device
    // bitmap.
    EXPECT_EQ(bitmap.PixelFormat(), pf4bit);
    EXPECT_EQ(PixelsOf(bitmap).Pixels(), image.surface.Pixels());
    TBitmap byId;
    byId.LoadFromResourceID(module, 9);
    EXPECT_EQ(PixelsOf(byId).Pixels(), image.surface.Pixels());
    try {
        bitmap.LoadFromResourceName(module, "TQELSPECIALEDIT");
        FAIL();
    } catch (const EResourceError& e) {
        EXPECT_EQ(e.Message(), "Resource TQELSPECIALEDIT not found");
    }
    EXPECT_THROW(bitmap.LoadFromResourceID(module, 10), EResourceError);
    EXPECT_FALSE(bitmap.Empty()); // a failed load keeps the image
}

TEST_F(BitmapResourceTest, LoadBitmapHandleBecomesTheGlyph) {
    TBitmap glyph;
    glyph.SetHandle(LoadBitmapA(module, "tqeledit"));
    EXPECT_EQ(glyph.Width(), 24);
    // LoadBitmapA gives null for a name the module lacks, and setting a null handle empties the
    // glyph without an exception.
    glyph.SetHandle(LoadBitmapA(module, "QelBmp_Search"));
    EXPECT_TRUE(glyph.Empty());
}

TEST(Bitmap, DrawPartIsDrawingATransparentBitmapOfThatPart) {
    // A 12x4 strip: its right half alone, with red left out, on colour and monochrome
    // targets (the masked copy), from colour and monochrome strips.
    for (const bool monoStrip : {false, true}) {
        for (const bool monoTarget : {false, true}) {
            SCOPED_TRACE(std::string(monoStrip ? "mono" : "colour") + " strip, " +
                         (monoTarget ? "mono" : "colour") + " target");
            TBitmap strip;
            strip.SetSize(12, 4);
            strip.Canvas().Brush().SetColor(clRed);
            strip.Canvas().FillRect(RECT{0, 0, 12, 4});
            strip.Canvas().SetPixels(7, 1, clBlue);
            strip.Canvas().SetPixels(11, 3, clWhite);
            strip.Canvas().SetPixels(2, 2, clLime);
            if (monoStrip)
                strip.SetMonochrome(true);
            // Reducing the strip to two colours turns red into black, so the colour to leave out
            // has to follow.
            const TColor clear = monoStrip ? clBlack : clRed;
            TBitmap part;
            part.SetSize(6, 4);
            // Copies columns 6 to 11 to the origin, giving the separate bitmap that DrawPart is
            // measured against.
            part.Canvas().CopyRect(RECT{0, 0, 6, 4}, strip.Canvas(), RECT{6, 0, 12, 4});
            part.SetTransparentColor(clear);
            part.SetTransparent(true);

            // Builds a fresh, identical background for each call, so the two ways of drawing start
            // from the same pixels.
            auto target = [&] {
                auto bitmap = std::make_unique<TBitmap>();
                bitmap->SetSize(10, 6);
                bitmap->Canvas().Brush().SetColor(clYellow);
                bitmap->Canvas().FillRect(RECT{0, 0, 10, 6});
                if (monoTarget)
                    bitmap->SetMonochrome(true);
                return bitmap;
            };
            auto expected = target();
            expected->Canvas().Draw(2, 1, part);
            auto drawn = target();
            // Source and destination are both 6 by 4, so nothing is scaled and the pixels can
            // match exactly.
            strip.DrawPart(drawn->Canvas(), RECT{2, 1, 8, 5}, RECT{6, 0, 12, 4}, clear);
            EXPECT_EQ(PixelsOf(*drawn).Pixels(), PixelsOf(*expected).Pixels());
            if (!monoTarget) {
                // Guards against both ways drawing nothing. A monochrome target is left out
                // because it may rightly stay unchanged: yellow has become white there, and a
                // monochrome strip's one visible pixel is white as well.
                EXPECT_NE(PixelsOf(*drawn).Pixels(), PixelsOf(*target()).Pixels());
            }
            if (monoStrip || monoTarget)
                continue;
            // The strip stays free for a canvas of its own after being drawn from.
            strip.Canvas().SetPixels(8, 2, clBlue);
            strip.DrawPart(drawn->Canvas(), RECT{2, 1, 8, 5}, RECT{6, 0, 12, 4}, clear);
            // Strip pixel (8,2) lies 2 columns and 2 rows into the part, which is drawn at (2,1),
            // so it appears at (4,3).
            EXPECT_EQ(drawn->Canvas().Pixels(4, 3), clBlue);
        }
    }
}

TEST(Bitmap, NoHandlesLeak) {
    // Both counts are taken before the inner scope and compared after it, when the destructors
    // have run. In between, the steps replace handles, use canvases and draw with a mask, each of
    // which can leave an object or DC behind.
    const std::size_t objects = GdiLiveObjectCount();
    const std::size_t dcs = LiveDeviceContextCount();
    {
        TBitmap a;
        Paint(a);
        a.Canvas().TextOut(0, 0, "x");
        TBitmap b;
        b.Assign(&a);
        b.SetTransparent(true);
        a.Canvas().Draw(0, 0, b);
        TBitmap c;
        c.Assign(&a);
        c.DrawPart(b.Canvas(), RECT{0, 0, 2, 2}, RECT{1, 1, 3, 3}, clRed);
        b.SetMonochrome(true);
        std::stringstream stream;
        b.SaveToStream(stream);
        // Loading over an existing image must also free the handle it replaces.
        a.LoadFromStream(stream);
    }
    EXPECT_EQ(GdiLiveObjectCount(), objects);
    EXPECT_EQ(LiveDeviceContextCount(), dcs);
}

} // namespace
