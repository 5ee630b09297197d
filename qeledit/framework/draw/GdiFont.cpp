// Fonts and the text functions of GdiFont.h, drawn through the font engine.

#include "qeledit/framework/draw/GdiFont.h"

#include "qeledit/framework/base/Utf8.h"
#include "qeledit/framework/draw/DeviceContext.h"
#include "qeledit/framework/draw/DeviceContextState.h"
#include "qeledit/framework/draw/GdiObjectTable.h"
#include "qeledit/framework/draw/ShapedTextOut.h"
#include "qeledit/framework/text/CoverageBlend.h"
#include "qeledit/framework/text/FontEngine.h"
#include "qeledit/framework/text/TextShaper.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <numeric>
#include <utility>
#include <vector>

namespace fw {

namespace {

// Turns UTF-8 text into shaped glyph runs, paints them on a DC's surface, and answers measuring
// queries from the same shaping. Creating a font just stores its LOGFONTA; the first call that
// needs the face realizes it, and the outcome, failure included, stays in the GdiFont. The drawing
// calls decode and shape the text, find its left end and baseline in logical coordinates, map
// those to the surface, then fill the cell background before blending the glyphs. ExtTextOutA and
// ExtTextOutShaped share DrawShaped, while DrawTextA lays out its own lines.
RealizedFont* SelectedFont(DeviceContextState& dc, const LOGFONTA** logFont = nullptr) {
    GdiFont* font = GdiObjectTable::Instance().FindAs<GdiFont>(dc.attributes.font);
    if (!font)
        return nullptr;
    if (!font->realizeTried) {
        font->realizeTried = true;
        font->realized = FontEngine::Instance().Realize(font->logFont);
    }
    // Filled in even when realization failed, so callers test the returned pointer and not this
    // one.
    if (logFont)
        *logFont = &font->logFont;
    return font->realized;
}

// UTF-8 to code points; a malformed byte draws as U+FFFD.
std::u32string Decode(const char* text, std::size_t length) {
    return Utf8ToCodePoints(std::string_view(text, length));
}

// The same for the text functions that draw or measure once and forget the code points: a short
// text, as most are, is decoded on the stack, so that drawing it allocates nothing.
class DecodedText {
public:
    DecodedText(const char* text, std::size_t length) {
        // The test is on bytes, the upper bound for code points, so 256 bytes still fit the array
        // and 257 go to the heap.
        if (length > local_.size()) {
            long_ = Decode(text, length);
            view_ = long_;
            return;
        }
        std::size_t count = 0;
        // The array is not cleared first; view_ covers just the count entries written here.
        ForEachUtf8(std::string_view(text, length),
                    [&](const Utf8Char& c, std::size_t) { local_[count++] = c.codePoint; });
        view_ = std::u32string_view(local_.data(), count);
    }
    // view_ points into this object's own local_ or long_, so a copied view would still refer to
    // the source object.
    DecodedText(const DecodedText&) = delete;
    DecodedText& operator=(const DecodedText&) = delete;

