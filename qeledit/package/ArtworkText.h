#pragma once
// Bitmap artwork kept as readable text (see artwork/README.md): one character per pixel, one line
// per row, in the 16 colours of the standard palette. The package's bitmap resources are built
// from it at build time.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/draw/Dib.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace qel {

// The 16 colours, in palette order (0xFFRRGGBB).
QEL_API const std::vector<std::uint32_t>& ArtworkPalette();

// Raises fw::EInvalidGraphic naming the line for an unknown character, rows of unequal length or
// no rows at all.
QEL_API fw::DibImage ParseArtwork(std::string_view text);

// The packed 4-bit DIB of the artwork, as a bitmap resource holds it.
QEL_API std::vector<std::uint8_t> ArtworkToDib(std::string_view text);

} // namespace qel
