/*
 * Turns mouse and keyboard input into one activation of a button-like control, and paints the
 * common face of controls with a mark. The mouse and Space each have a held flag, and both drive
 * the single pushed state; a release calls Activated, which the derived class defines. CancelPress
 * clears all three, so a release that comes later does nothing. Inherited handlers and focus
 * changes can run user code that destroys the control, so the input methods keep a tracker on the
 * stack and test it before touching members again.
 */
#include "qeledit/framework/controls/ButtonControl.h"

#include "qeledit/framework/base/VirtualKeys.h"
#include "qeledit/framework/controls/Controls.h"
#include "qeledit/framework/controls/ControlsTracker.h"
#include "qeledit/framework/controls/StdCtrlPaint.h"
#include "qeledit/framework/draw/GdiFont.h"

#include <algorithm>

namespace fw {

TButtonControl::TButtonControl(TComponent* AOwner) : TCustomControl(AOwner) {
    // No csClickEvents: a press activates the control through Activated, not the plain click.
    SetControlStyle({csCaptureMouse, csSetCaption, csOpaque});
    SetTabStop(true);
}

TButtonControl::~TButtonControl() = default;

void TButtonControl::CreateParams(TCreateParams& Params) {
    // The inherited call comes first because it fills in the class style from which the bit is
    // then cleared.
    TCustomControl::CreateParams(Params);
    // A quick second press is a second press, not a double click.
    Params.WindowClass.style &= ~CS_DBLCLKS;
}

void TButtonControl::SetPushed(bool Value) {
    // MouseMove calls this for each movement during a press, so an unchanged state must not cause
    // a repaint.
    if (pushed_ == Value)
        return;
    pushed_ = Value;
    Invalidate();
}

void TButtonControl::CancelPress() {
    mouseHeld_ = false;
    spaceHeld_ = false;
    SetPushed(false);
}

void TButtonControl::AcceleratorPressed() {
    TControlTracker tracker(this);
    SetFocus();
    // The focus change may have destroyed the control or been refused; in both cases nothing is
    // activated.
    if (tracker.Alive() && Focused())
        Activated();
}

void TButtonControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TControlTracker tracker(this);
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (!tracker.Alive() || Button != mbLeft || !Enabled())
        return;
    if (!Focused() && CanFocus()) {
        SetFocus();
        // An OnExit elsewhere may have kept the focus: then the press does not start.
        if (!tracker.Alive() || !Focused())
            return;
    }
    // Set only once the focus has settled, so a press that lost its control or its focus on the
    // way leaves no held flag behind.
    mouseHeld_ = true;
    SetPushed(true);
}

void TButtonControl::MouseMove(TShiftState Shift, int X, int Y) {
    TControlTracker tracker(this);
    TCustomControl::MouseMove(Shift, X, Y);
    if (!tracker.Alive() || !mouseHeld_)
        return;
    const RECT client = ClientRect();
    // The captured mouse also reports points outside, even negative ones. PtInRect leaves out the
    // right and bottom edges: in a client area 75 wide, x = 74 is inside and x = 75 outside.
    SetPushed(PtInRect(&client, POINT{X, Y}) != 0);
}

void TButtonControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TControlTracker tracker(this);
    // Worked out before SetPushed below clears pushed_. A release outside finds pushed_ false and
    // does not activate.
    const bool activate = Button == mbLeft && mouseHeld_ && pushed_;
    if (Button == mbLeft && mouseHeld_) {
        mouseHeld_ = false;
        // While Space is still down the control stays pushed until that key is released too.
        if (!spaceHeld_)
            SetPushed(false);
    }
    if (activate)
        Activated();
    // Activated may have destroyed the control, so the inherited handling runs only if it is still
    // there.
    if (tracker.Alive())
        TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TButtonControl::KeyDown(WORD& Key, TShiftState Shift) {
    TControlTracker tracker(this);
    TCustomControl::KeyDown(Key, Shift);
    // The key is tested after the inherited call, which gets it by reference and may have cleared
    // it. Space together with a modifier does not start a press.
    if (!tracker.Alive() || Key != VK_SPACE || !Shift.Empty())
        return;
    spaceHeld_ = true;
    SetPushed(true);
    Key = 0;
}

