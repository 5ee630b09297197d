/*
 * Measures fonts on the screen DC and keeps the last four results in a ring keyed by the font's
 * LOGFONTA bytes. A request reads the font's description, searches the ring, and selects the font
 * into a DC only on a miss.
 */
#include "qeledit/framework/win/ScreenFontMetrics.h"

#include "qeledit/framework/draw/Gdi.h"
#include "qeledit/framework/win/WindowDcGuard.h"

#include <array>
#include <cstddef>
#include <cstring>

namespace fw {

namespace {

TEXTMETRICA Measure(HFONT font) {
    WindowDcGuard screen(nullptr);
    const HDC dc = screen.Dc();
    const HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    if (old)
        SelectObject(dc, old);
    return metrics;
}

struct Remembered {
    LOGFONTA font;
    TEXTMETRICA metrics;
    bool valid = false;
};

} // namespace

TEXTMETRICA ScreenFontMetrics(HFONT font) {
    // A description realizes to the same face and size for the life of the process.
    static std::array<Remembered, 4> remembered{};
    static std::size_t next = 0;
    LOGFONTA description;
    // Without a full description there is no key, so the font is measured and not remembered.
    if (GetObjectA(font, sizeof description, &description) != static_cast<int>(sizeof description))
        return Measure(font);
    for (const Remembered& r : remembered)
        if (r.valid && std::memcmp(&r.font, &description, sizeof description) == 0)
            return r.metrics;
    Remembered& slot = remembered[next];
    // Slots fill 0, 1, 2, 3, then 0 again: a fifth description replaces the oldest.
    next = (next + 1) % remembered.size();
    slot.font = description;
    slot.metrics = Measure(font);
    slot.valid = true;
    return slot.metrics;
}

} // namespace fw
