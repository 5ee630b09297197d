/*
 * Turns mouse, wheel and keyboard input into scroll codes and keeps the position within its
 * limits. Input goes through Scroll, which works out a target, reports it to OnScroll and hands it
 * to SetPosition; SetParams then clamps it and runs OnChange if the position changed. A mouse
 * press is remembered in held_ until StopHolding: the thumb follows MouseMove, the other parts
 * repeat by a timer handled in Dispatch. While a form loads the setters skip these checks, and
 * Loaded puts the values in order afterwards.
 */
#include "qeledit/framework/controls/ScrollBar.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/VirtualKeys.h"
#include "qeledit/framework/controls/ControlsTracker.h"
#include "qeledit/framework/controls/FocusFrame.h"
#include "qeledit/framework/draw/Gdi.h"
#include "qeledit/framework/graphics/Color.h"
#include "qeledit/framework/win/Messages.h"
#include "qeledit/framework/win/WindowTimers.h"

#include <algorithm>

namespace fw {

namespace {

constexpr UINT_PTR kRepeatTimer = 1;
// A held arrow or page area steps at once on the press, again after 400 ms, and then about every
// 100 ms.
constexpr UINT kRepeatDelayMs = 400;
constexpr UINT kRepeatIntervalMs = 100;
constexpr int kWheelLines = 3;

} // namespace

const std::vector<std::string>& ScrollBarKindNames() {
    static const std::vector<std::string> names = {"sbHorizontal", "sbVertical"};
    return names;
}

TScrollBar::TScrollBar(TComponent* AOwner) : TCustomControl(AOwner) {
    SetBounds(Left(), Top(), 121, 16);
    SetTabStop(true);
    // With the mouse captured, a drag goes on when the pointer leaves the bar.
    SetControlStyle({csCaptureMouse, csDoubleClicks, csOpaque});
}

void TScrollBar::SetKind(TScrollBarKind Value) {
    if (kind_ == Value)
        return;
    kind_ = Value;
    // Turning the bar swaps its sides, 121 by 16 becoming 16 by 121. While loading they are left
    // alone, since the bounds come from the form file.
    if (!ComponentState().Contains(csLoading))
        SetBounds(Left(), Top(), Height(), Width());
    Invalidate();
}

// Throws before anything is stored, so a bad pair leaves the bar as it was. The limits must be set
// before the clamp, because Range() reads them from the members. OnChange runs last, with the new
// state complete.
void TScrollBar::SetParams(int APosition, int AMin, int AMax) {
    if (AMin > AMax)
        throw EInvalidOperation("A scroll bar's Min (" + std::to_string(AMin) +
                                ") cannot exceed its Max (" + std::to_string(AMax) + ")");
    min_ = AMin;
    max_ = AMax;
    const int clamped = std::clamp(APosition, min_, Range().LastPosition());
    const bool changed = clamped != position_;
    position_ = clamped;
    Invalidate();
    if (changed && onChange_)
        onChange_(this);
}

void TScrollBar::SetMin(int Value) {
    // While a form file loads, Min may come before a Max that makes room for it.
    if (ComponentState().Contains(csLoading)) {
        // With Max still 100, a Min of 200 lifts Max to 200 for now; a Max of 300 read later then
        // replaces it. Outside loading the same Min would throw in SetParams.
        min_ = Value;
        max_ = std::max(max_, Value);
        return;
    }
    SetParams(position_, Value, max_);
}

void TScrollBar::SetMax(int Value) {
    if (ComponentState().Contains(csLoading)) {
        max_ = Value;
        min_ = std::min(min_, Value);
        return;
    }
    SetParams(position_, min_, Value);
}

void TScrollBar::SetPosition(int Value) {
    if (ComponentState().Contains(csLoading)) {
        // Kept as read, since the limits may not be final yet; Loaded clamps it.
        position_ = Value;
        return;
    }
    SetParams(Value, min_, max_);
}

void TScrollBar::SetPageSize(int Value) {
    // A page can cover the whole range, both ends included: 0..100 allows up to 101.
    pageSize_ = std::clamp(Value, 0, max_ - min_ + 1);
    if (!ComponentState().Contains(csLoading))
        SetParams(position_, min_, max_);
}

void TScrollBar::Loaded() {
    TCustomControl::Loaded();
    // The page is put right before the position, because the Range the position is clamped against
    // carries the page. The members are set directly, so loading runs no OnChange.
    pageSize_ = std::clamp(pageSize_, 0, max_ - min_ + 1);
    position_ = std::clamp(position_, min_, Range().LastPosition());
}

TScrollBarRange TScrollBar::Range() const {
    return TScrollBarRange{kind_ == sbVertical, min_, max_, position_, pageSize_};
}

TScrollBarGeometry TScrollBar::Geometry() const {
    return ScrollBarGeometry(ClientRect(), Range());
}

// ScrollPos counts only for scPosition and scTrack; the other codes start from the current
// position or a limit. At position 2 with a small change of 5 and Min 0, scLineUp gives -3,
// clamped to 0. scEndScroll keeps the position but is still reported.
void TScrollBar::Scroll(TScrollCode Code, int ScrollPos) {
    int target = position_;
    switch (Code) {
    case scLineUp:
        target = position_ - smallChange_;
        break;
    case scLineDown:
        target = position_ + smallChange_;
        break;
    case scPageUp:
        target = position_ - largeChange_;
        break;
    case scPageDown:
        target = position_ + largeChange_;
        break;
    case scPosition:
    case scTrack:
        target = ScrollPos;
        break;
    case scTop:
        target = min_;
        break;
    case scBottom:
        target = max_;
        break;
    case scEndScroll:
        break;
    }
    target = std::clamp(target, min_, Range().LastPosition());
    // The OnScroll handler may free the bar. Otherwise the target goes through SetPosition, which
    // clamps it once more and runs OnChange only for a real change, so OnScroll comes first.
    const TControlTracker alive(this);
    if (onScroll_)
        onScroll_(this, Code, target);
    if (alive.Alive())
        SetPosition(target);
}

void TScrollBar::Paint() {
    PaintScrollBar(*Canvas(), ClientRect(), Range(), held_, Enabled());
    if (Focused() && held_ == TScrollBarPart::None) {
        // The focus shows as a dotted frame inside the thumb.
        const RECT thumb = Geometry().Thumb;
        if (!IsRectEmpty(&thumb)) {
            RECT focus = thumb;
            InflateRect(&focus, -3, -3);
            DrawFocusFrame(*Canvas(), focus, clBtnText);
        }
    }
}

void TScrollBar::KeyDown(WORD& Key, TShiftState Shift) {
    TCustomControl::KeyDown(Key, Shift);
    // The inherited call runs first and may change Key; a Key set to 0 there matches no case and
    // does not scroll. Both arrow pairs work whichever way the bar lies.
    switch (Key) {
    case VK_UP:
    case VK_LEFT:
        Scroll(scLineUp, 0);
        break;
    case VK_DOWN:
    case VK_RIGHT:
        Scroll(scLineDown, 0);
        break;
    case VK_PRIOR:
        Scroll(scPageUp, 0);
        break;
    case VK_NEXT:
        Scroll(scPageDown, 0);
        break;
    case VK_HOME:
        Scroll(scTop, 0);
        break;
    case VK_END:
        Scroll(scBottom, 0);
        break;
    default:
        return;
    }
    Key = 0;
}

bool TScrollBar::StepHeldPart() {
    const TScrollBarGeometry g = Geometry();
    // When the pointer is off the held part the step is skipped but held_ stays, so the repeat
    // resumes if the pointer comes back.
    const TScrollBarPart under = g.PartAt(pointer_);
    // A page press repeats until the thumb reaches the pointer.
    if (under != held_)
        return false;
    switch (held_) {
    case TScrollBarPart::LineUp:
        Scroll(scLineUp, 0);
        return true;
    case TScrollBarPart::LineDown:
        Scroll(scLineDown, 0);
        return true;
    case TScrollBarPart::PageUp:
        Scroll(scPageUp, 0);
        return true;
    case TScrollBarPart::PageDown:
        Scroll(scPageDown, 0);
        return true;
    default:
        return false;
    }
}

void TScrollBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    const TControlTracker alive(this);
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (alive.Deleted() || Button != mbLeft || !Enabled())
        return;
    if (TabStop() && CanFocus())
        SetFocus();
    pointer_ = POINT{X, Y};
    const TScrollBarGeometry g = Geometry();
    held_ = g.PartAt(pointer_);
    if (held_ == TScrollBarPart::None)
        return;
    if (held_ == TScrollBarPart::Thumb) {
        // Where on the thumb the press landed, so that the thumb does not jump to the pointer.
        // With its top at 40 and a press at 46 the offset is 6; moving to 56 puts the top at 50.
        dragOffset_ = kind_ == sbVertical ? Y - g.Thumb.top : X - g.Thumb.left;
    } else {
        StepHeldPart();
        if (alive.Alive() && HandleAllocated())
            SetTimer(Handle(), kRepeatTimer, kRepeatDelayMs, nullptr);
    }
    if (alive.Alive())
        Invalidate();
}

