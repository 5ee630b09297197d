// Emoji come from the colour face fontconfig has for them, drawn in their own colours at the
// height of the line they stand in; a device without colour draws them in the ink of the text.

#include "qeledit/framework/draw/DeviceContext.h"
#include "qeledit/framework/draw/Gdi.h"
#include "qeledit/framework/draw/GdiFont.h"

#include <gtest/gtest.h>

#include <string>

namespace fw {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

struct TInk {
    RECT bounds{1 << 20, 1 << 20, 0, 0};
    int colored = 0; // pixels whose channels differ widely: no grey antialiasing does that
    int yellow = 0;
};

TInk InkIn(const Surface& surface, const RECT& area) {
    TInk ink;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            const COLORREF c = surface.PixelColor(x, y);
            if (c == kWhite)
                continue;
            ink.bounds.left = std::min<LONG>(ink.bounds.left, x);
            ink.bounds.top = std::min<LONG>(ink.bounds.top, y);
            ink.bounds.right = std::max<LONG>(ink.bounds.right, x + 1);
            ink.bounds.bottom = std::max<LONG>(ink.bounds.bottom, y + 1);
            const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
            if (std::max({r, g, b}) - std::min({r, g, b}) > 60)
                ++ink.colored;
            if (r > 200 && g > 150 && b < 120)
                ++ink.yellow;
        }
    return ink;
}

class ColorGlyphTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        std::string reason;
        ASSERT_TRUE(FontEngineAvailable(&reason)) << reason;
        font_ = CreateFontA(-GetParam(), 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "DejaVu Sans");
    }
    void TearDown() override { DeleteObject(font_); }

    // Draws text black on white at (4, 4) into surface through dc; returns the text's extent.
    SIZE Draw(HDC dc, const std::string& text) {
        HGDIOBJ old = SelectObject(dc, font_);
        SetTextColor(dc, RGB(0, 0, 0));
        SetBkMode(dc, TRANSPARENT);
        SIZE size{};
        GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
        TextOutA(dc, 4, 4, text.data(), static_cast<int>(text.size()));
        SelectObject(dc, old);
        return size;
    }

    HFONT font_ = nullptr;
};

// U+1F600, the grinning face: a yellow disc in every colour emoji face.
const std::string kGrin = "\xF0\x9F\x98\x80";

TEST_P(ColorGlyphTest, AnEmojiDrawsInItsColoursWithinItsLine) {
    Surface surface(200, 120, 0xFFFFFFFF);
    HDC dc = CreateWindowDC(&surface, POINT{}, {RECT{0, 0, 200, 120}});
    TEXTMETRICA metrics;
    SelectObject(dc, font_);
    GetTextMetricsA(dc, &metrics);
    const SIZE plain = Draw(dc, "ab");
    const SIZE withEmoji = Draw(dc, "a" + kGrin + "b");
    DeleteWindowDC(dc);

    // The emoji takes room in the line, about an em of it, and no more height than the line.
    const int emojiWidth = withEmoji.cx - plain.cx;
    EXPECT_GE(emojiWidth, GetParam() * 3 / 4);
    EXPECT_LE(emojiWidth, GetParam() * 2);
    EXPECT_EQ(withEmoji.cy, plain.cy);
    const TInk ink = InkIn(surface, RECT{4 + plain.cx / 2, 0, 4 + plain.cx / 2 + emojiWidth, 120});
    EXPECT_GE(ink.bounds.top, 4);
    EXPECT_LE(ink.bounds.bottom, 4 + metrics.tmHeight);
    // In colour, and mostly the face's yellow: a reduced bitmap, not the outline of a glyph.
    const int area = emojiWidth * metrics.tmHeight;
    EXPECT_GT(ink.yellow, area / 5);
    EXPECT_GT(ink.colored, area / 4);
}

TEST_P(ColorGlyphTest, ADeviceWithoutColourDrawsTheEmojiInInk) {
    Surface screen(8, 8);
    HDC screenDc = CreateWindowDC(&screen, POINT{}, {RECT{0, 0, 8, 8}});
    HDC dc = CreateCompatibleDC(screenDc);
    HBITMAP mono = CreateBitmap(200, 120, 1, 1, nullptr);
    HGDIOBJ oldBitmap = SelectObject(dc, mono);
    PatBlt(dc, 0, 0, 200, 120, WHITENESS);
    const SIZE plain = Draw(dc, "ab");
    const SIZE withEmoji = Draw(dc, "a" + kGrin + "b");
    SelectObject(dc, oldBitmap);
    DeleteDC(dc);
    DeleteWindowDC(screenDc);

    const Surface& pixels = *GetBitmapSurface(mono);
    const int emojiWidth = withEmoji.cx - plain.cx;
    const TInk ink = InkIn(pixels, RECT{4 + plain.cx / 2, 0, 4 + plain.cx / 2 + emojiWidth, 120});
    EXPECT_EQ(ink.colored, 0);
    EXPECT_GT(ink.bounds.right - ink.bounds.left, emojiWidth / 2);
    DeleteObject(mono);
}

// What shows as emoji follows Unicode's default presentation and the selectors after it.
TEST_P(ColorGlyphTest, PresentationFollowsTheCharacterAndItsSelector) {
    const struct {
        const char* name;
        const char* text;
        bool color;
    } cases[] = {
        {"an emoji", "\xF0\x9F\x98\x80", true},
        {"an emoji asked as text", "\xF0\x9F\x98\x80\xEF\xB8\x8E", false},
        {"a symbol that is text by default", "\xE2\x98\xBA", false},
        {"the symbol asked as emoji", "\xE2\x98\xBA\xEF\xB8\x8F", true},
        {"a thumb with a skin tone", "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", true},
        {"a flag", "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7", true},
        {"a keycap", "#\xEF\xB8\x8F\xE2\x83\xA3", true},
        {"plain letters", "abc", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Surface surface(200, 120, 0xFFFFFFFF);
        HDC dc = CreateWindowDC(&surface, POINT{}, {RECT{0, 0, 200, 120}});
        const SIZE size = Draw(dc, c.text);
        DeleteWindowDC(dc);
        const TInk ink = InkIn(surface, RECT{0, 0, 200, 120});
        EXPECT_GT(ink.bounds.right, ink.bounds.left); // something is drawn either way
        if (c.color)
            EXPECT_GT(ink.colored, size.cx * size.cy / 8);
        else
            EXPECT_EQ(ink.colored, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ColorGlyphTest, ::testing::Values(11, 16, 32));

} // namespace
} // namespace fw
