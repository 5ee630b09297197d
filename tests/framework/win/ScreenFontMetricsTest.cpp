#include "qeledit/framework/win/ScreenFontMetrics.h"

#include "qeledit/framework/draw/Gdi.h"
#include "qeledit/framework/win/WindowDcGuard.h"

#include <gtest/gtest.h>

using namespace fw;

namespace {

TEXTMETRICA Measured(HFONT font) {
    WindowDcGuard screen(nullptr);
    const HGDIOBJ old = SelectObject(screen.Dc(), font);
    TEXTMETRICA tm;
    GetTextMetricsA(screen.Dc(), &tm);
    SelectObject(screen.Dc(), old);
    return tm;
}

HFONT Font(int height, int weight) {
    return CreateFontA(height, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "DejaVu Sans");
}

// More descriptions than are remembered, each asked twice through handles of its own: every
// answer is what the screen DC measures for that handle.
TEST(ScreenFontMetricsTest, EachDescriptionGetsItsOwnMetricsThroughAnyHandle) {
    const int heights[] = {-9, -13, -17, -22, -30, -13};
    for (int round = 0; round < 2; ++round)
        for (int height : heights)
            for (int weight : {FW_NORMAL, FW_BOLD}) {
                const HFONT font = Font(height, weight);
                const TEXTMETRICA expected = Measured(font);
                const TEXTMETRICA got = ScreenFontMetrics(font);
                EXPECT_EQ(got.tmHeight, expected.tmHeight) << height << " " << weight;
                EXPECT_EQ(got.tmAveCharWidth, expected.tmAveCharWidth) << height << " " << weight;
                EXPECT_EQ(got.tmMaxCharWidth, expected.tmMaxCharWidth) << height << " " << weight;
                EXPECT_EQ(got.tmWeight, expected.tmWeight) << height << " " << weight;
                DeleteObject(font);
            }
    const HFONT small = Font(-9, FW_NORMAL);
    const HFONT large = Font(-30, FW_NORMAL);
    EXPECT_LT(ScreenFontMetrics(small).tmHeight, ScreenFontMetrics(large).tmHeight);
    DeleteObject(small);
    DeleteObject(large);
}

// A handle that is not a font is measured as the screen DC measures it, not remembered.
TEST(ScreenFontMetricsTest, AHandleThatIsNotAFontGetsTheDcDefault) {
    const HGDIOBJ brush = GetStockObject(WHITE_BRUSH);
    EXPECT_EQ(ScreenFontMetrics(reinterpret_cast<HFONT>(brush)).tmHeight,
              Measured(reinterpret_cast<HFONT>(brush)).tmHeight);
}

} // namespace
