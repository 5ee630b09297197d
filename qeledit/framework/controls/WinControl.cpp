/*
 * Joins a control to a window of the window system and carries messages between the two. A
 * window's messages enter at WindowMessage and pass MainWndProc, which catches exceptions, and
 * WndProc, which hands mouse messages to windowless children; Dispatch picks the handler, and
 * DefaultHandler ends at the platform class's procedure kept in defWndProc_. Windows are made on
 * demand, a parent's before its children's, and may be destroyed and made again during the
 * control's life, so handle_ can be null at many points. AttachWindow and DetachWindow change
 * handle_ and the window map together. Handlers may free the control, which is why trackers are
 * asked after calls that run them.
 */
#include "qeledit/framework/controls/WinControl.h"

#include "qeledit/framework/base/ScopeGuard.h"
#include "qeledit/framework/controls/Application.h"
#include "qeledit/framework/controls/ControlsTracker.h"
#include "qeledit/framework/controls/Form.h"
#include "qeledit/framework/controls/LayoutChanges.h"
#include "qeledit/framework/controls/PopupTracker.h"
#include "qeledit/framework/draw/DeviceContext.h"
#include "qeledit/framework/draw/Gdi.h"
#include "qeledit/framework/win/EditClass.h"
#include "qeledit/framework/win/Input.h"
#include "qeledit/framework/win/InputCursor.h"
#include "qeledit/framework/win/InputFocus.h"
#include "qeledit/framework/win/Paint.h"
#include "qeledit/framework/win/PaintGuard.h"
#include "qeledit/framework/win/WindowDcGuard.h"
#include "qeledit/framework/win/WindowPos.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <unordered_map>

namespace fw {

namespace {
// The control of each window this layer made, for reflection and FindControl.
std::unordered_map<HWND, TWinControl*>& WindowControls() {
    static std::unordered_map<HWND, TWinControl*> map;
    return map;
}

// The control whose window is being made: its window's first messages come before
// CreateWindowExA returns the handle.
TWinControl* creatingControl = nullptr;

// The control whose window is being made again: the focus passing through its parents
// meanwhile is no focus change.
TWinControl* recreatingControl = nullptr;

// A key used up by the dialog keys (Tab moving the focus) already gave its WM_CHAR, which
// must not reach the control that has the focus now: the character to drop, until the key
// comes up.
char suppressedChar = 0;

// The character that the key's WM_CHAR will carry, for WMChar to drop: Tab gives '\t', for
// example. 0 means that there is nothing to drop.
char DialogKeyChar(WORD Key) {
    switch (Key) {
    case VK_TAB:
        return '\t';
    case VK_RETURN:
        return '\r';
    case VK_ESCAPE:
        return '\x1b';
    default:
        return 0;
    }
}

LRESULT InitWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);

[[noreturn]] void NoParentWindow(const TControl& Control) {
    throw EInvalidOperation("Control '" + Control.Name() + "' has no parent window");
}

// The children's windows go one by one, each leaving its place to repaint and so reaching
// every sibling under it: a stack of many would cost the square of their number. This window
// goes right after them, so what they would repaint is never shown; their windows lose
// WS_VISIBLE quietly (no message, as a style change) and go without reaching anything. The one
// that holds the focus keeps it, so the focus leaves as it always does.
void HideChildWindowsGoingWithParent(const TControlList& children) {
    // The walk covers only the direct children; what lies below a child disappears with it. A
    // child that holds the focus, or has it somewhere inside, is passed over.
    const HWND focus = GetFocus();
    for (const TControlList::TEntry& e : children.ZOrder()) {
        if (e.Windowed == nullptr || !e.Windowed->HandleAllocated())
            continue;
        const HWND child = e.Windowed->Handle();
        if (child == focus || IsChild(child, focus))
            continue;
        const auto style = static_cast<DWORD>(GetWindowLongA(child, GWL_STYLE));
        if (style & WS_VISIBLE)
            SetWindowLongA(child, GWL_STYLE, static_cast<LONG>(style & ~WS_VISIBLE));
    }
}

} // namespace

// Looks for exactly this window and does not climb to its parents. The result is null for a null
// handle, for a window that no control made and for one already detached, so callers test it.
TWinControl* FindControl(HWND Wnd) {
    auto& map = WindowControls();
    auto it = map.find(Wnd);
    return it == map.end() ? nullptr : it->second;
}

// A window class procedure that hands the window to the control being made, which then
// receives all its messages, WM_NCCREATE included.
class TWinControlAccess {
public:
    // The procedure every class registered by CreateWnd starts with. It is meant for a window's
    // first message only: AttachWindow gives the window a procedure of its own, through which the
    // later messages go straight to the control.
    static LRESULT Init(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
        TWinControl* control = creatingControl;
        if (control == nullptr)
            return DefWindowProcA(Wnd, Msg, WParam, LParam);
        // Cleared before the control sees the message, since handling it may make another window,
        // which must not be attached to this control too.
        creatingControl = nullptr;
        control->AttachWindow(Wnd);
        return control->WindowMessage(Wnd, Msg, WParam, LParam);
    }
};

namespace {
LRESULT InitWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    return TWinControlAccess::Init(Wnd, Msg, WParam, LParam);
}
} // namespace

void TWinControl::Publish(TPropertyBuilder<TWinControl>&) {}

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

// The brush is made at the first request, in the control's colour at that time. From then on
// CMColorChanged keeps it in step.
TBrush* TWinControl::Brush() const {
    if (brush_ == nullptr) {
        brush_ = std::make_unique<TBrush>();
        brush_->SetColor(Color());
    }
    return brush_.get();
}

// The order counts. The form lets go of the focus while this control is still in its tree, the
// children go while the list and the window they belong to still exist, and the parent is left
// after that. Leaving the parent also destroys the window, so the last step serves a control that
// has a window but no parent.
TWinControl::~TWinControl() {
    Destroying();
    if (TCustomForm* form = GetParentForm(this); form != nullptr && form != this)
        form->DefocusControl(this, true);
    // Children go with their parent, the last one first.
    if (handle_ != nullptr)
        HideChildWindowsGoingWithParent(children_);
    while (!children_.Empty()) {
        TControl* child = children_.ZOrder().back().Control;
        // Taking the child off the list first lets the loop end and leaves the child without a
        // parent, so its own destructor does not come back to this list.
        RemoveControl(child);
        delete child;
    }
    if (parent_ != nullptr)
        parent_->RemoveControl(this);
    if (handle_ != nullptr)
        DestroyHandle();
}

// ---- the window ----

HWND TWinControl::Handle() {
    if (handle_ == nullptr) {
        if (parent_ != nullptr)
            parent_->HandleNeeded();
        // Making the parent's window may already have made this one, as a parent brings up its
        // visible children through ShowChildren. CreateHandle then finds handle_ set and does
        // nothing.
        CreateHandle();
    }
    return handle_;
}

bool TWinControl::CanCreateWindow() const {
    return parent_ != nullptr;
}

