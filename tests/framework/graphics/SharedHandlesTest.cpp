// Graphics objects that describe the same thing share one GDI handle: fonts of one description,
// solid brushes of one colour (bitmaps of one resource: BitmapTest). Sharing must never let one
// object's change show in another.

#include "qeledit/framework/graphics/Brush.h"
#include "qeledit/framework/graphics/Font.h"

#include "qeledit/framework/draw/Gdi.h"

#include <gtest/gtest.h>

#include <functional>

using namespace fw;

namespace {

TEST(SharedHandles, FontsShareTheirHandleExactlyWhenTheirDescriptionsMatch) {
    struct Case {
        const char* what;
        std::function<void(TFont&)> change;
        // Whether both fonts must report an equal handle once the change is made.
        bool shared;
    };
    const Case cases[] = {
        {"nothing", [](TFont&) {}, true},
        {"the same name again", [](TFont& f) { f.SetName("MS Sans Serif"); }, true},
        {"colour (not part of the GDI font)", [](TFont& f) { f.SetColor(clRed); }, true},
        {"size", [](TFont& f) { f.SetSize(12); }, false},
        {"name", [](TFont& f) { f.SetName("DejaVu Sans"); }, false},
        {"style", [](TFont& f) { f.SetStyle(TFontStyles{fsBold}); }, false},
        {"pitch", [](TFont& f) { f.SetPitch(fpFixed); }, false},
    };
    for (const Case& c : cases) {
        TFont plain;
        TFont other;
        // The change lands before either Handle() call, so the handles compared belong to the
        // finished descriptions. A fresh pair per case keeps one change out of the next.
        c.change(other);
        EXPECT_EQ(plain.Handle() == other.Handle(), c.shared) << c.what;
    }
}

TEST(SharedHandles, AChangedFontTakesAnotherHandleAndLeavesTheSharedOneAlive) {
    // A baseline rather than zero, since other GDI objects may already be live; the counts below
    // are relative to it.
    const std::size_t live = GdiLiveObjectCount();
    {
        TFont a;
        TFont b;
        HFONT shared = a.Handle();
        ASSERT_EQ(b.Handle(), shared);
        EXPECT_EQ(GdiLiveObjectCount(), live + 1);
        b.SetSize(20);
        EXPECT_NE(b.Handle(), shared);
        EXPECT_EQ(a.Handle(), shared);
        LOGFONTA description{};
        // Asked of the GDI after b has moved on: a freed handle would fail the size check, and one
        // altered in place would no longer report a's height.
        ASSERT_EQ(GetObjectA(shared, sizeof description, &description),
                  static_cast<int>(sizeof description));
        EXPECT_EQ(description.lfHeight, -11);
    }
    // The last user gave it back.
    EXPECT_EQ(GdiLiveObjectCount(), live);
}

TEST(SharedHandles, SolidBrushesShareByColourAndAClearOneIsTheStockNullBrush) {
    const std::size_t live = GdiLiveObjectCount();
    {
        TBrush a;
        TBrush b;
        TBrush c;
        a.SetColor(clRed);
        b.SetColor(clRed);
        c.SetColor(clBlue);
        EXPECT_EQ(a.Handle(), b.Handle());
        EXPECT_NE(a.Handle(), c.Handle());
        // Three brushes but two colours, so two GDI objects: one red shared by a and b, one blue.
        EXPECT_EQ(GdiLiveObjectCount(), live + 2);
        // b gives up the red brush here while a still holds it, so a's handle must stay valid and
        // red.
        b.SetStyle(bsClear);
        EXPECT_EQ(b.Handle(), GetStockObject(NULL_BRUSH));
        LOGBRUSH red{};
        ASSERT_NE(GetObjectA(a.Handle(), sizeof red, &red), 0);
        EXPECT_EQ(red.lbColor, ColorToRGB(clRed));
    }
    EXPECT_EQ(GdiLiveObjectCount(), live);
}

} // namespace
