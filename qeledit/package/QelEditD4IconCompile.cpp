// Build tool: turns the icon artwork into the bytes of an icon resource. The artwork's
// background colour becomes transparent: AND bit set, XOR colour 0 (black), as icons keep it.
// Usage: qel_icon_compile OUTPUT.cpp MAINICON.txt
#include "qeledit/package/ArtworkText.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace {

constexpr std::uint32_t kTransparent = 0xFF808000; // olive, the artwork's background

// Overwrites four bytes in place, low byte first; the vector must already reach at + 3.
void PutU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Reads the text twice, once for the pixels to test and once for the packed DIB, then edits that
// DIB in place and appends the mask. An exception from either reading reaches main, which reports
// it.
std::vector<std::uint8_t> ArtworkToIcon(const std::string& text) {
    const fw::DibImage image = qel::ParseArtwork(text);
    std::vector<std::uint8_t> icon = qel::ArtworkToDib(text);
    const int width = image.surface.Width();
    const int height = image.surface.Height();
    // Rows are padded to 32 bits: at width 32 a colour row takes 16 bytes and a mask row 4.
    const std::size_t xorStride = ((width * 4 + 31) / 32) * 4;
    const std::size_t andStride = ((width + 31) / 32) * 4;
    // The colour bits end the DIB, so counting back from its size skips the header and palette.
    const std::size_t bits = icon.size() - xorStride * height;
    std::vector<std::uint8_t> mask(andStride * height, 0);
    for (int y = 0; y < height; ++y) {
        const std::size_t row = height - 1 - y; // bottom-up, like the colour bits
        for (int x = 0; x < width; ++x) {
            if (image.surface.Pixel(x, y) != kTransparent)
                continue;
            // The leftmost pixel is the highest bit: x = 10 sets 0x20 in the row's second byte.
            mask[row * andStride + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            std::uint8_t& pair = icon[bits + row * xorStride + x / 2];
            // Two pixels share a byte, the even one in the high half; the AND clears one and keeps
            // its neighbour.
            pair &= (x % 2 == 0) ? 0x0F : 0xF0;
        }
    }
    // Offsets 8 and 20 are the header's height and image size. At 32 by 32 they become 64 and 512
    // + 128 = 640.
    PutU32(icon, 8, static_cast<std::uint32_t>(2 * height));
    PutU32(icon, 20, static_cast<std::uint32_t>(xorStride * height + mask.size()));
    icon.insert(icon.end(), mask.begin(), mask.end());
    return icon;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: qel_icon_compile OUTPUT.cpp MAINICON.txt\n";
        return 2;
    }
    std::ifstream in(argv[2], std::ios::binary);
    if (!in) {
        std::cerr << argv[2] << ": cannot be read\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::uint8_t> icon;
    // The output is opened only after the conversion succeeds, so bad artwork leaves an existing
    // file untouched.
    try {
        icon = ArtworkToIcon(text.str());
    } catch (const std::exception& error) {
        std::cerr << argv[2] << ": " << error.what() << "\n";
        return 1;
    }
    std::ostringstream out;
    out << "// Generated from package/artwork/MAINICON.txt at build time.\n"
        << "#include \"qeledit/package/QelEditD4Icon.h\"\n\nnamespace qel {\n\nnamespace {\n"
        << "const unsigned char kIcon[] = {";
    for (std::size_t b = 0; b < icon.size(); ++b)
        out << (b % 16 == 0 ? "\n    " : " ") << static_cast<int>(icon[b]) << ",";
    out << "\n};\n} // namespace\n\nstd::span<const std::uint8_t> QelEditD4Icon() {\n"
        << "    return {kIcon, sizeof kIcon};\n}\n\n} // namespace qel\n";
    std::ofstream file(argv[1], std::ios::binary);
    file << out.str();
    return file ? 0 : 1;
}
