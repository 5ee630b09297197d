/*
 * Sets single pixels on the canvas's device context, treating right and bottom as exclusive so
 * that the frame stays inside the rectangle.
 */
#include "qeledit/framework/controls/FocusFrame.h"

#include "qeledit/framework/draw/Gdi.h"

namespace fw {

void DrawFocusFrame(TCanvas& Canvas, const RECT& Rect, TColor Color) {
    if (Rect.right - Rect.left < 2 || Rect.bottom - Rect.top < 2)
        return;
    HDC dc = Canvas.Handle();
    const COLORREF ink = ColorToRGB(Color);
    // From left 0 to right 5, x takes 0, 2 and 4.
    for (int x = Rect.left; x < Rect.right; x += 2) {
        SetPixel(dc, x, Rect.top, ink);
        SetPixel(dc, x, Rect.bottom - 1, ink);
    }
    for (int y = Rect.top; y < Rect.bottom; y += 2) {
        SetPixel(dc, Rect.left, y, ink);
        SetPixel(dc, Rect.right - 1, y, ink);
    }
}

} // namespace fw
