/*
 * Converts between Surface pixels and PNG data in memory; the file functions wrap the buffer ones.
 * WritePng encodes before it opens the file, so a surface that cannot be encoded leaves an
 * existing file as it was. Pixels pass through rows of single bytes, because libpng is asked for
 * red, green, blue, alpha order while a Surface packs them into one 32-bit number.
 */
#include "qeledit/framework/graphics/Png.h"

#include "qeledit/framework/draw/Dib.h"
#include "qeledit/framework/graphics/GraphicIOError.h"

#include <png.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace fw {

namespace {

// libpng's simplified interface reports errors in the image record instead of jumping out of
// our frames, so no setjmp is needed.
struct ImageGuard {
    png_image& image;
    // libpng hangs its read state on the record; freeing it here covers the exceptions thrown
    // between the begin and finish calls as well.
    ~ImageGuard() { png_image_free(&image); }
};

std::string SystemError() {
    // The callers set errno to 0 before they open a file, so 0 here means the stream failed
    // without a system code.
    return errno ? std::strerror(errno) : "unknown error";
}

} // namespace

std::vector<std::uint8_t> EncodePng(const Surface& surface) {
    if (surface.Empty())
        throw EInvalidGraphic("Cannot write an empty image as PNG");
    bool opaque = true;
    for (std::uint32_t pixel : surface.Pixels())
        opaque = opaque && (pixel >> 24) == 0xFF;
    // One pixel with alpha below 0xFF makes the entire image RGBA; otherwise alpha is dropped
    // without loss. A 10 by 10 opaque image takes 300 bytes of rows, any other 400.
    const int channels = opaque ? 3 : 4;
    std::vector<std::uint8_t> rows;
    rows.reserve(surface.Pixels().size() * channels);
    for (std::uint32_t pixel : surface.Pixels()) {
        rows.push_back(static_cast<std::uint8_t>(pixel >> 16));
        rows.push_back(static_cast<std::uint8_t>(pixel >> 8));
        rows.push_back(static_cast<std::uint8_t>(pixel));
        if (!opaque)
            rows.push_back(static_cast<std::uint8_t>(pixel >> 24));
    }

    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(surface.Width());
    image.height = static_cast<png_uint_32>(surface.Height());
    image.format = opaque ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // The first call has no buffer and only finds the size; the second writes into a buffer of
    // that size. A row stride of 0 means rows packed end to end, as built above.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rows.data(), 0, nullptr))
        throw EInvalidGraphic(std::string("Cannot encode PNG: ") + image.message);
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, rows.data(), 0, nullptr))
        throw EInvalidGraphic(std::string("Cannot encode PNG: ") + image.message);
    out.resize(size);
    return out;
}

void WritePng(const Surface& surface, const std::string& path) {
    const std::vector<std::uint8_t> bytes = EncodePng(surface);
    errno = 0;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
        throw EGraphicIOError("Cannot create file \"" + path + "\": " + SystemError());
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so an error such as a full disk shows in the test below instead
    // of being lost in the destructor.
    file.close();
    if (!file)
        throw EGraphicIOError("Cannot write file \"" + path + "\": " + SystemError());
}

Surface DecodePng(std::span<const std::uint8_t> data) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    ImageGuard guard{image};
    if (data.empty() || !png_image_begin_read_from_memory(&image, data.data(), data.size()))
        throw EInvalidGraphic(std::string("PNG image is not valid: ") +
                              (data.empty() ? "no data" : image.message));
    // The size is known from the header alone, so a small file that claims a huge image is turned
    // down before memory is taken for its pixels.
    if (image.width == 0 || image.height == 0 || image.width > Surface::kMaxSide ||
        image.height > Surface::kMaxSide)
        throw EInvalidGraphic("PNG image is not valid: a size of " + std::to_string(image.width) +
                              " by " + std::to_string(image.height) + " pixels is not supported");
    // Widened to 64 bits because the product of two 32-bit sides can wrap.
    if (std::uint64_t{image.width} * image.height > Surface::kMaxImagePixels)
        throw EInvalidGraphic("PNG image is not valid: " +
                              Surface::ImageBudgetExceeded(image.width, image.height));
    // Asking for RGBA makes libpng convert palette, grey and 16-bit images, so the loop below
    // meets one layout only.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr))
        throw EInvalidGraphic(std::string("PNG image is not valid: ") + image.message);

    Surface surface(static_cast<int>(image.width), static_cast<int>(image.height));
    const std::uint8_t* p = rgba.data();
    for (int y = 0; y < surface.Height(); ++y) {
        // The bytes 10 20 30 FF (hexadecimal) become 0xFF102030.
        std::uint32_t* row = surface.Row(y);
        for (int x = 0; x < surface.Width(); ++x, p += 4)
            row[x] = (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[0]} << 16) |
                     (std::uint32_t{p[1]} << 8) | p[2];
    }
    return surface;
}

Surface ReadPng(const std::string& path) {
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw EGraphicIOError("Cannot open file \"" + path + "\": " + SystemError());
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    // Reaching the end is not an error, so bad() is tested and not fail(). An empty file goes on
    // to DecodePng, which reports that there is no data.
    if (file.bad())
        throw EGraphicIOError("Cannot read file \"" + path + "\": " + SystemError());
    return DecodePng(bytes);
}

} // namespace fw
