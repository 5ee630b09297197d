/*
 * Exercises text measuring and drawing by rendering into a small in-memory surface and inspecting
 * its pixels. The fixture gives a test a fresh white surface, a DC that draws straight into it,
 * and a list that owns the fonts the test asks for. A typical test selects a font, measures,
 * draws, and compares the box of changed pixels with the measured extent. Glyph shapes are not
 * pinned, so such bounds carry a few pixels of slack; where equality matters, two renderings are
 * compared with each other. The surface is not cleared between drawings, so tests refill it by
 * hand.
 */
#include "qeledit/framework/base/Utf8.h"
#include "qeledit/framework/draw/Gdi.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

namespace fw {
namespace {

// Counts as untouched background. It is the same colour as the 0xFFFFFFFF passed to Surface::Fill
// when a test clears the surface.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

// The bounding box of the pixels that are not the background; empty when there are none.
RECT InkBounds(const Surface& surface, COLORREF background) {
    // Starts inside out, so the first ink pixel replaces all four edges through min and max.
    RECT ink{surface.Width(), surface.Height(), 0, 0};
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            if (surface.PixelColor(x, y) != background) {
                ink.left = std::min<LONG>(ink.left, x);
                ink.top = std::min<LONG>(ink.top, y);
                // Right and bottom are exclusive, as in a Win32 RECT: a single pixel at (3, 4)
                // gives {3, 4, 4, 5}.
                ink.right = std::max<LONG>(ink.right, x + 1);
                ink.bottom = std::max<LONG>(ink.bottom, y + 1);
            }
    // One inked pixel makes right at least 1, so 0 means no ink. The inside-out start box must not
    // be returned, because tests compare a blank surface with RECT{}.
    return ink.right == 0 ? RECT{} : ink;
}

// Each test gets its own instance. Fonts come from Font() and belong to the fixture, so a test can
// create one inside a SelectObject call and forget it.
class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string reason;
        // A fatal failure here makes gtest skip the test body, so a machine without fonts reports
        // one clear reason instead of many wrong widths.
        ASSERT_TRUE(FontEngineAvailable(&reason)) << reason;
        live_ = GdiLiveObjectCount();
        // The origin is zero and the single clip rectangle covers the whole surface, so DC
        // coordinates are pixel coordinates.
        dc_ = CreateWindowDC(&surface_, POINT{}, {RECT{0, 0, 200, 60}});
    }
    void TearDown() override {
        // A font that is still selected is not freed by DeleteObject, so the stock font goes back
        // in before the list is deleted.
        SelectObject(dc_, GetStockObject(SYSTEM_FONT));
        for (HFONT font : fonts_)
            DeleteObject(font);
        DeleteWindowDC(dc_);
        EXPECT_EQ(GdiLiveObjectCount(), live_);
    }
    // A negative height asks for a character height, a positive one for the height of the whole
    // cell including internal leading.
    HFONT Font(int height, const char* face = "", int weight = FW_NORMAL, bool italic = false,
               bool underline = false) {
        HFONT font =
            CreateFontA(height, 0, 0, 0, weight, italic, underline, 0, 0, 0, 0, 0, 0, face);
        fonts_.push_back(font);
        return font;
    }
    // Measures with whatever font dc_ holds at that moment, so a width has to be taken while the
    // right font is selected. The length passed on is in bytes, not characters.
    int TextWidth(const std::string& text) {
        SIZE size;
        EXPECT_TRUE(GetTextExtentPoint32A(dc_, text.data(), static_cast<int>(text.size()), &size));
        return size.cx;
    }

    Surface surface_{200, 60};
    HDC dc_ = nullptr;
    std::size_t live_ = 0;
    std::vector<HFONT> fonts_;
};

