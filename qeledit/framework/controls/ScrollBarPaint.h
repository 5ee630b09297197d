#pragma once
// The classic scroll bar, as a geometry and a painter that the scroll bar control and every
// control with a bar of its own (list box, memo) share: two square arrow buttons at the ends, a
// dithered track between them, and a raised thumb whose length shows the page. One geometry
// serves painting, hit-testing and dragging.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/WinTypes.h"
#include "qeledit/framework/graphics/Canvas.h"

namespace fw {

// What a bar shows: a range, the first value shown and how many values a page shows (0: the
// thumb is square).
struct QEL_API TScrollBarRange {
    bool Vertical = false;
    int Min = 0;
    int Max = 100;
    int Position = 0;
    int PageSize = 0;

    // The greatest position: Max, less what the page shows beyond its first value.
    int LastPosition() const;
};

enum class TScrollBarPart { None, LineUp, PageUp, Thumb, PageDown, LineDown };

struct QEL_API TScrollBarGeometry {
    bool Vertical = false;
    RECT LineUp{};   // left or top arrow
    RECT Track{};    // between the arrows
    RECT Thumb{};    // empty when the track has no room for it or the range is empty
    RECT LineDown{}; // right or bottom arrow

    TScrollBarPart PartAt(POINT Point) const;
};

// The parts of a bar in Bounds.
QEL_API TScrollBarGeometry ScrollBarGeometry(const RECT& Bounds, const TScrollBarRange& Range);
// The position that puts the thumb's leading edge at Pixel (x or y in Bounds' coordinates).
QEL_API int ScrollBarPositionAt(const RECT& Bounds, const TScrollBarRange& Range, int Pixel);
// One arrow button: pointing up (Vertical) or left when Leading, else down or right; sunken
// when Pressed, its arrow greyed unless Enabled. The combo box's drop button is one too.
QEL_API void PaintScrollBarButton(TCanvas& Canvas, const RECT& Rect, bool Vertical, bool Leading,
                                  bool Pressed, bool Enabled);
// Paints the bar; Pressed is the part held down (drawn sunken), Enabled false greys the arrows.
QEL_API void PaintScrollBar(TCanvas& Canvas, const RECT& Bounds, const TScrollBarRange& Range,
                            TScrollBarPart Pressed, bool Enabled);

} // namespace fw
