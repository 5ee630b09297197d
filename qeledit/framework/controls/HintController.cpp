/*
 * Decides when a hint window opens and closes, from the mouse and key messages handed to it. A
 * move finds the control that owns a hint, SetHintControl records it and starts the one timer, and
 * TimerFired then opens the window or closes it, depending on phase_. A control may be destroyed
 * between those steps, so it is reached through a tracker, not the bare pointer. justShown_
 * carries over from one control to the next and picks the shorter pause.
 */
#include "qeledit/framework/controls/HintController.h"

#include "qeledit/framework/controls/Application.h"
#include "qeledit/framework/controls/HintWindow.h"
#include "qeledit/framework/controls/Screen.h"
#include "qeledit/framework/controls/Timer.h"
#include "qeledit/framework/controls/WinControl.h"
#include "qeledit/framework/win/Input.h"
#include "qeledit/framework/win/SystemMetrics.h"

#include <algorithm>

namespace fw {

namespace {

// Below the pointer, clear of the arrow.
constexpr int kBelowCursor = 20;

bool IsPressOrKey(UINT Msg) {
    switch (Msg) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_MOUSEWHEEL:
        return true;
    default:
        return false;
    }
}

// The control under the pointer that has a hint to give, walking up through the parents.
TControl* HintOwner(TWinControl* Target, const TMessage& Message) {
    // The signed macros matter: client coordinates can be negative, for instance while the mouse
    // is captured.
    const POINT p{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
    TControl* control = Target->ControlAtPos(p, true);
    if (control == nullptr)
        control = Target;
    // An empty hint passes the search on to the parent; null comes back when no ancestor has one.
    while (control != nullptr && control->Hint().empty())
        control = control->Parent();
    return control;
}

int ScreenWidth() {
    return Screen != nullptr ? Screen->Width() : GetSystemMetrics(SM_CXSCREEN);
}

int ScreenHeight() {
    return Screen != nullptr ? Screen->Height() : GetSystemMetrics(SM_CYSCREEN);
}

} // namespace

std::string GetShortHint(const std::string& Hint) {
    const auto bar = Hint.find('|');
    return bar == std::string::npos ? Hint : Hint.substr(0, bar);
}

std::string GetLongHint(const std::string& Hint) {
    // Only the first bar divides, so "a|b|c" gives "b|c", and "Save|" gives an empty long hint.
    const auto bar = Hint.find('|');
    return bar == std::string::npos ? Hint : Hint.substr(bar + 1);
}

// The timer's callback holds this; the timer is owned here and so goes away with the controller.
THintController::THintController() : timer_(std::make_unique<TTimer>(nullptr)) {
    timer_->SetEnabled(false);
    timer_->SetOnTimer([this](TObject*) { TimerFired(); });
}

// Defined here because the header only forward-declares TTimer and THintWindow, and unique_ptr
// needs the full types to delete them.
THintController::~THintController() = default;

bool THintController::HintShowing() const {
    return phase_ == Phase::Showing && window_ != nullptr && window_->Visible();
}

void THintController::MouseMessage(TWinControl* Target, const TMessage& Message) {
    // Moves over the hint window itself must not count as moves to another control, or the hint
    // would hide itself.
    if (Target == window_.get())
        return;
    if (IsPressOrKey(Message.Msg)) {
        Cancel();
        return;
    }
    switch (Message.Msg) {
    case WM_MOUSEMOVE: {
        // The leave of this window tells when the pointer goes off the program.
        TRACKMOUSEEVENT track;
        // Windows drops this request once the leave is posted, so it is made again on each move.
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = Target->Handle();
        TrackMouseEvent(&track);
        SetHintControl(HintOwner(Target, Message));
        break;
    }
    case WM_NCMOUSEMOVE:
        SetHintControl(nullptr);
        break;
    case WM_MOUSELEAVE:
        // Off this window: maybe onto the next one, whose move follows, so a hint that was
        // showing still counts as just shown.
        SetHintControl(nullptr, true);
        break;
    default:
        break;
    }
}

// Transit marks a leave that may be followed by a move in a neighbouring window. A hint showing on
// A sets justShown_ at the leave; if the next move finds B with a hint, B waits only
// HintShortPause, and if it finds none, justShown_ is cleared. That clearing stands before the
// equality test, since after a leave both controls are already null.
void THintController::SetHintControl(TControl* Control, bool Transit) {
    if (Control == nullptr && !Transit && !HintShowing())
        justShown_ = false;
    if (Control == HintControl())
        return;
    // Read before ReleaseHint, which makes HintShowing false.
    const bool wasShowing = HintShowing();
    if (window_ != nullptr)
        window_->ReleaseHint();
    timer_->SetEnabled(false);
    phase_ = Phase::Idle;
    // Moving on from a hint keeps hints coming quickly, until the pointer rests on a place
    // without one.
    if (wasShowing)
        justShown_ = true;
    else if (Control == nullptr && !Transit)
        justShown_ = false;
    control_ = Control;
    tracker_ = TControlTracker(Control);
    // SetHint may run code that destroys the control, so it is checked again before ShowHint is
    // read. The long hint is set even where hint windows are off.
    const TControlTracker alive(Control);
    Application->SetHint(Control != nullptr ? GetLongHint(Control->Hint()) : std::string());
    if (Control == nullptr || alive.Deleted() || !Application->ShowHint() || !Control->ShowHint())
        return;
    Start(justShown_ ? Application->HintShortPause() : Application->HintPause(), Phase::Waiting);
}

// control_ stays as it is, so further moves over the same control stop at the equality test in
// SetHintControl and do not reopen the hint.
void THintController::Cancel() {
    timer_->SetEnabled(false);
    if (window_ != nullptr)
        window_->ReleaseHint();
    phase_ = Phase::Idle;
    justShown_ = false;
}

void THintController::Start(unsigned Ms, Phase Next) {
    phase_ = Next;
    // Switching off and on restarts the count; a pause of 0 becomes 1 millisecond.
    timer_->SetEnabled(false);
    timer_->SetInterval(std::max(Ms, 1u));
    timer_->SetEnabled(true);
}

void THintController::TimerFired() {
    // Each start fires once; the phase tells whether the wait for opening or the showing time has
    // run out.
    timer_->SetEnabled(false);
    if (phase_ == Phase::Waiting)
        Show();
    else
        Cancel();
}

void THintController::Show() {
    TControl* control = HintControl();
    if (control == nullptr || !Application->ShowHint())
        return;
    POINT cursor;
    GetCursorPos(&cursor);
    THintInfo info;
    info.HintControl = control;
    info.HintPos = POINT{cursor.x, cursor.y + kBelowCursor};
    info.HintMaxWidth = ScreenWidth();
    info.HintColor = Application->HintColor();
    info.HideTimeout = static_cast<int>(Application->HintHidePause());
    info.HintStr = GetShortHint(control->Hint());
    std::string text = info.HintStr;
    bool canShow = true;
    // The handler may destroy the control, refuse the hint or empty the text. The window shows
    // text, so the handler's first argument sets the wording.
    const TControlTracker alive(control);
    if (Application->OnShowHint())
        Application->OnShowHint()(text, canShow, info);
    if (alive.Deleted() || !canShow || text.empty()) {
        phase_ = Phase::Idle;
        return;
    }
    if (window_ == nullptr)
        window_ = std::make_unique<THintWindow>(nullptr);
    window_->SetColor(info.HintColor);
    RECT r = window_->CalcHintRect(info.HintMaxWidth, text);
    // On the screen: moved left or above the pointer where it would run off.
    int x = std::min<int>(info.HintPos.x, ScreenWidth() - (r.right - r.left));
    // With a 1920 by 1080 screen, the pointer at 1900, 1070 and a hint of 100 by 20, x becomes
    // 1820; y would be 1090, so the hint goes above the pointer at 1070 - 20 - 2 = 1048.
    int y = info.HintPos.y;
    if (y + (r.bottom - r.top) > ScreenHeight())
        y = cursor.y - (r.bottom - r.top) - 2;
    x = std::max(x, 0);
    y = std::max(y, 0);
    OffsetRect(&r, x, y);
    window_->ActivateHint(r, text);
    phase_ = Phase::Showing;
    // Without a positive timeout no timer runs, and the hint stays until a move or Cancel hides
    // it.
    if (info.HideTimeout > 0)
        Start(static_cast<unsigned>(info.HideTimeout), Phase::Showing);
}

} // namespace fw