TEST_F(FontTest, TextWidthIsTheSumOfTheAdvances) {
    SelectObject(dc_, Font(-13, "MS Sans Serif"));
    const std::string text = "Hello, Wörld & 123 Łódź";
    int sum = 0;
    // The advances go by code point while the extent call takes UTF-8 bytes, so the text is
    // decoded first: the ö in Wörld is two bytes but adds one advance.
    for (char32_t c : Utf8ToCodePoints(text)) {
        int advance = 0;
        ASSERT_TRUE(GetCharWidth32A(dc_, c, c, &advance));
        EXPECT_GT(advance, 0);
        sum += advance;
    }
    EXPECT_EQ(TextWidth(text), sum);
    EXPECT_EQ(TextWidth(text), sum); // stable once the glyphs are cached
    // Cutting the text in two must not change the total, which rules out kerning or rounding
    // across the cut.
    EXPECT_EQ(TextWidth("Hello") + TextWidth(", Wörld & 123 Łódź"), sum);
    int range[3];
    // Both ends of the range are included, so 'a' to 'c' fills three entries. A reversed range
    // fails.
    ASSERT_TRUE(GetCharWidth32A(dc_, 'a', 'c', range));
    EXPECT_EQ(range[0] + range[1] + range[2], TextWidth("abc"));
    EXPECT_FALSE(GetCharWidth32A(dc_, 'c', 'a', range));
    SIZE size;
    EXPECT_TRUE(GetTextExtentPoint32A(dc_, "", 0, &size));
    EXPECT_EQ(size.cx, 0);
    EXPECT_FALSE(GetTextExtentPoint32A(dc_, "x", -1, &size));
}

// Short texts are decoded on the stack and long ones on the heap: on either side of that size
// a text measures as its repeated piece does, and as its two halves do.
TEST_F(FontTest, TextsOfEveryLengthMeasureAsTheirPieces) {
    SelectObject(dc_, Font(-13));
    // The pieces are 1, 2, 3 and 6 bytes long, so multi-byte characters meet the size limit at
    // different offsets.
    for (const std::string piece : {"a", "\xC3\xB6", "\xE2\x82\xAC", "a\xE2\x82\xAC\xC3\xB6"}) {
        for (const std::size_t bytes : {250, 255, 256, 257, 300, 520}) {
            std::string text;
            int count = 0;
            // Adds whole pieces only, so no character is cut: with 3-byte pieces and a limit of
            // 256 the text stops at 85 pieces, 255 bytes.
            for (; text.size() + piece.size() <= bytes; ++count)
                text += piece;
            // Halves by pieces rather than bytes to split between characters: 85 pieces give a
            // first half of 42, or 126 bytes.
            const std::size_t half = static_cast<std::size_t>(count / 2) * piece.size();
            EXPECT_EQ(TextWidth(text), count * TextWidth(piece)) << piece << " " << bytes;
            EXPECT_EQ(TextWidth(text),
                      TextWidth(text.substr(0, half)) + TextWidth(text.substr(half)))
                << piece << " " << bytes;
        }
    }
}

TEST_F(FontTest, MetricsAreConsistentAndGrowWithTheHeight) {
    int lastHeight = 0;
    for (int height : {8, 11, 13, 16, 20, 32, 48}) {
        SCOPED_TRACE(height);
        SelectObject(dc_, Font(-height));
        TEXTMETRICA m;
        ASSERT_TRUE(GetTextMetricsA(dc_, &m));
        EXPECT_EQ(m.tmHeight, m.tmAscent + m.tmDescent);
        EXPECT_EQ(m.tmHeight - m.tmInternalLeading, height); // negative: character height
        EXPECT_GT(m.tmHeight, lastHeight);
        EXPECT_GT(m.tmAveCharWidth, 0);
        EXPECT_GE(m.tmMaxCharWidth, m.tmAveCharWidth);
        EXPECT_EQ(m.tmWeight, FW_NORMAL);
        SIZE size;
        GetTextExtentPoint32A(dc_, "x", 1, &size);
        // The extent's height is that of the full cell, not of the ink, so even a low letter such
        // as x reports tmHeight.
        EXPECT_EQ(size.cy, m.tmHeight);
        // Saved before m is overwritten by the cell-height font below, so the next round compares
        // like with like.
        lastHeight = m.tmHeight;
        SelectObject(dc_, Font(height)); // positive: cell height
        ASSERT_TRUE(GetTextMetricsA(dc_, &m));
        EXPECT_EQ(m.tmHeight, height);
    }
}