    std::u32string_view View() const { return view_; }

private:
    // A UTF-8 text has no more code points than bytes.
    std::array<char32_t, 256> local_;
    // Stays empty for texts that fit local_.
    std::u32string long_;
    std::u32string_view view_;
};

// Left end of a run of this width for a reference point x. The TA_RIGHT bits lie within TA_CENTER,
// so the value is masked and compared whole; a plain bit test for TA_RIGHT would also match
// centred text. With x 100 and width 51, centring gives 75 and right alignment 49.
std::int64_t Left(std::int64_t x, std::int64_t width, UINT align) {
    if ((align & TA_CENTER) == TA_CENTER)
        return x - width / 2;
    if ((align & TA_CENTER) == TA_RIGHT)
        return x - width;
    return x;
}

// Draws the glyphs with their left end at x and their baseline at y (surface coordinates).
void DrawRun(DeviceContextState& dc, RealizedFont& font, const LOGFONTA& logFont,
             const ShapedText& run, std::int64_t x, std::int64_t y, const GdiRegion& clip) {
    // Leaves before the underline and strike-out as well, since those are clipped to the same
    // region.
    if (clip.Empty())
        return;
    const std::uint32_t ink = dc.DeviceColor(dc.attributes.textColor);
    const bool mono = dc.Monochrome();
    const RECT bounds = clip.Bounds();
    // Positions are kept in 64 bits, so that adding advances and offsets to an extreme x does not
    // overflow before clipping.
    std::int64_t pen = x;
    for (const ShapedGlyph& shaped : run.glyphs) {
        // A glyph index has meaning just within its own face, so the image comes from shaped.font,
        // which need not be the font passed in.
        const GlyphImage& glyph = shaped.image ? *shaped.image : shaped.font->GlyphAt(shaped.index);
        const std::int64_t gx = pen + shaped.xOffset + glyph.left;
        // Surface rows grow downwards while yOffset and top count upwards from the baseline, hence
        // the subtractions.
        const std::int64_t gy = y - shaped.yOffset - glyph.top;
        // Advanced before the visibility test below; otherwise a glyph skipped as outside the clip
        // would pull the following ones to the left.
        pen += shaped.advance;
        if (gx >= bounds.right || gy >= bounds.bottom || gx + glyph.width <= bounds.left ||
            gy + glyph.rows <= bounds.top)
            continue;
        // A glyph may straddle several clip rectangles, so the part inside each one is drawn
        // separately.
        for (const RECT& r : clip.Rects()) {
            const std::int64_t left = std::max<std::int64_t>(gx, r.left);
            const std::int64_t right = std::min<std::int64_t>(gx + glyph.width, r.right);
            const std::int64_t top = std::max<std::int64_t>(gy, r.top);
            const std::int64_t bottom = std::min<std::int64_t>(gy + glyph.rows, r.bottom);
            if (!mono) {
                // The bounds test above does not guarantee overlap with this particular rectangle.
                // Without this check a negative width or height would reach the blend functions.
                if (right > left && bottom > top) {
                    Surface& target = dc.Target();
                    // Index of the first visible pixel in the glyph's row-by-row image. For a
                    // glyph 8 wide at (10, 20) and a clip rectangle starting at (12, 23), it is 3
                    // * 8 + 2 = 26.
                    const auto at =
                        static_cast<std::size_t>((top - gy) * glyph.width + (left - gx));
                    // Colour glyphs bring their own pixels and ignore the text colour; the others
                    // are a coverage mask tinted with ink.
                    if (!glyph.color.empty())
                        BlendColor(target.Row(static_cast<int>(top)) + left, target.Width(),
                                   glyph.color.data() + at, glyph.width,
                                   static_cast<int>(right - left), static_cast<int>(bottom - top));
                    else
                        BlendCoverage(target.Row(static_cast<int>(top)) + left, target.Width(),
                                      glyph.coverage.data() + at, glyph.width,
                                      static_cast<int>(right - left),
                                      static_cast<int>(bottom - top), ink);
                }
                continue;
            }
            // Monochrome targets go pixel by pixel through dc.Blend. An empty intersection needs
            // no check here, as the loops then do not run.
            for (std::int64_t py = top; py < bottom; ++py) {
                const auto at = static_cast<std::size_t>((py - gy) * glyph.width + (left - gx));
                for (std::int64_t px = left; px < right; ++px)
                    dc.Blend(static_cast<int>(px), static_cast<int>(py), ink,
                             glyph.coverage[at + static_cast<std::size_t>(px - left)]);
            }
        }
    }
    // The lines take their position and thickness from the selected font, even where glyphs came
    // from another face, so they run unbroken over the whole width.
    const int thickness = font.LineThickness();
    if (logFont.lfUnderline)
        dc.Fill(clip, x, y + font.UnderlineOffset(), x + run.width,
                y + font.UnderlineOffset() + thickness, ink);
    if (logFont.lfStrikeOut) {
        // Centres the bar on the offset: with thickness 3 it starts one pixel above it.
        const std::int64_t top = y + font.StrikeOutOffset() - thickness / 2;
        dc.Fill(clip, x, top, x + run.width, top + thickness, ink);
    }
}

// The character cells of a run, in the background colour when the DC's mode is opaque.
void FillCells(DeviceContextState& dc, RealizedFont& font, std::int64_t x, std::int64_t y,
               std::int64_t width, const GdiRegion& clip) {
    // y is the baseline, so the cell reaches from the ascent above it to the descent below it.
    if (dc.attributes.bkMode == OPAQUE)
        dc.Fill(clip, x, y - font.Ascent(), x + width, y + font.Descent(),
                dc.DeviceColor(dc.attributes.bkColor));
}

RECT SurfaceRect(const DeviceContextState& dc, const RECT& r) {
    return GdiRegion::MakeRect(dc.SurfaceX(r.left), dc.SurfaceY(r.top), dc.SurfaceX(r.right),
                               dc.SurfaceY(r.bottom));
}

// One line of DrawTextA: the shown text and the index of the character a '&' underlines.
struct TextLine {
    std::u32string text;
    // Index in code points into text, not bytes; -1 when nothing is underlined.
    std::ptrdiff_t prefix = -1;
};

// Removes the '&' markers and notes which character they mark. "&File" becomes "File" with prefix
// 0, and "a&&b" becomes "a&b" with no mark. If several characters are marked, the last one wins.
TextLine StripPrefix(const std::string& line, UINT format) {
    TextLine out;
    const std::u32string chars = Decode(line.data(), line.size());
    if (format & DT_NOPREFIX) {
        out.text = chars;
        return out;
    }
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (chars[i] == U'&' && i + 1 < chars.size()) {
            ++i;
            // Taken before the character is appended, so the current size is the index it will
            // get. DT_HIDEPREFIX still removes the marker but records nothing.
            if (chars[i] != U'&' && !(format & DT_HIDEPREFIX))
                out.prefix = static_cast<std::ptrdiff_t>(out.text.size());
        } else if (chars[i] == U'&') {
            // A '&' at the very end marks nothing and is dropped.
            continue;
        }
        out.text.push_back(chars[i]);
    }
    return out;
}

// Splits at CR, LF or CR LF. The result has at least one line, and a final line break adds an
// empty one: "a\r\n" gives "a" and "". Working on bytes is sound because UTF-8 never uses these
// values inside a longer sequence. With DT_SINGLELINE the line breaks stay in the text.
std::vector<std::string> SplitLines(const std::string& text, UINT format) {
    if (format & DT_SINGLELINE)
        return {text};
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            lines.emplace_back();
        } else {
            lines.back().push_back(text[i]);
        }
    }
    return lines;
}

