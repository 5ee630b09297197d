/*
 * Converts between stored bitmap bytes and 32-bit ARGB surfaces. DecodeDib and DecodeBmpFile both
 * end in Decode, which validates header, colour table and pixel range in that order before it
 * creates the surface and unpacks the rows. EncodeDib runs the other way: it settles the colour
 * table, writes the header and table, then maps each pixel to a table index or to three colour
 * bytes. EncodeBmpFile puts a file header in front of that result and reads the table size back
 * out of it. Failures found by these checks are thrown as EInvalidGraphic.
 */
#include "qeledit/framework/draw/Dib.h"

#include <cstdlib>
#include <limits>
#include <string>
#include <unordered_map>

namespace fw {

namespace {

// The only header size Decode accepts and the one EncodeDib writes; the colour table starts right
// behind it.
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::size_t kFileHeaderSize = 14;
// The alpha byte of an ARGB pixel. Stored bitmaps carry no alpha here, so it is added to each
// decoded colour.
constexpr std::uint32_t kOpaque = 0xFF000000u;

// Never returns, so code after a failed check in the decoder can rely on the condition that was
// tested.
[[noreturn]] void Invalid(const std::string& why) {
    throw EInvalidGraphic("Bitmap image is not valid: " + why);
}

// Assembles the value low byte first, whatever the byte order of the machine: 28 00 00 00 in hex
// reads as 40. There is no bounds check, so the caller must have made sure that four bytes exist
// at that offset.
std::uint32_t ReadU32(std::span<const std::uint8_t> d, std::size_t at) {
    return static_cast<std::uint32_t>(d[at]) | (static_cast<std::uint32_t>(d[at + 1]) << 8) |
           (static_cast<std::uint32_t>(d[at + 2]) << 16) |
           (static_cast<std::uint32_t>(d[at + 3]) << 24);
}
std::uint16_t ReadU16(std::span<const std::uint8_t> d, std::size_t at) {
    return static_cast<std::uint16_t>(d[at] | (d[at + 1] << 8));
}
// For fields with a sign, such as the height: F6 FF FF FF in hex reads as -10.
std::int32_t ReadI32(std::span<const std::uint8_t> d, std::size_t at) {
    return static_cast<std::int32_t>(ReadU32(d, at));
}

// Appends low byte first, the order ReadU32 expects.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

bool SupportedBitCount(long long bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 24;
}

// Bytes per row, rounded up to a multiple of four. Ten pixels at 24 bits are 240 bits, so (240 +
// 31) / 32 * 4 = 32 bytes, two of them padding.
std::uint64_t RowStride(std::uint64_t width, std::uint64_t bits) {
    return (width * bits + 31) / 32 * 4;
}

// The bits start `bitsOffset` bytes after the start of the info header; a file may place them
// anywhere after the colour table.
DibImage Decode(std::span<const std::uint8_t> d, std::uint64_t bitsOffset, bool fromFile) {
    // The size field is read before the full header is required, so a different header format is
    // reported as such and not as truncated data.
    if (d.size() < 4)
        Invalid("the data is truncated (" + std::to_string(d.size()) + " bytes)");
    const std::uint32_t headerSize = ReadU32(d, 0);
    if (headerSize != kInfoHeaderSize)
        Invalid("header size " + std::to_string(headerSize) + " is not supported");
    if (d.size() < kInfoHeaderSize)
        Invalid("the header is truncated (" + std::to_string(d.size()) + " of 40 bytes)");

    // Held in 64 bits so that the lowest 32-bit height, -2147483648, can be negated by llabs
    // without overflow.
    const long long width = ReadI32(d, 4);
    const long long height = ReadI32(d, 8);
    const unsigned planes = ReadU16(d, 12);
    const unsigned bits = ReadU16(d, 14);
    const std::uint32_t compression = ReadU32(d, 16);
    const std::uint32_t colorsUsed = ReadU32(d, 32);

    if (planes != 1)
        Invalid(std::to_string(planes) + " colour planes are not supported");
    if (!SupportedBitCount(bits))
        Invalid(std::to_string(bits) + " bits per pixel are not supported");
    if (compression != BI_RGB)
        Invalid("compression " + std::to_string(compression) + " is not supported");
    const long long rows = std::llabs(height);
    // A negative height is valid and means the top row is stored first; zero is refused for both
    // sides. With both sides limited here, the pixel count below cannot overflow.
    if (width <= 0 || height == 0 || width > Surface::kMaxSide || rows > Surface::kMaxSide)
        Invalid("a size of " + std::to_string(width) + " by " + std::to_string(height) +
                " pixels is not supported");
    if (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(rows) >
        Surface::kMaxImagePixels)
        Invalid(Surface::ImageBudgetExceeded(width, rows));

    // A 24-bit image may carry a table of up to 256 entries too. It is skipped over when the
    // pixels are located but not kept in the palette.
    const std::uint64_t maxColors = bits <= 8 ? (std::uint64_t{1} << bits) : 256;
    // Zero entries used means a full table at 8 bits or less, and no table at 24 bits. A 4-bit
    // image with zero therefore has 16 entries, and its table ends at 40 + 64 = 104.
    const std::uint64_t colors = (bits <= 8 && colorsUsed == 0) ? maxColors : colorsUsed;
    if (colors > maxColors)
        Invalid("a colour table of " + std::to_string(colorsUsed) + " entries is too large for " +
                std::to_string(bits) + " bits per pixel");
    const std::uint64_t tableEnd = kInfoHeaderSize + colors * 4;
    if (tableEnd > d.size())
        Invalid("the colour table is truncated");
    // A packed DIB has no offset field, so its pixels follow the table directly and the argument
    // is ignored.
    if (!fromFile)
        bitsOffset = tableEnd;
    else if (bitsOffset < tableEnd)
        Invalid("the pixel data offset overlaps the colour table");

    const std::uint64_t stride = RowStride(static_cast<std::uint64_t>(width), bits);
    const std::uint64_t needed = stride * static_cast<std::uint64_t>(rows);
    // The offset is compared first because the subtraction is unsigned and would wrap to a huge
    // value if the offset lay past the end. Every row must be present in full, the padding of the
    // last one included.
    if (bitsOffset > d.size() || d.size() - bitsOffset < needed)
        Invalid("the pixel data is truncated (" + std::to_string(needed) + " bytes needed, " +
                std::to_string(bitsOffset > d.size() ? 0 : d.size() - bitsOffset) + " present)");

    DibImage image;
    image.bitCount = static_cast<int>(bits);
    image.topDown = height < 0;
    if (bits <= 8) {
        image.palette.reserve(colors);
        for (std::uint64_t i = 0; i < colors; ++i) {
            const std::size_t at = kInfoHeaderSize + i * 4;
            // Table entries are stored as blue, green, red and a fourth byte, which is ignored.
            image.palette.push_back(kOpaque | (std::uint32_t{d[at + 2]} << 16) |
                                    (std::uint32_t{d[at + 1]} << 8) | d[at]);
        }
    }

    const int w = static_cast<int>(width);
    const int h = static_cast<int>(rows);
    image.surface = Surface(w, h);
    const unsigned pixelsPerByte = bits <= 8 ? 8 / bits : 1;
    // Selects one index after the shift: 15 at 4 bits, 1 at 1 bit. The 24-bit path uses neither
    // this nor pixelsPerByte.
    const unsigned mask = bits <= 8 ? (1u << bits) - 1 : 0;
    for (int row = 0; row < h; ++row) {
        const std::uint8_t* src = d.data() + bitsOffset + stride * static_cast<std::uint64_t>(row);
        // Bottom-up images store the lowest row first, so with three rows the first stored one
        // goes to surface row 2.
        std::uint32_t* dst = image.surface.Row(image.topDown ? row : h - 1 - row);
        for (int x = 0; x < w; ++x) {
            if (bits == 24) {
                const std::uint8_t* p = src + static_cast<std::size_t>(x) * 3;
                dst[x] = kOpaque | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
                continue;
            }
            const unsigned byte = src[x / pixelsPerByte];
            // The leftmost pixel sits in the highest bits. At 4 bits, x = 0 shifts by 4 and x = 1
            // by 0; at 1 bit, x = 0 shifts by 7.
            const unsigned shift = 8 - bits * (x % pixelsPerByte + 1);
            const unsigned index = (byte >> shift) & mask;
            // An index past a short colour table has no colour of its own; show black.
            dst[x] = index < image.palette.size() ? image.palette[index] : kOpaque;
        }
    }
    return image;
}

// Squared distance over red, green and blue, ignoring alpha. The largest value, 3 * 255 * 255 =
// 195075, fits easily in an int.
unsigned Distance(std::uint32_t a, std::uint32_t b) {
    const int dr = static_cast<int>((a >> 16) & 0xFF) - static_cast<int>((b >> 16) & 0xFF);
    const int dg = static_cast<int>((a >> 8) & 0xFF) - static_cast<int>((b >> 8) & 0xFF);
    const int db = static_cast<int>(a & 0xFF) - static_cast<int>(b & 0xFF);
    return static_cast<unsigned>(dr * dr + dg * dg + db * db);
}

// Collects the distinct colours in order of first appearance, ignoring alpha. Exactly as many as
// the depth allows still fit; one more gives up on them and returns the standard palette. Only
// meant for 8 bits or less.
std::vector<std::uint32_t> ChoosePalette(const Surface& surface, int bitCount) {
    const std::size_t maxColors = std::size_t{1} << bitCount;
    std::vector<std::uint32_t> own;
    std::unordered_map<std::uint32_t, bool> seen;
    for (std::uint32_t pixel : surface.Pixels()) {
        const std::uint32_t rgb = kOpaque | (pixel & 0xFFFFFF);
        if (seen.emplace(rgb, true).second) {
            if (own.size() == maxColors)
                return StandardPalette(bitCount);
            own.push_back(rgb);
        }
    }
    return own;
}

} // namespace

// The 8-bit palette has exactly 256 entries: 16 VGA colours, 6 * 6 * 6 = 216 cube colours and 24
// greys. Some cube colours repeat VGA ones, which does no harm as EncodeDib takes the first match.
std::vector<std::uint32_t> StandardPalette(int bitCount) {
    static const std::uint32_t vga[16] = {
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
        0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    std::vector<std::uint32_t> palette;
    switch (bitCount) {
    case 1:
        return {kOpaque, 0xFFFFFFFFu};
    case 4:
        for (std::uint32_t c : vga)
            palette.push_back(kOpaque | c);
        return palette;
    case 8:
        for (std::uint32_t c : vga)
            palette.push_back(kOpaque | c);
        // Six levels per channel, 51 apart, run from 0 to 255.
        for (std::uint32_t r = 0; r < 6; ++r)
            for (std::uint32_t g = 0; g < 6; ++g)
                for (std::uint32_t b = 0; b < 6; ++b)
                    palette.push_back(kOpaque | (r * 51 << 16) | (g * 51 << 8) | (b * 51));
        for (std::uint32_t i = 1; i <= 24; ++i) {
            // Runs from 10 at i = 1 to 244 at i = 24, leaving out black and white, which the VGA
            // colours already supply.
            const std::uint32_t v = i * 255 / 25;
            palette.push_back(kOpaque | (v << 16) | (v << 8) | v);
        }
        return palette;
    default:
        return palette;
    }
}

DibImage DecodeDib(std::span<const std::uint8_t> packed) {
    return Decode(packed, 0, false);
}

DibImage DecodeBmpFile(std::span<const std::uint8_t> file) {
    if (file.size() < kFileHeaderSize)
        Invalid("the file header is truncated (" + std::to_string(file.size()) + " bytes)");
    if (file[0] != 'B' || file[1] != 'M')
        Invalid("the data does not start with 'BM'");
    const std::uint32_t offBits = ReadU32(file, 10);
    // The offset counts from the start of the file, while Decode counts from the info header, so
    // 14 is taken off below: 54 becomes 40. A smaller value would wrap around in that unsigned
    // subtraction.
    if (offBits < kFileHeaderSize)
        Invalid("the pixel data offset " + std::to_string(offBits) + " is inside the file header");
    return Decode(file.subspan(kFileHeaderSize), offBits - kFileHeaderSize, true);
}

// Builds the whole packed DIB in one buffer, with header, table and then rows. A given palette may
// have fewer entries than the depth allows, and at 24 bits it is ignored.
std::vector<std::uint8_t> EncodeDib(const Surface& surface, int bitCount,
                                    std::span<const std::uint32_t> palette, bool topDown) {
    if (!SupportedBitCount(bitCount))
        throw EInvalidGraphic("Cannot store a bitmap with " + std::to_string(bitCount) +
                              " bits per pixel");
    if (surface.Empty())
        throw EInvalidGraphic("Cannot store an empty bitmap");
    std::vector<std::uint32_t> table;
    if (bitCount <= 8) {
        const std::size_t maxColors = std::size_t{1} << bitCount;
        if (palette.size() > maxColors)
            throw EInvalidGraphic("A palette of " + std::to_string(palette.size()) +
                                  " colours does not fit " + std::to_string(bitCount) +
                                  " bits per pixel");
        if (palette.empty())
            table = ChoosePalette(surface, bitCount);
        else
            table.assign(palette.begin(), palette.end());
        for (std::uint32_t& c : table)
            c = kOpaque | (c & 0xFFFFFF);
    }

    const int w = surface.Width();
    const int h = surface.Height();
    const std::uint64_t stride = RowStride(static_cast<std::uint64_t>(w), bitCount);
    const std::uint64_t imageSize = stride * static_cast<std::uint64_t>(h);

    std::vector<std::uint8_t> out;
    out.reserve(kInfoHeaderSize + table.size() * 4 + imageSize);
    PutU32(out, kInfoHeaderSize);
    PutU32(out, static_cast<std::uint32_t>(w));
    // The sign of the height records the row order, the same sign Decode turns into topDown.
    PutU32(out, static_cast<std::uint32_t>(topDown ? -h : h));
    PutU16(out, 1);
    PutU16(out, static_cast<std::uint16_t>(bitCount));
    PutU32(out, BI_RGB);
    PutU32(out, static_cast<std::uint32_t>(imageSize));
    PutU32(out, 0);
    PutU32(out, 0);
    // A full table is written as 0 entries "used", as resource compilers do.
    const bool fullTable = bitCount <= 8 && table.size() == (std::size_t{1} << bitCount);
    // Zero cannot be mistaken for an empty table at these depths, because a surface with pixels
    // always yields at least one entry. Three colours at 4 bits are written as 3, sixteen as 0.
    // EncodeBmpFile reads this field back at offset 32, so the order of the writes above matters.
    PutU32(out, fullTable ? 0 : static_cast<std::uint32_t>(table.size()));
    PutU32(out, 0);
    for (std::uint32_t c : table) {
        out.push_back(static_cast<std::uint8_t>(c));
        out.push_back(static_cast<std::uint8_t>(c >> 8));
        out.push_back(static_cast<std::uint8_t>(c >> 16));
        out.push_back(0);
    }

    // Remembers the index found for each colour, so the table is searched once per distinct colour
    // and not once per pixel.
    std::unordered_map<std::uint32_t, std::uint8_t> nearest;
    auto indexOf = [&](std::uint32_t pixel) -> std::uint8_t {
        const std::uint32_t rgb = kOpaque | (pixel & 0xFFFFFF);
        auto found = nearest.find(rgb);
        if (found != nearest.end())
            return found->second;
        std::size_t best = 0;
        unsigned bestDistance = std::numeric_limits<unsigned>::max();
        // Stops at an exact match. Between equally near entries the lower index wins, since only a
        // smaller distance replaces the best.
        for (std::size_t i = 0; i < table.size() && bestDistance != 0; ++i) {
            const unsigned dist = Distance(rgb, table[i]);
            if (dist < bestDistance) {
                bestDistance = dist;
                best = i;
            }
        }
        return nearest[rgb] = static_cast<std::uint8_t>(best);
    };

    const std::size_t bitsStart = out.size();
    // The zero fill is needed: indices are ORed into their bytes below, and row padding is never
    // written.
    out.resize(bitsStart + imageSize, 0);
    const int pixelsPerByte = bitCount <= 8 ? 8 / bitCount : 1;
    for (int row = 0; row < h; ++row) {
        std::uint8_t* dst = out.data() + bitsStart + stride * static_cast<std::uint64_t>(row);
        // Mirrors the row order of Decode, so a bottom-up image starts with the last surface row.
        const std::uint32_t* src = surface.Row(topDown ? row : h - 1 - row);
        for (int x = 0; x < w; ++x) {
            if (bitCount == 24) {
                dst[x * 3] = static_cast<std::uint8_t>(src[x]);
                dst[x * 3 + 1] = static_cast<std::uint8_t>(src[x] >> 8);
                dst[x * 3 + 2] = static_cast<std::uint8_t>(src[x] >> 16);
                continue;
            }
            const int shift = 8 - bitCount * (x % pixelsPerByte + 1);
            // Packs from the high bits down. At 4 bits, indices 3 and 10 for the first two pixels
            // give the byte 0x3A.
            dst[x / pixelsPerByte] |= static_cast<std::uint8_t>(indexOf(src[x]) << shift);
        }
    }
    return out;
}

// Writes the image back in the depth, palette and row order it was decoded with.
std::vector<std::uint8_t> EncodeDib(const DibImage& image) {
    return EncodeDib(image.surface, image.bitCount, image.palette, image.topDown);
}

std::vector<std::uint8_t> EncodeBmpFile(const DibImage& image) {
    return EncodeBmpFile(image.surface, image.bitCount, image.palette, image.topDown);
}

std::vector<std::uint8_t> EncodeBmpFile(const Surface& surface, int bitCount,
                                        std::span<const std::uint32_t> palette, bool topDown) {
    const std::vector<std::uint8_t> packed = EncodeDib(surface, bitCount, palette, topDown);
    const std::size_t total = kFileHeaderSize + packed.size();
    // The file header stores the total size in 32 bits, so a larger result is refused before the
    // cast could cut it.
    if (total > std::numeric_limits<std::uint32_t>::max())
        throw EInvalidGraphic("The bitmap is too large for a .bmp file");
    const std::uint32_t colors = ReadU32(packed, 32);
    // Undoes the zero that EncodeDib writes for a full table, as the pixel offset needs the real
    // count. A full 4-bit table puts the pixels at 14 + 40 + 64 = 118, a 24-bit image at 54.
    const std::uint32_t tableEntries = bitCount <= 8 && colors == 0 ? (1u << bitCount) : colors;
    std::vector<std::uint8_t> out;
    out.reserve(total);
    out.push_back('B');
    out.push_back('M');
    PutU32(out, static_cast<std::uint32_t>(total));
    PutU32(out, 0);
    PutU32(out, static_cast<std::uint32_t>(kFileHeaderSize + kInfoHeaderSize + tableEntries * 4));
    out.insert(out.end(), packed.begin(), packed.end());
    return out;
}

} // namespace fw
