#pragma once
// PNG files and buffers through libpng. Writing keeps every pixel exactly (with its alpha when
// any pixel is not opaque); reading accepts any PNG and gives 0xAARRGGBB pixels.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/draw/Surface.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace fw {

// EInvalidGraphic for an empty surface; EGraphicIOError when the file cannot be written.
QEL_API void WritePng(const Surface& surface, const std::string& path);
QEL_API std::vector<std::uint8_t> EncodePng(const Surface& surface);

// EGraphicIOError when the file cannot be read; EInvalidGraphic ("PNG image is not valid: ...")
// for data that is not a PNG, is damaged or is larger than Surface::kMaxSide on a side.
QEL_API Surface ReadPng(const std::string& path);
QEL_API Surface DecodePng(std::span<const std::uint8_t> data);

} // namespace fw
