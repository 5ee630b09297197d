#pragma once
// The pieces of the shaper that a line kept shaped across edits (ShapedLine) reuses.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/text/TextShaper.h"

#include <span>

namespace fw {

// A stretch of logical text with one embedding level and one face.
struct QEL_API ShapingRun {
    std::size_t begin = 0;
    std::size_t end = 0;
    int level = 0;
    RealizedFont* font = nullptr;
};

// Every code point below this is left to right, European or neutral: no right-to-left letter,
// Arabic number or directional control comes before the Hebrew block.
inline constexpr char32_t kFirstRightToLeft = 0x0590;

// The face that draws a grapheme cluster starting with base, next its second character (0 for
// none): a colour face for an emoji, else the font's when it has the character, else the
// fallback fontconfig picks.
QEL_API RealizedFont* FaceFor(RealizedFont& font, char32_t base, char32_t next = 0);
// True for a character that, in a left-to-right paragraph, cannot make any text right-to-left:
// no right-to-left letter, Arabic number, embedding, override or isolate.
QEL_API bool KeepsLeftToRight(char32_t c);
// Shapes text[run.begin, run.end) with the rest of text as context, appending its glyphs in
// visual order; clusters index text. Past 30 stacked marks in a row, as in the stream-safe
// text format, the marks are shaped 30 at a time and drawn from where their cluster's glyphs
// end, with its cluster index.
QEL_API void ShapeRun(std::u32string_view text, const ShapingRun& run,
                      std::vector<ShapedGlyph>& out);
// The places of characters [begin, end), into places[0..end - begin), from the glyphs that show
// them (visual order, the first one's pen at pen); boundaries: the grapheme boundaries from
// begin to end, both included.
QEL_API void PlaceRange(std::span<const ShapedGlyph> glyphs, std::int64_t pen, std::size_t begin,
                        std::size_t end, std::span<const int> boundaries, CharPlace* places);

} // namespace fw
