// Aligned painting: while the edit has no focus and its effective alignment is right or centre
// (and always in copy painting) the edit paints its text itself, between its side buttons;
// otherwise the EDIT class paints, after the right-to-left bits of the extended style have been
// brought in line under a Middle-East locale.

#include "qeledit/components/QelCustomEdit.h"
#include "qeledit/framework/base/ScopeGuard.h"
#include "qeledit/framework/base/Utf8.h"
#include "qeledit/framework/controls/Globals.h"
#include "qeledit/framework/draw/Gdi.h"
#include "qeledit/framework/draw/GdiFont.h"
#include "qeledit/framework/win/MessageQueue.h"
#include "qeledit/framework/win/Paint.h"

#include <algorithm>

using namespace fw;

namespace {
constexpr DWORD WS_EX_LEFT = 0;

// The extended style for [UseRightToLeftAlignment][effective alignment].
constexpr DWORD AlignStyle[2][3] = {
    {WS_EX_LEFT, WS_EX_RIGHT, WS_EX_LEFT},
    {WS_EX_RIGHT, WS_EX_LEFT, WS_EX_LEFT},
};

TAlignment EffectiveAlignment(const TQelCustomEdit& Edit) {
    TAlignment alignment = Edit.QelAlignment();
    if (Edit.UseRightToLeftAlignment())
        ChangeBiDiModeAlignment(alignment);
    return alignment;
}
} // namespace

std::string TQelCustomEdit::QelGetDisplayText() {
    return GetEditText();
}

void TQelCustomEdit::WMPaint(TMessage& Message) {
    const TAlignment alignment = EffectiveAlignment(*this);
    const bool ownPaint =
        (alignment != taLeftJustify && !focused_) || ControlState().Contains(csPaintCopy);
    if (!ownPaint) {
        if (SysLocale.MiddleEast && HandleAllocated() && IsRightToLeft()) {
            const DWORD cleared = WS_EX_RIGHT | WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR;
            DWORD style = static_cast<DWORD>(GetWindowLongA(Handle(), GWL_EXSTYLE)) & ~cleared;
            if (UseRightToLeftReading())
                style |= WS_EX_RTLREADING;
            if (UseRightToLeftScrollBar())
                style |= WS_EX_LEFTSCROLLBAR;
            style |= AlignStyle[UseRightToLeftAlignment() ? 1 : 0][alignment];
            if (static_cast<DWORD>(GetWindowLongA(Handle(), GWL_EXSTYLE)) != style)
                SetWindowLongA(Handle(), GWL_EXSTYLE, static_cast<LONG>(style));
        }
        TCustomMaskEdit::WMPaint(Message);
        return;
    }

    std::unique_ptr<TControlCanvas>& paintCanvas = Attached().PaintCanvas;
    if (!paintCanvas) {
        paintCanvas = std::make_unique<TControlCanvas>();
        paintCanvas->SetControl(this);
    }
    PAINTSTRUCT ps;
    HDC dc = reinterpret_cast<HDC>(Message.WParam);
    const bool ownDc = dc == nullptr;
    if (ownDc)
        dc = BeginPaint(Handle(), &ps);
    if (dc == nullptr)
        return; // a window that is gone has nothing to paint
    // Detach and end the paint however the drawing ends; the canvas stays for the next paint.
    const TScopeGuard finish([&] {
        paintCanvas->SetHandle(nullptr);
        if (ownDc)
            EndPaint(Handle(), &ps);
    });
    paintCanvas->SetHandle(dc);
    TControlCanvas& canvas = *paintCanvas;
    canvas.Font().Assign(*Font());
    RECT r = ClientRect();
    if (BorderStyle() == bsSingle && !(NewStyleControls && Ctl3D())) {
        canvas.Brush().SetColor(clWindowFrame);
        canvas.FrameRect(r);
        InflateRect(&r, -1, -1);
    }
    canvas.Brush().SetColor(Color());
    if (!Enabled())
        canvas.Font().SetColor(clGrayText);
    std::string text = QelGetDisplayText();
    // One password character per character; the property's byte is a code point.
    if (PasswordChar() != '\0')
        text = RepeatUtf8(static_cast<unsigned char>(PasswordChar()), Utf8Length(text));
    const POINT margins = GetTextMargins();
    // Right and centre stand within the text band; left (copy painting only) ignores it.
    const RECT band = Measure(false).TextBand;
    const int textWidth = canvas.TextWidth(text);
    int left = margins.x;
    if (alignment == taRightJustify)
        left = band.right - textWidth - margins.x - 1;
    else if (alignment == taCenter)
        left = (band.right - band.left - textWidth) / 2 + band.left + margins.x;
    if (SysLocale.MiddleEast)
        canvas.UpdateTextFlags();
    canvas.TextRect(r, left, margins.y, text);
}

POINT TQelCustomEdit::GetTextMargins() {
    POINT margins{0, 0};
    if (NewStyleControls) {
        const int inset = BorderStyle() == bsNone ? 0 : (Ctl3D() ? 1 : 2);
        const auto result = static_cast<DWORD>(SendMessageA(Handle(), EM_GETMARGINS, 0, 0));
        margins.x = static_cast<int>(LOWORD(result)) + inset;
        margins.y = inset;
        return margins;
    }
    int inset = 0;
    if (BorderStyle() != bsNone) {
        HDC dc = GetDC(nullptr);
        TEXTMETRICA systemMetrics;
        GetTextMetricsA(dc, &systemMetrics);
        HGDIOBJ saved = SelectObject(dc, Font()->Handle());
        TEXTMETRICA metrics;
        GetTextMetricsA(dc, &metrics);
        SelectObject(dc, saved);
        ReleaseDC(nullptr, dc);
        inset = std::min(systemMetrics.tmHeight, metrics.tmHeight) / 4;
    }
    margins.x = inset;
    margins.y = inset;
    return margins;
}
