#pragma once
// Turns a line of text into positioned glyphs: the Unicode bidirectional algorithm (FriBidi)
// orders it, each run of one direction and one face is shaped by HarfBuzz, and a character the
// font's face lacks is drawn from a fallback face that fontconfig picks. The text functions of
// GdiFont.h draw and measure through this, so that what is measured is what is painted.
//
// Kerning and optional ligatures are left off, as GDI's text output does, so that the width of
// a text is the sum of the widths of its characters and a caret can stand between any two of
// them; the shaping that scripts need (Arabic joining, combining marks) stays on.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace fw {

class RealizedFont;
struct GlyphImage;

struct ShapedGlyph {
    RealizedFont* font = nullptr;      // the face it comes from: the font or a fallback
    const GlyphImage* image = nullptr; // its rendering in that face, when shaping made it
    unsigned index = 0;                // glyph index in that face
    int advance = 0;                   // pixels
    int xOffset = 0;                   // pixels, right of the pen
    int yOffset = 0;                   // pixels, above the baseline
    std::size_t cluster = 0;           // logical index of the first character it shows
    bool rightToLeft = false;          // the direction of its run
    // HarfBuzz's unsafe-to-concat: a change on one side of its cluster's start may change the
    // shaping of the other side.
    bool unsafeToConcat = false;
};

struct ShapedText {
    std::vector<ShapedGlyph> glyphs; // in visual order, left to right
    std::int64_t width = 0;
};

// rightToLeft is the paragraph direction. widths, when given, hold an advance per character
// (ExtTextOut's) and replace the shaped advances: a cluster's first glyph takes the sum of its
// characters', the other glyphs of the cluster none.
ShapedText ShapeText(RealizedFont& font, std::u32string_view text, bool rightToLeft,
                     const int* widths = nullptr);
// The same shaping without a copy, for drawing and measuring: valid until the next call of
// either. A text shaped lately is not shaped again, and nothing is allocated for it.
const ShapedText& ShapeTextShared(RealizedFont& font, std::u32string_view text, bool rightToLeft,
                                  const int* widths = nullptr);

// Where one character of a shaped line stands: the x range, from the line's left end, of the
// grapheme cluster it belongs to, and the direction of its run. Carets, selections and clicks
// are placed with these, so they follow the visual order that painting uses.
struct CharPlace {
    int left = 0;
    int right = 0;
    bool rightToLeft = false;
};

// One place per character of text, in logical order. A glyph cluster that holds several
// grapheme clusters (a required ligature such as lam-alef) is shared out evenly among them, in
// the direction of its run.
std::vector<CharPlace> PlaceCharacters(const ShapedText& shaped, std::u32string_view text);

} // namespace fw