// Shapes the text as left-to-right, with the font's own advances.
std::int64_t Width(RealizedFont& font, std::u32string_view text) {
    return ShapeText(font, text, false)->width;
}

// Breaks a line at spaces so that each piece fits; a word wider than the room stands alone.
std::vector<TextLine> WrapLine(RealizedFont& font, const TextLine& line, std::int64_t room) {
    std::vector<TextLine> out;
    TextLine current;
    std::size_t start = 0;
    const std::u32string& t = line.text;
    while (start < t.size()) {
        std::size_t end = t.find(U' ', start);
        if (end == std::u32string::npos)
            end = t.size();
        const std::u32string word = t.substr(start, end - start);
        // Spaces at the start of a piece vanish, because an empty current takes the word alone; a
        // run of spaces inside a piece is kept, each extra space counting as an empty word.
        const std::u32string joined = current.text.empty() ? word : current.text + U' ' + word;
        // Measures the joined text rather than adding up word widths, since shaping can depend on
        // neighbouring characters. An empty current skips the test, which is how an overlong word
        // gets accepted.
        if (!current.text.empty() && Width(font, joined) > room) {
            out.push_back(current);
            current = TextLine{};
            current.text = word;
        } else {
            current.text = joined;
        }
        // Moves the mark from the line's index to the piece's. The word sits at the end of
        // current.text, so its start there is the size difference: for "open File" with prefix 5,
        // "File" on its own piece gives 4 - 4 + 0 = 0, and joined it gives 9 - 4 + 0 = 5.
        if (line.prefix >= static_cast<std::ptrdiff_t>(start) &&
            line.prefix < static_cast<std::ptrdiff_t>(end))
            current.prefix = static_cast<std::ptrdiff_t>(current.text.size() - word.size()) +
                             (line.prefix - static_cast<std::ptrdiff_t>(start));
        // Skips the space. After the last word this passes the end of the text and stops the loop.
        start = end + 1;
    }
    // Also runs for an empty line, so a blank line keeps its height in DrawTextA.
    out.push_back(current);
    return out;
}

