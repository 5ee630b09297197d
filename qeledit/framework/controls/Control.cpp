/*
 * The base of windowed and windowless controls alike: bounds, parent, inherited settings, text,
 * mouse input and repainting. Many setters store their value and then send the control a CM_
 * message through Perform, so a subclass can react by overriding the handling of the message.
 * WndProc filters a message, Dispatch picks its handler, and DefaultHandler answers what is left.
 * A control without a window works through its parent's: screen position, capture, device context
 * and invalidation all go by parent_. Mouse handling runs user code that may free the control, so
 * it asks a TControlTracker between steps.
 */
#include "qeledit/framework/controls/Control.h"

#include "qeledit/framework/base/ScopeGuard.h"
#include "qeledit/framework/controls/ControlsTracker.h"
#include "qeledit/framework/controls/Form.h"
#include "qeledit/framework/controls/Globals.h"
#include "qeledit/framework/controls/LayoutChanges.h"
#include "qeledit/framework/controls/WinControl.h"
#include "qeledit/framework/draw/DeviceContext.h"
#include "qeledit/framework/win/InputFocus.h"
#include "qeledit/framework/win/Paint.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace fw {

namespace {
[[noreturn]] void NoParentWindow(const TControl& Control) {
    throw EInvalidOperation("Control '" + Control.Name() + "' has no parent window");
}
} // namespace

void TControl::Publish(TPropertyBuilder<TControl>& p) {
    p.Int("Left", &TControl::Left, &TControl::SetLeft)
        .Int("Top", &TControl::Top, &TControl::SetTop)
        .Int("Width", &TControl::Width, &TControl::SetWidth)
        .Int("Height", &TControl::Height, &TControl::SetHeight)
        .Int("Cursor", &TControl::Cursor, &TControl::SetCursor, crDefault)
        .Str("Hint", &TControl::Hint, &TControl::SetHint, std::string());
}

