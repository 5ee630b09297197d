/*
 * Draws a small square and turns a left-button drag on it into callbacks that carry its position
 * and the pointer's place on the screen. MouseDown sets dragging_, MouseMove reports while it is
 * set, and MouseUp clears it and sends the last report. The callback is called without a check, so
 * it must not be empty.
 */
#include "tools/qeldesigner/GrabHandle.h"

namespace qeldesigner {

using namespace fw;

namespace {

TCursor HandleCursor(THandlePosition Position) {
    switch (Position) {
    case THandlePosition::TopLeft:
    case THandlePosition::BottomRight:
        return crSizeNWSE;
    case THandlePosition::TopRight:
    case THandlePosition::BottomLeft:
        return crSizeNESW;
    case THandlePosition::Top:
    case THandlePosition::Bottom:
        return crSizeNS;
    // Left and Right come here.
    default:
        return crSizeWE;
    }
}

} // namespace

TGrabHandle::TGrabHandle(THandlePosition Position, TDragEvent OnDrag)
    : TCustomControl(nullptr), position_(Position), onDrag_(std::move(OnDrag)) {
    SetBounds(0, 0, Size, Size);
    SetCursor(HandleCursor(Position));
}

void TGrabHandle::SetFilled(bool Value) {
    filled_ = Value;
    Invalidate();
}

void TGrabHandle::Paint() {
    TCanvas& canvas = *Canvas();
    const RECT r{0, 0, Width(), Height()};
    canvas.Brush().SetColor(filled_ ? clWindowText : clWindow);
    canvas.FillRect(r);
    canvas.Brush().SetColor(clWindowText);
    canvas.FrameRect(r);
}

void TGrabHandle::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseDown(Button, Shift, X, Y);
    dragging_ = Button == mbLeft;
}

void TGrabHandle::MouseMove(TShiftState Shift, int X, int Y) {
    TCustomControl::MouseMove(Shift, X, Y);
    // Screen coordinates stay meaningful when the handle itself moves during the drag; client ones
    // would shift with it.
    if (dragging_)
        onDrag_(position_, ClientToScreen(POINT{X, Y}), false);
}

void TGrabHandle::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    const bool wasDragging = dragging_ && Button == mbLeft;
    // Cleared ahead of the callback, because no member may be touched once onDrag_ has run.
    dragging_ = false;
    const POINT screen = ClientToScreen(POINT{X, Y});
    TCustomControl::MouseUp(Button, Shift, X, Y);
    // The designer lays the handles out again here, which may free this one.
    if (wasDragging)
        onDrag_(position_, screen, true);
}

} // namespace qeldesigner
