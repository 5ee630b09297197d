#pragma once
// Blending a glyph's coverage into pixels, in the ink of the text.

#include "qeledit/framework/base/Export.h"

#include <cstddef>
#include <cstdint>

namespace fw {

// Blends argb, opaque, over Rows rows of Count pixels by the coverage (0..255) of each: rows
// PixelStride pixels apart, their coverages CoverageStride apart. A glyph's block in one call.
QEL_API void BlendCoverage(std::uint32_t* Pixels, std::ptrdiff_t PixelStride,
                           const std::uint8_t* Coverage, std::ptrdiff_t CoverageStride, int Count,
                           int Rows, std::uint32_t Argb);

} // namespace fw
