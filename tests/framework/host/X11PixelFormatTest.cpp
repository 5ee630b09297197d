// How the presenter turns the surface's 0xAARRGGBB into a visual's pixels, and when it may send
// the surface's pixels as they are.

#include <gtest/gtest.h>

#include <cstdint>

// Xlib's macros (None, Bool...) must come after gtest.
#include "qeledit/framework/host/X11Image_p.h"

namespace {

using fw::detail::X11PixelFormat;

struct FormatCase {
    const char* name;
    unsigned long red, green, blue;
    int depth;
    bool asSurface;
    std::uint32_t fromArgb; // 0x80123456 in the visual's format
};

TEST(X11PixelFormat, ConvertsOnlyWhereTheVisualDiffersFromTheSurface) {
    const FormatCase cases[] = {
        {"24-bit RGB", 0xFF0000, 0x00FF00, 0x0000FF, 24, true, 0x00123456},
        {"24-bit BGR", 0x0000FF, 0x00FF00, 0xFF0000, 24, false, 0x00563412},
        {"32-bit ARGB: alpha bits set", 0xFF0000, 0x00FF00, 0x0000FF, 32, false, 0xFF123456},
        {"30-bit deep colour", 0x3FF00000, 0x000FFC00, 0x000003FF, 24, false,
         (0x12u << 22) | (0x34u << 12) | (0x56u << 2)},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        Visual visual{};
        visual.red_mask = c.red;
        visual.green_mask = c.green;
        visual.blue_mask = c.blue;
        const X11PixelFormat format(visual, c.depth);
        EXPECT_EQ(format.IsSurfaceLayout(), c.asSurface);
        EXPECT_EQ(format.FromArgb(0x80123456u), c.fromArgb);
    }
}

} // namespace