void AddEllipsis(RealizedFont& font, TextLine& line, std::int64_t room) {
    if (Width(font, line.text) <= room)
        return;
    const std::u32string dots = U"...";
    // Drops characters from the end until the rest fits together with the dots. If the dots alone
    // are too wide, the text ends up empty and the dots are still shown.
    while (!line.text.empty() && Width(font, line.text + dots) > room)
        line.text.pop_back();
    // Checked before the dots are added; afterwards the mark of a removed character could land on
    // a dot.
    if (line.prefix >= static_cast<std::ptrdiff_t>(line.text.size()))
        line.prefix = -1;
    line.text += dots;
}

} // namespace

HFONT CreateFontIndirectA(const LOGFONTA* font) {
    if (!font)
        return nullptr;
    GdiFont object;
    object.logFont = *font;
    // The caller's array may lack a terminator; this cuts the name to LF_FACESIZE - 1 bytes.
    object.logFont.lfFaceName[LF_FACESIZE - 1] = '\0';
    return GdiObjectTable::Instance().Add(GdiObject{object});
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                  DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, const char* faceName) {
    LOGFONTA font;
    font.lfHeight = height;
    font.lfWidth = width;
    font.lfEscapement = escapement;
    font.lfOrientation = orientation;
    font.lfWeight = weight;
    // Compared with zero before narrowing, as a plain cast would turn a flag value such as 0x100
    // into 0.
    font.lfItalic = static_cast<BYTE>(italic != 0);
    font.lfUnderline = static_cast<BYTE>(underline != 0);
    font.lfStrikeOut = static_cast<BYTE>(strikeOut != 0);
    font.lfCharSet = static_cast<BYTE>(charSet);
    font.lfOutPrecision = static_cast<BYTE>(outPrecision);
    font.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    font.lfQuality = static_cast<BYTE>(quality);
    font.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    if (faceName)
        std::strncpy(font.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirectA(&font);
}

BOOL TextOutA(HDC dc, int x, int y, const char* text, int length) {
    // Must be refused before the cast, which would make -1 a length of 4294967295.
    if (length < 0)
        return FALSE;
    return ExtTextOutA(dc, x, y, 0, nullptr, text, static_cast<UINT>(length), nullptr);
}

namespace {

// ExtTextOutA's drawing once its text is shaped.
void DrawShaped(DeviceContextState& dc, RealizedFont& font, const LOGFONTA& logFont, int x, int y,
                UINT options, const RECT* rect, const ShapedText& run) {
    const UINT align = dc.attributes.textAlign;
    std::int64_t lx = x;
    std::int64_t ly = y;
    // With TA_UPDATECP the DC's current position replaces the x and y arguments.
    if (align & TA_UPDATECP) {
        lx = dc.attributes.position.x;
        ly = dc.attributes.position.y;
    }
    const std::int64_t left = Left(lx, run.width, align);
    // By default y is the top of the cell. With ascent 12, descent 4 and y 100, the baseline is
    // 112; TA_BASELINE gives 100 and TA_BOTTOM 96. As with the horizontal flags, the bits are
    // compared whole because the TA_BOTTOM bits are part of TA_BASELINE.
    std::int64_t baseline = ly + font.Ascent();
    if ((align & TA_BASELINE) == TA_BASELINE)
        baseline = ly;
    else if ((align & TA_BASELINE) == TA_BOTTOM)
        baseline = ly - font.Descent();
    const GdiRegion& clip = dc.Clip();
    // A copy, so that ETO_CLIPPED narrows the text's clip while the opaque rectangle below is
    // still filled under the DC's full clip.
    GdiRegion textClip = clip;
    if (rect) {
        const RECT area = SurfaceRect(dc, *rect);
        if (options & ETO_OPAQUE)
            dc.Fill(clip, area.left, area.top, area.right, area.bottom,
                    dc.DeviceColor(dc.attributes.bkColor));
        if (options & ETO_CLIPPED)
            textClip.Intersect(area);
    }
    const std::int64_t sx = dc.SurfaceX(left);
    const std::int64_t sy = dc.SurfaceY(baseline);
    FillCells(dc, font, sx, sy, run.width, textClip);
    DrawRun(dc, font, logFont, run, sx, sy, textClip);
    if (align & TA_UPDATECP) {
        // Moves the position past the text in the direction it was laid out. From 50 with a width
        // of 30 it becomes 80 for left alignment, 20 for right, and stays at 50 for centred text.
        // The y position does not change.
        const std::int64_t moved = (align & TA_CENTER) == TA_CENTER  ? lx
                                   : (align & TA_CENTER) == TA_RIGHT ? lx - run.width
                                                                     : lx + run.width;
        dc.attributes.position.x = GdiRegion::MakeRect(moved, 0, 0, 0).left;
    }
}

// Either the call's option or the DC's alignment is enough to ask for right-to-left reading.
bool RightToLeft(const DeviceContextState& dc, UINT options) {
    return (options & ETO_RTLREADING) || (dc.attributes.textAlign & TA_RTLREADING);
}

} // namespace

BOOL ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* rect, const char* text,
                 UINT length, const int* widths) {
    DeviceContextState* dc = DeviceContextState::Find(hdc);
    // A null text is accepted with length 0, so a call can fill the ETO_OPAQUE rectangle without
    // drawing any characters.
    if (!dc || (!text && length > 0))
        return FALSE;
    const LOGFONTA* logFont = nullptr;
    RealizedFont* font = SelectedFont(*dc, &logFont);
    if (!font)
        return FALSE;
    // The DecodedText temporary lives until the end of this statement, so its view is valid
    // throughout the ShapeText call but not afterwards.
    const auto run =
        ShapeText(*font, DecodedText(text, length).View(), RightToLeft(*dc, options), widths);
    DrawShaped(*dc, *font, *logFont, x, y, options, rect, *run);
    return TRUE;
}

