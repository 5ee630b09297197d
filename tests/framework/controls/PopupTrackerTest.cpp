// The popup tracker on its own, without the package: while a popup is open, presses and focus
// changes outside it go to its owner as CM_CANCELMODE (or cancel it when it has none), Esc and
// the loss of activation cancel it, and the wheel goes to it.

#include "qeledit/framework/controls/PopupTracker.h"

#include "ControlTestFixture.h"

#include "qeledit/framework/controls/CustomControl.h"
#include "qeledit/framework/win/InputFocus.h"
#include "qeledit/framework/win/WindowPos.h"

#include <functional>
#include <string>

using namespace fw;

namespace {

// A bare popup window that counts what reaches it: cancel calls from the tracker and wheel
// messages. It starts hidden, and Open shows it and hands it to the tracker.
class TTestPopup : public TCustomControl {
public:
    explicit TTestPopup(TComponent* AOwner) : TCustomControl(AOwner) {
        SetVisible(false);
        SetBounds(0, 0, 80, 60);
    }
    void Open(TControl* Owner, POINT At) {
        // Shown without activation, so the focus stays with the edit that had it. The zero size is
        // ignored because of SWP_NOSIZE.
        SetWindowPos(Handle(), HWND_TOP, At.x, At.y, 0, 0,
                     SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        SetVisible(true);
        // The tracker just calls back on a cancel, and the callback itself ends the tracking by
        // calling Close. A null Owner is allowed and sends outside presses to this callback.
        TPopupTracker::Open(this, Owner, [this] {
            ++Cancels;
            TPopupTracker::Close(this);
        });
    }
    int Cancels = 0;
    int Wheels = 0;
    void Dispatch(TMessage& Message) override {
        // Refuses activation when the popup is pressed but lets the press through, so a click
        // inside does not take activation from the form.
        if (Message.Msg == WM_MOUSEACTIVATE) {
            Message.Result = MA_NOACTIVATE;
            return;
        }
        if (Message.Msg == WM_MOUSEWHEEL)
            ++Wheels;
        TCustomControl::Dispatch(Message);
    }

protected:
    void CreateParams(TCreateParams& Params) override {
        TCustomControl::CreateParams(Params);
        // The style is replaced, not extended, and the parent window is dropped. That makes a
        // top-level window, placed in screen coordinates.
        Params.Style = WS_POPUP | WS_BORDER;
        Params.WndParent = nullptr;
    }
    // The popup gets an owner but no parent control, and must be able to create its window all the
    // same.
    bool CanCreateWindow() const override { return true; }
};

class PopupTrackerTest : public test::ControlTestFixture {
protected:
    void SetUp() override {
        ControlTestFixture::SetUp();
        form_ = MakeForm(320, 240);
        owner_ = new test::TSpyEdit(form_, &log_);
        owner_->SetParent(form_);
        owner_->SetBounds(10, 10, 100, 22);
        other_ = new test::TSpyEdit(form_, &log_);
        other_->SetParent(form_);
        other_->SetBounds(10, 150, 100, 22);
        mark_ = new test::TSpyGraphic(form_, &log_);
        mark_->SetParent(form_);
        mark_->SetBounds(200, 150, 40, 40);
        popup_ = new TTestPopup(form_);
        Pump();
        // The tests start with the focus in the owner edit, so a move to the other edit is a real
        // focus change.
        owner_->SetFocus();
        Pump();
    }
    void OpenPopup(bool WithOwner) {
        // The counters are reset before opening, so expectations speak of this opening alone.
        popup_->Cancels = 0;
        owner_->CancelModes = 0;
        owner_->LastCancelSender = nullptr;
        // The edit is 22 pixels high, so Y = 24 puts the popup just below it, clear of the other
        // edit and the graphic that the tests press.
        popup_->Open(WithOwner ? owner_ : nullptr, owner_->ClientToScreen(POINT{0, 24}));
        Pump();
    }

