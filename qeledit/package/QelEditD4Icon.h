#pragma once
// The module's icon image (RT_ICON 1), built from package/artwork/MAINICON.txt at build time:
// a 4-bit DIB of doubled height, its XOR bits followed by the AND mask.

#include "qeledit/framework/base/Export.h"

#include <cstdint>
#include <span>

namespace qel {

QEL_API std::span<const std::uint8_t> QelEditD4Icon();

} // namespace qel
