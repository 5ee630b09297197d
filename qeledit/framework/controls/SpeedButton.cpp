/*
 * Implements a button without a window of its own, which can latch down and exclude others in its
 * group. down_ holds the latch, state_ the look being painted, dragging_ a press in progress and
 * mouseInControl_ the hot look of a flat button. Mouse methods and messages from Dispatch change
 * these and invalidate; Paint then draws the frame, the face and the glyph with its caption.
 * Buttons of a group keep in step by a message sent to all of the parent's controls. The mouse
 * capture serves both presses and hot tracking, so TrackLeave must not let it go during a press.
 */
#include "qeledit/framework/controls/SpeedButton.h"

#include "qeledit/framework/controls/ControlsTracker.h"
#include "qeledit/framework/controls/Panel.h"
#include "qeledit/framework/controls/WinControl.h"
#include "qeledit/framework/draw/Gdi.h"
#include "qeledit/framework/draw/Style.h"
#include "qeledit/framework/win/Input.h"
#include "qeledit/framework/win/InputFocus.h"

namespace fw {

namespace {

bool IsPressed(TButtonState State) {
    return State == bsDown || State == bsExclusive;
}

} // namespace

const std::vector<std::string>& ButtonLayoutNames() {
    static const std::vector<std::string> names = {"blGlyphLeft", "blGlyphRight", "blGlyphTop",
                                                   "blGlyphBottom"};
    return names;
}

TSpeedButton::TSpeedButton(TComponent* AOwner) : TGraphicControl(AOwner) {
    glyph_.Shown = this;
    SetBounds(Left(), Top(), 23, 22);
    // Transparent by default, so not opaque.
    SetControlStyle({csCaptureMouse, csDoubleClicks});
}

// glyph_ is a member and outlives this body, so its pointer back to the button is cleared before
// the button is torn down.
TSpeedButton::~TSpeedButton() {
    glyph_.Shown = nullptr;
}

// The broadcast makes the other buttons of the group copy the value, so a group shares one
// setting.
void TSpeedButton::SetAllowAllUp(bool Value) {
    allowAllUp_ = Value;
    UpdateExclusive();
}

// Announces the button to its new group: if it is down, a button already down there goes up.
void TSpeedButton::SetGroupIndex(int Value) {
    groupIndex_ = Value;
    UpdateExclusive();
}

// Without a group a button cannot latch, so true is taken as false.
void TSpeedButton::SetDown(bool Value) {
    if (groupIndex_ == 0)
        Value = false;
    if (Value == down_)
        return;
    // Here down_ is true and Value false: the last button down in such a group cannot be raised
    // directly, only by another one going down (see ButtonPressed).
    if (down_ && !allowAllUp_)
        return;
    down_ = Value;
    if (state_ != bsDisabled)
        state_ = Value ? bsExclusive : bsUp;
    Invalidate();
    // Must come after down_ is set, as the others read Down() of the sender. Going up concerns no
    // other button, so it is not announced.
    if (Value)
        UpdateExclusive();
}

void TSpeedButton::SetFlat(bool Value) {
    flat_ = Value;
    // A raised button has no hot look, so the mouse held for it must be let go.
    if (!Value && mouseInControl_) {
        mouseInControl_ = false;
        TrackLeave(false);
    }
    Invalidate();
}

void TSpeedButton::SetGlyph(const TBitmap* Value) {
    glyph_.SetGlyph(Value);
}

void TSpeedButton::SetNumGlyphs(TNumGlyphs Value) {
    glyph_.SetNumGlyphs(Value);
}

void TSpeedButton::SetLayout(TButtonLayout Value) {
    layout_ = Value;
    Invalidate();
}

void TSpeedButton::SetMargin(int Value) {
    if (Value < -1)
        throw EInvalidOperation("Margin must be -1 (centred) or more, not " +
                                std::to_string(Value));
    margin_ = Value;
    Invalidate();
}

void TSpeedButton::SetSpacing(int Value) {
    spacing_ = Value;
    Invalidate();
}

// Keeps csOpaque the opposite of transparent_, because a flat transparent button leaves its
// background unfilled (see PaintFrame).
void TSpeedButton::SetTransparent(bool Value) {
    transparent_ = Value;
    TControlStyle style = ControlStyle();
    if (Value)
        style.Exclude(csOpaque);
    else
        style.Include(csOpaque);
    SetControlStyle(style);
    Invalidate();
}

// The message goes to every control of the parent, this one included; the receivers sort out by
// group index and sender whether it concerns them. Without a parent there is nobody to tell.
void TSpeedButton::UpdateExclusive() {
    if (groupIndex_ == 0 || Parent() == nullptr)
        return;
    TWinControl* parent = Parent();
    const LPARAM sender = reinterpret_cast<LPARAM>(this);
    for (int i = 0; i < parent->ControlCount(); ++i)
        parent->Controls(i)->Perform(CM_BUTTONPRESSED, static_cast<WPARAM>(groupIndex_), sender);
}

// LParam must hold a TSpeedButton or null, as it is cast unchecked. With A down in group 1,
// pressing B sends 1 and B: B skips its own message, A sees both down and goes up.
void TSpeedButton::ButtonPressed(TMessage& Message) {
    if (static_cast<int>(Message.WParam) != groupIndex_)
        return;
    auto* sender = reinterpret_cast<TSpeedButton*>(Message.LParam);
    if (sender == this || sender == nullptr)
        return;
    if (sender->Down() && down_) {
        // Written directly, since SetDown would refuse to raise the button when AllowAllUp is
        // false.
        down_ = false;
        if (state_ != bsDisabled)
            state_ = bsUp;
        Invalidate();
    }
    allowAllUp_ = sender->AllowAllUp();
}

// Brings state_ in line with Enabled(). down_ survives disabling, so a latched button looks
// latched again once enabled; a press in progress is dropped, and its release no longer clicks.
// Paint and ContentGeometry call this too, so as not to rely on the message alone.
void TSpeedButton::SyncEnabledState() {
    if (!Enabled()) {
        state_ = bsDisabled;
        dragging_ = false;
    } else if (state_ == bsDisabled) {
        state_ = down_ && groupIndex_ != 0 ? bsExclusive : bsUp;
    }
}

void TSpeedButton::EnabledChanged(TMessage& Message) {
    TGraphicControl::Dispatch(Message);
    // Before UpdateTracking: it clears dragging_, without which TrackLeave would keep the mouse.
    SyncEnabledState();
    UpdateTracking();
    Invalidate();
}

void TSpeedButton::MouseEnter(TMessage& Message) {
    TGraphicControl::Dispatch(Message);
    // No hot look while another control holds the mouse, nor when a press would start an automatic
    // drag.
    if (flat_ && !mouseInControl_ && Enabled() && DragMode() != dmAutomatic &&
        (GetCapture() == nullptr || MouseCapture())) {
        mouseInControl_ = true;
        Invalidate();
        TrackLeave(true);
    }
}

void TSpeedButton::MouseLeave(TMessage& Message) {
    TGraphicControl::Dispatch(Message);
    // During a press the hot look stays; MouseUp settles it through UpdateTracking.
    if (flat_ && mouseInControl_ && Enabled() && !dragging_) {
        mouseInControl_ = false;
        Invalidate();
        TrackLeave(false);
    }
}

void TSpeedButton::TrackLeave(bool Value) {
    // The control core tells windowless controls of neither entering nor leaving, so a hot
    // button holds the mouse to see it go (the moves that leave it still come here).
    if (Value && !MouseCapture() && GetCapture() == nullptr)
        SetMouseCapture(true);
    else if (!Value && MouseCapture() && !dragging_)
        SetMouseCapture(false);
}

// Asks for the real cursor position rather than that of the last message. The parent needs a
// window handle for the conversion to client coordinates, so without one the answer is false.
bool TSpeedButton::CursorOver() const {
    if (Parent() == nullptr || !Parent()->HandleAllocated())
        return false;
    POINT cursor;
    GetCursorPos(&cursor);
    const POINT local = ScreenToClient(cursor);
    return local.x >= 0 && local.x < ClientWidth() && local.y >= 0 && local.y < ClientHeight();
}

void TSpeedButton::UpdateTracking() {
    const bool over = flat_ && Enabled() && CursorOver();
    if (over != mouseInControl_) {
        mouseInControl_ = over;
        Invalidate();
    }
    // Called even when the hot look has not changed, since the capture may have been lost in the
    // meantime.
    TrackLeave(over);
}

void TSpeedButton::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CM_BUTTONPRESSED:
        ButtonPressed(Message);
        break;
    case CM_ENABLEDCHANGED:
        EnabledChanged(Message);
        break;
    case CM_MOUSEENTER:
        MouseEnter(Message);
        break;
    case CM_MOUSELEAVE:
        MouseLeave(Message);
        break;
    case WM_LBUTTONDBLCLK: {
        // Only a button that stays down reports double clicks; the press itself counts as a
        // press like any other.
        const TControlTracker alive(this);
        TGraphicControl::Dispatch(Message);
        // The inherited call runs handlers that may free the button, so down_ may be read only
        // after the check.
        if (alive.Alive() && down_)
            DblClick();
        break;
    }
    case CM_VISIBLECHANGED:
        TGraphicControl::Dispatch(Message);
        if (!Visible() && mouseInControl_) {
            // A hidden button must not keep the mouse it held for hot tracking.
            mouseInControl_ = false;
            TrackLeave(false);
        }
        break;
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
    case CM_SYSCOLORCHANGE:
        TGraphicControl::Dispatch(Message);
        Invalidate();
        break;
    default:
        TGraphicControl::Dispatch(Message);
        break;
    }
}