// Draws a run the caller shaped beforehand. ETO_RTLREADING has no effect here, as direction is
// settled during shaping; ShapingFontOf supplies the font and direction for that. The selected
// font still decides the baseline, cell height and underline, so it should be the one the run was
// shaped with.
BOOL ExtTextOutShaped(HDC hdc, int x, int y, UINT options, const RECT* rect,
                      const ShapedText& run) {
    DeviceContextState* dc = DeviceContextState::Find(hdc);
    if (!dc)
        return FALSE;
    const LOGFONTA* logFont = nullptr;
    RealizedFont* font = SelectedFont(*dc, &logFont);
    if (!font)
        return FALSE;
    DrawShaped(*dc, *font, *logFont, x, y, options, rect, run);
    return TRUE;
}

RealizedFont* ShapingFontOf(HDC hdc, UINT options, bool* rightToLeft) {
    DeviceContextState* dc = DeviceContextState::Find(hdc);
    if (!dc)
        return nullptr;
    // Written before the font is looked up, so it is set even when the result is null for lack of
    // a font; an unknown hdc leaves it untouched.
    if (rightToLeft)
        *rightToLeft = RightToLeft(*dc, options);
    return SelectedFont(*dc);
}

int DrawTextA(HDC hdc, const char* text, int length, RECT* rect, UINT format) {
    DeviceContextState* dc = DeviceContextState::Find(hdc);
    if (!dc || !rect || !text || length < -1)
        return 0;
    const LOGFONTA* logFont = nullptr;
    RealizedFont* font = SelectedFont(*dc, &logFont);
    if (!font)
        return 0;
    const std::string source(text,
                             length < 0 ? std::strlen(text) : static_cast<std::size_t>(length));
    const std::int64_t room = std::int64_t{rect->right} - rect->left;
    std::vector<TextLine> lines;
    for (const std::string& raw : SplitLines(source, format)) {
        // Markers are removed before wrapping, so a '&' does not count towards the measured
        // widths.
        const TextLine line = StripPrefix(raw, format);
        // DT_SINGLELINE overrides DT_WORDBREAK.
        if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE)) {
            for (TextLine& piece : WrapLine(*font, line, room))
                lines.push_back(std::move(piece));
        } else {
            lines.push_back(line);
        }
    }
    const int lineHeight = font->Ascent() + font->Descent();
    const std::int64_t height = static_cast<std::int64_t>(lines.size()) * lineHeight;
    // Measures without drawing: left and top stay, right and bottom are set to fit the text. It
    // returns before the ellipsis step, so the width is that of the uncut lines.
    if (format & DT_CALCRECT) {
        std::int64_t widest = 0;
        for (const TextLine& line : lines)
            widest = std::max(widest, Width(*font, line.text));
        *rect = GdiRegion::MakeRect(rect->left, rect->top, rect->left + widest, rect->top + height);
        return static_cast<int>(std::min<std::int64_t>(height, std::numeric_limits<int>::max()));
    }
    std::int64_t top = rect->top;
    // Vertical placement applies to single-line text alone, and DT_VCENTER wins over DT_BOTTOM. In
    // a rectangle from 10 to 40 with a line height of 16, centring gives top 17 and bottom
    // alignment 24.
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            top = rect->top + (std::int64_t{rect->bottom} - rect->top - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            top = std::int64_t{rect->bottom} - lineHeight;
    }
    GdiRegion clip = dc->Clip();
    // DT_NOCLIP lifts just the limit to rect; the DC's own clip still holds.
    if (!(format & DT_NOCLIP))
        clip.Intersect(SurfaceRect(*dc, *rect));
    const bool rightToLeft = (format & DT_RTLREADING) || (dc->attributes.textAlign & TA_RTLREADING);
    std::int64_t lineTop = top;
    for (TextLine& line : lines) {
        if (format & DT_END_ELLIPSIS)
            AddEllipsis(*font, line, room);
        // The shared pointer keeps the run alive while this line is drawn.
        const std::shared_ptr<const ShapedText> shaped = ShapeText(*font, line.text, rightToLeft);
        const ShapedText& run = *shaped;
        std::int64_t left = rect->left;
        // For a line wider than the rectangle the offset is negative, so the text overhangs on
        // both sides.
        if (format & DT_CENTER)
            left = rect->left + (room - run.width) / 2;
        else if (format & DT_RIGHT)
            left = std::int64_t{rect->right} - run.width;
        const std::int64_t sx = dc->SurfaceX(left);
        const std::int64_t sy = dc->SurfaceY(lineTop + font->Ascent());
        FillCells(*dc, *font, sx, sy, run.width, clip);
        DrawRun(*dc, *font, *logFont, run, sx, sy, clip);
        if (line.prefix >= 0) {
            std::int64_t at = sx;
            // Glyphs stand in drawing order, which for right-to-left text differs from character
            // order, so the marked character is found by its cluster while the advances before it
            // are summed. If no glyph carries that cluster, nothing is underlined.
            for (const ShapedGlyph& glyph : run.glyphs) {
                if (static_cast<std::ptrdiff_t>(glyph.cluster) == line.prefix) {
                    const std::int64_t y = sy + font->UnderlineOffset();
                    dc->Fill(clip, at, y, at + glyph.advance, y + font->LineThickness(),
                             dc->DeviceColor(dc->attributes.textColor));
                    break;
                }
                at += glyph.advance;
            }
        }
        lineTop += lineHeight;
    }
    std::int64_t result = height;
    // For centred or bottom-aligned text the result is the distance from rect->top to the bottom
    // of the text: in the example above, 17 - 10 + 16 = 23 when centred.
    if ((format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM)))
        result = top - rect->top + height;
    return static_cast<int>(std::min<std::int64_t>(result, std::numeric_limits<int>::max()));
}

