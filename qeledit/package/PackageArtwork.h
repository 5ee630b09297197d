#pragma once
// The package's bitmap resources, built from package/artwork at build time.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace qel {

struct PackageBitmap {
    std::string_view name;
    std::span<const std::uint8_t> dib; // a packed DIB
};

const std::vector<PackageBitmap>& PackageBitmaps();

} // namespace qel