TControl::TControl(TComponent* AOwner) : TComponent(AOwner), font_(std::make_unique<TFont>()) {
    controlStyle_ = {csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    // Changes made directly on the font object reach the control this way too. The callback holds
    // this, so the destructor takes it off again.
    font_->OnChange = [this](TGraphicsObject*) { FontChanged(); };
}

TControl::~TControl() {
    Destroying();
    // Inside this destructor the dynamic_cast in MouseCapture no longer finds a TWinControl, so
    // the test is the one for windowless controls. It goes through parent_ and must therefore come
    // before RemoveControl.
    if (MouseCapture())
        SetMouseCapture(false);
    if (parent_ != nullptr)
        parent_->RemoveControl(this);
    font_->OnChange = nullptr;
}

// ---- bounds ----

void TControl::SetLeft(int Value) {
    SetBounds(Value, top_, width_, height_);
}

void TControl::SetTop(int Value) {
    SetBounds(left_, Value, width_, height_);
}

void TControl::SetWidth(int Value) {
    SetBounds(left_, top_, Value, height_);
}

void TControl::SetHeight(int Value) {
    SetBounds(left_, top_, width_, Value);
}

void TControl::ConstrainedResize(int& AWidth, int& AHeight) {
    if (constraints_ != nullptr) {
        AWidth = constraints_->ConstrainWidth(AWidth);
        AHeight = constraints_->ConstrainHeight(AHeight);
    }
    // Applied after the constraints, so a size is never negative whatever they return.
    AWidth = std::max(AWidth, 0);
    AHeight = std::max(AHeight, 0);
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    // The limits are applied before the comparison, so a request cut back to the present size
    // counts as no change: with a maximum width of 100, asking a control already 100 wide for 150
    // does nothing.
    ConstrainedResize(AWidth, AHeight);
    if (ALeft == left_ && ATop == top_ && AWidth == width_ && AHeight == height_)
        return;
    // The old place is repainted by the parent as well as the new one.
    Invalidate();
    UpdateBoundsFields(ALeft, ATop, AWidth, AHeight);
    BoundsChanged();
    // Comes last because the parent may move the control again: an aligned control does not simply
    // keep the place it asked for.
    RequestAlign();
}

void TControl::BoundsChanged() {
    // A direct move sets new distances to the parent's edges. A move made by AnchorsParentResized
    // must keep the old ones, as it was worked out from them.
    if (!anchoring_)
        UpdateAnchorRules();
    Invalidate();
    if (!ComponentState().Contains(csLoading))
        Resize();
}

// Only stores the numbers and notes the layout change. Repainting, anchor distances and the Resize
// event are left to the caller.
void TControl::UpdateBoundsFields(int ALeft, int ATop, int AWidth, int AHeight) {
    if (ALeft != left_ || ATop != top_ || AWidth != width_ || AHeight != height_)
        NoteLayoutChange();
    left_ = ALeft;
    top_ = ATop;
    width_ = AWidth;
    height_ = AHeight;
}

RECT TControl::BoundsRect() const {
    return RECT{left_, top_, left_ + width_, top_ + height_};
}

void TControl::SetBoundsRect(const RECT& Rect) {
    SetBounds(Rect.left, Rect.top, Rect.right - Rect.left, Rect.bottom - Rect.top);
}

RECT TControl::GetClientRect() const {
    return RECT{0, 0, width_, height_};
}

int TControl::ClientWidth() const {
    const RECT r = GetClientRect();
    return r.right - r.left;
}

int TControl::ClientHeight() const {
    const RECT r = GetClientRect();
    return r.bottom - r.top;
}

void TControl::SetClientWidth(int Value) {
    // Keeps whatever lies between outer and client size: a control 100 wide with a client width of
    // 96, asked for 50, becomes 54 wide.
    SetWidth(width_ - ClientWidth() + Value);
}

void TControl::SetClientHeight(int Value) {
    SetHeight(height_ - ClientHeight() + Value);
}

POINT TControl::GetClientOrigin() const {
    // Positions are added up through the parents until one knows its place on the screen, so a
    // control without a parent has no answer. At (5, 7) in a parent whose client origin is (100,
    // 200) the result is (105, 207).
    if (parent_ == nullptr)
        NoParentWindow(*this);
    POINT origin = parent_->ClientOrigin();
    origin.x += left_;
    origin.y += top_;
    return origin;
}

POINT TControl::ClientToScreen(POINT Point) const {
    const POINT origin = ClientOrigin();
    return POINT{Point.x + origin.x, Point.y + origin.y};
}

POINT TControl::ScreenToClient(POINT Point) const {
    const POINT origin = ClientOrigin();
    return POINT{Point.x - origin.x, Point.y - origin.y};
}

void TControl::SetAlign(TAlign Value) {
    align_ = Value;
    NoteLayoutChange();
    // Unlike RequestAlign this does not skip alNone: a control that gives up its alignment frees
    // room that its siblings may have to fill.
    if (parent_ != nullptr && !ComponentState().Contains(csLoading))
        parent_->Realign();
}

void TControl::RequestAlign() {
    if (align_ != alNone && parent_ != nullptr && !ComponentState().Contains(csLoading))
        parent_->Realign();
}

void TControl::SetAnchors(TAnchors Value) {
    anchors_ = Value;
    NoteLayoutChange();
    UpdateAnchorRules();
}

void TControl::SetConstraints(TSizeConstraints* Value) {
    if (Value == nullptr)
        throw EInvalidOperation("Constraints cannot be empty");
    // The values are copied into the control's own object; the caller keeps Value.
    Constraints()->Assign(Value);
}

TSizeConstraints* TControl::Constraints() const {
    // Created when first asked for, even through a const control. Until then ConstrainedResize
    // sees a null pointer and sets no limits.
    if (constraints_ == nullptr)
        constraints_ = std::make_unique<TSizeConstraints>(const_cast<TControl*>(this));
    return constraints_.get();
}

void TControl::UpdateAnchorRules() {
    if (parent_ == nullptr)
        return;
    // The distances from the right and bottom edges to those of the parent's client area. In a
    // parent 200 wide, a control at 20 with width 50 is 130 from the right.
    const int right = parent_->ClientWidth() - (left_ + width_);
    const int bottom = parent_->ClientHeight() - (top_ + height_);
    if (right != anchorRight_ || bottom != anchorBottom_)
        NoteLayoutChange();
    anchorRight_ = right;
    anchorBottom_ = bottom;
}

void TControl::AnchorsParentResized(int, int, int NewWidth, int NewHeight) {
    // Left and top anchors alone need no work, since positions count from the parent's top left
    // corner.
    if (!anchors_.Contains(akRight) && !anchors_.Contains(akBottom))
        return;
    int l = left_, t = top_, w = width_, h = height_;
    if (anchors_.Contains(akRight)) {
        // With both sides anchored the width gives way, otherwise the position does. Take a right
        // distance of 130, left 20 and width 50: when the parent grows from 200 to 260, the width
        // becomes 260 - 130 - 20 = 110, or, with akRight alone, the left becomes 260 - 130 - 50 =
        // 80.
        if (anchors_.Contains(akLeft))
            w = NewWidth - anchorRight_ - l;
        else
            l = NewWidth - anchorRight_ - w;
    }
    if (anchors_.Contains(akBottom)) {
        if (anchors_.Contains(akTop))
            h = NewHeight - anchorBottom_ - t;
        else
            t = NewHeight - anchorBottom_ - h;
    }
    // Holds the stored distances while SetBounds runs, even when the size is cut to zero. With
    // left 20 and a right distance of 130, a parent 100 wide gives -50, so the width is 0; back at
    // 200 it is 50 again. The guard resets the flag also when a handler throws.
    anchoring_ = true;
    const TScopeGuard restore([this] { anchoring_ = false; });
    SetBounds(l, t, std::max(w, 0), std::max(h, 0));
}

// ---- parent ----

void TControl::SetParent(TWinControl* AParent) {
    if (AParent == parent_)
        return;
    // The walk starts at AParent itself, so both the control and its descendants are refused. It
    // runs before RemoveControl, so a refused call leaves the old parent in place.
    for (const TControl* p = AParent; p != nullptr; p = p->parent_)
        if (p == this)
            throw EInvalidOperation("A control cannot have itself or a child as its parent");
    if (parent_ != nullptr)
        parent_->RemoveControl(this);
    if (AParent != nullptr) {
        AParent->InsertControl(this);
        RequestAlign();
    }
}

TComponent* TControl::GetParentComponent() const {
    return parent_;
}

void TControl::SetParentComponent(TComponent* Value) {
    // The static_cast below checks nothing, so the type has to be tested here. Null is allowed and
    // takes the control out of its parent.
    if (Value != nullptr && dynamic_cast<TWinControl*>(Value) == nullptr)
        throw EInvalidOperation("A " + Value->ClassName() + " cannot be the parent of " +
                                ClassName() + " '" + Name() + "'");
    SetParent(static_cast<TWinControl*>(Value));
}

// ---- visibility, enabling ----

void TControl::SetVisible(bool Value) {
    if (visible_ == Value)
        return;
    // Has to come before visible_ changes, because Invalidate does nothing for a hidden control.
    // Showing is the other way round: CMVisibleChanged invalidates once visible_ is true.
    if (!Value)
        Invalidate(); // the parent repaints where the control was
    visible_ = Value;
    NoteLayoutChange();
    Perform(CM_VISIBLECHANGED, Value ? 1 : 0, 0);
    RequestAlign();
}

void TControl::Show() {
    SetVisible(true);
}

void TControl::Hide() {
    SetVisible(false);
}

void TControl::SetEnabled(bool Value) {
    if (enabled_ == Value)
        return;
    enabled_ = Value;
    Perform(CM_ENABLEDCHANGED, 0, 0);
}

// ---- font, colour, hints, cursor ----

void TControl::SetFont(const TFont* Value) {
    if (Value == nullptr)
        throw EInvalidOperation("A control's font cannot be empty");
    // The font's contents are copied. The copying runs OnChange, and so FontChanged, which ends
    // the link to the parent's font.
    font_->Assign(*Value);
}

void TControl::FontChanged() {
    // A font change from anywhere but the parent makes the font the control's own.
    if (!updatingParentFont_)
        parentFont_ = false;
    Perform(CM_FONTCHANGED, 0, 0);
}

void TControl::SetParentFont(bool Value) {
    parentFont_ = Value;
    // While csReading is set only the flag is stored; Loaded sends the message for it later.
    if (Value && parent_ != nullptr && !ComponentState().Contains(csReading))
        Perform(CM_PARENTFONTCHANGED, 0, 0);
}

void TControl::SetColor(TColor Value) {
    if (color_ != Value) {
        color_ = Value;
        Perform(CM_COLORCHANGED, 0, 0);
    }
    // Cleared even when the colour is the same, because setting it directly makes it the control's
    // own. CMParentColorChanged uses this setter too and puts the flag back afterwards.
    parentColor_ = false;
}

void TControl::SetParentColor(bool Value) {
    parentColor_ = Value;
    if (Value && parent_ != nullptr && !ComponentState().Contains(csReading))
        Perform(CM_PARENTCOLORCHANGED, 0, 0);
}

void TControl::SetCursor(TCursor Value) {
    if (cursor_ == Value)
        return;
    cursor_ = Value;
    Perform(CM_CURSORCHANGED, 0, 0);
}

void TControl::SetShowHint(bool Value) {
    if (showHint_ != Value) {
        showHint_ = Value;
        Perform(CM_SHOWHINTCHANGED, 0, 0);
    }
    parentShowHint_ = false;
}

void TControl::SetParentShowHint(bool Value) {
    parentShowHint_ = Value;
    if (Value && parent_ != nullptr)
        Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
}

// ---- bidirectional mode ----

void TControl::SetBiDiMode(TBiDiMode Value) {
    if (biDiMode_ != Value) {
        biDiMode_ = Value;
        Perform(CM_BIDIMODECHANGED, 0, 0);
    }
    parentBiDiMode_ = false;
}

void TControl::SetParentBiDiMode(bool Value) {
    parentBiDiMode_ = Value;
    if (Value && parent_ != nullptr)
        Perform(CM_PARENTBIDIMODECHANGED, 0, 0);
}

// Like the two tests below, false unless SysLocale.MiddleEast is set. bdRightToLeftNoAlign passes
// those two but not this one.
bool TControl::UseRightToLeftAlignment() const {
    return SysLocale.MiddleEast && biDiMode_ == bdRightToLeft;
}

bool TControl::UseRightToLeftReading() const {
    return SysLocale.MiddleEast && biDiMode_ != bdLeftToRight;
}

bool TControl::UseRightToLeftScrollBar() const {
    return SysLocale.MiddleEast &&
           (biDiMode_ == bdRightToLeft || biDiMode_ == bdRightToLeftNoAlign);
}

bool TControl::IsRightToLeft() const {
    return UseRightToLeftAlignment() || UseRightToLeftReading() || UseRightToLeftScrollBar();
}

// ---- text ----

std::string TControl::GetText() const {
    auto* self = const_cast<TControl*>(this);
    // Asked by message and not read from text_, so a control that keeps its text elsewhere can
    // answer for itself. Perform is not const, hence the cast.
    const LRESULT length = self->Perform(WM_GETTEXTLENGTH, 0, 0);
    if (length <= 0)
        return std::string();
    // Read straight into the string: its buffer has room for the terminating zero too.
    std::string text(static_cast<std::size_t>(length), '\0');
    const LRESULT copied =
        self->Perform(WM_GETTEXT, text.size() + 1, reinterpret_cast<LPARAM>(text.data()));
    // The text is cut to what was really copied, which may be less than the length announced
    // before; a negative answer gives an empty string.
    text.resize(static_cast<std::size_t>(std::clamp<LRESULT>(copied, 0, length)));
    return text;
}

void TControl::SetText(const std::string& Value) {
    if (GetText() == Value)
        return;
    // An edit's OnChange runs inside WM_SETTEXT and may free this control.
    const TControlTracker alive(this);
    Perform(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Value.c_str()));
    if (alive.Alive())
        Perform(CM_TEXTCHANGED, 0, 0);
}