void TSpeedButton::Loaded() {
    TGraphicControl::Loaded();
    // Worked out afresh from the loaded values, whatever look the setters left behind while
    // loading.
    state_ = Enabled() ? (down_ ? bsExclusive : bsUp) : bsDisabled;
}

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    const TControlTracker alive(this);
    TGraphicControl::MouseDown(Button, Shift, X, Y);
    if (alive.Deleted())
        return;
    if (Button == mbLeft && Enabled()) {
        // A latched button keeps its look, but dragging_ is set all the same so that a click can
        // raise it.
        if (!down_) {
            state_ = bsDown;
            Invalidate();
        }
        dragging_ = true;
    }
}

void TSpeedButton::MouseMove(TShiftState Shift, int X, int Y) {
    const TControlTracker alive(this);
    TGraphicControl::MouseMove(Shift, X, Y);
    if (alive.Deleted())
        return;
    const bool inside = X >= 0 && X < ClientWidth() && Y >= 0 && Y < ClientHeight();
    // With no press in progress, a flat button works out entering and leaving from the coordinates
    // and sends itself the messages.
    if (!dragging_) {
        if (flat_ && inside != mouseInControl_)
            Perform(inside ? CM_MOUSEENTER : CM_MOUSELEAVE, 0, reinterpret_cast<LPARAM>(this));
        return;
    }
    // While pressed, the button springs up when the pointer slides off and sinks again when it
    // returns; a latched one looks the same throughout.
    TButtonState state = down_ ? bsExclusive : bsUp;
    if (inside)
        state = down_ ? bsExclusive : bsDown;
    if (state != state_) {
        state_ = state;
        Invalidate();
    }
}