BOOL GetTextExtentPoint32A(HDC hdc, const char* text, int length, SIZE* size) {
    DeviceContextState* dc = DeviceContextState::Find(hdc);
    if (!dc || !size || length < 0 || (!text && length > 0))
        return FALSE;
    RealizedFont* font = SelectedFont(*dc);
    if (!font)
        return FALSE;
    const std::int64_t width =
        Width(*font, DecodedText(text, static_cast<std::size_t>(length)).View());
    size->cx = GdiRegion::MakeRect(width, 0, 0, 0).left;
    // The cell height of the font, whatever the text, so an empty string has a height too.
    size->cy = font->Ascent() + font->Descent();
    return TRUE;
}

BOOL GetCharPlacesA(HDC hdc, const char* text, int length, UINT options,
                    std::vector<CharPlace>* places) {
    DeviceContextState* dc = DeviceContextState::Find(hdc);
    if (!dc || !places || length < 0 || (!text && length > 0))
        return FALSE;
    RealizedFont* font = SelectedFont(*dc);
    if (!font)
        return FALSE;
    // Uses the same direction rule as ExtTextOutA, so the places match what it paints when called
    // without widths. PlaceCharacters needs the code points again after shaping, so they are kept
    // here.
    const std::u32string chars = Decode(text, static_cast<std::size_t>(length));
    *places = PlaceCharacters(*ShapeText(*font, chars, RightToLeft(*dc, options)), chars);
    return TRUE;
}

