/*
 * Runs a top-level window: its style, focus, showing, closing, modal loop and dialog keys.
 * Messages enter through Dispatch, which sends them to the handlers here, to the menu bar or to
 * TWinControl. Two pointers describe the focus: activeControl_ is the control that should have it
 * when the form is active, and focusedControl_ is how far the CM_EXIT and CM_ENTER messages have
 * got. Close and ShowModal share CloseQuery and DoClose, but a modal form is closed only by its
 * own loop. Event handlers may free the form, so a TControlTracker is asked before members are
 * touched again.
 */
#include "qeledit/framework/controls/Form.h"

#include "qeledit/framework/win/ScreenResolution.h"

#include "qeledit/framework/base/ScopeGuard.h"
#include "qeledit/framework/controls/Application.h"
#include "qeledit/framework/controls/ControlsTracker.h"
#include "qeledit/framework/controls/LayoutMinimum.h"
#include "qeledit/framework/controls/MenuItem.h"
#include "qeledit/framework/controls/MenuWindow.h"
#include "qeledit/framework/controls/Screen.h"
#include "qeledit/framework/win/Input.h"
#include "qeledit/framework/win/InputFocus.h"
#include "qeledit/framework/win/MessageQueue.h"
#include "qeledit/framework/win/Window.h"
#include "qeledit/framework/win/WindowPos.h"

#include <algorithm>
#include <vector>

namespace fw {

namespace {
const char* const CannotFocus = "Cannot focus a disabled or invisible window";
} // namespace

TCustomForm::TCustomForm(TComponent* AOwner)
    : TWinControl(AOwner), pixelsPerInch_(ScreenPixelsPerInch()),
      canvas_(std::make_unique<TControlCanvas>()) {
    canvas_->SetControl(this);
    SetControlStyle(TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption,
                                  csDoubleClicks});
    SetControlState(ControlState().Include(csCustomPaint));
    // A form is shown by Show, ShowModal or the application's Run.
    SetVisible(false);
    SetColor(clBtnFace);
    SetParentFont(false); // a form has no parent to take a font from
    SetBounds(0, 0, 320, 240);
    if (Screen != nullptr)
        Screen->AddForm(this);
}

TCustomForm::~TCustomForm() {
    Destroying();
    // Screen and Application hold plain pointers to the form, so both must let go of it before it
    // is destroyed.
    if (Screen != nullptr)
        Screen->RemoveForm(this);
    if (Application != nullptr && Application->MainForm() == this)
        Application->SetMainForm(nullptr);
    canvas_->FreeHandle();
    activeControl_ = nullptr;
    focusedControl_ = nullptr;
}

bool TCustomForm::CanCreateWindow() const {
    return true;
}

void TCustomForm::SetBorderStyle(TFormBorderStyle Value) {
    if (borderStyle_ == Value)
        return;
    borderStyle_ = Value;
    // The style bits are worked out in CreateParams, so a new border takes effect only with a new
    // window.
    RecreateWnd();
}

void TCustomForm::CreateParams(TCreateParams& Params) {
    TWinControl::CreateParams(Params);
    // Takes back the child window bits of the base class: a form is a top-level window without a
    // parent. WS_CLIPCHILDREN keeps the form's own painting off its controls.
    Params.Style &= ~(WS_CHILD | WS_TABSTOP);
    Params.Style |= WS_CLIPCHILDREN;
    Params.WndParent = nullptr;
    switch (borderStyle_) {
    case bsNone:
        Params.Style |= WS_POPUP;
        break;
    case bsSingle:
        Params.Style |= WS_CAPTION | WS_SYSMENU;
        break;
    case bsSizeable:
        Params.Style |= WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
        break;
    case bsDialog:
        Params.Style |= WS_POPUP | WS_CAPTION | WS_SYSMENU;
        Params.ExStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
        break;
    case bsToolWindow:
        Params.Style |= WS_CAPTION | WS_SYSMENU;
        Params.ExStyle |= WS_EX_TOOLWINDOW;
        break;
    case bsSizeToolWin:
        Params.Style |= WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
        Params.ExStyle |= WS_EX_TOOLWINDOW;
        break;
    }
}

