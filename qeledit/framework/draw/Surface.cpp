#include "qeledit/framework/draw/Surface.h"

#include "qeledit/framework/base/Exception.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace fw {

namespace {

// Rows at least this wide are filled by copying.
constexpr std::size_t kWideRow = 32;

// A short row, four pixels a store: the 16-byte copies become single vector stores.
void FillShort(std::uint32_t* out, std::size_t count, std::uint32_t value) {
    const std::uint32_t quad[4] = {value, value, value, value};
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4)
        std::memcpy(out + i, quad, sizeof quad);
    for (; i < count; ++i)
        out[i] = value;
}

// count pixels of one value at the speed of memcpy, which the C library makes as wide as the
// processor allows: a few pixels by hand, then the filled part copied onto the rest, doubling.
void FillPixels(std::uint32_t* out, std::size_t count, std::uint32_t value) {
    const std::size_t head = std::min<std::size_t>(count, 16);
    for (std::size_t i = 0; i < head; ++i)
        out[i] = value;
    for (std::size_t done = head; done < count;) {
        const std::size_t n = std::min(done, count - done);
        std::memcpy(out + done, out, n * sizeof *out);
        done += n;
    }
}

// Stores from this size up are the backing stores of windows: a form of thousands of edits is
// tens of megabytes, whose first touch would otherwise fault in one small page at a time.
constexpr std::size_t kLargeStoreBytes = std::size_t{4} << 20;

// Reserves room for count pixels and asks for huge pages for a large store, before any page
// of it is touched.
void Advise(std::vector<std::uint32_t>& store, std::size_t count) {
    store.reserve(count);
#ifdef MADV_HUGEPAGE
    const std::size_t bytes = count * sizeof(std::uint32_t);
    if (bytes < kLargeStoreBytes)
        return;
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(store.data());
    const std::uintptr_t first = (begin + page - 1) / page * page;
    const std::uintptr_t end = (begin + bytes) / page * page;
    // Only advice: a kernel without transparent huge pages keeps small ones.
    if (end > first)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#endif
}

std::shared_ptr<std::vector<std::uint32_t>> MakeStore(std::size_t count, std::uint32_t fill) {
    auto store = std::make_shared<std::vector<std::uint32_t>>();
    Advise(*store, count);
    store->resize(count, fill);
    return store;
}

} // namespace

std::string Surface::ImageBudgetExceeded(long long width, long long height) {
    return "a size of " + std::to_string(width) + " by " + std::to_string(height) +
           " pixels is more than the " + std::to_string(kMaxImagePixels) +
           " pixels (4096 by 4096) an image may have";
}

Surface::Surface(int width, int height, std::uint32_t fill) {
    if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide)
        throw EOutOfResources("Cannot create a surface of " + std::to_string(width) + " by " +
                              std::to_string(height) + " pixels");
    width_ = width;
    height_ = height;
    const std::size_t count = static_cast<std::size_t>(width) * height;
    if (count != 0)
        pixels_ = MakeStore(count, fill);
}

const std::vector<std::uint32_t>& Surface::Pixels() const {
    static const std::vector<std::uint32_t> kNone;
    return pixels_ ? *pixels_ : kNone;
}

void Surface::Unshare() {
    auto copy = std::make_shared<std::vector<std::uint32_t>>();
    Advise(*copy, pixels_->size());
    copy->assign(pixels_->begin(), pixels_->end());
    pixels_ = std::move(copy);
}

std::uint32_t Surface::Pixel(int x, int y) const {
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
    if (left >= right || top >= bottom)
        return;
    std::uint32_t* pixels = Row(0);
    const auto count = static_cast<std::size_t>(right - left);
    std::uint32_t* first = pixels + static_cast<std::size_t>(top) * width_ + left;
    // Lines and frames are a few pixels wide: a call per row would cost more than the stores.
    if (count == 1) {
        // A vertical line: frames and edges are made of these.
        for (int y = top; y < bottom; ++y, first += width_)
            *first = argb;
        return;
    }
    if (count < kWideRow) {
        for (int y = top; y < bottom; ++y)
            FillShort(pixels + static_cast<std::size_t>(y) * width_ + left, count, argb);
        return;
    }
    FillPixels(first, count, argb);
    for (int y = top + 1; y < bottom; ++y)
        std::memcpy(pixels + static_cast<std::size_t>(y) * width_ + left, first,
                    count * sizeof *first);
}

void Surface::Blit(const Surface& source, const RECT& sourceRect, int x, int y) {
    // Narrow the source rectangle to both surfaces, then copy whole rows.
    long long sl = sourceRect.left, st = sourceRect.top;
    long long sr = sourceRect.right, sb = sourceRect.bottom;
    const long long dx = static_cast<long long>(x) - sl;
    const long long dy = static_cast<long long>(y) - st;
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
