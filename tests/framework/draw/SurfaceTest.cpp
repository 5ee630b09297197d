/*
 * Checks a 32-bit pixel buffer that can be copied cheaply and drawn into without bounds checks by
 * the caller. Construction refuses bad sizes with an exception, while drawing outside a valid
 * surface is clipped or ignored. Copies share one pixel store until a write to one of them
 * detaches it. Most tests write through Fill, Blit, SetPixel or Row and then read single pixels
 * back, both inside and just outside the area that should change.
 */
#include "qeledit/framework/draw/Surface.h"
#include "qeledit/framework/base/Exception.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

TEST(Surface, RejectsNegativeAndAbsurdSizesWithAMessage) {
    // Each pair has one bad side, so width and height must both be checked; kMaxSide + 1 is the
    // first length over the limit.
    const int sizes[][2] = {{-1, 10}, {10, -1}, {Surface::kMaxSide + 1, 1}, {1, 1 << 30}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size[0]) + "x" + std::to_string(size[1]));
        try {
            Surface surface(size[0], size[1]);
            // ADD_FAILURE records the failure and lets the loop go on to the remaining sizes,
            // where FAIL would leave the test.
            ADD_FAILURE() << "accepted";
        } catch (const EOutOfResources& error) {
            EXPECT_EQ(error.Message(), "Cannot create a surface of " + std::to_string(size[0]) +
                                           " by " + std::to_string(size[1]) + " pixels");
        }
    }
}

TEST(Surface, ZeroSizedSurfaceIsEmptyAndIgnoresDrawing) {
    Surface surface(0, 5);
    EXPECT_TRUE(surface.Empty());
    surface.Fill(RECT{-10, -10, 100, 100}, 0xFF000000);
    surface.SetPixel(0, 0, 0xFF000000);
    // A read outside the surface gives 0 instead of failing, so the ignored SetPixel leaves
    // nothing to see.
    EXPECT_EQ(surface.Pixel(0, 0), 0u);
}

TEST(Surface, CopiesSharePixelsUntilEitherIsWritten) {
    // Every writing path takes a private copy first; the other copy keeps its pixels.
    struct Case {
        const char* name;
        // Each writer must turn pixel (1,1) opaque black, since the checks after the call look
        // there in both copies.
        void (*write)(Surface&);
    };
    const Case cases[] = {
        {"SetPixel", [](Surface& s) { s.SetPixel(1, 1, 0xFF000000); }},
        {"Fill",
         [](Surface& s) {
             s.Fill(RECT{1, 1, 2, 2}, 0xFF000000);
         }},
        {"Blit",
         [](Surface& s) {
             s.Blit(Surface(1, 1, 0xFF000000), RECT{0, 0, 1, 1}, 1, 1);
         }},
        {"Row", [](Surface& s) { s.Row(1)[1] = 0xFF000000; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Surface original(3, 2, 0xFFFFFFFF);
        Surface copy = original;
        EXPECT_TRUE(copy.SharesPixelsWith(original));
        c.write(copy);
        EXPECT_FALSE(copy.SharesPixelsWith(original));
        EXPECT_EQ(copy.Pixel(1, 1), 0xFF000000u);
        EXPECT_EQ(original.Pixel(1, 1), 0xFFFFFFFFu);
    }
    // A blit onto a copy from the surface it shares with reads the old pixels.
    Surface source(2, 1, 0xFF0000FF);
    source.SetPixel(1, 0, 0xFFFF0000);
    Surface target = source;
    target.Blit(source, RECT{1, 0, 2, 1}, 0, 0);
    EXPECT_EQ(target.Pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(source.Pixel(0, 0), 0xFF0000FFu);
}

TEST(Surface, FillAndBlitClipToBothSurfaces) {
    Surface target(4, 3, 0xFFFFFFFF);
    // Clipped to the 4x3 target this leaves columns 0 to 1 and rows 1 to 2, so (1,1) changes while
    // (2,1) and (0,0) do not.
    target.Fill(RECT{-2, 1, 2, 9}, 0xFF0000FF);
    EXPECT_EQ(target.Pixel(1, 1), 0xFF0000FFu);
    EXPECT_EQ(target.Pixel(2, 1), 0xFFFFFFFFu);
    EXPECT_EQ(target.Pixel(0, 0), 0xFFFFFFFFu);
    // A pixel holds blue in its low byte, whereas a COLORREF holds red there; PixelColor has to
    // swap the two.
    EXPECT_EQ(target.PixelColor(0, 2), RGB(0, 0, 255));

    Surface source(2, 2, 0xFFFF0000);
    // Clipping the source's left and top must move the destination by the same amount. Source
    // (-1,-1) would land on (2,1), so source (0,0) lands on (3,2), the last pixel of the target,
    // and the rest falls outside.
    target.Blit(source, RECT{-1, -1, 3, 3}, 2, 1);
    EXPECT_EQ(target.Pixel(3, 2), 0xFFFF0000u); // source (1,1)
    EXPECT_EQ(target.Pixel(2, 1), 0xFFFFFFFFu); // source (-1,-1) does not exist
}

// Narrow rows are stored pixel by pixel, wide ones copied from the first row: every width on
// either side of the switch fills exactly its rectangle, whatever the row's place.
TEST(Surface, FillsExactlyItsRectangleAtEveryWidth) {
    for (int width = 1; width <= 80; ++width) {
        // The widest fill ends at column 83 of 90, so there are always untouched pixels on the
        // right that would show an overrun.
        for (int left : {0, 3}) {
            SCOPED_TRACE(testing::Message() << "width " << width << " at " << left);
            Surface target(90, 5, 0xFFFFFFFF);
            target.Fill(RECT{left, 1, left + width, 4}, 0xFF102030);
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < 90; ++x) {
                    const bool inside = x >= left && x < left + width && y >= 1 && y < 4;
                    const std::uint32_t expected = inside ? 0xFF102030u : 0xFFFFFFFFu;
                    if (target.Pixel(x, y) != expected)
                        ADD_FAILURE() << "pixel " << x << "," << y;
                }
        }
    }
}

} // namespace
} // namespace fw