void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    const TControlTracker alive(this);
    TGraphicControl::MouseUp(Button, Shift, X, Y);
    if (alive.Deleted())
        return;
    bool doClick = false;
    if (dragging_ && Button == mbLeft) {
        // Cleared first, so that UpdateTracking below is able to release the mouse.
        dragging_ = false;
        doClick = X >= 0 && X < ClientWidth() && Y >= 0 && Y < ClientHeight();
        // A grouped button toggles on a click; one that may not be raised stays down.
        if (groupIndex_ != 0 && doClick)
            SetDown(!down_);
        // Set whatever SetDown did: it may have refused, and a button without a group still shows
        // bsDown.
        state_ = down_ ? bsExclusive : bsUp;
        Invalidate();
    }
    // The mouse may have left while it was held, and the release let it go: look again.
    UpdateTracking();
    // Last, because a click handler may free the button; no member is touched afterwards.
    if (doClick)
        Click();
}

void TSpeedButton::Click() {
    TGraphicControl::Click();
}

// The area inside the frame, and the shift of its content while pressed. A client area of 23 x 22
// leaves 19 x 18 on a raised button and 21 x 20 on a flat one.
RECT TSpeedButton::ContentRect(POINT& Offset) const {
    RECT rect = ClientRect();
    const int frame = flat_ ? 1 : 2;
    InflateRect(&rect, -frame, -frame);
    Offset = IsPressed(state_) ? POINT{1, 1} : POINT{0, 0};
    return rect;
}

// Uses the same state, font, area and offset as Paint, so the result matches what is drawn.
TButtonGeometry TSpeedButton::ContentGeometry() {
    SyncEnabledState();
    POINT offset;
    const RECT client = ContentRect(offset);
    TCanvas& canvas = *Canvas();
    canvas.SetFont(*Font());
    return glyph_.CalcLayout(canvas, client, offset, Caption(), layout_, margin_, spacing_);
}

