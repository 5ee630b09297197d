#pragma once
// The package's bitmap resources, which the build makes from qeledit/package/artwork and the
// package's artwork library (QelEdit::Artwork) defines.

#include "qeledit/framework/base/Export.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace qel {

// One bitmap resource: its name and its bits.
struct QEL_API PackageBitmap {
    std::string_view name;
    std::span<const std::uint8_t> dib; // a packed DIB
};

QEL_API const std::vector<PackageBitmap>& PackageBitmaps();

} // namespace qel