void TCustomForm::CreateWnd() {
    TWinControl::CreateWnd();
}

// ---- focus ----

void TCustomForm::SetActiveControl(TWinControl* Control) {
    if (Control != nullptr && Control != this) {
        // During loading a control may not be able to take the focus yet, so only its belonging to
        // this form is checked then.
        const bool loading = ComponentState().Contains(csLoading);
        if (GetParentForm(Control) != this || (!loading && !Control->CanFocus()))
            throw EInvalidOperation(CannotFocus);
    }
    // Null stands for the form itself: the focus then goes to the form's own window.
    activeControl_ = Control == this ? nullptr : Control;
    // An inactive form only records the choice; WMActivate or SetFocus applies it later.
    if (!ComponentState().Contains(csLoading) && active_) {
        HWND target = activeControl_ != nullptr ? activeControl_->Handle() : Handle();
        ::fw::SetFocus(target);
    }
}

void TCustomForm::FocusControl(TWinControl* Control) {
    // Read before the call, because focus handlers can change active_. In an active form
    // SetActiveControl has already moved the focus, so only an inactive one still needs SetFocus.
    const bool wasActive = active_;
    SetActiveControl(Control);
    if (!wasActive && Visible() && Enabled())
        SetFocus();
}

void TCustomForm::SetFocus() {
    if (!Visible() || !Enabled())
        throw EInvalidOperation(CannotFocus);
    HWND target = activeControl_ != nullptr ? activeControl_->Handle() : Handle();
    ::fw::SetFocus(target);
}

bool TCustomForm::CanFocus() const {
    return Visible() && Enabled();
}

// Walks focusedControl_ from the old control to the new one, telling each control left or entered
// on the way. Returns true only when the walk arrives; a null control, a move already under way, a
// newer move or a freed form or control gives false.
bool TCustomForm::SetFocusedControl(TWinControl* Control) {
    if (Control == nullptr)
        return false;
    activeControl_ = Control == this ? nullptr : Control;
    // A nested call for a control that is already taking the focus stops here; otherwise its exit
    // and enter messages would be sent again inside the first round.
    if (Control->ControlState().Contains(csFocusing))
        return false;
    Control->SetControlState(Control->ControlState().Include(csFocusing));
    TControlTracker controlTracker(Control);
    TControlTracker formTracker(this);
    // Numbers this move. If a handler starts another one, the counter passes count, say 8 against
    // 7, and the older move gives up after that handler returns.
    const int count = ++focusCount_;
    // Cleared however the move ends: a CM_EXIT handler may raise (a record that cannot be
    // updated), and the control must still take the focus the next time.
    struct TFocusingScope {
        // The tracker is a reference to one declared earlier in the function, so it still exists
        // when this scope ends.
        TWinControl* control;
        const TControlTracker& tracker;
        ~TFocusingScope() {
            if (tracker.Alive())
                control->SetControlState(control->ControlState().Exclude(csFocusing));
        }
    } focusing{Control, controlTracker};
    // With no position yet, the walk starts at the form.
    if (focusedControl_ == nullptr)
        focusedControl_ = this;
    // CM_EXIT up from the old control to the common parent, then CM_ENTER down to the new one;
    // a handler that moves the focus elsewhere ends this move.
    while (focusedControl_ != nullptr && !focusedControl_->ContainsControl(Control)) {
        TWinControl* leaving = focusedControl_;
        // Moved up before CM_EXIT is sent, so that a nested move started by the handler does not
        // leave the same control twice.
        focusedControl_ = leaving->Parent();
        leaving->Perform(CM_EXIT, 0, 0);
        // The form is asked first: focusCount_ is its member and must not be read once it is gone.
        if (!formTracker.Alive())
            return false;
        if (focusCount_ != count || !controlTracker.Alive())
            return false;
    }
    while (focusedControl_ != Control) {
        // Finds the ancestor just below focusedControl_, since outer controls are entered before
        // inner ones. For an edit on a panel, with the form as the start, the first round enters
        // the panel and the second the edit.
        TWinControl* entering = Control;
        while (entering->Parent() != focusedControl_)
            entering = entering->Parent();
        focusedControl_ = entering;
        entering->Perform(CM_ENTER, 0, 0);
        if (!formTracker.Alive())
            return false;
        if (focusCount_ != count || !controlTracker.Alive())
            return false;
    }
    return true;
}

