/*
 * Turns icon resources and bitmap glyphs into top-down ARGB pictures, and resizes such pictures.
 * The decoder checks the header, the dimensions and the total length before it touches a pixel,
 * and throws EInvalidGraphic for data it cannot use. The scaler and the glyph reader answer an
 * empty request with an empty picture instead. Masked or background pixels become 0 as a whole,
 * colour included. The functions share no state.
 */
#include "qeledit/framework/controls/ApplicationIcon.h"

#include "qeledit/framework/draw/Dib.h"
#include "qeledit/framework/graphics/Bitmap.h"
#include "qeledit/framework/graphics/Canvas.h"
#include "qeledit/framework/graphics/Color.h"

#include <string>

namespace fw {

namespace {

// Starts from the last byte, the most significant: 34 12 (hex) gives 0x1234. It checks no bounds,
// so the caller must know that At + Size lies within Bytes.
std::uint32_t ReadLE(std::span<const std::uint8_t> Bytes, std::size_t At, int Size) {
    std::uint32_t value = 0;
    for (int i = Size - 1; i >= 0; --i)
        value = (value << 8) | Bytes[At + static_cast<std::size_t>(i)];
    return value;
}

// DIB rows are padded to a multiple of four bytes: 33 pixels at 1 bit take 8 bytes, 3 pixels at 24
// bits take 12.
std::size_t RowBytes(int Width, int Bits) {
    return ((static_cast<std::size_t>(Width) * static_cast<std::size_t>(Bits) + 31) / 32) * 4;
}

} // namespace

TIconImage DecodeIconResource(std::span<const std::uint8_t> Bytes) {
    constexpr std::size_t kHeader = 40;
    if (Bytes.size() < kHeader || ReadLE(Bytes, 0, 4) < kHeader)
        throw EInvalidGraphic("The icon image is shorter than its header");
    const std::size_t headerSize = ReadLE(Bytes, 0, 4);
    const int width = static_cast<int>(ReadLE(Bytes, 4, 4));
    const int doubled = static_cast<int>(ReadLE(Bytes, 8, 4));
    const int bits = static_cast<int>(ReadLE(Bytes, 14, 2));
    // A field too large for int turns negative in the cast and is refused here too. The stored
    // height covers the colour rows and the mask rows, so it must be even: 64 means a picture 32
    // high.
    if (width <= 0 || width > 1024 || doubled <= 0 || doubled % 2 != 0 || doubled / 2 > 1024)
        throw EInvalidGraphic("The icon image has an invalid size");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        throw EInvalidGraphic("The icon image has " + std::to_string(bits) + " bits per pixel");
    const int height = doubled / 2;
    std::size_t colours = bits <= 8 ? std::size_t{1} << bits : 0;
    // The header may declare a shorter palette, which moves the start of the pixels; 0 stands for
    // the full 2^bits entries.
    if (const std::uint32_t used = ReadLE(Bytes, 32, 4); bits <= 8 && used != 0 && used < colours)
        colours = used;
    const std::size_t palette = headerSize;
    const std::size_t xorBits = palette + colours * 4;
    const std::size_t andBits = xorBits + RowBytes(width, bits) * static_cast<std::size_t>(height);
    // The mask comes last, so this one test covers the palette, colour and mask reads in the loop
    // below.
    if (Bytes.size() < andBits + RowBytes(width, 1) * static_cast<std::size_t>(height))
        throw EInvalidGraphic("The icon image is shorter than its pixels");

    TIconImage image{width, height,
                     std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
    for (int y = 0; y < height; ++y) {
        // Rows are stored bottom first.
        const std::size_t row = static_cast<std::size_t>(height - 1 - y);
        const std::size_t colourRow = xorBits + row * RowBytes(width, bits);
        const std::size_t maskRow = andBits + row * RowBytes(width, 1);
        for (int x = 0; x < width; ++x) {
            const auto ux = static_cast<std::size_t>(x);
            std::uint32_t argb = 0;
            if (bits <= 8) {
                const std::size_t bit = ux * static_cast<std::size_t>(bits);
                // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 shifts by 4 and x
                // = 1 by 0.
                const unsigned shift = 8 - static_cast<unsigned>(bits) - bit % 8;
                const std::size_t index =
                    (Bytes[colourRow + bit / 8] >> shift) & ((1u << bits) - 1);
                // Possible when the palette is short: with 10 entries at 4 bits, index 12 would
                // read pixel data as a colour.
                if (index >= colours)
                    throw EInvalidGraphic("The icon image uses a colour outside its palette");
                // Entries are stored blue, green, red, so three little-endian bytes already read
                // as 0xRRGGBB. The fourth byte is ignored and the pixel made opaque.
                argb = 0xFF000000u | ReadLE(Bytes, palette + index * 4, 3);
            } else {
                const std::size_t at = colourRow + ux * static_cast<std::size_t>(bits / 8);
                // Only 32-bit pixels bring their own alpha; a set mask bit still overrides it
                // below.
                argb = ReadLE(Bytes, at, 3) |
                       (bits == 32 ? ReadLE(Bytes, at + 3, 1) << 24 : 0xFF000000u);
            }
            const bool transparent = (Bytes[maskRow + ux / 8] >> (7 - ux % 8)) & 1u;
            image.Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + ux] =
                transparent ? 0 : argb;
        }
    }
    return image;
}

// Samples at (2x + 1) * Width / (2 * Size), which stays below Width: from 32 to 16, x = 0 reads
// column 1 and x = 15 reads column 31. A picture that is not square is stretched to fit.
TIconImage ScaleIconImage(const TIconImage& Image, int Size) {
    if (Size <= 0 || Image.Pixels.empty())
        return {};
    TIconImage scaled{Size, Size,
                      std::vector<std::uint32_t>(static_cast<std::size_t>(Size) * Size)};
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x)
            scaled.Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(Size) +
                          static_cast<std::size_t>(x)] =
                Image.Pixel((2 * x + 1) * Image.Width / (2 * Size),
                            (2 * y + 1) * Image.Height / (2 * Size));
    return scaled;
}

TIconImage IconImageFromGlyph(TBitmap& Bitmap, const RECT& Part) {
    const int width = Part.right - Part.left;
    const int height = Part.bottom - Part.top;
    if (width <= 0 || height <= 0)
        return {};
    TCanvas& canvas = Bitmap.Canvas();
    const COLORREF background = ColorToRGB(canvas.Pixels(Part.left, Part.bottom - 1));
    TIconImage image{width, height, {}};
    image.Pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = Part.top; y < Part.bottom; ++y)
        for (int x = Part.left; x < Part.right; ++x) {
            const COLORREF c = ColorToRGB(canvas.Pixels(x, y));
            // COLORREF keeps red in the low byte, so red and blue trade places: 0x0000FF becomes
            // 0xFFFF0000. The background colour is dropped wherever it occurs, inside the glyph as
            // well.
            image.Pixels.push_back(c == background ? 0
                                                   : 0xFF000000u | ((c & 0xFFu) << 16) |
                                                         (c & 0xFF00u) | ((c >> 16) & 0xFFu));
        }
    return image;
}

} // namespace fw
