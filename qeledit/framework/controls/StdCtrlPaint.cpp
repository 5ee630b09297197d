#include "qeledit/framework/controls/StdCtrlPaint.h"

#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/base/Utf8.h"
#include "qeledit/framework/draw/DeviceContext.h"
#include "qeledit/framework/draw/Gdi.h"
#include "qeledit/framework/draw/GdiFont.h"
#include "qeledit/framework/draw/Style.h"
#include "qeledit/framework/draw/SysColors.h"
#include "qeledit/framework/graphics/Color.h"

namespace fw {

namespace {

// The canvas's DC with its font selected: measuring through the canvas selects it.
HDC TextDC(TCanvas& Canvas) {
    Canvas.TextExtent(std::string());
    return Canvas.Handle();
}

} // namespace

void DrawFocusFrame(TCanvas& Canvas, const RECT& Rect, const RECT& Bounds) {
    CurrentStyle().DrawFocus(Canvas.Handle(), Bounds, Rect);
}

void DrawFocusFrame(TCanvas& Canvas, const RECT& Rect) {
    DrawFocusFrame(Canvas, Rect, Rect);
}

void DrawControlText(TCanvas& Canvas, RECT Rect, const std::string& Caption, UINT Format,
                     bool Enabled) {
    HDC dc = TextDC(Canvas);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    auto draw = [&](RECT at, TColor color) {
        SetTextColor(dc, ColorToRGB(color));
        DrawTextA(dc, Caption.c_str(), static_cast<int>(Caption.size()), &at, Format);
    };
    if (Enabled) {
        draw(Rect, Canvas.Font().Color());
    } else if (CurrentStyle().Flat()) {
        // A flat face has no light edge for the embossed pair: plain grey text.
        draw(Rect, clGrayText);
    } else {
        OffsetRect(&Rect, 1, 1);
        draw(Rect, clBtnHighlight);
        OffsetRect(&Rect, -1, -1);
        draw(Rect, clBtnShadow);
    }
    // The canvas keeps the DC's state as it selected it.
    SetTextColor(dc, ColorToRGB(Canvas.Font().Color()));
    SetBkMode(dc, oldMode);
}

SIZE MeasureControlText(TCanvas& Canvas, RECT Rect, const std::string& Caption, UINT Format) {
    HDC dc = TextDC(Canvas);
    // An empty caption still takes a line, so that an auto-sized label stays visible.
    const std::string text = Caption.empty() ? std::string(" ") : Caption;
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &Rect, Format | DT_CALCRECT);
    return SIZE{Rect.right - Rect.left, Rect.bottom - Rect.top};
}

void LayOutCheckControl(const RECT& Client, bool TextOnRight, RECT& Mark, RECT& Text) {
    const int top = Client.top + (Client.bottom - Client.top - kCheckMarkSize) / 2;
    const int gap = 4;
    if (TextOnRight) {
        Mark = RECT{Client.left, top, Client.left + kCheckMarkSize, top + kCheckMarkSize};
        Text = RECT{Mark.right + gap, Client.top, Client.right, Client.bottom};
    } else {
        Mark = RECT{Client.right - kCheckMarkSize, top, Client.right, top + kCheckMarkSize};
        Text = RECT{Client.left, Client.top, Mark.left - gap, Client.bottom};
    }
}

bool IsAccel(char32_t Key, const std::string& Caption) {
    for (std::size_t i = 0; i + 1 < Caption.size(); ++i) {
        if (Caption[i] != '&')
            continue;
        if (Caption[i + 1] == '&') {
            ++i; // "&&" is a plain ampersand
            continue;
        }
        const Utf8Char accel = DecodeUtf8(Caption, i + 1);
        return AnsiLowerCase(EncodeUtf8(accel.codePoint)) == AnsiLowerCase(EncodeUtf8(Key));
    }
    return false;
}

} // namespace fw
