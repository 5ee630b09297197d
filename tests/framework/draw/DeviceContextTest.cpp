/*
 * Exercises device contexts that draw into an in-memory Surface: origin mapping, clipping, saved
 * state, attribute defaults and handle lifetime. Most tests open a window DC on a small surface,
 * draw through it in logical coordinates and read the surface back in its own coordinates, so a
 * mapping or clipping error shows as a wrong pixel. The DC is given a pointer to the surface,
 * which is therefore declared first and outlives it. Window DCs are released with DeleteWindowDC
 * and memory DCs with DeleteDC; the two calls are not interchangeable.
 */
#include "qeledit/framework/draw/Gdi.h"

#include <gtest/gtest.h>

#include <span>
#include <vector>

namespace fw {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

// Fills the whole logical plane red and reports which pixels changed.
void FillEverything(HDC dc) {
    HBRUSH red = CreateSolidBrush(kRed);
    // Reaches 1000 units from the logical origin each way, more than the widest surface here (200
    // pixels) plus the origins in use, so the clip and the surface edge alone decide what turns
    // red.
    const RECT all{-1000, -1000, 1000, 1000};
    FillRect(dc, &all, red);
    DeleteObject(red);
}

TEST(DeviceContextTest, WindowDcMapsOriginAndClipsToTheUnionOfItsRectangles) {
    Surface surface(30, 20);
    // The clip rectangles are in surface coordinates, not relative to the origin: their bounds
    // (0,0)..(20,12) come back from GetClipBox below as (-5,-4)..(15,8), shifted by the origin
    // (5,4).
    HDC dc = CreateWindowDC(&surface, POINT{5, 4}, {RECT{0, 0, 10, 10}, RECT{8, 8, 20, 12}});
    HBRUSH red = CreateSolidBrush(kRed);
    const RECT r{0, 0, 3, 2}; // logical, so (5,4)..(8,6) on the surface
    FillRect(dc, &r, red);
    EXPECT_EQ(surface.PixelColor(5, 4), kRed);
    EXPECT_EQ(surface.PixelColor(7, 5), kRed);
    EXPECT_EQ(surface.PixelColor(8, 5), kWhite);
    EXPECT_EQ(surface.PixelColor(5, 6), kWhite);
    EXPECT_EQ(surface.PixelColor(4, 4), kWhite);

    FillEverything(dc);
    EXPECT_EQ(surface.PixelColor(9, 9), kRed);
    EXPECT_EQ(surface.PixelColor(19, 11), kRed);
    // Right of the first rectangle and above the second, yet inside their common bounds, so it
    // stays white only if the clip is the true union.
    EXPECT_EQ(surface.PixelColor(10, 5), kWhite);
    EXPECT_EQ(surface.PixelColor(20, 11), kWhite);
    EXPECT_EQ(surface.PixelColor(15, 12), kWhite);
    RECT box;
    EXPECT_EQ(GetClipBox(dc, &box), COMPLEXREGION);
    EXPECT_EQ(box, (RECT{-5, -4, 15, 8}));
    DeleteObject(red);
    DeleteWindowDC(dc);
}

// Past the 64 pieces at which a window region gives way to its bounds, a clip handed over as
// rectangles stays exact: the gaps between them are not drawn.
TEST(DeviceContextTest, WindowDcClipOfManyRectanglesStaysExact) {
    Surface surface(200, 2);
    std::vector<RECT> columns;
    for (int x = 0; x < 200; x += 2)
        columns.push_back(RECT{x, 0, x + 1, 2});
    // Makes row 1 solid while row 0 keeps its 100 separate columns, so one fill checks both the
    // gaps and the merging of overlaps.
    columns.push_back(RECT{0, 1, 200, 2}); // overlaps every column
    HDC dc = CreateWindowDC(&surface, POINT{}, std::span<const RECT>(columns));
    FillEverything(dc);
    for (int x = 0; x < 200; ++x) {
        ASSERT_EQ(surface.PixelColor(x, 0), x % 2 == 0 ? kRed : kWhite) << x;
        ASSERT_EQ(surface.PixelColor(x, 1), kRed) << x;
    }
    RECT box;
    // The bounds cover the whole surface, so only the region kind tells this clip from an unbroken
    // rectangle.
    EXPECT_EQ(GetClipBox(dc, &box), COMPLEXREGION);
    EXPECT_EQ(box, (RECT{0, 0, 200, 2}));
    DeleteWindowDC(dc);
}

TEST(DeviceContextTest, EmptyClipDrawsNothing) {
    Surface surface(10, 10);
    // An empty list means that nothing is visible, not that there is no clip.
    HDC dc = CreateWindowDC(&surface, POINT{}, {});
    FillEverything(dc);
    EXPECT_EQ(SetPixel(dc, 1, 1, kRed), CLR_INVALID);
    for (std::uint32_t p : surface.Pixels())
        ASSERT_EQ(p, 0xFFFFFFFFu);
    // Starts with non-zero values so that the check below proves GetClipBox overwrote them with an
    // empty rectangle.
    RECT box{1, 2, 3, 4};
    EXPECT_EQ(GetClipBox(dc, &box), NULLREGION);
    EXPECT_EQ(box, RECT{});
    DeleteWindowDC(dc);
}

TEST(DeviceContextTest, ClipRectanglesCombineInLogicalCoordinates) {
    // `kind` is the result of the last clip call in `apply`. `inside` and `outside` are logical
    // points that must turn red or stay white; `inside` is not read when the clip ends up empty.
    struct Case {
        const char* name;
        int (*apply)(HDC);
        int kind;
        POINT inside;
        POINT outside;
    };
    const Case cases[] = {
        {"intersect",
         [](HDC dc) { return IntersectClipRect(dc, 2, 2, 6, 6); },
         SIMPLEREGION,
         {2, 2},
         {6, 2}},
        {"exclude",
         [](HDC dc) { return ExcludeClipRect(dc, 2, 2, 6, 6); },
         COMPLEXREGION,
         {1, 1},
         {3, 3}},
        {"intersect twice",
         [](HDC dc) {
             // Each call narrows the current clip: (0,0)..(5,5) and (3,3)..(8,8) leave
             // (3,3)..(5,5), which holds (4,4) but not (2,2).
             IntersectClipRect(dc, 0, 0, 5, 5);
             return IntersectClipRect(dc, 3, 3, 8, 8);
         },
         SIMPLEREGION,
         {4, 4},
         {2, 2}},
        {"disjoint",
         [](HDC dc) {
             IntersectClipRect(dc, 0, 0, 2, 2);
             return IntersectClipRect(dc, 5, 5, 8, 8);
         },
         NULLREGION,
         {-100, -100},
         {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface surface(20, 20);
        HDC dc = CreateWindowDC(&surface, POINT{1, 1}, {RECT{0, 0, 20, 20}});
        // The window origin (1,1) and this viewport origin (2,0) add up, so logical (x, y) lands
        // on surface (x + 3, y + 1). It is set before the clip call, whose rectangle must go
        // through the same shift.
        SetViewportOrgEx(dc, 2, 0, nullptr); // logical x + 3 on the surface
        EXPECT_EQ(c.apply(dc), c.kind);
        FillEverything(dc);
        if (c.kind != NULLREGION) {
            EXPECT_EQ(surface.PixelColor(c.inside.x + 3, c.inside.y + 1), kRed);
        }
        EXPECT_EQ(surface.PixelColor(c.outside.x + 3, c.outside.y + 1), kWhite);
        DeleteWindowDC(dc);
    }
}

TEST(DeviceContextTest, SelectClipRgnUsesDeviceCoordinatesAndNullRemovesIt) {
    Surface surface(20, 20);
    HDC dc = CreateWindowDC(&surface, POINT{2, 2}, {RECT{2, 2, 20, 20}});
    SetViewportOrgEx(dc, 5, 5, nullptr);
    // Device (0,0)..(4,4) is surface (2,2)..(6,6) through the window origin alone. The viewport
    // origin only affects the logical answer of GetClipBox, where 5 is subtracted:
    // (-5,-5)..(-1,-1).
    HRGN region = CreateRectRgn(0, 0, 4, 4);
    EXPECT_EQ(SelectClipRgn(dc, region), SIMPLEREGION);
    DeleteObject(region); // the DC keeps a copy
    RECT box;
    GetClipBox(dc, &box);
    EXPECT_EQ(box, (RECT{-5, -5, -1, -1}));
    FillEverything(dc);
    EXPECT_EQ(surface.PixelColor(2, 2), kRed);
    EXPECT_EQ(surface.PixelColor(5, 5), kRed);
    EXPECT_EQ(surface.PixelColor(6, 6), kWhite);
    EXPECT_EQ(SelectClipRgn(dc, nullptr), SIMPLEREGION);
    FillEverything(dc);
    EXPECT_EQ(surface.PixelColor(10, 10), kRed);
    EXPECT_EQ(surface.PixelColor(1, 1), kWhite); // the window's own clip stays
    // A deleted region handle is an error and is not treated like null, which removes the clip.
    EXPECT_EQ(SelectClipRgn(dc, region), ERROR);
    DeleteWindowDC(dc);
}

TEST(DeviceContextTest, ViewportAndWindowOriginsShiftDrawing) {
    Surface surface(20, 20);
    HDC dc = CreateWindowDC(&surface, POINT{}, {RECT{0, 0, 20, 20}});
    POINT old{-1, -1};
    EXPECT_TRUE(SetViewportOrgEx(dc, 4, 3, &old));
    EXPECT_EQ(old, (POINT{0, 0}));
    EXPECT_TRUE(OffsetViewportOrgEx(dc, 1, 1, &old));
    EXPECT_EQ(old, (POINT{4, 3}));
    // The window origin is subtracted and the viewport origin added: logical (2,0) becomes (2 - 2
    // + 5, 0 - 0 + 4) = (5,4).
    EXPECT_TRUE(SetWindowOrgEx(dc, 2, 0, nullptr));
    POINT now;
    GetViewportOrgEx(dc, &now);
    EXPECT_EQ(now, (POINT{5, 4}));
    SetPixel(dc, 2, 0, kRed);
    EXPECT_EQ(surface.PixelColor(5, 4), kRed);
    EXPECT_EQ(GetPixel(dc, 2, 0), kRed);
    DeleteWindowDC(dc);
}

TEST(DeviceContextTest, SaveAndRestoreByRelativeAndAbsoluteLevels) {
    // A negative `restore` counts back from the newest level, so -1 is level 3 and -3 is level 1;
    // a positive one names the level itself. 0, 4 and -4 name no saved level, so the call fails
    // and colour 4 stays.
    struct Case {
        int restore;
        BOOL ok;
        COLORREF colour; // text colour afterwards
    };
    // Levels: 1 saved with colour 1, 2 with colour 2, 3 with colour 3; current colour 4.
    const Case cases[] = {{-1, TRUE, 3}, {-3, TRUE, 1}, {2, TRUE, 2},  {1, TRUE, 1},
                          {0, FALSE, 4}, {4, FALSE, 4}, {-4, FALSE, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.restore);
        Surface surface(4, 4);
        // A restore uses up saved levels, so each case needs a DC of its own.
        HDC dc = CreateWindowDC(&surface, POINT{}, {RECT{0, 0, 4, 4}});
        for (COLORREF colour = 1; colour <= 3; ++colour) {
            SetTextColor(dc, colour);
            // SaveDC returns the new level, counted from 1, which here equals the loop's colour.
            EXPECT_EQ(SaveDC(dc), static_cast<int>(colour));
        }
        SetTextColor(dc, 4);
        EXPECT_EQ(RestoreDC(dc, c.restore), c.ok);
        EXPECT_EQ(GetTextColor(dc), c.colour);
        DeleteWindowDC(dc);
    }
}

TEST(DeviceContextTest, RestoreBringsBackClipOriginAndModes) {
    Surface surface(10, 10);
    HDC dc = CreateWindowDC(&surface, POINT{}, {RECT{0, 0, 10, 10}});
    const int level = SaveDC(dc);
    IntersectClipRect(dc, 0, 0, 1, 1);
    SetViewportOrgEx(dc, 3, 3, nullptr);
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_RIGHT);
    ASSERT_TRUE(RestoreDC(dc, level));
    RECT box;
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    EXPECT_EQ(box, (RECT{0, 0, 10, 10}));
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_EQ(GetTextAlign(dc), TA_LEFT | TA_TOP);
    // The restore above removed the only saved level, so there is nothing left to go back to.
    EXPECT_FALSE(RestoreDC(dc, -1));
    DeleteWindowDC(dc);
}

TEST(DeviceContextTest, ModesAndColoursReturnThePreviousValue) {
    Surface surface(2, 2);
    HDC dc = CreateWindowDC(&surface, POINT{}, {RECT{0, 0, 2, 2}});
    EXPECT_EQ(SetTextColor(dc, kRed), RGB(0, 0, 0));
    EXPECT_EQ(GetTextColor(dc), kRed);
    EXPECT_EQ(SetBkColor(dc, kRed), kWhite);
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    // 7 is no background mode: the call returns 0 and the mode set before stays in force.
    EXPECT_EQ(SetBkMode(dc, 7), 0);
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    EXPECT_EQ(SetTextAlign(dc, TA_CENTER | TA_BASELINE), TA_LEFT | TA_TOP);
    EXPECT_EQ(GetTextAlign(dc), TA_CENTER | TA_BASELINE);
    DeleteWindowDC(dc);
}

TEST(DeviceContextTest, StaleAndNullDcsFailSafely) {
    HDC memory = CreateCompatibleDC(nullptr);
    ASSERT_NE(memory, nullptr);
    EXPECT_TRUE(DeleteDC(memory));
    // A deleted handle and a null one must both give each function's own failure value, which
    // differs from call to call.
    for (HDC dc : {memory, static_cast<HDC>(nullptr)}) {
        EXPECT_FALSE(DeleteDC(dc));
        EXPECT_EQ(SaveDC(dc), 0);
        EXPECT_FALSE(RestoreDC(dc, -1));
        EXPECT_EQ(SetTextColor(dc, 0), CLR_INVALID);
        EXPECT_EQ(GetBkMode(dc), 0);
        EXPECT_EQ(SetTextAlign(dc, 0), GDI_ERROR);
        EXPECT_EQ(IntersectClipRect(dc, 0, 0, 1, 1), ERROR);
        EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
        EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), nullptr);
        EXPECT_FALSE(LineTo(dc, 1, 1));
        // Null is a valid argument here, as the first line of the test shows, so the null round
        // passes a non-null value that is no DC instead.
        EXPECT_EQ(CreateCompatibleDC(dc == memory ? memory : reinterpret_cast<HDC>(8)), nullptr);
    }
    EXPECT_EQ(CreateWindowDC(nullptr, POINT{}, {}), nullptr);
}