void TButtonControl::KeyPress(char32_t& Key) {
    TCustomControl::KeyPress(Key);
    // Space works on key up; its character is not a mnemonic.
    if (Key == U' ')
        Key = 0;
}

void TButtonControl::KeyUp(WORD& Key, TShiftState Shift) {
    TControlTracker tracker(this);
    TCustomControl::KeyUp(Key, Shift);
    // Without a matching key down here, as when Space was pressed in another control, the release
    // is ignored.
    if (!tracker.Alive() || Key != VK_SPACE || !spaceHeld_)
        return;
    spaceHeld_ = false;
    Key = 0;
    // With the left button still down, the press goes on and the mouse release decides about
    // activation.
    if (mouseHeld_)
        return;
    SetPushed(false);
    Activated();
}

void TButtonControl::DoEnter() {
    Invalidate(); // the focus frame
    TCustomControl::DoEnter();
}

void TButtonControl::DoExit() {
    // A press does not outlive the focus: a Space release after this finds spaceHeld_ false and
    // does not activate.
    CancelPress();
    Invalidate();
    TCustomControl::DoExit();
}

void TButtonControl::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CM_DIALOGCHAR:
        if (Enabled() && Showing() && IsAccel(static_cast<char32_t>(Message.WParam), Caption())) {
            // The result is stored before the activation, which may destroy the control.
            Message.Result = 1;
            AcceleratorPressed();
            return;
        }
        TCustomControl::Dispatch(Message);
        break;
    case CM_TEXTCHANGED:
        TCustomControl::Dispatch(Message);
        Invalidate();
        break;
    case CM_CANCELMODE:
        // LParam names the control the cancel is about; when it is this one, its own press goes
        // on.
        if (reinterpret_cast<TControl*>(Message.LParam) != this)
            CancelPress();
        TCustomControl::Dispatch(Message);
        break;
    default:
        TCustomControl::Dispatch(Message);
        break;
    }
}

// ---- TCheckControl ----

TCheckControl::TCheckControl(TComponent* AOwner) : TButtonControl(AOwner) {
    SetColor(clBtnFace);
}

void TCheckControl::SetAlignment(TAlignment Value) {
    alignment_ = Value;
    Invalidate();
}

void TCheckControl::PaintWithMark(const std::function<void(TCanvas&, RECT)>& DrawMark) {
    // A local copy, so that mirroring for right-to-left changes what is drawn and not the
    // Alignment property.
    TAlignment alignment = alignment_;
    TCanvas& canvas = *Canvas();
    const RECT client = ClientRect();
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(Color());
    canvas.FillRect(client);
    if (UseRightToLeftAlignment())
        ChangeBiDiModeAlignment(alignment);
    RECT mark;
    RECT text;
    LayOutCheckControl(client, alignment != taLeftJustify, mark, text);
    DrawMark(canvas, mark);
    canvas.SetFont(*Font());
    const std::string caption = Caption();
    if (caption.empty())
        return;
    const SIZE size = MeasureControlText(canvas, text, caption, DT_SINGLELINE);
    // Centres the single line in the text area: with top 0, bottom 17 and a text height of 13 it
    // starts at 2. The width below stops at the area's right edge, so a long caption does not run
    // out of it.
    const int top = (text.top + text.bottom - size.cy) / 2;
    const RECT shown{text.left, top, std::min(text.left + size.cx, text.right), top + size.cy};
    DrawControlText(canvas, shown, caption, DT_SINGLELINE, Enabled());
    if (Focused()) {
        // The frame goes one pixel beyond the text on each side, then is cut to the client area.
        // An empty caption has returned above, so it gets no focus frame.
        RECT focus = shown;
        InflateRect(&focus, 1, 1);
        IntersectRect(&focus, &focus, &client);
        DrawFocusFrame(canvas, focus, client);
    }
}

} // namespace fw
