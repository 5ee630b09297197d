#pragma once
// A rectangle of 32-bit pixels, the backing store of a top-level window, a bitmap or an
// off-screen image. Pixels are 0xAARRGGBB; painting is opaque unless a function says otherwise.
// Copies share their pixels until one of them is written to (every writing member, the
// non-const Row included, takes a private copy first), so that bitmaps decoded from one
// resource or cut whole from a strip cost their pixels once.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/WinTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fw {

class QEL_API Surface {
public:
    Surface() = default;
    // Raises EOutOfResources for a negative size or one above kMaxSide on either side.
    Surface(int width, int height, std::uint32_t fill = 0xFFFFFFFF);

    // The budget of every surface, a window's backing store included: at most 16384 pixels a
    // side, as large as any screen a window can be shown on is wide. A window's size is set by
    // a number (a form file's Width, a command line's --size) that must be refused above it
    // rather than clamped, since the largest surface is already a gigabyte of pixels.
    static constexpr int kMaxSide = 16384;
    // Whether a surface of width by height fits the budget with at least one pixel.
    static constexpr bool FitsBudget(long long width, long long height) {
        return width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide;
    }
    // The most pixels a decoded image (a DIB, a PNG) may have: 4096 by 4096, 64 MiB as 32-bit
    // pixels. The package's own bitmaps are 16 to 32 pixels a side and a form's glyphs are
    // small; a picture the size of a large screen still fits, while a few bytes of header can
    // no longer ask for a gigabyte.
    static constexpr std::uint64_t kMaxImagePixels = std::uint64_t{4096} * 4096;
    // "a size of W by H pixels is more than the N pixels (4096 by 4096) an image may have".
    static std::string ImageBudgetExceeded(long long width, long long height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }

    // Out-of-range reads give 0; out-of-range writes are ignored.
    std::uint32_t Pixel(int x, int y) const;
    void SetPixel(int x, int y, std::uint32_t argb);
    // The pixel as a COLORREF (0x00BBGGRR), for comparing with GDI colours.
    COLORREF PixelColor(int x, int y) const;

    void Fill(const RECT& rect, std::uint32_t argb);
    // Copies the source rectangle to (x, y), clipped to both surfaces.
    void Blit(const Surface& source, const RECT& sourceRect, int x, int y);

    std::uint32_t* Row(int y) {
        if (!pixels_)
            return nullptr;
        if (pixels_.use_count() > 1)
            Unshare();
        return pixels_->data() + static_cast<std::size_t>(y) * width_;
    }
    const std::uint32_t* Row(int y) const {
        return pixels_ ? pixels_->data() + static_cast<std::size_t>(y) * width_ : nullptr;
    }
    const std::vector<std::uint32_t>& Pixels() const;
    // Whether the two share one pixel store (until either is written to).
    bool SharesPixelsWith(const Surface& other) const {
        return pixels_ != nullptr && pixels_ == other.pixels_;
    }

    static constexpr std::uint32_t ArgbFromColorRef(COLORREF c) {
        return 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
               (static_cast<std::uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
    }
    static constexpr COLORREF ColorRefFromArgb(std::uint32_t argb) {
        return RGB(static_cast<BYTE>((argb >> 16) & 0xFF), static_cast<BYTE>((argb >> 8) & 0xFF),
                   static_cast<BYTE>(argb & 0xFF));
    }

private:
    void Unshare();

    int width_ = 0;
    int height_ = 0;
    // Null only for a surface of no pixels.
    std::shared_ptr<std::vector<std::uint32_t>> pixels_;
};

} // namespace fw