// Drops the form's pointers to Control or to something inside it. With Removing, focusedControl_
// climbs to Control's parent without a CM_EXIT and the window focus is left alone; otherwise a
// focus that Control itself holds goes to the form's window.
void TCustomForm::DefocusControl(TWinControl* Control, bool Removing) {
    if (Control == nullptr)
        return;
    if (Removing && Control->ContainsControl(focusedControl_))
        focusedControl_ = Control->Parent();
    if (Control->ContainsControl(activeControl_))
        activeControl_ = nullptr;
    if (!Removing && activeControl_ == nullptr && active_ && Control->Focused())
        ::fw::SetFocus(Handle());
}

void TCustomForm::SendCancelMode(TControl* Sender) {
    // A press while the menu bar alone is entered (Alt, F10) leaves the bar.
    if (MenuBarHotItem(this) != nullptr)
        CloseMenus();
    if (active_ && activeControl_ != nullptr)
        activeControl_->Perform(CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(Sender));
}

// ---- showing and closing ----

void TCustomForm::Show() {
    SetVisible(true);
    if (HandleAllocated())
        BringWindowToTop(Handle());
}

// For a modal form this only sets the result: ShowModal's loop sees it, asks CloseQuery and
// DoClose itself and then hides the form. Any other form asks CloseQuery first, then lets OnClose
// change the action, which starts as caHide.
void TCustomForm::Close() {
    if (modal_) {
        modalResult_ = mrCancel;
        return;
    }
    if (!CloseQuery())
        return;
    TCloseAction action = caHide;
    TControlTracker tracker(this);
    closing_ = true;
    // Resets closing_ on every way out, an exception included, unless OnClose has freed the form.
    const TScopeGuard closed([&] {
        if (tracker.Alive())
            closing_ = false;
    });
    DoClose(action);
    if (!tracker.Alive() || action == caNone)
        return;
    // For the main form any action other than caNone ends the application, so hiding or releasing
    // it is not carried out here.
    if (Application != nullptr && Application->MainForm() == this) {
        // The other forms are asked too; this one has agreed already.
        Application->Terminate();
        return;
    }
    if (action == caHide || action == caMinimize)
        Hide();
    else if (action == caFree)
        Release();
}

// Answers whether the form may close. Both OnCloseQuery and the controls can refuse, and a form
// freed by a handler also counts as a refusal, so after true the caller may go on using it.
bool TCustomForm::CloseQuery() {
    bool canClose = true;
    TControlTracker tracker(this);
    // The user's query first: it may ask whether to keep the changes at all.
    if (onCloseQuery_)
        onCloseQuery_(this, canClose);
    if (!canClose || !tracker.Alive())
        return false;
    // A control refuses by throwing: the exception goes to the application and the answer becomes
    // false. A non-zero Result merely ends the broadcast early and does not prevent closing.
    try {
        TMessage update{CM_UPDATERECORD, 0, 0, 0};
        BroadcastToControls(update);
    } catch (...) {
        if (Application == nullptr)
            throw;
        Application->HandleException(tracker.Alive() ? this : nullptr);
        return false;
    }
    return tracker.Alive();
}

void TCustomForm::DoClose(TCloseAction& Action) {
    if (onClose_)
        onClose_(this, Action);
}