void TScrollBar::MouseMove(TShiftState Shift, int X, int Y) {
    TCustomControl::MouseMove(Shift, X, Y);
    // Recorded for the other held parts too, as StepHeldPart compares it with them on the next
    // timer tick.
    pointer_ = POINT{X, Y};
    if (held_ != TScrollBarPart::Thumb)
        return;
    const int lead = (kind_ == sbVertical ? Y : X) - dragOffset_;
    const int target = ScrollBarPositionAt(ClientRect(), Range(), lead);
    if (target != position_)
        Scroll(scTrack, target);
}

void TScrollBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    const TControlTracker alive(this);
    StopHolding();
    if (alive.Alive())
        TCustomControl::MouseUp(Button, Shift, X, Y);
}

// The release, or the capture lost: a drag lands where it is, and every held part ends.
void TScrollBar::StopHolding() {
    if (held_ == TScrollBarPart::None)
        return;
    const bool dragged = held_ == TScrollBarPart::Thumb;
    // Cleared before the handlers run: a second call, such as from the capture change that follows
    // a release, returns at the top, and the end of the scroll is reported once.
    held_ = TScrollBarPart::None;
    if (HandleAllocated())
        KillTimer(Handle(), kRepeatTimer);
    Invalidate();
    const TControlTracker alive(this);
    if (dragged)
        Scroll(scPosition, position_);
    if (alive.Alive())
        Scroll(scEndScroll, position_);
}