// Fills the record from nothing, so an override has to call this first and make its changes
// afterwards; done the other way round they would be lost.
void TWinControl::CreateParams(TCreateParams& Params) {
    Params = TCreateParams{};
    Params.Caption = StoredText();
    Params.Style = WS_CHILD | WS_CLIPSIBLINGS;
    // A container does not paint over the windows of its children.
    if (ControlStyle().Contains(csAcceptsControls))
        Params.Style |= WS_CLIPCHILDREN;
    if (!Enabled())
        Params.Style |= WS_DISABLED;
    if (tabStop_)
        Params.Style |= WS_TABSTOP;
    Params.X = Left();
    Params.Y = Top();
    Params.Width = Width();
    Params.Height = Height();
    // Asking for the parent's handle makes the parent's window if there is none yet.
    if (parent_ != nullptr)
        Params.WndParent = parent_->Handle();
    Params.WindowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    // DefWindowProcA also serves as a mark: CreateWnd takes it to mean that no platform class
    // stands behind the control and leaves defWndProc_ empty. CreateSubClass puts the platform's
    // procedure here instead.
    Params.WindowClass.lpfnWndProc = &DefWindowProcA;
    Params.WindowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    Params.WinClassName = ClassName();
}

// Call this after CreateParams, which resets the record, and before changing the class style,
// because the whole WindowClass is overwritten here.
void TWinControl::CreateSubClass(TCreateParams& Params, const char* ControlClassName) {
    if (std::string_view(ControlClassName) == WC_EDITA)
        RegisterEditClass();
    WNDCLASSA info;
    if (!GetClassInfoA(nullptr, ControlClassName, &info))
        throw EInvalidOperation(std::string("Window class ") + ControlClassName +
                                " is not registered");
    // The platform class's styles and procedure, under this control's class name.
    Params.WindowClass = info;
    // The platform's name must not be reused: CreateWnd registers the copy under WinClassName.
    Params.WindowClass.lpszClassName = nullptr;
}

void TWinControl::CreateWindowHandle(const TCreateParams& Params) {
    // A window that came only half into being is let go again.
    const TScopeGuard detach(
        [this] {
            if (handle_ != nullptr)
                DetachWindow();
        },
        TGuardRun::OnFailure);
    HWND wnd = nullptr;
    {
        // CreateWindowExA sends the first messages before it returns, and InitWndProc learns from
        // this variable whose window it is. The guard clears it even when no message ever came;
        // otherwise the next window made would be attached to this control.
        creatingControl = this;
        const TScopeGuard created([] { creatingControl = nullptr; });
        wnd = CreateWindowExA(Params.ExStyle, Params.WinClassName.c_str(), Params.Caption.c_str(),
                              Params.Style, Params.X, Params.Y, Params.Width, Params.Height,
                              Params.WndParent, nullptr, nullptr, Params.Param);
    }
    // handle_ equals wnd only when InitWndProc attached this control during the call. A null
    // window, or one that was never attached or has been detached again, counts as a failure, and
    // the guard above then forgets the handle.
    if (wnd == nullptr || handle_ != wnd)
        throw EOutOfResources("Error creating window for " + ClassName() + " '" + Name() + "'");
}

// Works in a fixed order: ask for the parameters, remember the platform procedure, find or
// register a class that starts at InitWndProc, make the window, then read its bounds back and give
// it the font.
void TWinControl::CreateWnd() {
    TCreateParams params;
    CreateParams(params);
    if ((params.Style & WS_CHILD) != 0 && params.WndParent == nullptr)
        NoParentWindow(*this);
    // The registered class gets InitWndProc as its procedure, so the platform's own must be kept
    // here or DefaultHandler could not reach it. Whether defWndProc_ is empty also tells WMPaint
    // if a platform class paints the control.
    defWndProc_ = params.WindowClass.lpfnWndProc == &DefWindowProcA
                      ? WindowProc()
                      : WindowProc(params.WindowClass.lpfnWndProc);
    // One window class per name and class style: a control whose parameters ask for another
    // style (a popup saving the bits below it) gets a class of its own.
    WNDCLASSA registeredClass;
    bool registered = GetClassInfoA(nullptr, params.WinClassName.c_str(), &registeredClass);
    if (registered && (registeredClass.lpfnWndProc != &InitWndProc ||
                       registeredClass.style != params.WindowClass.style ||
                       registeredClass.hbrBackground != params.WindowClass.hbrBackground ||
                       registeredClass.hCursor != params.WindowClass.hCursor)) {
        char suffix[16];
        // The style is written in hex behind the name. CS_VREDRAW (1), CS_HREDRAW (2) and
        // CS_DBLCLKS (8) together give B, so the class name gets ".B" appended. The dot, at most
        // eight digits and the closing zero take 10 of the 16 bytes.
        std::snprintf(suffix, sizeof suffix, ".%X", params.WindowClass.style);
        params.WinClassName += suffix;
        // The lookup is repeated because an earlier control may already have registered the class
        // with the suffix.
        registered = GetClassInfoA(nullptr, params.WinClassName.c_str(), &registeredClass);
    }
    if (!registered) {
        WNDCLASSA cls = params.WindowClass;
        cls.lpfnWndProc = &InitWndProc;
        cls.lpszClassName = params.WinClassName.c_str();
        if (RegisterClassA(&cls) == 0)
            throw EOutOfResources("Cannot register the window class " + params.WinClassName);
    } else if (registeredClass.lpfnWndProc != &InitWndProc) {
        // A class with another procedure would never run InitWndProc, so its windows would not be
        // attached to their controls.
        throw EInvalidOperation("The window class " + params.WinClassName +
                                " belongs to another window procedure");
    }
    CreateWindowHandle(params);
    // The bounds the window really took (a popup's are on the screen).
    UpdateBounds();
    Perform(WM_SETFONT, reinterpret_cast<WPARAM>(Font()->Handle()), 0);
}

void TWinControl::CreateHandle() {
    CreateHandleUnder(std::nullopt);
}