TEST(DeviceContextTest, WindowAndMemoryDcsAreFreedOnlyByTheirOwnCall) {
    const std::size_t before = LiveDeviceContextCount();
    Surface surface(2, 2);
    HDC window = CreateWindowDC(&surface, POINT{}, {RECT{0, 0, 2, 2}});
    HDC memory = CreateCompatibleDC(window);
    EXPECT_EQ(LiveDeviceContextCount(), before + 2);
    EXPECT_FALSE(DeleteDC(window));
    // DeleteWindowDC is called for its lack of effect: the unchanged count and the object types
    // below show that both DCs are still alive.
    DeleteWindowDC(memory);
    EXPECT_EQ(LiveDeviceContextCount(), before + 2);
    EXPECT_EQ(GetObjectType(window), OBJ_DC);
    EXPECT_EQ(GetObjectType(memory), OBJ_MEMDC);
    DeleteWindowDC(window);
    EXPECT_TRUE(DeleteDC(memory));
    EXPECT_EQ(LiveDeviceContextCount(), before);
}

TEST(DeviceContextTest, MemoryDcDrawsIntoItsSelectedBitmap) {
    HDC dc = CreateCompatibleDC(nullptr);
    // A fresh memory DC holds a 1x1 monochrome bitmap, so a compatible bitmap is monochrome.
    HBITMAP mono = CreateCompatibleBitmap(dc, 4, 4);
    BITMAP info;
    ASSERT_EQ(GetObjectA(mono, sizeof(info), &info), static_cast<int>(sizeof(info)));
    EXPECT_EQ(info.bmBitsPixel, 1);
    HBITMAP colour = CreateBitmapFromSurface(Surface(8, 6, 0xFF0000FF));
    // The original bitmap is kept so that it can be selected again before `colour` is deleted,
    // which leaves the DC with a live bitmap.
    HGDIOBJ original = SelectObject(dc, colour);
    ASSERT_NE(original, nullptr);
    RECT box;
    GetClipBox(dc, &box);
    // The clip follows the selected bitmap, growing here from the initial 1x1 to 8x6.
    EXPECT_EQ(box, (RECT{0, 0, 8, 6}));
    SetPixel(dc, 7, 5, kRed);
    EXPECT_EQ(GetBitmapSurface(colour)->PixelColor(7, 5), kRed);
    SelectObject(dc, original);
    DeleteObject(colour);
    DeleteObject(mono);
    DeleteDC(dc);
}

} // namespace
} // namespace fw
