#pragma once
// The device-independent bitmap codec: packed DIBs (a 40-byte BITMAPINFOHEADER, the colour table,
// the bits) and .bmp files (the same behind a 14-byte BITMAPFILEHEADER), uncompressed, with 1, 4,
// 8 or 24 bits per pixel. The decoder checks every size against the data before it reads or
// allocates, so any byte string is safe to hand it.

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/draw/Surface.h"

#include <cstdint>
#include <span>
#include <vector>

namespace fw {

// Image data that cannot be decoded or encoded.
class QEL_API EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};

inline constexpr DWORD BI_RGB = 0;

// A decoded bitmap: opaque pixels plus the format it was stored in.
struct QEL_API DibImage {
    Surface surface;
    int bitCount = 24;
    // 0xFFRRGGBB entries; empty for 24 bits per pixel.
    std::vector<std::uint32_t> palette;
    bool topDown = false;
};

// Raises EInvalidGraphic ("Bitmap image is not valid: ...") for anything malformed and for an
// image of more than Surface::kMaxImagePixels pixels, before anything is allocated.
QEL_API DibImage DecodeDib(std::span<const std::uint8_t> packed);
QEL_API DibImage DecodeBmpFile(std::span<const std::uint8_t> file);

// Pixels are mapped to the nearest palette entry. An empty palette means the image's own colours
// when they fit, else a standard palette of that depth (black and white, the 16 VGA colours, or
// those plus a colour cube and a grey ramp). Raises EInvalidGraphic for a bad bit count, a palette
// larger than the depth allows, or an empty surface.
QEL_API std::vector<std::uint8_t> EncodeDib(const Surface& surface, int bitCount,
                                            std::span<const std::uint32_t> palette = {},
                                            bool topDown = false);
QEL_API std::vector<std::uint8_t> EncodeDib(const DibImage& image);
QEL_API std::vector<std::uint8_t> EncodeBmpFile(const DibImage& image);
// The same straight from a surface, which is not copied.
QEL_API std::vector<std::uint8_t> EncodeBmpFile(const Surface& surface, int bitCount,
                                                std::span<const std::uint32_t> palette = {},
                                                bool topDown = false);

// The standard palette EncodeDib falls back to (empty for 24 bits).
QEL_API std::vector<std::uint32_t> StandardPalette(int bitCount);

} // namespace fw
