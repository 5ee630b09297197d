#include "qeledit/framework/text/CoverageBlend.h"

#include <algorithm>
#include <cstring>

namespace fw {

namespace {

std::uint32_t Mix(std::uint32_t d, std::uint32_t argb, int coverage) {
    std::uint32_t out = 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int dc = static_cast<int>((d >> shift) & 0xFF);
        const int sc = static_cast<int>((argb >> shift) & 0xFF);
        out |= static_cast<std::uint32_t>(dc + ((sc - dc) * coverage + 127) / 255) << shift;
    }
    return out;
}

// Text is nearly always one colour over one background: the mix of each coverage over the last
// background is kept, so most edge pixels cost a lookup instead of three divisions. A mix is
// opaque, so 0 marks one not made yet.
struct BlendMemo {
    std::uint32_t dest = 0;
    std::uint32_t ink = 0;
    std::uint32_t mixed[256] = {};

    void Forget() { std::memset(mixed, 0, sizeof mixed); }
};

thread_local BlendMemo memo;

} // namespace

void BlendCoverage(std::uint32_t* Pixels, std::ptrdiff_t PixelStride, const std::uint8_t* Coverage,
                   std::ptrdiff_t CoverageStride, int Count, int Rows, std::uint32_t Argb) {
    const std::uint32_t opaque = Argb | 0xFF000000u;
    BlendMemo& m = memo;
    if (m.ink != Argb) {
        m.ink = Argb;
        m.Forget();
    }
    // Kept in a local: the stores into the block could otherwise change it as far as the compiler
    // knows.
    std::uint32_t dest = m.dest;
    for (int y = 0; y < Rows; ++y, Pixels += PixelStride, Coverage += CoverageStride) {
        for (int i = 0; i < Count; ++i) {
            const int coverage = Coverage[i];
            if (coverage == 0)
                continue;
            if (coverage == 255) {
                Pixels[i] = opaque;
                continue;
            }
            const std::uint32_t d = Pixels[i];
            if (d != dest) {
                dest = d;
                m.Forget();
            }
            std::uint32_t& mixed = m.mixed[coverage];
            if (mixed == 0)
                mixed = Mix(d, Argb, coverage);
            Pixels[i] = mixed;
        }
    }
    m.dest = dest;
}

void BlendColor(std::uint32_t* Pixels, std::ptrdiff_t PixelStride, const std::uint32_t* Color,
                std::ptrdiff_t ColorStride, int Count, int Rows) {
    for (int y = 0; y < Rows; ++y, Pixels += PixelStride, Color += ColorStride) {
        for (int i = 0; i < Count; ++i) {
            const std::uint32_t s = Color[i];
            const int alpha = static_cast<int>(s >> 24);
            if (alpha == 0)
                continue;
            if (alpha == 255) {
                Pixels[i] = s;
                continue;
            }
            const std::uint32_t d = Pixels[i];
            std::uint32_t out = 0xFF000000u;
            for (int shift = 0; shift <= 16; shift += 8) {
                const int sc = static_cast<int>((s >> shift) & 0xFF);
                const int dc = static_cast<int>((d >> shift) & 0xFF);
                out |=
                    static_cast<std::uint32_t>(std::min(255, sc + (dc * (255 - alpha) + 127) / 255))
                    << shift;
            }
            Pixels[i] = out;
        }
    }
}

} // namespace fw