void TControl::SetName(const std::string& NewName) {
    // Decided before the base class changes Name. A caption that still equals the name follows it:
    // Button1 renamed to OkButton shows OkButton, while a caption of Save stays.
    const bool changeText = controlStyle_.Contains(csSetCaption) &&
                            !ComponentState().Contains(csLoading) && Name() == GetText();
    TComponent::SetName(NewName);
    if (changeText)
        SetText(NewName);
}

// ---- references ----

void TControl::SetPopupMenu(TComponent* Value) {
    // The notification is moved from the old menu to the new one. Notification clears the pointer
    // when the menu is freed, so it does not dangle.
    if (popupMenu_ != nullptr)
        popupMenu_->RemoveFreeNotification(this);
    popupMenu_ = Value;
    if (Value != nullptr)
        Value->FreeNotification(this);
}

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == popupMenu_)
        popupMenu_ = nullptr;
}

// ---- mouse capture ----

bool TControl::MouseCapture() const {
    // A control with a window holds the capture by its own handle. One without shares its parent's
    // window, so the parent must also name it in mouseControl_. HandleAllocated is asked before
    // the handle is used, so the question creates no window.
    if (auto* self = dynamic_cast<const TWinControl*>(this))
        return self->HandleAllocated() && GetCapture() == self->handle_;
    return parent_ != nullptr && parent_->mouseControl_ == this && parent_->HandleAllocated() &&
           GetCapture() == parent_->handle_;
}

