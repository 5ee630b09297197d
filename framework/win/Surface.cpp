/*
 * Stores an image as rows of 32-bit pixels in one reference-counted buffer, and reads, fills and
 * copies them. A surface without area has no buffer at all. Single-pixel access checks its
 * coordinates, while Fill and Blit clip their rectangles once and then work on whole row spans
 * without further checks. Unshare gives a surface its own copy of the buffer, so that writing does
 * not show in others holding the same one.
 */
#include "qeledit/framework/win/Surface.h"

#include "qeledit/framework/base/Exception.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace fw {

std::string Surface::ImageBudgetExceeded(long long width, long long height) {
    return "a size of " + std::to_string(width) + " by " + std::to_string(height) +
           " pixels is more than the " + std::to_string(kMaxImagePixels) +
           " pixels (4096 by 4096) an image may have";
}

Surface::Surface(int width, int height, std::uint32_t fill) {
    // Checking the sides first bounds the pixel count computed below, and a refused size allocates
    // nothing.
    if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide)
        throw EOutOfResources("Cannot create a surface of " + std::to_string(width) + " by " +
                              std::to_string(height) + " pixels");
    width_ = width;
    height_ = height;
    const std::size_t count = static_cast<std::size_t>(width) * height;
    if (count != 0)
        pixels_ = std::make_shared<std::vector<std::uint32_t>>(count, fill);
}

// A surface without a buffer returns a shared empty vector, so callers need no null check.
const std::vector<std::uint32_t>& Surface::Pixels() const {
    static const std::vector<std::uint32_t> kNone;
    return pixels_ ? *pixels_ : kNone;
}

// Needs a buffer: pixels_ is dereferenced without a check.
void Surface::Unshare() {
    pixels_ = std::make_shared<std::vector<std::uint32_t>>(*pixels_);
}

std::uint32_t Surface::Pixel(int x, int y) const {
    // This also covers a surface without area: with a side of 0 every coordinate is out of range,
    // so the missing buffer is not touched.
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0;
    return (*pixels_)[static_cast<std::size_t>(y) * width_ + x];
}

void Surface::SetPixel(int x, int y, std::uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    Row(y)[x] = argb;
}

COLORREF Surface::PixelColor(int x, int y) const {
    return ColorRefFromArgb(Pixel(x, y));
}

void Surface::Fill(const RECT& rect, std::uint32_t argb) {
    const int left = std::max<int>(rect.left, 0);
    const int top = std::max<int>(rect.top, 0);
    const int right = std::min<int>(rect.right, width_);
    const int bottom = std::min<int>(rect.bottom, height_);
    if (left >= right || top >= bottom || !pixels_)
        return;
    const auto count = static_cast<std::size_t>(right - left);
    // A narrow rectangle (a line, a button's edge) by plain stores. A wide one takes its first
    // row by doubling copies and the others as copies of it: memcpy runs at the width of the
    // machine, where a store loop goes a pixel at a time.
    if (count < 32) {
        for (int y = top; y < bottom; ++y) {
            std::uint32_t* row = Row(y) + left;
            std::fill(row, row + count, argb);
        }
        return;
    }
    std::uint32_t* first = Row(top) + left;
    // At least 32 pixels are wanted here, so the first 16 always fit.
    std::fill(first, first + 16, argb);
    for (std::size_t done = 16; done < count;) {
        // A chunk is never longer than what is done, so source and target do not overlap. For 50
        // pixels, done goes 16, 32, 50, the last chunk being cut to 18.
        const std::size_t chunk = std::min(done, count - done);
        std::memcpy(first + done, first, chunk * sizeof *first);
        done += chunk;
    }
    for (int y = top + 1; y < bottom; ++y)
        std::memcpy(Row(y) + left, first, count * sizeof *first);
}

void Surface::Blit(const Surface& source, const RECT& sourceRect, int x, int y) {
    // Narrow the source rectangle to both surfaces, then copy whole rows.
    long long sl = sourceRect.left, st = sourceRect.top;
    long long sr = sourceRect.right, sb = sourceRect.bottom;
    // The offset from source to target coordinates, in 64 bits so that extreme positions do not
    // overflow.
    const long long dx = static_cast<long long>(x) - sl;
    const long long dy = static_cast<long long>(y) - st;
    // Source column -dx lands on target column 0. Drawing a source rectangle that starts at 0 to x
    // = -5 gives dx = -5, so copying starts at source column 5; on a target 100 wide it ends
    // before column 105 at the latest.
    sl = std::max({sl, 0LL, -dx});
    st = std::max({st, 0LL, -dy});
    sr = std::min({sr, static_cast<long long>(source.width_), width_ - dx});
    sb = std::min({sb, static_cast<long long>(source.height_), height_ - dy});
    if (sr <= sl || sb <= st)
        return;
    const auto count = static_cast<std::size_t>(sr - sl);
    for (long long sy = st; sy < sb; ++sy)
        std::copy_n(source.Row(static_cast<int>(sy)) + sl, count,
                    Row(static_cast<int>(sy + dy)) + (sl + dx));
}

} // namespace fw