bool TScrollBar::DoMouseWheel(TShiftState Shift, int WheelDelta, POINT MousePos) {
    if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos))
        return true;
    // Whole notches of 120 count: a delta of 240 gives 2, while 60 gives 0 and the message is
    // reported as not handled. One notch up at position 50 with a small change of 1 leads to 47.
    const int notches = WheelDelta / WHEEL_DELTA;
    if (notches == 0)
        return false;
    // Away from the user moves towards Min, as a text scrolls up.
    Scroll(scTrack, std::clamp(position_ - kWheelLines * smallChange_ * notches, min_,
                               Range().LastPosition()));
    return true;
}

bool TScrollBar::DoMouseHWheel(TShiftState Shift, int WheelDelta, POINT MousePos) {
    if (TCustomControl::DoMouseHWheel(Shift, WheelDelta, MousePos))
        return true;
    const int notches = WheelDelta / WHEEL_DELTA;
    // A vertical bar leaves the sideways wheel unhandled. Here a positive delta means right,
    // towards Max, hence the plus where DoMouseWheel subtracts.
    if (kind_ != sbHorizontal || notches == 0)
        return false;
    Scroll(scTrack, std::clamp(position_ + kWheelLines * smallChange_ * notches, min_,
                               Range().LastPosition()));
    return true;
}

void TScrollBar::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_GETDLGCODE:
        // Asks for the arrow keys, which dialog navigation would otherwise use to move the focus.
        Message.Result = DLGC_WANTARROWS;
        return;
    case WM_TIMER:
        if (Message.WParam != kRepeatTimer)
            break;
        // The timer can outlast the press: if an OnScroll handler makes the bar lose the capture
        // during the first step, MouseDown still starts the timer afterwards, and it ends here.
        if (held_ == TScrollBarPart::None) {
            KillTimer(Handle(), kRepeatTimer);
            return;
        }
        // Setting the same timer id again replaces the first long delay with the short interval.
        // It is done before the step, whose handlers may free the bar.
        SetTimer(Handle(), kRepeatTimer, kRepeatIntervalMs, nullptr);
        StepHeldPart();
        return;
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE:
        // For WM_CAPTURECHANGED LParam is the window gaining the capture, so the hold goes on if
        // that is the bar itself. WM_CANCELMODE carries 0 there and ends it.
        if (reinterpret_cast<HWND>(Message.LParam) != Handle())
            StopHolding();
        break;
    default:
        break;
    }
    TCustomControl::Dispatch(Message);
}

void TScrollBar::Publish(TPropertyBuilder<TScrollBar>& p) {
    using B = TScrollBar;
    // Max and Min can be read in either order, as SetMax and SetMin move the other limit out of
    // the way while loading.
    p.Enum("Align", &B::Align, &B::SetAlign, AlignNames(), alNone)
        .Set("Anchors", &B::Anchors, &B::SetAnchors, AnchorNames(), TAnchors{akLeft, akTop})
        .Object("Constraints", &B::Constraints, &B::SetConstraints)
        .Bool("Enabled", &B::Enabled, &B::SetEnabled, true)
        .Enum("Kind", &B::Kind, &B::SetKind, ScrollBarKindNames(), sbHorizontal)
        .Int("LargeChange", &B::LargeChange, &B::SetLargeChange, 1)
        .Int("Max", &B::Max, &B::SetMax, 100)
        .Int("Min", &B::Min, &B::SetMin, 0)
        .Int("PageSize", &B::PageSize, &B::SetPageSize, 0)
        .Bool("ParentShowHint", &B::ParentShowHint, &B::SetParentShowHint, true)
        .Component("PopupMenu", &B::PopupMenu, &B::SetPopupMenu)
        .Int("Position", &B::Position, &B::SetPosition, 0)
        .Bool("ShowHint", &B::ShowHint, &B::SetShowHint)
        .Stored(&B::IsShowHintStored)
        .Int("SmallChange", &B::SmallChange, &B::SetSmallChange, 1)
        .Int("TabOrder", &B::TabOrder, &B::SetTabOrder, -1)
        .Bool("TabStop", &B::TabStop, &B::SetTabStop, true)
        .Bool("Visible", &B::Visible, &B::SetVisible, true)
        .Event("OnChange", &B::OnChange, &B::SetOnChange)
        .Event("OnEnter", &B::OnEnter, &B::SetOnEnter)
        .Event("OnExit", &B::OnExit, &B::SetOnExit)
        .Event("OnKeyDown", &B::OnKeyDown, &B::SetOnKeyDown)
        .Event("OnScroll", &B::OnScroll, &B::SetOnScroll);
}

} // namespace fw
