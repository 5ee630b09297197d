#pragma once
// What shaping gives: glyphs in visual order, each with the face it comes from and its place.
// Kept apart from the shaper so that the memo of shapings and the text output need only this.

#include "qeledit/framework/base/Export.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fw {

class RealizedFont;
struct GlyphImage;

struct QEL_API ShapedGlyph {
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

struct QEL_API ShapedText {
    std::vector<ShapedGlyph> glyphs; // in visual order, left to right
    std::int64_t width = 0;
};

} // namespace fw
