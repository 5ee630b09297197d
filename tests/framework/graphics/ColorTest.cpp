/*
 * Checks the two kinds of TColor: plain values that are their own RGB, and system colours that
 * carry the high bit and an index which ColorToRGB resolves as GetSysColor does. Text conversion
 * is checked in both directions. Reading accepts names, hex after a $ and decimal numbers, while
 * writing prefers a name; other text raises EConvertError.
 */
#include "qeledit/framework/graphics/Color.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/draw/SysColors.h"

#include <gtest/gtest.h>

using namespace fw;

namespace {

TEST(Color, SystemColoursCarryTheirIndex) {
    struct Case {
        TColor color;
        std::uint32_t value;
        int index;
    };
    const Case cases[] = {
        {clWindow, 0x80000005, COLOR_WINDOW},
        {clWindowFrame, 0x80000006, COLOR_WINDOWFRAME},
        {clWindowText, 0x80000008, COLOR_WINDOWTEXT},
        {clHighlight, 0x8000000D, COLOR_HIGHLIGHT},
        {clHighlightText, 0x8000000E, COLOR_HIGHLIGHTTEXT},
        {clBtnFace, 0x8000000F, COLOR_BTNFACE},
        {clBtnShadow, 0x80000010, COLOR_BTNSHADOW},
        {clGrayText, 0x80000011, COLOR_GRAYTEXT},
        {clBtnText, 0x80000012, COLOR_BTNTEXT},
        {clBtnHighlight, 0x80000014, COLOR_BTNHIGHLIGHT},
        {cl3DDkShadow, 0x80000015, COLOR_3DDKSHADOW},
        {cl3DLight, 0x80000016, COLOR_3DLIGHT},
        {clInfoText, 0x80000017, COLOR_INFOTEXT},
        {clInfoBk, 0x80000018, COLOR_INFOBK},
        {clScrollBar, 0x80000000, COLOR_SCROLLBAR},
    };
    for (const Case& c : cases) {
        // Compared as unsigned because the high bit makes these values negative when signed:
        // 0x8000000F is -2147483633.
        EXPECT_EQ(static_cast<std::uint32_t>(c.color), c.value);
        EXPECT_EQ(ColorToRGB(c.color), GetSysColor(c.index)) << std::hex << c.value;
    }
}

TEST(Color, PlainColoursAreTheirOwnRGB) {
    for (TColor c : {clBlack, clRed, clLime, clBlue, clWhite, TColor{0x123456}})
        EXPECT_EQ(ColorToRGB(c), static_cast<COLORREF>(c));
    EXPECT_EQ(clRed, static_cast<TColor>(RGB(255, 0, 0)));
    EXPECT_EQ(clNavy, static_cast<TColor>(RGB(0, 0, 128)));
}

TEST(Color, NamesConvertBothWays) {
    struct Case {
        const char* text;
        TColor color;
        const char* written;
    };
    // Reading ignores case and knows clDkGray as another name for clGray. Writing uses a name
    // where there is one, so 255 comes out as clRed; 0xFF8000 has none and becomes a $ with eight
    // hex digits.
    const Case cases[] = {
        {"clBtnFace", clBtnFace, "clBtnFace"},
        {"CLWINDOW", clWindow, "clWindow"},
        {"clNone", clNone, "clNone"},
        {"clDefault", clDefault, "clDefault"},
        {"clDkGray", clGray, "clGray"},
        {"$00FF8000", 0xFF8000, "$00FF8000"},
        {"255", clRed, "clRed"},
        {"-2147483633", clBtnFace, "clBtnFace"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringToColor(c.text), c.color) << c.text;
        EXPECT_EQ(ColorToString(c.color), c.written) << c.text;
    }
    // The whole text must be a number: digits followed by a stray letter are refused, not read as
    // 12.
    for (const char* bad : {"clNoSuchColour", "", "$", "$12G", "12x"})
        EXPECT_THROW(StringToColor(bad), EConvertError) << bad;
}

} // namespace
