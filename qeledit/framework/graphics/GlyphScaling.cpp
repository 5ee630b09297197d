/*
 * Resizes a strip of equally wide images for another resolution, one image at a time so that
 * neighbours do not run into each other. ScaleGlyphStrip works out the sizes and prepares Dest;
 * ScaleImage then mixes each destination pixel from the weighted source pixels that AxisTaps lists
 * for its row and column. Pixels of the transparent colour stay out of the mix, so they do not
 * tint the edges.
 */
#include "qeledit/framework/graphics/GlyphScaling.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/draw/Surface.h"
#include "qeledit/framework/win/ScreenResolution.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace fw {

namespace {

struct Tap {
    // Counted from the start of the image, not of the strip.
    int index;
    double weight;
};

// The source samples each destination sample of one axis is made of; the weights of a sample
// add up to 1.
std::vector<std::vector<Tap>> AxisTaps(int From, int To) {
    std::vector<std::vector<Tap>> taps(static_cast<std::size_t>(To));
    // Both lengths must be at least 1.
    const double ratio = static_cast<double>(From) / To;
    for (int i = 0; i < To; ++i) {
        std::vector<Tap>& tap = taps[static_cast<std::size_t>(i)];
        if (To < From) {
            // Shrinking: every source pixel the destination pixel covers, by how much it does.
            const double begin = i * ratio;
            const double end = begin + ratio;
            // The test against From guards against an end that rounding has pushed past the last
            // pixel.
            for (int s = static_cast<int>(std::floor(begin)); s < end && s < From; ++s) {
                // From 3 to 2 the ratio is 1.5: sample 0 covers 0 to 1.5 and takes pixel 0 with
                // weight 0.667 and pixel 1 with 0.333.
                const double overlap = std::min(end, s + 1.0) - std::max(begin, double(s));
                if (overlap > 0)
                    tap.push_back({s, overlap / ratio});
            }
        } else {
            // Growing: the two nearest source pixel centres.
            const double centre = std::clamp((i + 0.5) * ratio - 0.5, 0.0, From - 1.0);
            // From 2 to 4, sample 1 has its centre at 1.5 * 0.5 - 0.5 = 0.25, so it takes 0.75 of
            // pixel 0 and 0.25 of pixel 1. Sample 0 would fall at -0.25 and is clamped to 0.
            const int low = static_cast<int>(std::floor(centre));
            const double part = centre - low;
            tap.push_back({low, 1.0 - part});
            // With equal lengths part is 0 and each sample is a plain copy of one pixel.
            if (part > 0 && low + 1 < From)
                tap.push_back({low + 1, part});
        }
    }
    return taps;
}

// One image of the strip, from its pixels at SourceLeft, into Dest at DestLeft.
void ScaleImage(const Surface& Source, int SourceLeft, int Width, int Height, COLORREF Clear,
                TCanvas& Dest, int DestLeft, int ToWidth, int ToHeight) {
    // The weights of the two axes are independent, so they are worked out once and multiplied for
    // each pixel.
    const auto across = AxisTaps(Width, ToWidth);
    const auto down = AxisTaps(Height, ToHeight);
    for (int y = 0; y < ToHeight; ++y)
        for (int x = 0; x < ToWidth; ++x) {
            double opaque = 0, red = 0, green = 0, blue = 0;
            for (const Tap& row : down[static_cast<std::size_t>(y)])
                for (const Tap& column : across[static_cast<std::size_t>(x)]) {
                    const COLORREF pixel = Source.PixelColor(SourceLeft + column.index, row.index);
                    if (pixel == Clear)
                        continue;
                    const double weight = row.weight * column.weight;
                    opaque += weight;
                    red += weight * GetRValue(pixel);
                    green += weight * GetGValue(pixel);
                    blue += weight * GetBValue(pixel);
                }
            COLORREF out = Clear;
            // opaque is the share of the pixel covered by visible colour; below half it stays
            // transparent. Dividing by it restores full strength: half covered by red 255 sums to
            // 127.5, and 127.5 / 0.5 = 255.
            if (opaque >= 0.5) {
                const auto channel = [opaque](double sum) {
                    return static_cast<BYTE>(std::clamp(std::lround(sum / opaque), 0L, 255L));
                };
                out = RGB(channel(red), channel(green), channel(blue));
                // An average may land on the transparent colour itself; one step off keeps it.
                if (out == Clear)
                    out ^= 1;
            }
            Dest.SetPixels(DestLeft + x, y, static_cast<TColor>(out));
        }
}

} // namespace

int ScaledGlyphExtent(int Size, int PixelsPerInch) {
    const long scaled =
        std::lround(static_cast<double>(Size) * PixelsPerInch / kDesignPixelsPerInch);
    // At least one pixel, so a tiny image does not vanish and AxisTaps never divides by 0.
    return static_cast<int>(std::max(1L, scaled));
}

void ScaleGlyphStrip(const TBitmap& Strip, int Count, TColor Clear, int PixelsPerInch,
                     TBitmap& Dest) {
    const Surface* pixels = Strip.Pixels();
    // Checking Count here also keeps the division below from a zero divisor.
    if (pixels == nullptr || Count < 1) {
        Dest.Assign(nullptr);
        return;
    }
    // Columns left over are ignored: 50 pixels for 3 images gives 16 each and leaves the last 2
    // unused.
    const int width = Strip.Width() / Count;
    const int height = Strip.Height();
    if (width <= 0)
        throw EInvalidOperation("A strip " + std::to_string(Strip.Width()) +
                                " pixels wide cannot hold " + std::to_string(Count) + " images");
    const int toWidth = ScaledGlyphExtent(width, PixelsPerInch);
    const int toHeight = ScaledGlyphExtent(height, PixelsPerInch);
    // Resolved first, because ScaleImage compares it with actual pixel values and a system colour
    // index would not match.
    const COLORREF clear = ColorToRGB(Clear);
    // Dest must not be the same bitmap as Strip, whose pixels are still to be read.
    Dest.Assign(nullptr);
    Dest.SetPixelFormat(pf24bit);
    // The rounded width times Count, so each image starts on a whole pixel: three images of 15
    // scaled by 1.25 take 3 * 19 = 57, not 56.
    Dest.SetSize(toWidth * Count, toHeight);
    TCanvas& canvas = Dest.Canvas();
    for (int i = 0; i < Count; ++i)
        ScaleImage(*pixels, i * width, width, height, clear, canvas, i * toWidth, toWidth,
                   toHeight);
    Dest.SetTransparentColor(static_cast<TColor>(clear));
}

} // namespace fw