void TControl::SetMouseCapture(bool Value) {
    if (MouseCapture() == Value)
        return;
    if (auto* self = dynamic_cast<TWinControl*>(this)) {
        if (Value)
            SetCapture(self->Handle());
        else
            ReleaseCapture();
        return;
    }
    if (parent_ == nullptr)
        return;
    if (Value) {
        SetCapture(parent_->Handle());
        parent_->mouseControl_ = this;
    } else {
        // ReleaseCapture sends WM_CAPTURECHANGED before it returns. With the pointer cleared
        // first, MouseCapture is already false for code that runs during that message.
        parent_->mouseControl_ = nullptr;
        ReleaseCapture();
    }
}

// ---- messages ----

LRESULT TControl::Perform(UINT Msg, WPARAM WParam, LPARAM LParam) {
    // Goes straight into WndProc without the message queue, so it works without a window and the
    // answer is ready on return. The result starts at 0 for handlers that set none.
    TMessage message{Msg, WParam, LParam, 0};
    WndProc(message);
    return message.Result;
}

namespace {

bool IsDesignInput(UINT Msg) {
    // The first range covers moves and the three buttons but not the wheel, whose code lies above
    // it. The second covers key presses, releases and characters.
    return (Msg >= WM_MOUSEMOVE && Msg <= WM_MBUTTONDBLCLK) ||
           (Msg >= WM_KEYDOWN && Msg <= WM_SYSCHAR) || Msg == WM_SETCURSOR;
}

} // namespace

