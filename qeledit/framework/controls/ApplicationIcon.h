#pragma once
// The application's icon, as the window manager takes it: one picture per size, each pixel
// 0xAARRGGBB, rows top first. The framework has no icon class; an icon resource (a DIB of
// doubled height: its colour bits, then the AND mask that makes a pixel transparent) is
// decoded into such pictures, and a picture is scaled to the sizes a desktop asks for.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/WinTypes.h"

#include <cstdint>
#include <span>
#include <vector>

namespace fw {

class TBitmap;

struct QEL_API TIconImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels; // Width * Height
    std::uint32_t Pixel(int X, int Y) const {
        return Pixels[static_cast<std::size_t>(Y) * static_cast<std::size_t>(Width) +
                      static_cast<std::size_t>(X)];
    }
    bool operator==(const TIconImage&) const = default;
};

// An RT_ICON resource of 1, 4, 8, 24 or 32 bits per pixel. EInvalidGraphic (with what is
// wrong) for bytes that are no such image.
QEL_API TIconImage DecodeIconResource(std::span<const std::uint8_t> Bytes);

// Image at Size by Size, each pixel taken from the one under its centre, so that the edges of
// pixel art stay sharp.
QEL_API TIconImage ScaleIconImage(const TIconImage& Image, int Size);

// The Part of Bitmap as a picture, its pixels of the bottom-left pixel's colour transparent, as
// a glyph's background is.
QEL_API TIconImage IconImageFromGlyph(TBitmap& Bitmap, const RECT& Part);

} // namespace fw
