#pragma once
// Rendered glyphs, kept once per face, pixel size, style and glyph index, so that text is
// blended from coverage already made. Keyed by glyph index, not by character: a shaper's
// output (glyph indices of any face, fallback faces included) uses it as it is.

#include "qeledit/framework/text/FontEngine.h"

#include <cstddef>
#include <cstdint>

struct FT_FaceRec_;

namespace fw {

// How a face's glyphs are rendered; the face's pixel size is already set to PixelSize.
struct GlyphStyle {
    int PixelSize = 0;
    bool Embolden = false;
    bool Slant = false;
    bool Antialias = true;
};

// The coverage of the glyph, rendered on first use. The reference holds until the face is
// forgotten.
const GlyphImage& CachedGlyph(FT_FaceRec_* Face, const GlyphStyle& Style, unsigned GlyphIndex);
// Drops the glyphs of a face that is about to be freed.
void ForgetFaceGlyphs(const FT_FaceRec_* Face);

// Blends argb, opaque, over Rows rows of Count pixels by the coverage (0..255) of each: rows
// PixelStride pixels apart, their coverages CoverageStride apart. A glyph's block in one call.
void BlendCoverage(std::uint32_t* Pixels, std::ptrdiff_t PixelStride, const std::uint8_t* Coverage,
                   std::ptrdiff_t CoverageStride, int Count, int Rows, std::uint32_t Argb);

} // namespace fw
