/*
 * Reads artwork text into a 4-bit image over a fixed palette and encodes that as a DIB. PixelRows
 * first picks out the lines that hold pixels, then ParseArtwork checks their widths and colours
 * each pixel. The rows are views into the caller's text, which must stay alive until parsing ends.
 */
#include "qeledit/package/ArtworkText.h"

#include <string>

namespace qel {

namespace {

// Palette order of the standard 16 colours, and the character that stands for each.
constexpr std::string_view kPixelChars = "#mG.nptsgrlybfaw";

// The position in kPixelChars is the palette index, so the two orders must stay in step: 'r' is at
// 9, which is 0xFFFF0000. Case matters, as 'G' is 2 and 'g' is 8.
int PaletteIndex(char c) {
    const auto at = kPixelChars.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

std::vector<std::string_view> PixelRows(std::string_view text, std::vector<int>& lineNumbers) {
    std::vector<std::string_view> rows;
    int lineNumber = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack a newline; npos + 1 would wrap to 0 and read the same text
        // forever.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Skipped lines count too, so that errors name the line as an editor shows it.
        ++lineNumber;
        // A carriage return left in place would count as a pixel.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // No colour uses ';', so a comment can't be mistaken for a row.
        if (line.empty() || line.front() == ';')
            continue;
        rows.push_back(line);
        lineNumbers.push_back(lineNumber);
    }
    return rows;
}

} // namespace

const std::vector<std::uint32_t>& ArtworkPalette() {
    static const std::vector<std::uint32_t> palette = {
        0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080,
        0xFF008080, 0xFFC0C0C0, 0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00,
        0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF};
    return palette;
}

fw::DibImage ParseArtwork(std::string_view text) {
    std::vector<int> lineNumbers;
    const std::vector<std::string_view> rows = PixelRows(text, lineNumbers);
    if (rows.empty())
        throw fw::EInvalidGraphic("Artwork has no pixel rows");
    // The first row sets the width; it is at least 1, since empty lines were dropped.
    const std::size_t width = rows.front().size();
    fw::DibImage image;
    image.bitCount = 4;
    image.palette = ArtworkPalette();
    image.surface = fw::Surface(static_cast<int>(width), static_cast<int>(rows.size()));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        const std::string line = std::to_string(lineNumbers[y]);
        if (rows[y].size() != width)
            throw fw::EInvalidGraphic("Artwork line " + line + " has " +
                                      std::to_string(rows[y].size()) + " pixels, expected " +
                                      std::to_string(width));
        for (std::size_t x = 0; x < width; ++x) {
            const int index = PaletteIndex(rows[y][x]);
            if (index < 0)
                throw fw::EInvalidGraphic("Artwork line " + line + ": '" +
                                          std::string(1, rows[y][x]) +
                                          "' is not a colour character");
            // The surface takes the colour itself, not its index.
            image.surface.SetPixel(static_cast<int>(x), static_cast<int>(y),
                                   image.palette[static_cast<std::size_t>(index)]);
        }
    }
    return image;
}

std::vector<std::uint8_t> ArtworkToDib(std::string_view text) {
    return fw::EncodeDib(ParseArtwork(text));
}

} // namespace qel