TEST_F(FontTest, FacesFallBackThroughSubstitution) {
    struct Case {
        const char* face;
        bool fixed;
    };
    const Case cases[] = {{"MS Sans Serif", false},
                          {"Tahoma", false},
                          {"Arial", false},
                          {"No Such Face 42", false},
                          {"Courier New", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        SelectObject(dc_, Font(-12, c.face));
        TEXTMETRICA m;
        ASSERT_TRUE(GetTextMetricsA(dc_, &m));
        // The bit set means a variable pitch, as in Win32.
        EXPECT_EQ((m.tmPitchAndFamily & TMPF_FIXED_PITCH) == 0, c.fixed);
        // Confirms the pitch flag by measurement: a narrow and a wide letter have equal advances
        // only in a fixed-pitch face.
        EXPECT_EQ(TextWidth("iiii") == TextWidth("WWWW"), c.fixed);
        char name[LF_FACESIZE];
        // The returned length counts the terminating null, so "Arial" gives 6. The name is the one
        // requested, even for a face that does not exist and is drawn with a substitute.
        EXPECT_EQ(GetTextFaceA(dc_, sizeof(name), name), static_cast<int>(std::strlen(c.face)) + 1);
        EXPECT_STREQ(name, c.face);
    }
    SelectObject(dc_, Font(-12));
    char name[LF_FACESIZE];
    GetTextFaceA(dc_, sizeof(name), name);
    EXPECT_STREQ(name, "DejaVu Sans");
}

TEST_F(FontTest, BoldAndItalicChangeTheGlyphs) {
    SelectObject(dc_, Font(-16, "Arial", FW_BOLD));
    TEXTMETRICA m;
    GetTextMetricsA(dc_, &m);
    EXPECT_EQ(m.tmWeight, FW_BOLD);
    // Kept in a variable because the regular font is selected next, and TextWidth would then
    // measure with that one.
    const int bold = TextWidth("Mmmmm");
    SelectObject(dc_, Font(-16, "Arial"));
    EXPECT_GT(bold, TextWidth("Mmmmm"));
    SelectObject(dc_, Font(-16, "Arial", FW_NORMAL, true));
    GetTextMetricsA(dc_, &m);
    EXPECT_NE(m.tmItalic, 0);
}

TEST_F(FontTest, TextOutInksOnlyWithinTheTextExtent) {
    SelectObject(dc_, Font(-14));
    SetTextColor(dc_, kRed);
    SetBkMode(dc_, TRANSPARENT);
    const std::string text = "Quick fox";
    ASSERT_TRUE(TextOutA(dc_, 10, 5, text.data(), static_cast<int>(text.size())));
    TEXTMETRICA m;
    GetTextMetricsA(dc_, &m);
    const RECT ink = InkBounds(surface_, kWhite);
    EXPECT_GE(ink.left, 10);
    // One pixel of slack allows for a soft glyph edge past the advance. The lower bound that
    // follows makes sure the last letter was drawn too.
    EXPECT_LE(ink.right, 10 + TextWidth(text) + 1);
    EXPECT_GT(ink.right, 10 + TextWidth(text) - 4);
    EXPECT_GE(ink.top, 5);
    EXPECT_LE(ink.bottom, 5 + m.tmHeight);
    // Every inked pixel is the text colour blended over white.
    int full = 0;
    for (std::uint32_t p : surface_.Pixels()) {
        const COLORREF c = Surface::ColorRefFromArgb(p);
        // Red over white leaves the red channel at 255 and lowers green and blue equally, so half
        // coverage is about (255, 128, 128). Coverage per colour channel would break the equality.
        // Untouched white pixels pass as well.
        EXPECT_EQ(GetRValue(c), 255);
        EXPECT_EQ(GetGValue(c), GetBValue(c));
        full += c == kRed;
    }
    EXPECT_GT(full, 5);
}

TEST_F(FontTest, OpaqueModeFillsTheCellsTransparentKeepsThem) {
    SelectObject(dc_, Font(-12));
    SetBkColor(dc_, RGB(0, 0, 255));
    TEXTMETRICA m;
    GetTextMetricsA(dc_, &m);
    const int width = TextWidth("ab");
    TextOutA(dc_, 20, 10, "ab", 2);
    // No SetBkMode call came before, so this relies on opaque being the DC's default. The filled
    // box is exactly the text width by tmHeight, and no glyph reaches outside it.
    EXPECT_EQ(InkBounds(surface_, kWhite), (RECT{20, 10, 20 + width, 10 + m.tmHeight}));
    EXPECT_EQ(surface_.PixelColor(20, 10), RGB(0, 0, 255));
    surface_.Fill(RECT{0, 0, 200, 60}, 0xFFFFFFFF);
    SetBkMode(dc_, TRANSPARENT);
    TextOutA(dc_, 20, 10, "ab", 2);
    EXPECT_EQ(surface_.PixelColor(20, 10), kWhite);
    EXPECT_NE(InkBounds(surface_, kWhite), RECT{});
}

TEST_F(FontTest, TextAlignmentPlacesTheReferencePoint) {
    struct Case {
        UINT align;
        int left;
    };
    SelectObject(dc_, Font(-12));
    const int width = TextWidth("Align");
    // The centre case uses integer division: a width of 31 puts the left edge at 100 - 15 = 85.
    const Case cases[] = {{TA_LEFT, 100}, {TA_RIGHT, 100 - width}, {TA_CENTER, 100 - width / 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.align);
        surface_.Fill(RECT{0, 0, 200, 60}, 0xFFFFFFFF);
        SetTextAlign(dc_, c.align);
        TextOutA(dc_, 100, 10, "Align", 5);
        const RECT ink = InkBounds(surface_, kWhite);
        // The glyph's own side bearing may leave a blank column, hence one pixel of slack on the
        // left and two on the right.
        EXPECT_GE(ink.left, c.left);
        EXPECT_LE(ink.left, c.left + 1);
        EXPECT_LE(ink.right, c.left + width);
        EXPECT_GE(ink.right, c.left + width - 2);
    }
    // The baseline reference point is the top one moved down by the ascent.
    TEXTMETRICA m;
    GetTextMetricsA(dc_, &m);
    surface_.Fill(RECT{0, 0, 200, 60}, 0xFFFFFFFF);
    SetTextAlign(dc_, TA_LEFT | TA_TOP);
    // With an ascent of 11 the cell top is at 29 and the baseline at 40, the same place the
    // baseline-aligned call below names directly.
    TextOutA(dc_, 10, 40 - m.tmAscent, "Align", 5);
    // A copy of the pixels, needed because surface_ is cleared and drawn again before the
    // comparison.
    const Surface top = surface_;
    surface_.Fill(RECT{0, 0, 200, 60}, 0xFFFFFFFF);
    SetTextAlign(dc_, TA_LEFT | TA_BASELINE);
    TextOutA(dc_, 10, 40, "Align", 5);
    EXPECT_EQ(surface_.Pixels(), top.Pixels());
    // Without this, two blank surfaces would also compare equal.
    EXPECT_NE(InkBounds(surface_, kWhite), RECT{});
}

TEST_F(FontTest, ExtTextOutClipsAndFillsItsRectangle) {
    SelectObject(dc_, Font(-16));
    SetBkMode(dc_, TRANSPARENT);
    SetBkColor(dc_, RGB(0, 255, 0));
    const RECT r{30, 8, 45, 20};
    // The text starts 5 pixels left of and 3 above the rectangle and runs past its right edge, so
    // the clip has something to cut.
    ASSERT_TRUE(ExtTextOutA(dc_, 25, 5, ETO_CLIPPED, &r, "WWWW", 4, nullptr));
    const RECT ink = InkBounds(surface_, kWhite);
    EXPECT_GE(ink.left, r.left);
    EXPECT_LE(ink.right, r.right);
    EXPECT_GE(ink.top, r.top);
    EXPECT_LE(ink.bottom, r.bottom);
    EXPECT_NE(ink, RECT{});
    surface_.Fill(RECT{0, 0, 200, 60}, 0xFFFFFFFF);
    // Zero characters still fill the rectangle with the background colour, although the background
    // mode is transparent and the reference point lies elsewhere.
    ExtTextOutA(dc_, 100, 5, ETO_OPAQUE, &r, "", 0, nullptr);
    EXPECT_EQ(InkBounds(surface_, kWhite), r);
    // The last pixel inside the rectangle, whose right 45 and bottom 20 are exclusive.
    EXPECT_EQ(surface_.PixelColor(44, 19), RGB(0, 255, 0));
}

TEST_F(FontTest, ExtTextOutUsesTheGivenAdvances) {
    SelectObject(dc_, Font(-12));
    SetBkMode(dc_, TRANSPARENT);
    const int advances[] = {30, 30, 30};
    ExtTextOutA(dc_, 10, 10, 0, nullptr, "lll", 3, advances);
    // The third letter starts at 10 + 30 + 30 = 70, far beyond where three narrow letters would
    // end with their natural advances.
    EXPECT_GE(InkBounds(surface_, kWhite).right, 70);
}

TEST_F(FontTest, RightToLeftReadingMovesTrailingNeutralsToTheLeft) {
    SelectObject(dc_, Font(-14));
    SetBkMode(dc_, TRANSPARENT);
    ExtTextOutA(dc_, 10, 5, ETO_RTLREADING, nullptr, "abc!", 4, nullptr);
    Surface expected(200, 60);
    HDC other = CreateWindowDC(&expected, POINT{}, {RECT{0, 0, 200, 60}});
    // Both DCs now hold the same font, so the expected picture differs only in the text and the
    // reading flag.
    SelectObject(other, GetCurrentObject(dc_, OBJ_FONT));
    SetBkMode(other, TRANSPARENT);
    TextOutA(other, 10, 5, "!abc", 4);
    EXPECT_EQ(surface_.Pixels(), expected.Pixels());
    surface_.Fill(RECT{0, 0, 200, 60}, 0xFFFFFFFF);
    expected.Fill(RECT{0, 0, 200, 60}, 0xFFFFFFFF);
    SetTextAlign(dc_, TA_RTLREADING);
    // The closing bracket moves to the left end and is mirrored into an opening one, and the other
    // way round, so the result looks like the plain text.
    TextOutA(dc_, 10, 5, "(a b)", 5); // brackets at the ends are mirrored, inner order kept
    TextOutA(other, 10, 5, "(a b)", 5);
    EXPECT_EQ(surface_.Pixels(), expected.Pixels());
    surface_.Fill(RECT{0, 0, 200, 60}, 0xFFFFFFFF);
    TextOutA(dc_, 10, 5, "x:", 2);
    EXPECT_NE(surface_.Pixels(), expected.Pixels());
    // Releases the shared font from this DC, so the fixture's own deselection is the last one and
    // its deletion frees the font.
    SelectObject(other, GetStockObject(SYSTEM_FONT));
    DeleteWindowDC(other);
}

TEST_F(FontTest, DrawTextAlignsWithinTheRectangle) {
    SelectObject(dc_, Font(-12));
    SetBkMode(dc_, TRANSPARENT);
    RECT r{10, 5, 190, 55};
    const int width = TextWidth("Right");
    ASSERT_GT(DrawTextA(dc_, "Right", -1, &r, DT_RIGHT | DT_SINGLELINE | DT_VCENTER), 0);
    const RECT right = InkBounds(surface_, kWhite);
    EXPECT_LE(right.right, 190);
    EXPECT_GE(right.right, 187);
    EXPECT_GE(right.left, 190 - width);
    TEXTMETRICA m;
    GetTextMetricsA(dc_, &m);
    // Half the spare height goes above the line: with tmHeight 14 the top is 5 + (50 - 14) / 2 =
    // 23.
    const int top = 5 + (50 - m.tmHeight) / 2;
    EXPECT_GE(right.top, top);
    EXPECT_LE(right.bottom, top + m.tmHeight);

    surface_.Fill(RECT{0, 0, 200, 60}, 0xFFFFFFFF);
    DrawTextA(dc_, "Mid", 3, &r, DT_CENTER | DT_SINGLELINE);
    const RECT centre = InkBounds(surface_, kWhite);
    const int left = 10 + (180 - TextWidth("Mid")) / 2;
    EXPECT_GE(centre.left, left);
    EXPECT_LE(centre.right, left + TextWidth("Mid"));
    // The rectangle is centred on x = 100, so left and right should add up to 200. A difference of
    // 4 in the sum is 2 pixels off centre.
    EXPECT_LE(std::abs((centre.left + centre.right) - 200), 4);
}

TEST_F(FontTest, DrawTextCalcRectAndLines) {
    SelectObject(dc_, Font(-12));
    TEXTMETRICA m;
    GetTextMetricsA(dc_, &m);
    // Deliberately one pixel in size: DT_CALCRECT must keep the left top corner and grow the rest
    // to the widest line and the line count. The "\r\n" pair is one break, not two.
    RECT r{5, 7, 6, 8};
    EXPECT_EQ(DrawTextA(dc_, "one\r\nlonger line", -1, &r, DT_CALCRECT), 2 * m.tmHeight);
    EXPECT_EQ(r, (RECT{5, 7, 5 + TextWidth("longer line"), 7 + 2 * m.tmHeight}));
    EXPECT_EQ(InkBounds(surface_, kWhite), RECT{});
    // Wide enough for two words but not the third, so wrapping gives exactly two lines.
    r = RECT{0, 0, TextWidth("alpha beta") + 2, 100};
    EXPECT_EQ(DrawTextA(dc_, "alpha beta gamma", -1, &r, DT_WORDBREAK | DT_CALCRECT),
              2 * m.tmHeight);
    r = RECT{5, 7, 6, 8};
    DrawTextA(dc_, "&File", -1, &r, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(r.right - r.left, TextWidth("File"));
    DrawTextA(dc_, "&File", -1, &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(r.right - r.left, TextWidth("&File"));
}

TEST_F(FontTest, DrawTextPrefixUnderlinesItsCharacter) {
    SelectObject(dc_, Font(-14));
    SetBkMode(dc_, TRANSPARENT);
    RECT r{10, 5, 190, 40};
    DrawTextA(dc_, "File", -1, &r, DT_SINGLELINE);
    const Surface plain = surface_;
    surface_.Fill(RECT{0, 0, 200, 60}, 0xFFFFFFFF);
    DrawTextA(dc_, "Fi&le", -1, &r, DT_SINGLELINE);
    int changed = 0;
    int minX = 200;
    // Both calls place the same glyphs at the same positions, so a differing pixel can only come
    // from the underline.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x)
            if (plain.Pixel(x, y) != surface_.Pixel(x, y)) {
                ++changed;
                minX = std::min(minX, x);
            }
    EXPECT_GT(changed, 0);
    EXPECT_GE(minX, 10 + TextWidth("Fi"));
}

TEST_F(FontTest, DrawTextEndEllipsisFitsTheRectangle) {
    SelectObject(dc_, Font(-12));
    SetBkMode(dc_, TRANSPARENT);
    RECT r{10, 5, 60, 40};
    // DT_NOCLIP turns clipping off, so staying inside the rectangle proves that the text itself
    // was shortened.
    DrawTextA(dc_, "A rather long caption", -1, &r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOCLIP);
    const RECT ink = InkBounds(surface_, kWhite);
    EXPECT_LE(ink.right, 60);
    // Keeps the caption from being cut more than needed: the ink must end less than the width of
    // "W..." before the edge.
    EXPECT_GT(ink.right, 60 - TextWidth("W..."));
    surface_.Fill(RECT{0, 0, 200, 60}, 0xFFFFFFFF);
    DrawTextA(dc_, "A rather long caption", -1, &r, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_GT(InkBounds(surface_, kWhite).right, 60);
}

TEST_F(FontTest, UnderlineAddsInkBelowTheBaseline) {
    SelectObject(dc_, Font(-14));
    SetBkMode(dc_, TRANSPARENT);
    TextOutA(dc_, 10, 5, "mmm", 3);
    const RECT plain = InkBounds(surface_, kWhite);
    surface_.Fill(RECT{0, 0, 200, 60}, 0xFFFFFFFF);
    SelectObject(dc_, Font(-14, "", FW_NORMAL, false, true));
    TextOutA(dc_, 10, 5, "mmm", 3);
    const RECT underlined = InkBounds(surface_, kWhite);
    EXPECT_GT(underlined.bottom, plain.bottom);
    // The lowest inked row is solid black at mid-text, as an unbroken line in the default text
    // colour would be.
    EXPECT_EQ(surface_.PixelColor(10 + TextWidth("mmm") / 2, underlined.bottom - 1), RGB(0, 0, 0));
}

TEST_F(FontTest, MeasuringWorksOnADcThatCannotDraw) {
    Surface scratch(1, 1);
    // An empty clip list leaves nothing visible to draw on. Measuring needs only the selected
    // font, and drawing still reports success.
    HDC screen = CreateWindowDC(&scratch, POINT{}, {});
    TEXTMETRICA system;
    ASSERT_TRUE(GetTextMetricsA(screen, &system));
    EXPECT_EQ(system.tmHeight, 16);
    EXPECT_EQ(system.tmWeight, FW_BOLD);
    HGDIOBJ old = SelectObject(screen, Font(-11, "MS Sans Serif"));
    TEXTMETRICA edit;
    ASSERT_TRUE(GetTextMetricsA(screen, &edit));
    EXPECT_LT(edit.tmHeight, system.tmHeight);
    SIZE size;
    EXPECT_TRUE(GetTextExtentPoint32A(screen, "abc", 3, &size));
    EXPECT_GT(size.cx, 0);
    EXPECT_TRUE(TextOutA(screen, 0, 0, "abc", 3));
    SelectObject(screen, old);
    DeleteWindowDC(screen);
}

TEST_F(FontTest, TextAtHugeCoordinatesIsClippedAway) {
    SelectObject(dc_, Font(-12));
    // Only 647 below the largest 32-bit value, so adding offsets to such positions must not wrap
    // round and put ink on the surface.
    EXPECT_TRUE(TextOutA(dc_, 2147483000, -2147483000, "far away", 8));
    RECT far{2147483000, 2147483000, 2147483647, 2147483647};
    EXPECT_GT(DrawTextA(dc_, "far", -1, &far, DT_RIGHT | DT_VCENTER | DT_SINGLELINE), 0);
    EXPECT_EQ(InkBounds(surface_, kWhite), RECT{});
    // Centred in a rectangle around the whole plane, the text lands at the origin.
    RECT all{-2147483647, -2147483647, 2147483647, 2147483647};
    // The width of this rectangle is 4294967294, more than a signed 32-bit value holds, so the
    // midpoint needs wider arithmetic. Text centred on the origin shows only its lower right part.
    EXPECT_GT(DrawTextA(dc_, "centre", -1, &all, DT_CENTER | DT_VCENTER | DT_SINGLELINE), 0);
    EXPECT_NE(InkBounds(surface_, kWhite), RECT{});
    // An absurd size need only be survived; no resulting dimension is checked.
    SelectObject(dc_, Font(-2000000000));
    TEXTMETRICA m;
    EXPECT_TRUE(GetTextMetricsA(dc_, &m));
}

TEST_F(FontTest, BadArgumentsFail) {
    EXPECT_EQ(CreateFontIndirectA(nullptr), nullptr);
    EXPECT_FALSE(TextOutA(dc_, 0, 0, nullptr, 3));
    EXPECT_FALSE(TextOutA(dc_, 0, 0, "x", -2));
    EXPECT_EQ(DrawTextA(dc_, "x", 1, nullptr, 0), 0);
    EXPECT_FALSE(GetTextMetricsA(nullptr, nullptr));
    // The handle is a made-up number, which has to be rejected without being followed as a
    // pointer.
    EXPECT_EQ(GetTextFaceA(reinterpret_cast<HDC>(4), 0, nullptr), 0);
}

// Without any font file, fonts are still created but text reports failure. Run in a child
// process, since the font engine reads its configuration once.
TEST(FontEngineTest, WithoutFontsTextFailsQuietly) {
    // The threadsafe style starts the test binary anew for the child instead of just forking, so
    // no font configuration read by earlier tests is inherited.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child sets FONTCONFIG_FILE before its first font call, or the setting would come too
    // late. It exits with 0 only if the engine gives the expected reason, the font handle is still
    // created, and metrics, drawing and measuring all fail.
    EXPECT_EXIT(
        {
            const std::string config = testing::TempDir() + "qel-no-fonts.conf";
            std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
            setenv("FONTCONFIG_FILE", config.c_str(), 1);
            std::string reason;
            const bool available = FontEngineAvailable(&reason);
            HFONT font = CreateFontA(-12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
            Surface surface(10, 10);
            HDC dc = CreateWindowDC(&surface, POINT{}, {RECT{0, 0, 10, 10}});
            SelectObject(dc, font);
            TEXTMETRICA m;
            SIZE size;
            const bool quiet = !available && reason.rfind("No usable font", 0) == 0 &&
                               font != nullptr && !GetTextMetricsA(dc, &m) &&
                               !TextOutA(dc, 0, 0, "x", 1) &&
                               !GetTextExtentPoint32A(dc, "x", 1, &size);
            std::exit(quiet ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace fw