    TForm* form_ = nullptr;
    test::TSpyEdit* owner_ = nullptr;
    test::TSpyEdit* other_ = nullptr;
    test::TSpyGraphic* mark_ = nullptr;
    TTestPopup* popup_ = nullptr;
    // Shared by the three spy controls, so it keeps their events in one sequence.
    test::TLog log_;
};

TEST_F(PopupTrackerTest, PressesAndFocusChangesOutsideGoToTheOwner) {
    struct Case {
        const char* what;
        std::function<void()> act;
        TControl* sender;
    };
    // The point (300, 220) lies on bare form: the graphic ends at (240, 190) and the lower edit at
    // (110, 172).
    const Case cases[] = {
        {"a press on a windowless control", [&] { Click(mark_, 5, 5); }, mark_},
        {"a press on the form", [&] { Click(form_, 300, 220); }, form_},
        {"a press into another edit", [&] { Click(other_, 5, 5); }, other_},
        {"the focus moving on",
         [&] {
             other_->SetFocus();
             Pump();
         },
         other_},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Earlier cases may have moved the focus to the other edit, so it is brought back before
        // the popup opens.
        owner_->SetFocus();
        Pump();
        OpenPopup(true);
        c.act();
        // At least one, not exactly one: a press into another edit also moves the focus, and both
        // are reasons to tell the owner.
        EXPECT_GE(owner_->CancelModes, 1);
        EXPECT_EQ(owner_->LastCancelSender, c.sender);
        EXPECT_EQ(popup_->Cancels, 0) << "the owner decides";
        // The owner was told but the popup was not cancelled, so the test has to close it before
        // the next case.
        TPopupTracker::Close(popup_);
    }

    OpenPopup(true);
    Click(popup_, 10, 10);
    EXPECT_EQ(owner_->CancelModes, 0) << "a press inside is not outside";
    EXPECT_TRUE(TPopupTracker::IsOpen(popup_));
    TPopupTracker::Close(popup_);
    Click(other_, 5, 5);
    EXPECT_EQ(owner_->CancelModes, 0) << "a closed popup is forgotten";
}

TEST_F(PopupTrackerTest, EscActivationAndPressesWithoutAnOwnerCancel) {
    OpenPopup(false);
    Click(form_, 300, 220);
    EXPECT_EQ(popup_->Cancels, 1);

    OpenPopup(true);
    // Unlike a press outside, Esc goes to the popup's own cancel callback even though there is an
    // owner.
    Press(VK_ESCAPE);
    EXPECT_EQ(popup_->Cancels, 1);
    EXPECT_TRUE(owner_->DefaultKeys.empty()) << "the Esc that closed the popup goes no further";
    Press(VK_ESCAPE);
    // The key list is not cleared in between, so a single entry proves that the first Esc never
    // arrived.
    EXPECT_EQ(owner_->DefaultKeys, std::vector<UINT>{VK_ESCAPE}) << "the next one does";

    OpenPopup(true);
    SetActiveWindow(nullptr);
    Pump();
    EXPECT_EQ(popup_->Cancels, 1);

    // The form dragged by a window manager's title bar, which sends the program no press.
    form_->SetFocus();
    Pump();
    OpenPopup(true);
    // Moves the form by (30, 10) without activating or reordering it, which leaves the change of
    // position as the reason for the cancel.
    SetWindowPos(form_->Handle(), nullptr, form_->Left() + 30, form_->Top() + 10, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    EXPECT_EQ(popup_->Cancels, 1);
}

TEST_F(PopupTrackerTest, APressThatClosesThePopupReachesNothingBeneath) {
    struct Case {
        const char* what;
        MouseButton button;
        TControl* pressed;
        TWinControl* focusAfter;
    };
    // The graphic has no window, so the focus stays with the owner edit; the other edit takes it
    // although it never sees the press.
    const Case cases[] = {
        {"a left press on a windowless control", MouseButton::Left, mark_, owner_},
        {"a right press on a windowless control", MouseButton::Right, mark_, owner_},
        {"a press into another edit: it takes the focus, not the press", MouseButton::Left, other_,
         other_},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        owner_->SetFocus();
        Pump();
        OpenPopup(false);
        // Cleared after the popup is open, so focus events from the preparation are not mistaken
        // for results of the press.
        log_.clear();
        const POINT p = c.pressed->ClientToScreen(POINT{5, 5});
        InjectMouseDown(c.button, p.x, p.y);
        InjectMouseUp(c.button, p.x, p.y);
        Pump();
        EXPECT_EQ(popup_->Cancels, 1);
        EXPECT_EQ(GetFocus(), c.focusAfter->Handle());
        // Other entries, such as those for focus changes, may be in the log; just the traces of a
        // press are ruled out.
        for (const std::string& entry : log_)
            EXPECT_TRUE(entry.find("down") == std::string::npos &&
                        entry.find("up") == std::string::npos && entry != "click")
                << entry;
    }

    // The click is reported between the press and the release, while the mouse is still captured.
    const test::TLog whole{"down 5,5 captured", "click", "up 5,5"};
    log_.clear();
    Click(mark_, 5, 5);
    EXPECT_EQ(log_, whole) << "with the popup closed, a press is whole again";

    OpenPopup(true);
    log_.clear();
    Click(mark_, 5, 5);
    EXPECT_EQ(owner_->CancelModes, 1);
    EXPECT_TRUE(TPopupTracker::IsOpen(popup_));
    ASSERT_FALSE(log_.empty());
    // The popup has an owner and stays open, so the press is not swallowed. The first log entry is
    // enough to show that it arrived.
    EXPECT_EQ(log_.front(), whole.front()) << "a press the owner keeps the popup open for goes on";
    TPopupTracker::Close(popup_);
}

TEST_F(PopupTrackerTest, TheWheelScrollsTheOpenPopup) {
    OpenPopup(true);
    // The wheel turns over the owner edit, not over the popup, so neither the pointer's position
    // nor the focus would bring it there without the tracker.
    const POINT p = owner_->ClientToScreen(POINT{5, 5});
    InjectMouseWheel(-WHEEL_DELTA, p.x, p.y);
    Pump();
    EXPECT_EQ(popup_->Wheels, 1);
    TPopupTracker::Close(popup_);
    InjectMouseWheel(-WHEEL_DELTA, p.x, p.y);
    Pump();
    EXPECT_EQ(popup_->Wheels, 1) << "closed, the wheel is the focus window's again";
}

} // namespace