// Above has three meanings: no value means that the sibling window above is still to be searched
// for, a null window means it is known that there is none, and any other value is the window to go
// under. ShowChildren passes what it has found already and so saves the search for each child.
void TWinControl::CreateHandleUnder(std::optional<HWND> Above) {
    if (handle_ != nullptr)
        return;
    CreateWnd();
    if (handle_ == nullptr)
        return;
    // Match the window's Z order with the control list: under the next windowed sibling above.
    if (parent_ != nullptr && (GetWindowLongA(handle_, GWL_STYLE) & WS_CHILD) != 0)
        if (HWND above = Above ? *Above : parent_->WindowAbove(this); above != nullptr)
            SetWindowPos(handle_, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // CreateParams asks for no WS_VISIBLE, so the new window starts hidden. With the flag false,
    // UpdateControlState sees a difference for a visible control and sends CM_SHOWINGCHANGED.
    windowShown_ = false;
    UpdateControlState();
}

// The list runs from the bottom control to the top one. The walk starts at the top and keeps the
// last window met before Child, which is the nearest above it. With A, B, C, D in the list and no
// window for C, the answer for B is D's window. Null means that no sibling above has a window.
HWND TWinControl::WindowAbove(const TWinControl* Child) const {
    // From the top down to Child: a child added on top, the common case, looks at nothing.
    HWND above = nullptr;
    const auto& entries = children_.ZOrder();
    for (auto it = entries.rbegin(); it != entries.rend() && it->Control != Child; ++it)
        if (it->Windowed != nullptr && it->Windowed->handle_ != nullptr)
            above = it->Windowed->handle_;
    return above;
}

// From here on FindControl knows the window, and its messages come through the lambda, which holds
// a bare pointer to this control. The window must therefore not outlive the control; the
// destructor sees to that.
void TWinControl::AttachWindow(HWND Wnd) {
    handle_ = Wnd;
    WindowControls()[Wnd] = this;
    SetWindowProc(Wnd, [this](HWND w, UINT msg, WPARAM wp, LPARAM lp) {
        return WindowMessage(w, msg, wp, lp);
    });
}

// Only forgets the window and does not destroy it. WM_NCDESTROY, DestroyWindowHandle and a failed
// creation may each come here, so a second call has to do nothing.
void TWinControl::DetachWindow() {
    if (handle_ == nullptr)
        return;
    WindowControls().erase(handle_);
    handle_ = nullptr;
    windowShown_ = false;
    mouseControl_ = nullptr;
}

LRESULT TWinControl::WindowMessage(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    TMessage message{Msg, WParam, LParam, 0};
    if (Msg == WM_DESTROY) {
        // Keep the text for the next window (and for reading it while there is none).
        SetStoredText(GetWindowTextString(Wnd));
    }
    // WM_NCDESTROY is the last message a window gets, so the control lets go of the handle after
    // handling it. The tracker is asked first, since the handler may have freed the control, and
    // the handle is compared, since the control may hold another window by then.
    if (Msg == WM_NCDESTROY) {
        TControlTracker tracker(this);
        MainWndProc(message);
        if (tracker.Alive() && handle_ == Wnd)
            DetachWindow();
        return message.Result;
    }
    MainWndProc(message);
    return message.Result;
}

// The last stop for exceptions: they must not travel through the window system, which called this
// code. With an Application they go to its handler, otherwise their text goes to the error stream.
void TWinControl::MainWndProc(TMessage& Message) {
    try {
        // Most messages meet neither a hint nor an open popup, and need no life tracker.
        if ((Application == nullptr || Application->HintIgnores(Message.Msg)) &&
            !TPopupTracker::AnyOpen()) {
            WndProc(Message);
            return;
        }
        const TControlTracker alive(this);
        if (Application != nullptr)
            Application->HintMouseMessage(this, Message);
        // Deleted is asked twice because both the hint and the popup tracker may run code that
        // frees this control. A true result from Observe means that the message goes no further.
        if (alive.Deleted() || TPopupTracker::Observe(this, Message) || alive.Deleted())
            return;
        WndProc(Message);
        if (alive.Alive())
            TPopupTracker::Handled(this, Message);
    } catch (...) {
        if (Application != nullptr) {
            Application->HandleException(this);
        } else {
            try {
                // Throwing the caught exception again inside its own handler is a way to sort it
                // by type.
                throw;
            } catch (const std::exception& e) {
                std::cerr << "Exception: " << e.what() << '\n';
            } catch (...) {
                std::cerr << "Exception of an unknown type\n";
            }
        }
    }
}

// Each child goes through its own DestroyHandle instead of just vanishing with the parent's
// window, so a derived DestroyWnd gets its turn while the parent's window still exists.
void TWinControl::DestroyChildHandles() {
    for (const TControlList::TEntry& e : children_.ZOrder())
        if (e.Windowed != nullptr && e.Windowed->handle_ != nullptr)
            e.Windowed->DestroyHandle();
}

void TWinControl::DestroyHandle() {
    if (handle_ == nullptr)
        return;
    TControlState state = ControlState();
    // The flag is up while the children's windows and this one go. The guard takes it down even if
    // one of the steps throws.
    SetControlState(state.Include(csDestroyingHandle));
    const TScopeGuard destroyed(
        [this] { SetControlState(ControlState().Exclude(csDestroyingHandle)); });
    DestroyChildHandles();
    DestroyWnd();
}

void TWinControl::DestroyWnd() {
    // WM_DESTROY keeps the text; DestroyWindowHandle lets the window go.
    DestroyWindowHandle();
}

void TWinControl::DestroyWindowHandle() {
    if (handle_ == nullptr)
        return;
    HWND wnd = handle_;
    DestroyWindow(wnd);
    // As a rule WM_NCDESTROY has detached the control already. If it has not, the control still
    // must not keep this handle.
    if (handle_ == wnd)
        DetachWindow();
}

// For changes that a living window cannot take over, such as CMCtl3DChanged. Without a window
// there is nothing to do, as the next one is made from the current properties. The text survives
// because WindowMessage stores it at WM_DESTROY.
void TWinControl::RecreateWnd() {
    if (handle_ == nullptr)
        return;
    // The descendants that had windows get them back, parents first.
    std::vector<std::pair<TControlTracker, TWinControl*>> hadWindows;
    // The list grows while it is walked, so the loop counts by index; an iterator would not
    // survive push_back. Appending the children at the end puts every parent before its own
    // children, the order in which the windows have to be made again.
    std::vector<TWinControl*> pending{this};
    for (std::size_t next = 0; next < pending.size(); ++next) {
        TWinControl* w = pending[next];
        if (w != this && w->handle_)
            hadWindows.emplace_back(TControlTracker(w), w);
        // Below a control without a window, none has one to get back.
        if (w->handle_ == nullptr)
            continue;
        for (const TControlList::TEntry& e : w->children_.ZOrder())
            if (e.Windowed != nullptr)
                pending.push_back(e.Windowed);
    }
    const bool focused = Focused();
    // The outer control is remembered because one recreation can set off another inside it.
    TWinControl* outer = recreatingControl;
    recreatingControl = this;
    const TScopeGuard recreated([outer] { recreatingControl = outer; });
    DestroyHandle();
    HandleNeeded();
    // Making the windows runs handlers that may free some of these controls, so each one is asked
    // for through its tracker.
    for (auto& [tracker, w] : hadWindows)
        if (tracker.Alive())
            w->HandleNeeded();
    // Destroying the window took the focus away. It comes back only if the control had it before
    // and may still have it.
    if (focused && CanFocus() && handle_ != nullptr)
        ::fw::SetFocus(handle_);
}

// ---- showing ----

bool TWinControl::Showing() const {
    // IsWindowVisible looks at the parent windows too, so a visible control on a hidden page is
    // not showing.
    return handle_ != nullptr && IsWindowVisible(handle_);
}

// Brings the window into line with Visible, making it if need be. Hiding needs no look at the
// parents. Showing waits until every parent is visible and has a window; if one does not, nothing
// happens here, and the parent brings up its children through ShowChildren later.
void TWinControl::UpdateControlState() {
    if (!Visible() && handle_ != nullptr) {
        UpdateShowing();
        return;
    }
    const TWinControl* top = this;
    for (const TWinControl* p = parent_; p != nullptr; p = p->parent_) {
        if (!p->Visible() || p->handle_ == nullptr)
            return;
        top = p;
    }
    // A control without a parent that cannot stand alone is left without a window; CreateWnd would
    // throw for it.
    if (top == this && parent_ == nullptr && !CanCreateWindow() && handle_ == nullptr)
        return;
    UpdateShowing();
}

void TWinControl::UpdateShowing() {
    UpdateShowing(std::nullopt);
}

void TWinControl::UpdateShowing(std::optional<HWND> Above) {
    // While its state is being read the control counts as hidden, so no window is made from
    // half-read properties.
    const bool show = Visible() && !ControlState().Contains(csReadingState);
    if (show) {
        if (handle_ == nullptr) {
            if (Above)
                CreateHandleUnder(Above);
            else
                CreateHandle();
        }
        // The children come before this control's own CM_SHOWINGCHANGED, so a window shown for the
        // first time appears with its children already in place.
        ShowChildren();
    }
    if (handle_ != nullptr && windowShown_ != show) {
        // Set before the message goes out, so that a handler which leads back here does not send
        // it again. If a handler throws, the old value returns and the next update tries once
        // more.
        windowShown_ = show;
        const TScopeGuard undo([this, show] { windowShown_ = !show; }, TGuardRun::OnFailure);
        Perform(CM_SHOWINGCHANGED, 0, 0);
    }
}

void TWinControl::ShowChildren() {
    // The tab order lists just the windowed children; windowless ones need no window and are
    // painted by PaintControls.
    if (children_.TabOrder().empty())
        return;
    // The windowed children as they stand now, each with the window it goes under if it makes
    // one: taken top down in one walk, so that no child searches the siblings above it.
    std::vector<std::pair<TWinControl*, HWND>> windowed;
    windowed.reserve(children_.TabOrder().size());
    HWND above = nullptr;
    const auto& entries = children_.ZOrder();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (TWinControl* w = it->Windowed) {
            // With A, B, C from bottom to top and a window only for C, the list becomes C with
            // none, B under C, A under C.
            windowed.emplace_back(w, above);
            if (w->handle_ != nullptr)
                above = w->handle_;
        }
    // Goes from the bottom up, because a new window is put directly under the given one and so
    // pushes down those placed there before. In the example A goes under C first, then B goes
    // between them, and the order is C, B, A. Going top down would leave A above B.
    for (auto it = windowed.rbegin(); it != windowed.rend(); ++it)
        it->first->UpdateShowing(it->second);
}

// Shows or hides the window without activating it, moving it or changing its place among its
// siblings.
void TWinControl::CMShowingChanged(TMessage&) {
    if (handle_ == nullptr)
        return;
    SetWindowPos(handle_, nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE |
                     (windowShown_ ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

// ---- children ----

TControl* TWinControl::Controls(int Index) const {
    if (Index < 0 || Index >= ControlCount())
        throw EListError("Control index out of bounds (" + std::to_string(Index) + ")");
    return children_.At(static_cast<std::size_t>(Index));
}

void TWinControl::InsertControl(TControl* AControl) {
    if (AControl == nullptr)
        throw EInvalidOperation("Cannot insert an empty control");
    if (AControl == this)
        throw EInvalidOperation("A control cannot have itself as its parent");
    if (AControl->parent_ == this)
        return;
    // Leaving the old parent first keeps a control in no more than one list, and its window goes
    // with that step.
    if (AControl->parent_ != nullptr)
        AControl->parent_->RemoveControl(AControl);
    children_.Add(AControl, ClassCast<TWinControl>(AControl));
    NoteLayoutChange();
    AControl->SetParentField(this);
    if (auto* w = ClassCast<TWinControl>(AControl)) {
        // A tab order set before there was a parent was only remembered. It is applied now that
        // the control is in a list, and cleared first so that it is not applied again.
        if (w->pendingTabOrder_ >= 0) {
            const int order = w->pendingTabOrder_;
            w->pendingTabOrder_ = -1;
            w->SetTabOrder(order);
        }
    }
    // These come after the parent is set, because a control that follows its parent, as
    // CMParentCtl3DChanged does, reads the value from there. They also come before the window is
    // made, which then starts with the inherited look.
    AControl->Perform(CM_PARENTCOLORCHANGED, 0, 0);
    AControl->Perform(CM_PARENTFONTCHANGED, 0, 0);
    AControl->Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
    AControl->Perform(CM_PARENTBIDIMODECHANGED, 0, 0);
    if (auto* w = ClassCast<TWinControl>(AControl)) {
        w->Perform(CM_PARENTCTL3DCHANGED, 0, 0);
        w->UpdateControlState();
    } else {
        AControl->Invalidate();
    }
    AControl->UpdateAnchorRules();
    Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(AControl), TRUE);
}

void TWinControl::RemoveControl(TControl* AControl) {
    if (!children_.Contains(AControl))
        return;
    if (TCustomForm* form = GetParentForm(this))
        if (auto* w = ClassCast<TWinControl>(AControl))
            form->DefocusControl(w, true);
    // A windowless control holds the mouse through this window. If it leaves while holding it, the
    // capture is given back; otherwise MouseTarget would go on sending mouse messages to a control
    // that is gone.
    if (mouseControl_ == AControl) {
        mouseControl_ = nullptr;
        if (handle_ != nullptr && GetCapture() == handle_)
            ReleaseCapture();
    }
    // Done while the control still has its parent, since the area to repaint lies there.
    AControl->Invalidate();
    children_.Remove(AControl);
    NoteLayoutChange();
    // A window cannot outlive its parent's window; it is made again when needed.
    if (auto* w = ClassCast<TWinControl>(AControl); w != nullptr && w->handle_ != nullptr)
        w->DestroyHandle();
    AControl->SetParentField(nullptr);
    // A control being destroyed no longer tells itself about list changes; its derived parts,
    // which would handle them, are gone by then.
    if (!ComponentState().Contains(csDestroying))
        Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(AControl), FALSE);
}

// A control contains itself, and null is contained nowhere.
bool TWinControl::ContainsControl(const TControl* AControl) const {
    for (const TControl* c = AControl; c != nullptr; c = c->Parent())
        if (c == this)
            return true;
    return false;
}

// Pos is in this control's client coordinates. The search runs from the top of the list down, so
// of two overlapping children the upper one wins.
TControl* TWinControl::ControlAtPos(POINT Pos, bool AllowDisabled, bool AllowWinControls) const {
    const auto& entries = children_.ZOrder();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        TControl* c = it->Control;
        if (!AllowWinControls && it->Windowed != nullptr)
            continue;
        if (!c->Visible() || (!AllowDisabled && !c->Enabled()))
            continue;
        const RECT r = c->BoundsRect();
        if (!PtInRect(&r, Pos))
            continue;
        // Being inside the bounds is not enough: a child answers 0 to let the mouse through, and
        // the search goes on below it. It gets the point relative to itself: for a child at (10,
        // 20), the point (15, 28) becomes (5, 8).
        if (c->Perform(CM_HITTEST, 0, MAKELPARAM(Pos.x - c->Left(), Pos.y - c->Top())) != 0)
            return c;
    }
    return nullptr;
}

void TWinControl::NotifyControls(UINT Msg) {
    // Walks a copy, since a handler may add or remove children and so change the list itself.
    for (const TControlList::TEntry& e : std::vector(children_.ZOrder()))
        e.Control->Perform(Msg, 0, 0);
}

// ---- 3D look, tab order ----

void TWinControl::SetCtl3D(bool Value) {
    // Setting the value by hand ends following the parent, even when the value stays the same.
    parentCtl3D_ = false;
    if (ctl3D_ == Value)
        return;
    ctl3D_ = Value;
    Perform(CM_CTL3DCHANGED, 0, 0);
}

void TWinControl::SetParentCtl3D(bool Value) {
    parentCtl3D_ = Value;
    if (Value && parent_ != nullptr)
        Perform(CM_PARENTCTL3DCHANGED, 0, 0);
}

void TWinControl::CMCtl3DChanged(TMessage&) {
    // The 3D look is part of the window's style.
    RecreateWnd();
    NotifyControls(CM_PARENTCTL3DCHANGED);
}

void TWinControl::CMBiDiModeChanged(TMessage&) {
    // A window already made takes the reading order and alignment bits a new one would get;
    // its class reads them at its next message, the repaint here being the first.
    if (handle_ != nullptr) {
        TCreateParams params;
        CreateParams(params);
        constexpr DWORD kBiDiBits = WS_EX_RTLREADING | WS_EX_RIGHT;
        const auto old = static_cast<DWORD>(GetWindowLongA(handle_, GWL_EXSTYLE));
        // Only the two reading bits are replaced, all others stay. An old style of 0x3200 holds
        // WS_EX_RTLREADING (0x2000), WS_EX_RIGHT (0x1000) and WS_EX_CLIENTEDGE (0x200); if the
        // parameters now ask for neither reading bit, 0x200 remains.
        const DWORD now = (old & ~kBiDiBits) | (params.ExStyle & kBiDiBits);
        if (now != old) {
            SetWindowLongA(handle_, GWL_EXSTYLE, static_cast<LONG>(now));
            InvalidateRect(handle_, nullptr, TRUE);
        }
    }
    NotifyControls(CM_PARENTBIDIMODECHANGED);
}

void TWinControl::CMParentCtl3DChanged(TMessage&) {
    if (!parentCtl3D_ || parent_ == nullptr)
        return;
    SetCtl3D(parent_->Ctl3D());
    // SetCtl3D has just cleared this flag as if the value had been set by hand, so it is raised
    // again to keep following the parent.
    parentCtl3D_ = true;
}

void TWinControl::SetTabStop(bool Value) {
    if (tabStop_ == Value)
        return;
    tabStop_ = Value;
    if (handle_ != nullptr) {
        LONG style = GetWindowLongA(handle_, GWL_STYLE);
        style = Value ? (style | static_cast<LONG>(WS_TABSTOP))
                      : (style & ~static_cast<LONG>(WS_TABSTOP));
        SetWindowLongA(handle_, GWL_STYLE, style);
    }
    Perform(CM_TABSTOPCHANGED, 0, 0);
}

int TWinControl::TabOrder() const {
    if (parent_ == nullptr)
        return pendingTabOrder_ >= 0 ? pendingTabOrder_ : -1;
    return parent_->children_.TabIndex(this);
}

// Without a parent there is no list to move in, so the value waits in pendingTabOrder_ until
// InsertControl or Loaded applies it. Any negative value becomes -1, which stands for no wish.
void TWinControl::SetTabOrder(int Value) {
    if (parent_ == nullptr) {
        pendingTabOrder_ = Value < 0 ? -1 : Value;
        return;
    }
    parent_->children_.MoveInTabOrder(this, Value);
}

// Every control is followed at once by all that lies inside it: with A holding a1 and a2, and B
// after A, the list is A, a1, a2, B.
void TWinControl::ListTabOrder(std::vector<TWinControl*>& List) const {
    for (TWinControl* w : children_.TabOrder()) {
        List.push_back(w);
        w->ListTabOrder(List);
    }
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) const {
    ListTabOrder(List);
}

TWinControl* TWinControl::FindNextControl(TWinControl* CurControl, bool GoForward,
                                          bool CheckTabStop, bool CheckParent) const {
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    if (list.empty())
        return nullptr;
    const int count = static_cast<int>(list.size());
    // For a control that is not in the list, start is chosen so that the first step lands at an
    // end: with 4 controls, going forward starts at 3 and looks at 0 first, going back starts at 0
    // and looks at 3 first.
    auto found = std::find(list.begin(), list.end(), CurControl);
    int start =
        found == list.end() ? (GoForward ? count - 1 : 0) : static_cast<int>(found - list.begin());
    int i = start;
    // Steps round the ring and tests start last, so the current control itself comes back when it
    // is the only one that fits. With 4 controls, going forward from 3 gives (3 + 1) % 4 = 0, and
    // going back from 0 gives (0 + 3) % 4 = 3; adding count - 1 avoids a negative remainder.
    do {
        i = GoForward ? (i + 1) % count : (i + count - 1) % count;
        TWinControl* c = list[static_cast<std::size_t>(i)];
        if (c->CanFocus() && (!CheckTabStop || c->TabStop()) &&
            (!CheckParent || c->Parent() == this))
            return c;
    } while (i != start);
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop) {
    // When tab stops do not count, the search is limited to direct children of this control; when
    // they do, it covers all levels.
    if (TWinControl* next = FindNextControl(CurControl, GoForward, CheckTabStop, !CheckTabStop))
        next->SetFocus();
}

// ---- focus ----

bool TWinControl::CanFocus() const {
    TCustomForm* form = GetParentForm(this);
    if (form == nullptr)
        return false;
    // Stops short of the form, so the form's own Visible and Enabled are not asked: a control on a
    // form not yet shown can be given the focus. For the form itself the loop does not run and the
    // answer is true.
    for (const TControl* c = this; c != form; c = c->Parent())
        if (!c->Visible() || !c->Enabled())
            return false;
    return true;
}

// On a form the form decides about the focus. Only a control outside any form sets it directly,
// making its window if there is none.
void TWinControl::SetFocus() {
    if (TCustomForm* form = GetParentForm(this)) {
        form->FocusControl(this);
        return;
    }
    if (!Visible() || !Enabled())
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    ::fw::SetFocus(Handle());
}

bool TWinControl::Focused() const {
    return handle_ != nullptr && GetFocus() == handle_;
}

// ---- geometry ----

RECT TWinControl::GetClientRect() const {
    if (handle_ != nullptr) {
        RECT r;
        ::fw::GetClientRect(handle_, &r);
        return r;
    }
    return TControl::GetClientRect();
}

POINT TWinControl::GetClientOrigin() const {
    if (handle_ != nullptr) {
        POINT p{0, 0};
        ::fw::ClientToScreen(handle_, &p);
        return p;
    }
    // With neither window nor parent, Left and Top are taken as a place on the screen.
    if (parent_ == nullptr)
        return POINT{Left(), Top()};
    return TControl::GetClientOrigin();
}

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    // May change the two sizes, so it comes before the comparison: a request that the constraints
    // turn back into the present size does nothing.
    ConstrainedResize(AWidth, AHeight);
    if (ALeft == Left() && ATop == Top() && AWidth == Width() && AHeight == Height())
        return;
    if (handle_ != nullptr) {
        // WM_MOVE and WM_SIZE bring the new bounds back into the fields.
        SetWindowPos(handle_, nullptr, ALeft, ATop, AWidth, AHeight, SWP_NOZORDER | SWP_NOACTIVATE);
        if (!anchoring_)
            UpdateAnchorRules();
        RequestAlign();
        return;
    }
    // Without a window no WM_MOVE or WM_SIZE comes, so the steps that WMSize would take, storing
    // the bounds, aligning the children and calling Resize, are done here.
    UpdateBoundsFields(ALeft, ATop, AWidth, AHeight);
    BoundsChanged();
    AlignControls(-1, -1);
    RequestAlign();
}