BOOL GetTextMetricsA(HDC hdc, TEXTMETRICA* metrics) {
    DeviceContextState* dc = DeviceContextState::Find(hdc);
    if (!dc || !metrics)
        return FALSE;
    const LOGFONTA* logFont = nullptr;
    RealizedFont* font = SelectedFont(*dc, &logFont);
    if (!font)
        return FALSE;
    TEXTMETRICA m;
    m.tmAscent = font->Ascent();
    m.tmDescent = font->Descent();
    m.tmHeight = m.tmAscent + m.tmDescent;
    // The part of the cell beyond the nominal size: height 19 at 16 pixels gives 3. Clamped for
    // faces whose cell is smaller than that size.
    m.tmInternalLeading = std::max(0, m.tmHeight - font->PixelSize());
    m.tmExternalLeading = font->ExternalLeading();
    m.tmAveCharWidth = font->AveCharWidth();
    m.tmMaxCharWidth = font->MaxCharWidth();
    // A font created without a preferred weight reports the normal one instead of 0.
    m.tmWeight = logFont->lfWeight == FW_DONTCARE ? FW_NORMAL : logFont->lfWeight;
    m.tmDigitizedAspectX = 96;
    m.tmDigitizedAspectY = 96;
    m.tmFirstChar = 0x1E;
    m.tmLastChar = 0xFF;
    m.tmDefaultChar = 0x1F;
    m.tmBreakChar = 0x20;
    m.tmItalic = logFont->lfItalic ? 255 : 0;
    m.tmUnderlined = logFont->lfUnderline ? 255 : 0;
    m.tmStruckOut = logFont->lfStrikeOut ? 255 : 0;
    // Despite its name, TMPF_FIXED_PITCH set means a variable-pitch font in GDI, so it goes with
    // the proportional branch.
    m.tmPitchAndFamily =
        static_cast<BYTE>(TMPF_VECTOR | TMPF_TRUETYPE |
                          (font->FixedPitch() ? FF_MODERN : TMPF_FIXED_PITCH | FF_SWISS));
    m.tmCharSet = ANSI_CHARSET;
    *metrics = m;
    return TRUE;
}

BOOL GetCharWidth32A(HDC hdc, UINT first, UINT last, int* widths) {
    DeviceContextState* dc = DeviceContextState::Find(hdc);
    if (!dc || !widths || last < first)
        return FALSE;
    RealizedFont* font = SelectedFont(*dc);
    if (!font)
        return FALSE;
    // last is included, so widths must have room for last - first + 1 values: 65 to 67 writes
    // three.
    for (UINT c = first; c <= last; ++c) {
        // Code points, as WM_CHAR carries, from the face that draws them.
        const std::u32string one(1, static_cast<char32_t>(c));
        // Each character is shaped by itself, so the sum of these widths can differ from the width
        // of the same text shaped as a whole.
        widths[c - first] = static_cast<int>(Width(*font, one));
        // Without this exit c would wrap to 0 after the largest value and the loop would never
        // end.
        if (c == 0xFFFFFFFF)
            break;
    }
    return TRUE;
}

int GetTextFaceA(HDC hdc, int size, char* faceName) {
    DeviceContextState* dc = DeviceContextState::Find(hdc);
    if (!dc)
        return 0;
    // Reads the font object directly, so a name that was asked for is reported even when no face
    // could be realized.
    GdiFont* font = GdiObjectTable::Instance().FindAs<GdiFont>(dc->attributes.font);
    if (!font)
        return 0;
    std::string name(font->logFont.lfFaceName, strnlen(font->logFont.lfFaceName, LF_FACESIZE));
    if (name.empty())
        if (RealizedFont* realized = SelectedFont(*dc))
            name = realized->FamilyName();
    // The size needed includes the terminator: 6 for "Arial".
    if (!faceName)
        return static_cast<int>(name.size()) + 1;
    if (size <= 0)
        return 0;
    // Leaves one byte for the terminator. With size 4, "Arial" is cut to "Ari" and the function
    // returns 4.
    const std::size_t copied = std::min(name.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(faceName, name.data(), copied);
    faceName[copied] = '\0';
    return static_cast<int>(copied) + 1;
}

// Needs neither a DC nor a font, so it can be asked before any drawing is set up.
bool FontEngineAvailable(std::string* reason) {
    return FontEngine::Instance().Available(reason);
}

} // namespace fw