// Takes the full list of windows before disabling any, because EnableWindow sends messages whose
// handlers may create or destroy windows; hence the IsWindow test too. Windows already disabled
// are left out of the result. If a modal form B over a main form opens a modal form C, C's list
// holds B but not the main form, so closing C enables B alone.
std::vector<HWND> DisableTaskWindows(HWND Modal) {
    std::vector<HWND> tops;
    EnumWindows([&](HWND h) {
        tops.push_back(h);
        return TRUE;
    });
    std::vector<HWND> disabled;
    for (HWND top : tops) {
        if (top == Modal || !IsWindow(top) || !IsWindowEnabled(top))
            continue;
        // Recorded first: a WM_ENABLE handler that throws still leaves it to be restored.
        disabled.push_back(top);
        EnableWindow(top, FALSE);
    }
    return disabled;
}

// Undoes DisableTaskWindows in reverse order, passing over windows destroyed in the meantime.
void EnableTaskWindows(const std::vector<HWND>& Disabled) {
    for (auto it = Disabled.rbegin(); it != Disabled.rend(); ++it)
        if (IsWindow(*it))
            EnableWindow(*it, TRUE);
}

// Shows the form and handles messages here until a result is set and the form agrees to close. The
// form must be hidden and not modal already. The other enabled top-level windows are disabled
// meanwhile, and the finish guard restores everything, also when a message handler throws. A form
// freed during the loop gives mrCancel.
TModalResult TCustomForm::ShowModal() {
    if (Visible() || modal_)
        throw EInvalidOperation("Cannot make a visible window modal");
    TControlTracker tracker(this);
    // The form the user was working in owns the modal one, which the window manager then keeps
    // above it; focus returns there afterwards.
    const HWND active = GetActiveWindow();
    HandleNeeded();
    const HWND self = Handle();
    SetWindowLongPtrA(self, GWLP_HWNDPARENT,
                      reinterpret_cast<LONG_PTR>(active != self ? active : nullptr));
    modalResult_ = mrNone;
    modal_ = true;
    // Declared before the guard that captures it by reference, so that it is destroyed after the
    // guard has run.
    std::vector<HWND> disabled;
    const TScopeGuard finish([&] {
        // Enabled before the form hides, so that the activation can go back to them.
        EnableTaskWindows(disabled);
        if (tracker.Alive()) {
            modal_ = false;
            if (Visible())
                Hide();
            // A form shown again later must not go down with a window it was modal over.
            if (IsWindow(self))
                SetWindowLongPtrA(self, GWLP_HWNDPARENT, 0);
        }
        if (active != nullptr && active != self && IsWindow(active) && IsWindowVisible(active) &&
            IsWindowEnabled(active))
            SetActiveWindow(active);
    });
    disabled = DisableTaskWindows(self);
    Show();
    while (tracker.Alive()) {
        Application->HandleMessage();
        if (!tracker.Alive())
            break;
        // A terminating application must not hang in this loop, so a form without a result is
        // cancelled; one already chosen is kept.
        if (Application->Terminated() && modalResult_ == mrNone)
            modalResult_ = mrCancel;
        if (modalResult_ != mrNone) {
            // The modal loop ends when the form agrees to close.
            if (!CloseQuery()) {
                // Without the reset, the refused result would stay and the query would be put
                // again after every message.
                modalResult_ = mrNone;
                continue;
            }
            TCloseAction action = caHide;
            DoClose(action);
            if (!tracker.Alive())
                break;
            if (action == caNone) {
                // caNone keeps the form open, so the loop waits for a fresh result.
                modalResult_ = mrNone;
                continue;
            }
            break;
        }
    }
    // The result is a member, so it cannot be read from a freed form.
    if (!tracker.Alive())
        return mrCancel;
    return modalResult_;
}