void TControl::WndProc(TMessage& Message) {
    // In the designer the form's designer sees input first. If it answers true the message ends
    // here and the control does not react.
    if (ComponentState().Contains(csDesigning) && IsDesignInput(Message.Msg)) {
        const TCustomForm* form = GetParentForm(this);
        if (form != nullptr && form->Designer() != nullptr &&
            form->Designer()->IsDesignMsg(this, Message))
            return;
    }
    // The codes of each button run down, up, double click, so taking away 0x203 - 0x201 = 2 gives
    // the plain press for all three. This is done before the button state is noted and before
    // Dispatch chooses a handler.
    if (Message.Msg >= WM_MOUSEMOVE && Message.Msg <= WM_MBUTTONDBLCLK) {
        // Without csDoubleClicks the second press of a double click is a plain press.
        if (!controlStyle_.Contains(csDoubleClicks) &&
            (Message.Msg == WM_LBUTTONDBLCLK || Message.Msg == WM_RBUTTONDBLCLK ||
             Message.Msg == WM_MBUTTONDBLCLK))
            Message.Msg -= WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
        if (Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_LBUTTONDBLCLK)
            controlState_.Include(csLButtonDown);
        else if (Message.Msg == WM_LBUTTONUP)
            controlState_.Exclude(csLButtonDown);
    }
    Dispatch(Message);
}

