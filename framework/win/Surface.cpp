#include "qeledit/framework/win/Surface.h"

#include "qeledit/framework/base/Exception.h"

#include <algorithm>
#include <string>

namespace fw {

Surface::Surface(int width, int height, std::uint32_t fill) {
    if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide)
        throw EOutOfResources("Cannot create a surface of " + std::to_string(width) + " by " +
                              std::to_string(height) + " pixels");
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<std::size_t>(width) * height, fill);
}

std::uint32_t Surface::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0;
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Surface::SetPixel(int x, int y, std::uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    pixels_[static_cast<std::size_t>(y) * width_ + x] = argb;
}

COLORREF Surface::PixelColor(int x, int y) const {
    return ColorRefFromArgb(Pixel(x, y));
}

void Surface::Fill(const RECT& rect, std::uint32_t argb) {
    const int left = std::max<int>(rect.left, 0);
    const int top = std::max<int>(rect.top, 0);
    const int right = std::min<int>(rect.right, width_);
    const int bottom = std::min<int>(rect.bottom, height_);
    for (int y = top; y < bottom; ++y)
        std::fill(Row(y) + left, Row(y) + std::max(left, right), argb);
}

void Surface::Blit(const Surface& source, const RECT& sourceRect, int x, int y) {
    for (int sy = sourceRect.top; sy < sourceRect.bottom; ++sy) {
        const int dy = y + (sy - sourceRect.top);
        if (sy < 0 || sy >= source.height_ || dy < 0 || dy >= height_)
            continue;
        for (int sx = sourceRect.left; sx < sourceRect.right; ++sx) {
            const int dx = x + (sx - sourceRect.left);
            if (sx < 0 || sx >= source.width_ || dx < 0 || dx >= width_)
                continue;
            Row(dy)[dx] = source.Row(sy)[sx];
        }
    }
}

} // namespace fw