void TCustomForm::Release() {
    // Posted and not deleted at once, so that a handler now running on the form can finish;
    // Dispatch deletes it when the message arrives.
    PostMessageA(Handle(), CM_RELEASE, 0, 0);
}

void TCustomForm::DoShow() {
    if (onShow_)
        onShow_(this);
}

void TCustomForm::DoHide() {
    if (onHide_)
        onHide_(this);
}

void TCustomForm::Activate() {
    if (onActivate_)
        onActivate_(this);
}

void TCustomForm::Deactivate() {
    if (onDeactivate_)
        onDeactivate_(this);
}

// ---- painting ----

void TCustomForm::PaintWindow(HDC DC) {
    TControlPaintScope scope(*canvas_, DC, *this);
    Paint();
}

void TCustomForm::Paint() {
    if (onPaint_)
        onPaint_(this);
}

// ---- messages ----

void TCustomForm::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CM_DIALOGKEY:
        CMDialogKey(Message);
        break;
    case CM_DIALOGCHAR:
        // The mnemonics of the form's controls.
        BroadcastToControls(Message);
        break;
    case WM_ACTIVATE:
        WMActivate(Message);
        break;
    case WM_CLOSE:
        WMClose(Message);
        break;
    case WM_GETMINMAXINFO:
        WMGetMinMaxInfo(Message);
        break;
    case CM_SHOWINGCHANGED:
        CMShowingChanged(Message);
        break;
    case CM_RELEASE:
        // No member may be touched after this; the break leads straight out of the method.
        delete this;
        break;
    default:
        // With a menu, the menu bar sees the remaining messages first, and those it does not take
        // go on to the base class.
        if (menu_ != nullptr && MenuBarMessage(Message))
            break;
        TWinControl::Dispatch(Message);
    }
}

// A non-zero Result tells the sender that the key was used. Tab moves the focus from the active
// control, backwards with Shift. Enter and Esc go to the form's own action events first and are
// offered to the controls only when no such event is set.
void TCustomForm::CMDialogKey(TMessage& Message) {
    const WORD key = static_cast<WORD>(Message.WParam);
    TControlTracker tracker(this);
    switch (key) {
    case VK_TAB:
        SelectNext(activeControl_, !GetShiftState().Contains(ssShift), true);
        Message.Result = 1;
        return;
    case VK_RETURN:
        if (onDefaultAction_) {
            onDefaultAction_(this);
            Message.Result = 1;
            return;
        }
        break;
    case VK_ESCAPE:
        if (onCancelAction_) {
            onCancelAction_(this);
            Message.Result = 1;
            return;
        }
        // A cancel button answers first, so that its OnClick runs; else Esc cancels the modal
        // form.
        if (BroadcastToControls(Message) || !tracker.Alive())
            return;
        // Only the result is set here; the loop in ShowModal does the closing.
        if (modal_) {
            modalResult_ = mrCancel;
            Message.Result = 1;
        }
        return;
    default:
        break;
    }
    // A control flagged as the default or cancel action may take it.
    BroadcastToControls(Message);
}

// Offers the message to the controls level by level until one answers with a non-zero Result. With
// a panel holding an edit, followed by a button, the order is panel, button, edit.
bool TCustomForm::BroadcastToControls(TMessage& Message) {
    TControlTracker tracker(this);
    std::vector<TControl*> pending;
    for (int i = 0; i < ControlCount(); ++i)
        pending.push_back(Controls(i));
    while (!pending.empty() && tracker.Alive()) {
        TControl* c = pending.front();
        pending.erase(pending.begin());
        TControlTracker child(c);
        Message.Result = c->Perform(Message.Msg, Message.WParam, Message.LParam);
        if (Message.Result != 0)
            return true;
        // Controls still waiting in pending may have been freed along with this one, so the walk
        // cannot go on.
        if (!child.Alive())
            return false;
        // The children are read after the control has had the message, so any that its handler
        // added or removed are accounted for.
        if (auto* w = dynamic_cast<TWinControl*>(c))
            for (int i = 0; i < w->ControlCount(); ++i)
                pending.push_back(w->Controls(i));
    }
    return false;
}