void TControl::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_LBUTTONDOWN:
        WMMouseButton(Message, mbLeft, true, false);
        break;
    case WM_LBUTTONDBLCLK:
        WMMouseButton(Message, mbLeft, true, true);
        break;
    case WM_LBUTTONUP:
        WMMouseButton(Message, mbLeft, false, false);
        break;
    case WM_RBUTTONDOWN:
        WMMouseButton(Message, mbRight, true, false);
        break;
    case WM_RBUTTONDBLCLK:
        WMMouseButton(Message, mbRight, true, true);
        break;
    case WM_RBUTTONUP: {
        // MouseUp handlers may free the control, and both the design check and the menu position
        // need it alive.
        TControlTracker tracker(this);
        WMMouseButton(Message, mbRight, false, false);
        // As the system does after a right click: the context menu, at the click.
        if (tracker.Alive() && !ComponentState().Contains(csDesigning)) {
            // WM_CONTEXTMENU carries screen coordinates, while the button message has client ones.
            const POINT p =
                ClientToScreen(POINT{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)});
            Perform(WM_CONTEXTMENU, 0, MAKELPARAM(p.x, p.y));
        }
        break;
    }
    case WM_CONTEXTMENU:
        // The form decides about the menu; under no form the message is dropped.
        if (TCustomForm* form = GetParentForm(this))
            form->ContextPopup(this,
                               POINT{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)});
        break;
    case WM_MBUTTONDOWN:
        WMMouseButton(Message, mbMiddle, true, false);
        break;
    case WM_MBUTTONDBLCLK:
        WMMouseButton(Message, mbMiddle, true, true);
        break;
    case WM_MBUTTONUP:
        WMMouseButton(Message, mbMiddle, false, false);
        break;
    case WM_MOUSEMOVE:
        WMMouseMove(Message);
        break;
    case CM_HITTEST:
        Message.Result = 1; // HTCLIENT: the whole rectangle takes the mouse
        break;
    case CM_ENABLEDCHANGED:
        CMEnabledChanged(Message);
        break;
    case CM_VISIBLECHANGED:
        CMVisibleChanged(Message);
        break;
    case CM_FONTCHANGED:
        CMFontChanged(Message);
        break;
    case CM_COLORCHANGED:
        CMColorChanged(Message);
        break;
    case CM_PARENTFONTCHANGED:
        CMParentFontChanged(Message);
        break;
    case CM_PARENTCOLORCHANGED:
        CMParentColorChanged(Message);
        break;
    case CM_PARENTSHOWHINTCHANGED:
        CMParentShowHintChanged(Message);
        break;
    case CM_PARENTBIDIMODECHANGED:
        CMParentBiDiModeChanged(Message);
        break;
    case CM_TEXTCHANGED:
        CMTextChanged(Message);
        break;
    default:
        DefaultHandler(Message);
    }
}

void TControl::DefaultHandler(TMessage& Message) {
    switch (Message.Msg) {
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<char*>(Message.LParam);
        // A size of zero has to stop here, since taking 1 from it below would wrap round to a huge
        // number.
        if (buffer == nullptr || Message.WParam == 0) {
            Message.Result = 0;
            break;
        }
        // WParam is the buffer size with room for the closing zero: Hello into a buffer of 4
        // copies Hel and answers 3.
        const std::size_t n = std::min(text_.size(), static_cast<std::size_t>(Message.WParam) - 1);
        std::memcpy(buffer, text_.data(), n);
        buffer[n] = '\0';
        Message.Result = static_cast<LRESULT>(n);
        break;
    }
    case WM_GETTEXTLENGTH:
        Message.Result = static_cast<LRESULT>(text_.size());
        break;
    case WM_SETTEXT:
        text_ = Message.LParam ? reinterpret_cast<const char*>(Message.LParam) : "";
        Message.Result = TRUE;
        break;
    default:
        // Clears the result for messages nobody answered.
        Message.Result = 0;
    }
}

