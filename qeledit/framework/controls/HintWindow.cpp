/*
 * Measures, shows and paints a hint in a popup window that is hidden and reused between hints.
 * CalcHintRect gives the size, ActivateHint stores the text as the caption and shows the window,
 * and Paint draws that caption. Measuring and painting must agree on font, flags and padding, or
 * lines break in different places.
 */
#include "qeledit/framework/controls/HintWindow.h"

#include "qeledit/framework/draw/DeviceContext.h"
#include "qeledit/framework/draw/Gdi.h"
#include "qeledit/framework/draw/GdiFont.h"
#include "qeledit/framework/graphics/Canvas.h"
#include "qeledit/framework/win/Paint.h"
#include "qeledit/framework/win/WindowPos.h"

namespace fw {

THintWindow::THintWindow(TComponent* AOwner) : TCustomControl(AOwner) {
    SetVisible(false);
    SetParentColor(false);
    SetColor(clInfoBk);
    SetParentFont(false);
    Font()->SetColor(clInfoText);
    SetCtl3D(false);
    SetParentCtl3D(false);
}

void THintWindow::CreateParams(TCreateParams& Params) {
    TCustomControl::CreateParams(Params);
    // Assigned, not added, so the base class's style bits are dropped; a popup without a parent
    // can lie outside the program's windows.
    Params.Style = WS_POPUP | WS_BORDER;
    Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    // Windows may keep the pixels underneath, which spares the windows below a repaint when the
    // hint closes.
    Params.WindowClass.style |= CS_SAVEBITS;
    Params.WndParent = nullptr;
}

RECT THintWindow::CalcHintRect(int MaxWidth, const std::string& Hint) {
    RECT text{0, 0, MaxWidth, 0};
    // The screen's DC serves because the size is needed before the hint window need exist.
    HDC dc = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, Font()->Handle());
    DrawTextA(dc, Hint.c_str(), static_cast<int>(Hint.size()), &text,
              DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    // Text of 100 by 13 gives 110 by 21. Paint has 108 by 19 inside the border, and 101 by 13
    // after padding, so the text fits with one pixel to spare.
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    // The border (one pixel a side) and the padding around the text.
    return RECT{0, 0, text.right + 2 * (kPadding + 1) + 2, text.bottom + 2 * (kPadding + 1)};
}

void THintWindow::ActivateHint(const RECT& Rect, const std::string& Hint) {
    SetCaption(Hint);
    const HWND wnd = Handle();
    SetWindowPos(wnd, HWND_TOPMOST, Rect.left, Rect.top, Rect.right - Rect.left,
                 Rect.bottom - Rect.top, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // THintController::HintShowing reads this flag, so it must follow the real window, here and in
    // ReleaseHint.
    SetVisible(true);
    Invalidate();
}

void THintWindow::ReleaseHint() {
    if (HandleAllocated())
        SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    SetVisible(false);
}

void THintWindow::Paint() {
    TCanvas& canvas = *Canvas();
    canvas.Brush().SetColor(Color());
    canvas.FillRect(ClientRect());
    RECT text = ClientRect();
    InflateRect(&text, -kPadding, -kPadding);
    text.left += 1;
    const std::string hint = Caption();
    // Lines broken as CalcHintRect measured them.
    HDC dc = canvas.Handle();
    const HGDIOBJ old = SelectObject(dc, Font()->Handle());
    // DrawTextA works on the DC directly, so colour and background mode are set there too.
    SetTextColor(dc, ColorToRGB(Font()->Color()));
    SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, hint.c_str(), static_cast<int>(hint.size()), &text,
              DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old);
}

void THintWindow::Dispatch(TMessage& Message) {
    if (Message.Msg == WM_MOUSEACTIVATE) {
        Message.Result = MA_NOACTIVATE;
        return;
    }
    TCustomControl::Dispatch(Message);
}

} // namespace fw