void TCustomForm::WMActivate(TMessage& Message) {
    TControlTracker tracker(this);
    if (LOWORD(Message.WParam) == WA_INACTIVE) {
        active_ = false;
        if (MenuBarHotItem(this) != nullptr)
            CloseMenus();
        Deactivate();
        if (tracker.Alive())
            DefaultHandler(Message);
        return;
    }
    // Set before OnActivate runs, so that a handler calling SetActiveControl moves the focus at
    // once.
    active_ = true;
    Activate();
    if (!tracker.Alive())
        return;
    // Returns without DefaultHandler, because the default treatment of WM_ACTIVATE puts the focus
    // on the form's own window.
    if (activeControl_ != nullptr && activeControl_->CanFocus()) {
        ::fw::SetFocus(activeControl_->Handle());
        return;
    }
    DefaultHandler(Message);
}

void TCustomForm::WMGetMinMaxInfo(TMessage& Message) {
    auto* info = reinterpret_cast<MINMAXINFO*>(Message.LParam);
    if (info == nullptr)
        return;
    const TSizeConstraints& limits = *Constraints();
    // Without a minimum of its own, the form is as small as its layout still fits.
    const SIZE fits = SmallestClientSize(*this);
    // The track sizes are for the whole window while the layout gives a client size, so the frame
    // is added. With a width of 328 and a client width of 320 the frame is 8, and a layout that
    // needs 200 gives a minimum of 208.
    const int frameWidth = Width() - ClientWidth();
    const int frameHeight = Height() - ClientHeight();
    // Never more than the form has now: a layout that already overflows is no reason to grow.
    info->ptMinTrackSize.x =
        limits.MinWidth() > 0 ? limits.MinWidth() : std::min(fits.cx + frameWidth, Width());
    info->ptMinTrackSize.y =
        limits.MinHeight() > 0 ? limits.MinHeight() : std::min(fits.cy + frameHeight, Height());
    info->ptMaxTrackSize.x = limits.MaxWidth();
    info->ptMaxTrackSize.y = limits.MaxHeight();
    Message.Result = 0;
}

void TCustomForm::WMClose(TMessage&) {
    Close();
}

// OnShow and OnHide run before the window really appears or disappears, so OnShow can still
// arrange the form unseen. Without a window handle nothing happens and neither event is called.
void TCustomForm::CMShowingChanged(TMessage&) {
    if (!HandleAllocated())
        return;
    TControlTracker tracker(this);
    if (Visible()) {
        DoShow();
        if (!tracker.Alive())
            return;
        // A form shown takes the keys at once: in its ActiveControl, else in the first control
        // in tab order.
        if (activeControl_ == nullptr && !ComponentState().Contains(csDesigning))
            activeControl_ = FindNextControl(nullptr, true, true, false);
        ShowWindow(Handle(), SW_SHOW);
    } else {
        DoHide();
        if (!tracker.Alive())
            return;
        ShowWindow(Handle(), SW_HIDE);
    }
}

void TCustomForm::Notification(TComponent* AComponent, TOperation Operation) {
    TWinControl::Notification(AComponent, Operation);
    // A component being removed must not stay behind in these pointers, which the focus and menu
    // code follow without asking whether the target still exists.
    if (Operation == opRemove) {
        if (AComponent == activeControl_)
            activeControl_ = nullptr;
        if (AComponent == focusedControl_)
            focusedControl_ = nullptr;
        if (AComponent == menu_)
            SetMenu(nullptr);
    }
}

void TCustomForm::Loaded() {
    // Scaling comes before the inherited Loaded and OnCreate comes last, so the handler finds the
    // form loaded and in its final scale.
    ScaleToScreen();
    TWinControl::Loaded();
    if (onCreate_)
        onCreate_(this);
}