void TSpeedButton::PaintFrame(TCanvas& Canvas) {
    RECT rect = ClientRect();
    const bool pressed = IsPressed(state_);
    Canvas.Brush().SetColor(clBtnFace);
    if (!flat_) {
        CurrentStyle().DrawToolButtonFace(Canvas.Handle(), rect, pressed);
        return;
    }
    if (!transparent_)
        Canvas.FillRect(rect);
    // A flat button gets a frame only when pressed, hot or in the designer; pressed swaps the two
    // edge colours, which makes it look sunken.
    const bool hot = mouseInControl_ && state_ != bsDisabled;
    if (pressed)
        Frame3D(Canvas, rect, clBtnShadow, clBtnHighlight, 1);
    else if (hot || ComponentState().Contains(csDesigning))
        Frame3D(Canvas, rect, clBtnHighlight, clBtnShadow, 1);
}

void TSpeedButton::Paint() {
    SyncEnabledState();
    TControlCanvas& canvas = *Canvas();
    canvas.SetFont(*Font());
    canvas.UpdateTextFlags();
    PaintFrame(canvas);
    POINT offset;
    const RECT client = ContentRect(offset);
    // A flat button under the pointer goes without the dither, though its frame stays sunken.
    if (state_ == bsExclusive && (!flat_ || !mouseInControl_)) {
        // A button that stays down shows a dithered face.
        canvas.Brush().SetColor(clBtnFace);
        canvas.FillRect(client);
        HDC dc = canvas.Handle();
        const COLORREF highlight = ColorToRGB(clBtnHighlight);
        for (int y = client.top; y < client.bottom; ++y)
            for (int x = client.left + ((y + client.left) & 1); x < client.right; x += 2)
                SetPixel(dc, x, y, highlight);
    }
    glyph_.Draw(canvas, client, offset, Caption(), layout_, margin_, spacing_, state_);
}

// GroupIndex must stay ahead of Down: applied in this order, the group is known when SetDown runs,
// which would turn true into false for group 0. Font is stored only when it is not the parent's,
// and Glyph only when it is not empty.
void TSpeedButton::Publish(TPropertyBuilder<TSpeedButton>& p) {
    using B = TSpeedButton;
    p.Bool("AllowAllUp", &B::AllowAllUp, &B::SetAllowAllUp, false)
        .Set("Anchors", &B::Anchors, &B::SetAnchors, AnchorNames(), TAnchors{akLeft, akTop})
        .Enum("BiDiMode", &B::BiDiMode, &B::SetBiDiMode, BiDiModeNames())
        .Stored(&B::IsBiDiModeStored)
        .Object("Constraints", &B::Constraints, &B::SetConstraints)
        .Int("GroupIndex", &B::GroupIndex, &B::SetGroupIndex, 0)
        .Bool("Down", &B::Down, &B::SetDown, false)
        .Str("Caption", &B::Caption, &B::SetCaption)
        .Bool("Enabled", &B::Enabled, &B::SetEnabled, true)
        .Bool("Flat", &B::Flat, &B::SetFlat, false)
        .Object("Font", &B::Font, &B::SetFont)
        .Stored([](const B& b) { return !b.ParentFont(); })
        .Object("Glyph", &B::Glyph, &B::SetGlyph)
        .Stored([](const B& b) { return !b.Glyph()->Empty(); })
        .Enum("Layout", &B::Layout, &B::SetLayout, ButtonLayoutNames(), blGlyphLeft)
        .Int("Margin", &B::Margin, &B::SetMargin, -1)
        .Int("NumGlyphs", &B::NumGlyphs, &B::SetNumGlyphs, 1)
        .Bool("ParentFont", &B::ParentFont, &B::SetParentFont, true)
        .Bool("ParentShowHint", &B::ParentShowHint, &B::SetParentShowHint, true)
        .Bool("ParentBiDiMode", &B::ParentBiDiMode, &B::SetParentBiDiMode, true)
        .Component("PopupMenu", &B::PopupMenu, &B::SetPopupMenu)
        .Bool("ShowHint", &B::ShowHint, &B::SetShowHint)
        .Stored(&B::IsShowHintStored)
        .Int("Spacing", &B::Spacing, &B::SetSpacing, 4)
        .Bool("Transparent", &B::Transparent, &B::SetTransparent, true)
        .Bool("Visible", &B::Visible, &B::SetVisible, true)
        .Event("OnClick", &B::OnClick, &B::SetOnClick)
        .Event("OnDblClick", &B::OnDblClick, &B::SetOnDblClick)
        .Event("OnMouseDown", &B::OnMouseDown, &B::SetOnMouseDown)
        .Event("OnMouseMove", &B::OnMouseMove, &B::SetOnMouseMove)
        .Event("OnMouseUp", &B::OnMouseUp, &B::SetOnMouseUp);
}

} // namespace fw
