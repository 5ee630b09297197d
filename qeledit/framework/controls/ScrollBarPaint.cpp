/*
 * Lays out a scroll bar's arrows, track and thumb inside a rectangle, and paints them.
 * ScrollBarGeometry does the layout, with ThumbRunOf giving the thumb's length and travel;
 * PaintScrollBar and ScrollBarPositionAt both start from it, so the drawn bar and the position a
 * drag gives rest on the same numbers. An empty Thumb is the sign that nothing can be scrolled:
 * PartAt then answers None for the track, and PaintScrollBar greys the arrows and ignores the
 * pressed part.
 */
#include "qeledit/framework/controls/ScrollBarPaint.h"

#include "qeledit/framework/controls/Panel.h"
#include "qeledit/framework/draw/Gdi.h"
#include "qeledit/framework/graphics/Color.h"

#include <algorithm>

namespace fw {

namespace {

constexpr int kMinThumb = 8;

// The right and bottom edges are outside, so a pixel on the seam of two parts belongs to one of
// them only.
bool Inside(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

int Length(const RECT& r, bool Vertical) {
    return Vertical ? r.bottom - r.top : r.right - r.left;
}

// The thumb's length and the pixels it can travel, for a track of TrackLength.
struct ThumbRun {
    int length;
    int travel;
};

// Max counts as a value too, so 0..100 spans 101. On a track of 89 pixels a page of 10 gives a
// thumb of 89 * 10 / 101 = 8 and a travel of 81; without a page the thumb is as long as the bar is
// broad.
ThumbRun ThumbRunOf(const TScrollBarRange& Range, int TrackLength, int Breadth) {
    const int span = Range.Max - Range.Min + 1;
    int length = Breadth;
    if (Range.PageSize > 0 && span > 0)
        length = static_cast<int>(static_cast<long long>(TrackLength) * Range.PageSize / span);
    // The lower limit gives way on a track shorter than kMinThumb, as std::clamp needs low <=
    // high; the thumb then fills the track and its travel is 0.
    length = std::clamp(length, std::min(kMinThumb, TrackLength), TrackLength);
    return {length, TrackLength - length};
}

RECT Along(const RECT& Bounds, bool Vertical, int From, int To) {
    return Vertical ? RECT{Bounds.left, From, Bounds.right, To}
                    : RECT{From, Bounds.top, To, Bounds.bottom};
}

void RaisedButton(TCanvas& Canvas, RECT Rect, bool Pressed) {
    Canvas.Brush().SetColor(clBtnFace);
    Canvas.FillRect(Rect);
    if (Pressed) {
        Frame3D(Canvas, Rect, clBtnShadow, clBtnShadow, 1);
        return;
    }
    Frame3D(Canvas, Rect, cl3DLight, cl3DDkShadow, 1);
    Frame3D(Canvas, Rect, clBtnHighlight, clBtnShadow, 1);
}

// A filled triangle pointing away from the track, centred in Rect; drawn line by line so that
// it stays crisp.
void Arrow(TCanvas& Canvas, const RECT& Rect, bool Vertical, bool Leading, bool Pressed,
           TColor Color) {
    const int breadth = std::min(Rect.right - Rect.left, Rect.bottom - Rect.top);
    const int half = std::max(breadth / 4, 2); // rows of the triangle
    const int shift = Pressed ? 1 : 0;
    const int cx = (Rect.left + Rect.right) / 2 + shift - (Vertical ? 1 : 0);
    const int cy = (Rect.top + Rect.bottom) / 2 + shift - (Vertical ? 0 : 1);
    Canvas.Brush().SetColor(Color);
    // A button 16 pixels square gives half = 4: rows of 1, 3, 5 and 7 pixels, the tip 2 pixels
    // from the centre on the side the arrow points to.
    for (int row = 0; row < half; ++row) {
        // Row 0 is the tip.
        const int offset = Leading ? row - half / 2 : half / 2 - row;
        if (Vertical)
            Canvas.FillRect(RECT{cx - row, cy + offset, cx + row + 1, cy + offset + 1});
        else
            Canvas.FillRect(RECT{cx + offset, cy - row, cx + offset + 1, cy + row + 1});
    }
}

void DitheredTrack(TCanvas& Canvas, const RECT& Rect, TColor Light, TColor Dark) {
    Canvas.Brush().SetColor(Light);
    Canvas.FillRect(Rect);
    HDC dc = Canvas.Handle();
    const COLORREF dark = ColorToRGB(Dark);
    // Each row starts where x + y is even, so the checkerboard does not shift with the place where
    // Rect begins.
    for (int y = Rect.top; y < Rect.bottom; ++y)
        for (int x = Rect.left + ((y + Rect.left) & 1); x < Rect.right; x += 2)
            SetPixel(dc, x, y, dark);
}

} // namespace

// For 0..100 a page of 10 stops at 91, where it shows 91..100. Pages of 0 and 1 both reach Max,
// and a page longer than the range stays at Min.
int TScrollBarRange::LastPosition() const {
    return std::max(Min, Max - std::max(PageSize - 1, 0));
}

TScrollBarPart TScrollBarGeometry::PartAt(POINT Point) const {
    if (Inside(LineUp, Point))
        return TScrollBarPart::LineUp;
    if (Inside(LineDown, Point))
        return TScrollBarPart::LineDown;
    // The thumb lies within the track, so it must be tested before it.
    if (Inside(Thumb, Point))
        return TScrollBarPart::Thumb;
    if (!Inside(Track, Point) || IsRectEmpty(&Thumb))
        return TScrollBarPart::None;
    const int at = Vertical ? Point.y : Point.x;
    const int thumbStart = Vertical ? Thumb.top : Thumb.left;
    return at < thumbStart ? TScrollBarPart::PageUp : TScrollBarPart::PageDown;
}

TScrollBarGeometry ScrollBarGeometry(const RECT& Bounds, const TScrollBarRange& Range) {
    const bool v = Range.Vertical;
    const int start = v ? Bounds.top : Bounds.left;
    const int end = v ? Bounds.bottom : Bounds.right;
    const int breadth = v ? Bounds.right - Bounds.left : Bounds.bottom - Bounds.top;
    // Arrows are square; a bar too short for two shares its length between them.
    const int arrow = std::min(breadth, (end - start) / 2);
    TScrollBarGeometry g;
    g.Vertical = v;
    g.LineUp = Along(Bounds, v, start, start + arrow);
    g.LineDown = Along(Bounds, v, end - arrow, end);
    g.Track = Along(Bounds, v, start + arrow, end - arrow);
    const int track = Length(g.Track, v);
    const ThumbRun run = ThumbRunOf(Range, track, breadth);
    const int steps = Range.LastPosition() - Range.Min;
    // Leaving here keeps Thumb empty, and keeps a zero out of the division below.
    if (track < kMinThumb || steps <= 0 || run.travel <= 0)
        return g;
    // A bar of 121 x 16 over 0..100 without a page has arrows of 16, a track of 89 and a thumb of
    // 16, which leaves 73 to travel. Position 50 gives 73 * 50 / 100 = 36, so the thumb runs from
    // 52 to 68.
    const int offset = static_cast<int>(
        static_cast<long long>(run.travel) *
        (std::clamp(Range.Position, Range.Min, Range.LastPosition()) - Range.Min) / steps);
    const int thumbStart = start + arrow + offset;
    g.Thumb = Along(Bounds, v, thumbStart, thumbStart + run.length);
    return g;
}

int ScrollBarPositionAt(const RECT& Bounds, const TScrollBarRange& Range, int Pixel) {
    const TScrollBarGeometry g = ScrollBarGeometry(Bounds, Range);
    const bool v = Range.Vertical;
    const int breadth = v ? Bounds.right - Bounds.left : Bounds.bottom - Bounds.top;
    const ThumbRun run = ThumbRunOf(Range, Length(g.Track, v), breadth);
    const int steps = Range.LastPosition() - Range.Min;
    if (run.travel <= 0 || steps <= 0)
        return Range.Min;
    // With a travel of 73 and 100 steps, a pixel 54 into the track gives (5400 + 36) / 73 = 74,
    // where plain division would give 73.
    const int from = std::clamp(Pixel - (v ? g.Track.top : g.Track.left), 0, run.travel);
    // Rounded, so that the thumb lands where the pointer put it.
    return Range.Min +
           static_cast<int>((static_cast<long long>(from) * steps + run.travel / 2) / run.travel);
}

void PaintScrollBarButton(TCanvas& Canvas, const RECT& Rect, bool Vertical, bool Leading,
                          bool Pressed, bool Enabled) {
    RaisedButton(Canvas, Rect, Pressed);
    if (Enabled) {
        Arrow(Canvas, Rect, Vertical, Leading, Pressed, clBtnText);
        return;
    }
    // Greyed: an etched arrow, light under shadow.
    RECT etched = Rect;
    // The light copy goes first, one pixel down and right, so that the shadow arrow covers all but
    // its rim.
    OffsetRect(&etched, 1, 1);
    Arrow(Canvas, etched, Vertical, Leading, false, clBtnHighlight);
    Arrow(Canvas, Rect, Vertical, Leading, false, clBtnShadow);
}

void PaintScrollBar(TCanvas& Canvas, const RECT& Bounds, const TScrollBarRange& Range,
                    TScrollBarPart Pressed, bool Enabled) {
    const TScrollBarGeometry g = ScrollBarGeometry(Bounds, Range);
    const bool v = Range.Vertical;
    const bool active = Enabled && !IsRectEmpty(&g.Thumb);
    DitheredTrack(Canvas, g.Track, clBtnFace, clBtnHighlight);
    if (active && (Pressed == TScrollBarPart::PageUp || Pressed == TScrollBarPart::PageDown)) {
        // The held page side darkens, from the thumb to the arrow.
        const int ts = v ? g.Thumb.top : g.Thumb.left;
        const int te = v ? g.Thumb.bottom : g.Thumb.right;
        const RECT side = Pressed == TScrollBarPart::PageUp
                              ? Along(g.Track, v, v ? g.Track.top : g.Track.left, ts)
                              : Along(g.Track, v, te, v ? g.Track.bottom : g.Track.right);
        Canvas.Brush().SetColor(cl3DDkShadow);
        Canvas.FillRect(side);
    }
    for (const bool leading : {true, false}) {
        const RECT& r = leading ? g.LineUp : g.LineDown;
        const bool down =
            active && Pressed == (leading ? TScrollBarPart::LineUp : TScrollBarPart::LineDown);
        PaintScrollBarButton(Canvas, r, v, leading, down, active);
    }
    // Last, because it lies over the track; it stays raised even while Pressed is Thumb.
    if (active)
        RaisedButton(Canvas, g.Thumb, false);
}

} // namespace fw