void TWinControl::BoundsChanged() {
    // While anchoring_ is set the anchor rules stay as they are; measuring them anew then would
    // take the bounds just being set as the new base.
    if (!anchoring_)
        UpdateAnchorRules();
    if (!ComponentState().Contains(csLoading))
        Resize();
}

void TWinControl::UpdateBounds() {
    if (handle_ == nullptr)
        return;
    RECT r;
    GetWindowRectInParent(handle_, &r);
    UpdateBoundsFields(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void TWinControl::SetZOrder(bool TopMost) {
    TControl::SetZOrder(TopMost);
    if (handle_ != nullptr)
        SetWindowPos(handle_, TopMost ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// ---- painting ----

void TWinControl::Invalidate() {
    if (handle_ != nullptr)
        InvalidateRect(handle_, nullptr, ControlStyle().Contains(csOpaque) ? FALSE : TRUE);
}

void TWinControl::Update() {
    if (handle_ != nullptr)
        UpdateWindow(handle_);
}

void TWinControl::Repaint() {
    Invalidate();
    Update();
}

// The caller has to release the DC, for the window handed back in WindowHandle.
HDC TWinControl::GetDeviceContext(HWND& WindowHandle) {
    WindowHandle = Handle();
    HDC dc = GetDC(WindowHandle);
    if (dc == nullptr)
        throw EOutOfResources("Cannot get a device context for " + ClassName());
    return dc;
}

// The DC travels in WParam, which tells the window procedure to paint into it and not to begin a
// paint of its own.
void TWinControl::PaintWindow(HDC DC) {
    TMessage message{WM_PAINT, reinterpret_cast<WPARAM>(DC), 0, 0};
    DefaultHandler(message);
}

// Paints the windowless children from First upwards, or all of them if First is null or not among
// the children. Windowed children are passed over, as their windows paint themselves.
void TWinControl::PaintControls(HDC DC, TControl* First) {
    const auto& entries = children_.ZOrder();
    auto it = entries.begin();
    if (First != nullptr) {
        it = std::find_if(entries.begin(), entries.end(),
                          [First](const TControlList::TEntry& e) { return e.Control == First; });
        if (it == entries.end())
            it = entries.begin();
    }
    // The controls as they stand now, on a stack that nested paints share: each pushes its own
    // above and takes them off again, so painting allocates nothing once it has grown.
    thread_local std::vector<TControlList::TEntry> pending;
    // Everything from base up belongs to this call. If the outer paint has put 3 entries on the
    // stack, a paint nested in it has base 3 and cuts the stack back to 3 when done. Indexes are
    // used because a nested insert may move the storage.
    const std::size_t base = pending.size();
    pending.insert(pending.end(), it, entries.end());
    const TScopeGuard drop([base] { pending.resize(base); });
    for (std::size_t i = base; i < pending.size(); ++i) {
        TControl* c = pending[i].Control;
        if (pending[i].Windowed != nullptr || !c->Visible())
            continue;
        if (c->Width() <= 0 || c->Height() <= 0)
            continue;
        const int saved = SaveDC(DC);
        const TScopeGuard restore([DC, saved] { RestoreDC(DC, saved); });
        // The child's top-left corner becomes (0, 0) and drawing is clipped to its size. If
        // nothing is left to paint, it gets no message.
        OffsetViewportOrgEx(DC, c->Left(), c->Top(), nullptr);
        if (IntersectClipRect(DC, 0, 0, c->Width(), c->Height()) != NULLREGION)
            c->Perform(WM_PAINT, reinterpret_cast<WPARAM>(DC), 0);
    }
}

void TWinControl::PaintHandler(TMessage& Message) {
    auto paint = [this](HDC dc) {
        {
            const int saved = SaveDC(dc);
            const TScopeGuard restore([dc, saved] { RestoreDC(dc, saved); });
            int clip = SIMPLEREGION;
            for (const auto& [c, windowed] : children_.ZOrder())
                if (windowed == nullptr && c->Visible() && c->ControlStyle().Contains(csOpaque)) {
                    // Opaque children cover their whole area, so it is cut out before this control
                    // paints beneath them, which spares a flicker. The cut is undone by the guard
                    // before the children are painted, or they could not draw there. If nothing is
                    // left, PaintWindow is skipped.
                    clip = ExcludeClipRect(dc, c->Left(), c->Top(), c->Left() + c->Width(),
                                           c->Top() + c->Height());
                    if (clip == NULLREGION)
                        break;
                }
            if (clip != NULLREGION)
                PaintWindow(dc);
        }
        PaintControls(dc, nullptr);
    };
    // A DC in WParam means painting into a given DC, such as a parent's or a bitmap's. Beginning a
    // paint of the window would be wrong then.
    if (Message.WParam != 0) {
        paint(reinterpret_cast<HDC>(Message.WParam));
        return;
    }
    PaintGuard guard(handle_);
    if (guard.Dc() != nullptr)
        paint(guard.Dc());
}

void TWinControl::WMPaint(TMessage& Message) {
    const bool custom = ControlState().Contains(csCustomPaint);
    if (!custom && Message.WParam == 0 && defWndProc_) {
        // A platform class paints itself, with its own BeginPaint; the windowless children
        // come on top of it.
        TControlTracker tracker(this);
        DefaultHandler(Message);
        // The platform's painting may run handlers that free the control or destroy its window.
        if (!tracker.Alive() || handle_ == nullptr)
            return;
        const auto& entries = children_.ZOrder();
        const bool windowless =
            std::any_of(entries.begin(), entries.end(), [](const TControlList::TEntry& e) {
                return e.Windowed == nullptr && e.Control->Visible();
            });
        if (windowless) {
            const WindowDcGuard window(handle_);
            PaintControls(window.Dc(), nullptr);
        }
        return;
    }
    // Reached also by a platform class that was given a DC. Without children the default painting
    // is all there is to do.
    if (!custom && children_.Empty()) {
        DefaultHandler(Message);
        return;
    }
    PaintHandler(Message);
}

void TWinControl::WMEraseBkgnd(TMessage& Message) {
    HDC dc = reinterpret_cast<HDC>(Message.WParam);
    if (dc == nullptr)
        return;
    const RECT client = GetClientRect();
    TBrush* brush = Brush();
    // The brush may have been given another colour through Brush(); for the background the
    // control's Color decides.
    if (brush->Color() != Color())
        brush->SetColor(Color());
    FillRect(dc, &client, brush->Handle());
    // Tells the window system that the background is done.
    Message.Result = 1;
}

// ---- messages ----

void TWinControl::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_SETFOCUS:
        if (recreatingControl != nullptr && recreatingControl != this &&
            ContainsControl(recreatingControl))
            break;
        if (TCustomForm* form = GetParentForm(this)) {
            TControlTracker tracker(this);
            // Ends whatever holds the mouse or a mode elsewhere before the focus settles. That may
            // run handlers, so the tracker is asked afterwards, and again after the form has been
            // told.
            SendCancelMode(this);
            if (!tracker.Alive())
                return;
            // If the form refuses or the focus has moved on meanwhile, the message ends here and
            // WMSetFocus does not run.
            if (!form->SetFocusedControl(this))
                return;
            if (!tracker.Alive())
                return;
        }
        break;
    case WM_KILLFOCUS:
        // While csFocusing is set, the loss of the focus is swallowed whole and the window class
        // does not hear of it either.
        if (ControlState().Contains(csFocusing))
            return;
        break;
    default:
        // The range ends before WM_MOUSEWHEEL, whose position is in screen coordinates and would
        // not fit MouseTarget.
        if (Message.Msg >= WM_MOUSEMOVE && Message.Msg <= WM_MBUTTONDBLCLK) {
            POINT point;
            if (TControl* target = MouseTarget(Message, point)) {
                // The child gets a copy with the point in its own coordinates. The caller's
                // message keeps its position and takes over only the result.
                TMessage forwarded = Message;
                forwarded.LParam = MAKELPARAM(point.x, point.y);
                target->WndProc(forwarded);
                Message.Result = forwarded.Result;
                return;
            }
        }
    }
    TControl::WndProc(Message);
}

TControl* TWinControl::MouseTarget(TMessage& Message, POINT& ClientPoint) {
    const POINT p{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
    TControl* target = nullptr;
    // A null mouseControl_ here means that this control itself holds the mouse, so no child gets
    // the message even if the cursor is over one.
    if (handle_ != nullptr && GetCapture() == handle_) {
        // While this window holds the mouse, it goes to whoever took it.
        target = mouseControl_;
    } else {
        mouseControl_ = nullptr;
        target = ControlAtPos(p, false);
    }
    if (target != nullptr)
        ClientPoint = POINT{p.x - target->Left(), p.y - target->Top()};
    return target;
}

void TWinControl::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_SETCURSOR:
        WMSetCursor(Message);
        break;
    case WM_PAINT:
        WMPaint(Message);
        break;
    case WM_ERASEBKGND:
        WMEraseBkgnd(Message);
        break;
    case WM_SIZE:
        WMSize(Message);
        break;
    case WM_MOVE:
        WMMove(Message);
        break;
    case WM_SETFOCUS:
        WMSetFocus(Message);
        break;
    case WM_KILLFOCUS:
        WMKillFocus(Message);
        break;
    case WM_COMMAND:
        WMCommand(Message);
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        WMKeyDown(Message);
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        WMKeyUp(Message);
        break;
    case WM_CHAR:
        WMChar(Message);
        break;
    case WM_SYSCHAR:
        // Alt+letter: a mnemonic of the form's controls, else the window's default.
        if (!DialogChar(Message))
            DefaultHandler(Message);
        break;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        WMMouseWheel(Message);
        break;
    case WM_CAPTURECHANGED:
        // The mouse went to another window, so the child that held it through this one is
        // forgotten.
        if (reinterpret_cast<HWND>(Message.LParam) != handle_)
            mouseControl_ = nullptr;
        DefaultHandler(Message);
        break;
    case CM_ENTER:
        CMEnter(Message);
        break;
    case CM_EXIT:
        CMExit(Message);
        break;
    case CM_ENABLEDCHANGED:
        CMEnabledChanged(Message);
        break;
    case CM_VISIBLECHANGED:
        CMVisibleChanged(Message);
        break;
    case CM_SHOWINGCHANGED:
        CMShowingChanged(Message);
        break;
    case CM_FONTCHANGED:
        CMFontChanged(Message);
        break;
    case CM_COLORCHANGED:
        CMColorChanged(Message);
        break;
    case CM_CTL3DCHANGED:
        CMCtl3DChanged(Message);
        break;
    case CM_PARENTCTL3DCHANGED:
        CMParentCtl3DChanged(Message);
        break;
    case CM_TEXTCHANGED:
        CMTextChanged(Message);
        break;
    case CM_SHOWHINTCHANGED:
        NotifyControls(CM_PARENTSHOWHINTCHANGED);
        break;
    case CM_BIDIMODECHANGED:
        CMBiDiModeChanged(Message);
        break;
    default:
        TControl::Dispatch(Message);
    }
}

void TWinControl::DefaultHandler(TMessage& Message) {
    if (handle_ == nullptr) {
        TControl::DefaultHandler(Message);
        return;
    }
    if (Message.Msg >= CM_BASE) {
        // The framework's own messages mean nothing to the window class.
        Message.Result = 0;
        return;
    }
    if (Message.Msg == WM_CTLCOLOREDIT || Message.Msg == WM_CTLCOLORSTATIC) {
        // The child chooses its own colours (CN_CTLCOLOREDIT / CN_CTLCOLORSTATIC).
        if (TWinControl* child = FindControl(reinterpret_cast<HWND>(Message.LParam));
            child != nullptr && child != this) {
            // The child's answer is the brush for its background. 0 means it has no wish, and the
            // window class's default applies.
            Message.Result = child->Perform(CN_BASE + Message.Msg, Message.WParam, Message.LParam);
            if (Message.Result != 0)
                return;
        }
    }
    Message.Result =
        CallWindowProcA(defWndProc_, handle_, Message.Msg, Message.WParam, Message.LParam);
}

void TWinControl::WMSize(TMessage& Message) {
    // The fields take the new size first, because AlignControls and Resize work from them.
    UpdateBounds();
    DefaultHandler(Message);
    AlignControls(-1, -1);
    if (!ComponentState().Contains(csLoading))
        Resize();
}

void TWinControl::WMMove(TMessage& Message) {
    UpdateBounds();
    DefaultHandler(Message);
}

void TWinControl::WMSetFocus(TMessage& Message) {
    DefaultHandler(Message);
}

void TWinControl::WMKillFocus(TMessage& Message) {
    DefaultHandler(Message);
}

void TWinControl::WMCommand(TMessage& Message) {
    // A command from a menu or an accelerator has 0 in LParam, finds no control and goes on to the
    // default.
    if (TWinControl* child = FindControl(reinterpret_cast<HWND>(Message.LParam));
        child != nullptr && child != this) {
        Message.Result = child->Perform(CN_COMMAND, Message.WParam, Message.LParam);
        return;
    }
    DefaultHandler(Message);
}

// Offers Tab, Return and Escape to the form before the control sees them as ordinary keys. The
// result is true only if the form used the key. Keys pressed with Alt are left alone, and a
// control can keep a key by answering CM_WANTSPECIALKEY or through its dialog code.
bool TWinControl::DialogKey(WORD Key, TShiftState Shift) {
    if (Shift.Contains(ssAlt))
        return false;
    LRESULT mask = 0;
    switch (Key) {
    case VK_TAB:
        mask = DLGC_WANTTAB;
        break;
    case VK_RETURN:
    case VK_ESCAPE:
        mask = DLGC_WANTALLKEYS;
        break;
    default:
        return false;
    }
    if (Perform(CM_WANTSPECIALKEY, Key, 0) != 0)
        return false;
    // Tab stays with a control only when it wants tabs: a multiline edit wants all keys but
    // still lets Tab move the focus.
    if ((Perform(WM_GETDLGCODE, 0, 0) & mask) != 0)
        return false;
    TCustomForm* form = GetParentForm(this);
    if (form == nullptr)
        return false;
    return form->Perform(CM_DIALOGKEY, Key, 0) != 0;
}

template <class Handler>
bool TWinControl::PreviewThenHandleKey(TMessage& Message, bool (TWinControl::*Step)(TMessage&),
                                       Handler Handle) {
    // Shared by the three key steps. The result true means that the key is finished: the form's
    // preview used it, a handler set it to 0, or the control was freed on the way. The caller must
    // then touch nothing more of the control.
    TControlTracker tracker(this);
    TCustomForm* form = GetParentForm(this);
    // The form runs the same step on itself. There it is its own parent form, so the preview does
    // not repeat.
    if (form != nullptr && form != this && form->KeyPreview() &&
        (static_cast<TWinControl*>(form)->*Step)(Message))
        return true;
    if (!tracker.Alive())
        return true;
    if (ControlStyle().Contains(csNoStdEvents))
        return false;
    Handle(Message);
    return !tracker.Alive() || Message.WParam == 0;
}

bool TWinControl::DoKeyDown(TMessage& Message) {
    return PreviewThenHandleKey(Message, &TWinControl::DoKeyDown, [this](TMessage& m) {
        WORD key = static_cast<WORD>(m.WParam);
        KeyDown(key, KeyDataToShiftState(m.LParam));
        // The handler may have changed the key. Written back, the new value is what the window
        // class gets; if it is 0, the step reports the key as used.
        m.WParam = key;
    });
}

bool TWinControl::DoKeyPress(TMessage& Message) {
    return PreviewThenHandleKey(Message, &TWinControl::DoKeyPress, [this](TMessage& m) {
        // WM_CHAR carries a code point.
        auto key = static_cast<char32_t>(m.WParam);
        KeyPress(key);
        m.WParam = static_cast<WPARAM>(key);
    });
}

bool TWinControl::DoKeyUp(TMessage& Message) {
    return PreviewThenHandleKey(Message, &TWinControl::DoKeyUp, [this](TMessage& m) {
        WORD key = static_cast<WORD>(m.WParam);
        KeyUp(key, KeyDataToShiftState(m.LParam));
        m.WParam = key;
    });
}

void TWinControl::WMKeyDown(TMessage& Message) {
    suppressedChar = 0;
    // The order of the key's stations: menu, dialog keys, the form's preview, this control's
    // handler and last the window class. The first one that uses the key ends the way.
    if (TCustomForm* form = GetParentForm(this); form != nullptr && form->MenuKey(this, Message))
        return;
    TControlTracker tracker(this);
    const WORD key = static_cast<WORD>(Message.WParam);
    if (Message.Msg == WM_KEYDOWN && DialogKey(key, KeyDataToShiftState(Message.LParam))) {
        // Only now is it certain that the form used the key. The character is kept outside the
        // control because its WM_CHAR goes to whichever control has the focus then, and this one
        // may be gone.
        suppressedChar = DialogKeyChar(key);
        return;
    }
    if (!tracker.Alive() || DoKeyDown(Message))
        return;
    DefaultHandler(Message);
}

void TWinControl::WMKeyUp(TMessage& Message) {
    suppressedChar = 0;
    if (TCustomForm* form = GetParentForm(this); form != nullptr && form->MenuKey(this, Message))
        return;
    if (DoKeyUp(Message))
        return;
    DefaultHandler(Message);
}

void TWinControl::WMChar(TMessage& Message) {
    if (TCustomForm* form = GetParentForm(this); form != nullptr && form->MenuKey(this, Message))
        return;
    if (suppressedChar != 0) {
        // Compared through unsigned char, so that the sign of a plain char cannot spoil the
        // comparison.
        const bool same = static_cast<char32_t>(Message.WParam) ==
                          static_cast<char32_t>(static_cast<unsigned char>(suppressedChar));
        // Dropped after the first character whether it matched or not, so one dialog key swallows
        // no more than one character.
        suppressedChar = 0;
        if (same)
            return;
    }
    if (DoKeyPress(Message))
        return;
    // A control that takes no characters lets a plain letter act as a mnemonic.
    if ((Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS) == 0 && DialogChar(Message))
        return;
    DefaultHandler(Message);
}

bool TWinControl::DialogChar(TMessage& Message) {
    TCustomForm* form = GetParentForm(this);
    if (form == nullptr)
        return false;
    return form->Perform(CM_DIALOGCHAR, Message.WParam, Message.LParam) != 0;
}

void TWinControl::CMEnter(TMessage&) {
    DoEnter();
}

void TWinControl::CMExit(TMessage&) {
    DoExit();
}

void TWinControl::CMEnabledChanged(TMessage& Message) {
    // The focus moves on before the window is disabled; a disabled window that kept it would leave
    // the keyboard without effect.
    if (!Enabled() && parent_ != nullptr)
        if (TCustomForm* form = GetParentForm(this); form != nullptr && form != this)
            form->DefocusControl(this, false);
    if (handle_ != nullptr)
        EnableWindow(handle_, Enabled() ? TRUE : FALSE);
    TControl::CMEnabledChanged(Message);
}

void TWinControl::CMVisibleChanged(TMessage&) {
    UpdateControlState();
}

void TWinControl::CMFontChanged(TMessage& Message) {
    TControl::CMFontChanged(Message);
    // The window holds only the font's handle, so it has to be given the new one.
    if (handle_ != nullptr)
        Perform(WM_SETFONT, reinterpret_cast<WPARAM>(Font()->Handle()), 0);
    NotifyControls(CM_PARENTFONTCHANGED);
}

void TWinControl::CMColorChanged(TMessage& Message) {
    // A brush not made yet takes the colour when it is.
    if (brush_ != nullptr)
        brush_->SetColor(Color());
    TControl::CMColorChanged(Message);
    NotifyControls(CM_PARENTCOLORCHANGED);
}

void TWinControl::CMTextChanged(TMessage& Message) {
    TControl::CMTextChanged(Message);
}

// ---- dynamic operations ----

void TWinControl::KeyDown(WORD& Key, TShiftState Shift) {
    if (onKeyDown_)
        onKeyDown_(this, Key, Shift);
}

void TWinControl::KeyPress(char32_t& Key) {
    if (onKeyPress_)
        onKeyPress_(this, Key);
}

void TWinControl::KeyUp(WORD& Key, TShiftState Shift) {
    if (onKeyUp_)
        onKeyUp_(this, Key, Shift);
}

void TWinControl::DoEnter() {
    if (onEnter_)
        onEnter_(this);
}

void TWinControl::DoExit() {
    if (onExit_)
        onExit_(this);
}

void TWinControl::Notification(TComponent* AComponent, TOperation Operation) {
    TControl::Notification(AComponent, Operation);
}

void TWinControl::Loaded() {
    TControl::Loaded();
    if (pendingTabOrder_ >= 0 && parent_ != nullptr) {
        // Applies a tab order that is still waiting when loading ends. The pending value is taken
        // out first, as in InsertControl.
        const int order = pendingTabOrder_;
        pendingTabOrder_ = -1;
        SetTabOrder(order);
    }
}

} // namespace fw