void TControl::WMMouseButton(TMessage& Message, TMouseButton Button, bool Down, bool Double) {
    TControlTracker tracker(this);
    const int x = GET_X_LPARAM(Message.LParam);
    const int y = GET_Y_LPARAM(Message.LParam);
    TShiftState shift = KeysToShiftState(Message.WParam);
    if (Down) {
        // Tells the form that a press landed here, so that an open combo box list, for one, can
        // close. That may run handlers, hence the check after it.
        SendCancelMode(this);
        if (!tracker.Alive())
            return;
        DefaultHandler(Message);
        if (!tracker.Alive())
            return;
        // With the capture the release comes back to this control even when the pointer has left
        // it by then.
        if (controlStyle_.Contains(csCaptureMouse))
            SetMouseCapture(true);
        if (Double) {
            // The second press of a double click runs DblClick and does not set csClicked, so the
            // release after it brings no further Click.
            if (Button == mbLeft && controlStyle_.Contains(csClickEvents)) {
                DblClick();
                if (!tracker.Alive())
                    return;
            }
            shift.Include(ssDouble);
        } else if (Button == mbLeft && controlStyle_.Contains(csClickEvents)) {
            // Remembers that the press began here; a release without it is no click.
            controlState_.Include(csClicked);
        }
        if (!controlStyle_.Contains(csNoStdEvents))
            MouseDown(Button, shift, x, y);
        return;
    }
    DefaultHandler(Message);
    if (!tracker.Alive())
        return;
    // Given up before Click, so a capture that the click handler takes is not released here.
    if (controlStyle_.Contains(csCaptureMouse))
        SetMouseCapture(false);
    if (Button == mbLeft && controlState_.Contains(csClicked)) {
        // Cleared before Click, so input handled inside the handler cannot count the same press
        // twice.
        controlState_.Exclude(csClicked);
        const RECT client = GetClientRect();
        // Dragging off the control before letting go cancels the click. PtInRect leaves out the
        // right and bottom edges: at a width of 97, x may be 0 to 96.
        if (PtInRect(&client, POINT{x, y})) {
            Click();
            if (!tracker.Alive())
                return;
        }
    }
    if (!controlStyle_.Contains(csNoStdEvents))
        MouseUp(Button, shift, x, y);
}

void TControl::WMMouseMove(TMessage& Message) {
    TControlTracker tracker(this);
    DefaultHandler(Message);
    if (!tracker.Alive())
        return;
    if (!controlStyle_.Contains(csNoStdEvents))
        MouseMove(KeysToShiftState(Message.WParam), GET_X_LPARAM(Message.LParam),
                  GET_Y_LPARAM(Message.LParam));
}

void TControl::CMEnabledChanged(TMessage&) {
    Invalidate();
}

void TControl::CMVisibleChanged(TMessage&) {
    Invalidate();
}

void TControl::CMFontChanged(TMessage&) {
    Invalidate();
}

void TControl::CMColorChanged(TMessage&) {
    Invalidate();
}

void TControl::CMParentFontChanged(TMessage&) {
    if (!parentFont_ || parent_ == nullptr)
        return;
    // Assign reports back through FontChanged, which would otherwise take this for a font of the
    // control's own and end the link to the parent.
    updatingParentFont_ = true;
    const TScopeGuard restore([this] { updatingParentFont_ = false; });
    font_->Assign(*parent_->Font());
}

void TControl::CMParentColorChanged(TMessage&) {
    if (!parentColor_ || parent_ == nullptr)
        return;
    SetColor(parent_->Color());
    // SetColor has just cleared the flag. Without this line the control would follow only the
    // first change of its parent's colour; the hint and bidirectional handlers below do the same
    // for theirs.
    parentColor_ = true;
}

