#pragma once
// Turns a line of text into positioned glyphs: the Unicode bidirectional algorithm (FriBidi)
// orders it, each run of one direction and one face is shaped by HarfBuzz, and a character the
// font's face lacks is drawn from a fallback face that fontconfig picks. The text functions of
// GdiFont.h draw and measure through this, so that what is measured is what is painted.
//
// Kerning and optional ligatures are left off, as GDI's text output does, so that the width of
// a text is the sum of the widths of its characters and a caret can stand between any two of
// them; the shaping that scripts need (Arabic joining, combining marks) stays on.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/text/ShapedText.h"

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace fw {

// rightToLeft is the paragraph direction. widths, when given, hold an advance per character
// (ExtTextOut's) and replace the shaped advances: a cluster's first glyph takes the sum of its
// characters', the other glyphs of the cluster none. boundaries, when given, are the text's
// grapheme boundaries as GraphemeBoundaries finds them, for a caller that keeps them already.
// A short text shaped lately with the font is not shaped again: its shaping is shared, and
// stays as it is for as long as it is held.
QEL_API std::shared_ptr<const ShapedText> ShapeText(RealizedFont& font, std::u32string_view text,
                                                    bool rightToLeft, const int* widths = nullptr,
                                                    std::span<const int> boundaries = {});

// Where one character of a shaped line stands: the x range, from the line's left end, of the
// grapheme cluster it belongs to, and the direction of its run. Carets, selections and clicks
// are placed with these, so they follow the visual order that painting uses.
struct QEL_API CharPlace {
    int left = 0;
    int right = 0;
    bool rightToLeft = false;
};

// One place per character of text, in logical order. A glyph cluster that holds several
// grapheme clusters (a required ligature such as lam-alef) is shared out evenly among them, in
// the direction of its run.
QEL_API std::vector<CharPlace> PlaceCharacters(const ShapedText& shaped, std::u32string_view text);

} // namespace fw