// ---- published properties of TForm ----

void TForm::Publish(TPropertyBuilder<TForm>& p) {
    // A Stored call qualifies the property named just before it, so the two must stay together.
    // Defaults such as clBtnFace and the false of ParentFont repeat what the constructor sets;
    // change them in both places.
    p.Set("Anchors", &TForm::Anchors, &TForm::SetAnchors, AnchorNames(), TAnchors{akLeft, akTop})
        .Enum("BiDiMode", &TForm::BiDiMode, &TForm::SetBiDiMode, BiDiModeNames(), bdLeftToRight)
        .Stored(&TForm::IsBiDiModeStored)
        .Enum("BorderStyle", &TForm::BorderStyle, &TForm::SetBorderStyle, FormBorderStyleNames(),
              bsSizeable)
        .Str("Caption", &TForm::Caption, &TForm::SetCaption)
        .Int("ClientHeight", &TForm::ClientHeight, &TForm::SetClientHeight)
        .Int("ClientWidth", &TForm::ClientWidth, &TForm::SetClientWidth)
        .Int("Color", &TForm::Color, &TForm::SetColor, clBtnFace)
        .Object("Constraints", &TForm::Constraints, &TForm::SetConstraints)
        .Bool("Ctl3D", &TForm::Ctl3D, &TForm::SetCtl3D, true)
        .Bool("Enabled", &TForm::Enabled, &TForm::SetEnabled, true)
        .Object("Font", &TForm::Font, &TForm::SetFont)
        .Stored(&TForm::IsFontStored)
        .Bool("KeyPreview", &TForm::KeyPreview, &TForm::SetKeyPreview, false)
        .Component("Menu", &TForm::Menu, &TForm::SetMenu)
        .Bool("ParentBiDiMode", &TForm::ParentBiDiMode, &TForm::SetParentBiDiMode, true)
        .Bool("ParentFont", &TForm::ParentFont, &TForm::SetParentFont, false)
        .Int("PixelsPerInch", &TForm::PixelsPerInch, &TForm::SetPixelsPerInch, kDesignPixelsPerInch)
        .Bool("Scaled", &TForm::Scaled, &TForm::SetScaled, true)
        .Bool("ShowHint", &TForm::ShowHint, &TForm::SetShowHint)
        .Event("OnActivate", &TForm::OnActivate, &TForm::SetOnActivate)
        .Event("OnClick", &TForm::OnClick, &TForm::SetOnClick)
        .Event("OnClose", &TForm::OnClose, &TForm::SetOnClose)
        .Event("OnCloseQuery", &TForm::OnCloseQuery, &TForm::SetOnCloseQuery)
        .Event("OnCreate", &TForm::OnCreate, &TForm::SetOnCreate)
        .Event("OnDblClick", &TForm::OnDblClick, &TForm::SetOnDblClick)
        .Event("OnDeactivate", &TForm::OnDeactivate, &TForm::SetOnDeactivate)
        .Event("OnHide", &TForm::OnHide, &TForm::SetOnHide)
        .Event("OnKeyDown", &TForm::OnKeyDown, &TForm::SetOnKeyDown)
        .Event("OnKeyPress", &TForm::OnKeyPress, &TForm::SetOnKeyPress)
        .Event("OnKeyUp", &TForm::OnKeyUp, &TForm::SetOnKeyUp)
        .Event("OnMouseDown", &TForm::OnMouseDown, &TForm::SetOnMouseDown)
        .Event("OnMouseMove", &TForm::OnMouseMove, &TForm::SetOnMouseMove)
        .Event("OnMouseUp", &TForm::OnMouseUp, &TForm::SetOnMouseUp)
        .Event("OnPaint", &TForm::OnPaint, &TForm::SetOnPaint)
        .Event("OnResize", &TForm::OnResize, &TForm::SetOnResize)
        .Event("OnShow", &TForm::OnShow, &TForm::SetOnShow);
}

} // namespace fw
