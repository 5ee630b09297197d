#pragma once
// Blending a glyph's coverage into pixels, in the ink of the text, and a colour glyph's own
// pixels over them.

#include "qeledit/framework/base/Export.h"

#include <cstddef>
#include <cstdint>

namespace fw {

// Blends argb, opaque, over Rows rows of Count pixels by the coverage (0..255) of each: rows
// PixelStride pixels apart, their coverages CoverageStride apart. A glyph's block in one call.
QEL_API void BlendCoverage(std::uint32_t* Pixels, std::ptrdiff_t PixelStride,
                           const std::uint8_t* Coverage, std::ptrdiff_t CoverageStride, int Count,
                           int Rows, std::uint32_t Argb);

// Lays Rows rows of Count premultiplied 0xAARRGGBB pixels (ColorStride apart) over the opaque
// pixels beneath: a colour glyph's block in one call.
void BlendColor(std::uint32_t* Pixels, std::ptrdiff_t PixelStride, const std::uint32_t* Color,
                std::ptrdiff_t ColorStride, int Count, int Rows);

} // namespace fw