void TControl::CMParentShowHintChanged(TMessage&) {
    if (!parentShowHint_ || parent_ == nullptr)
        return;
    SetShowHint(parent_->ShowHint());
    parentShowHint_ = true;
}

void TControl::CMParentBiDiModeChanged(TMessage&) {
    if (!parentBiDiMode_ || parent_ == nullptr)
        return;
    SetBiDiMode(parent_->BiDiMode());
    parentBiDiMode_ = true;
}

void TControl::CMTextChanged(TMessage&) {
    Invalidate();
}

// ---- painting ----

void TControl::Invalidate() {
    // A control without a window is painted in its parent's, so there is nothing to mark until
    // that window exists.
    if (parent_ == nullptr || !parent_->HandleAllocated() || !visible_)
        return;
    const RECT r = BoundsRect();
    // The rectangle is in the parent's client coordinates. An opaque control covers all of it, so
    // erasing the background first would only flicker.
    InvalidateRect(parent_->handle_, &r, controlStyle_.Contains(csOpaque) ? FALSE : TRUE);
}

void TControl::Update() {
    if (parent_ != nullptr)
        parent_->Update();
}

void TControl::Repaint() {
    Invalidate();
    Update();
}

void TControl::SetZOrder(bool TopMost) {
    if (parent_ == nullptr)
        return;
    // Restack answers whether the order changed; if not, nothing is repainted.
    if (parent_->children_.Restack(this, TopMost)) {
        NoteLayoutChange();
        Invalidate();
    }
}

HDC TControl::GetDeviceContext(HWND& WindowHandle) {
    if (parent_ == nullptr)
        NoParentWindow(*this);
    HDC dc = parent_->GetDeviceContext(WindowHandle);
    // Moves the origin so that drawing starts at (0, 0) in the control. It has to come before the
    // clipping, whose rectangle is given in those coordinates.
    OffsetViewportOrgEx(dc, left_, top_, nullptr);
    IntersectClipRect(dc, 0, 0, width_, height_);
    return dc;
}

void TControl::Loaded() {
    TComponent::Loaded();
    // Catches up on the parent's settings, since the setters for colour and font only store the
    // flag during reading.
    if (parent_ != nullptr) {
        if (parentColor_)
            Perform(CM_PARENTCOLORCHANGED, 0, 0);
        if (parentFont_)
            Perform(CM_PARENTFONTCHANGED, 0, 0);
        if (parentShowHint_)
            Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
        if (parentBiDiMode_)
            Perform(CM_PARENTBIDIMODECHANGED, 0, 0);
    }
    // Measured once loading is done, when the control has its read position and size.
    UpdateAnchorRules();
    RequestAlign();
}

// ---- dynamic operations ----

void TControl::Click() {
    if (onClick_)
        onClick_(this);
}

void TControl::DblClick() {
    // The less common events live in a separate object that may be missing, so both it and the
    // event are tested, here and in the handlers below.
    if (events_ && events_->onDblClick_)
        events_->onDblClick_(this);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (events_ && events_->onMouseDown_)
        events_->onMouseDown_(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
    if (events_ && events_->onMouseMove_)
        events_->onMouseMove_(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (events_ && events_->onMouseUp_)
        events_->onMouseUp_(this, Button, Shift, X, Y);
}

void TControl::Resize() {
    if (events_ && events_->onResize_)
        events_->onResize_(this);
}

void TControl::Changed() {
    // Passes the control itself in LParam as the one that changed.
    Perform(CM_CHANGED, 0, reinterpret_cast<LPARAM>(this));
}

void TControl::SendCancelMode(TControl* Sender) {
    // Without a form above it there is no one to tell, and the call does nothing.
    if (TCustomForm* form = GetParentForm(this))
        form->SendCancelMode(Sender);
}

TCustomForm* GetParentForm(const TControl* Control) {
    // Climbs to the topmost control, so a form placed inside another one gives the outer form.
    // Callers have to expect null, as the top need not be a form.
    while (Control != nullptr && Control->Parent() != nullptr)
        Control = Control->Parent();
    return const_cast<TCustomForm*>(ClassCast<TCustomForm>(Control));
}

} // namespace fw
