// A modal form keeps the rest of the application away: every other top-level window is disabled
// while it runs, a press there brings the modal form back, and everything is enabled again
// however the loop ends.

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/ScopeGuard.h"
#include "qeledit/framework/controls/MessageDialog.h"
#include "qeledit/framework/controls/Screen.h"
#include "qeledit/framework/win/InputFocus.h"
#include "qeledit/framework/win/MessageBeep.h"
#include "qeledit/framework/win/MessageQueue.h"
#include "qeledit/framework/win/Window.h"
#include "qeledit/framework/win/WindowPos.h"
#include "qeledit/framework/win/WindowTimers.h"

#include "tests/framework/controls/ControlTestFixture.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fw::test {
namespace {

// Every test starts with an active main form whose edit has the focus. Since ShowModal does not
// return until its loop ends, checks made during the run sit in closures given to WhenShown, while
// checks on what the run leaves behind follow ShowModal.
class FormModalTest : public ControlTestFixture {
protected:
    void SetUp() override {
        main = MakeForm(320, 240, bsSingle);
        edit = new TSpyEdit(main, &log);
        edit->SetName("Name");
        edit->SetText("");
        edit->SetParent(main);
        edit->SetBounds(10, 10, 100, 22);
        main->SetActiveControl(edit);
        // ShowModal takes its owner from the active window, so main has to be active before any
        // dialog runs.
        SetActiveWindow(main->Handle());
        Pump();
    }

    // A dialog over the lower right of the main form, clear of its edit.
    TForm* MakeDialog() {
        // The last argument keeps the form hidden, because ShowModal refuses a form that is
        // already visible.
        TForm* dialog = MakeForm(150, 100, bsDialog, false);
        // The dialog starts 180 pixels to the right of the form's left edge, while a click at (20,
        // 10) in the edit lands at client (30, 20), so the press reaches the main form and not the
        // dialog.
        dialog->SetBounds(FormLeft + 180, FormTop + 120, 150, 100);
        return dialog;
    }

    // Runs Act from inside the modal loop, once it waits, as a person would act.
    void WhenShown(std::function<void()> Act) {
        // The timer callback captures nothing, so it reaches the fixture through this static
        // pointer and finds its closure by timer id. Call this before ShowModal: the closure runs
        // when the loop dispatches the timer.
        current_ = this;
        const UINT_PTR id = SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR id, DWORD) {
            // A timer repeats until it is killed, and Act must run once.
            KillTimer(nullptr, id);
            const auto it = current_->pending_.find(id);
            if (it == current_->pending_.end())
                return;
            // The closure is moved out and its entry erased before it runs, because it may call
            // WhenShown itself and stay inside a nested loop. A new timer that got the same id
            // would otherwise lose its entry when this call returned.
            const std::function<void()> act = std::move(it->second);
            current_->pending_.erase(it);
            act();
        });
        pending_[id] = std::move(Act);
    }

    // Lists the windows in enumeration order, so a test that compares handles has to sort them
    // first.
    static std::vector<HWND> DisabledTopLevels() {
        std::vector<HWND> tops;
        EnumWindows([&](HWND h) {
            if (!IsWindowEnabled(h))
                tops.push_back(h);
            return TRUE;
        });
        return tops;
    }

    TForm* main = nullptr;
    TSpyEdit* edit = nullptr;
    TLog log;

private:
    std::map<UINT_PTR, std::function<void()>> pending_;
    static inline FormModalTest* current_ = nullptr;
};

TEST_F(FormModalTest, ClicksAndKeysOnTheOwnerDoNothingAndTheDialogStaysOnTop) {
    TForm* dialog = MakeDialog();
    int dialogKeys = 0;
    dialog->SetOnKeyDown([&](TObject*, WORD&, TShiftState) { ++dialogKeys; });
    WhenShown([&] {
        EXPECT_EQ(GetWindow(dialog->Handle(), GW_OWNER), main->Handle());
        EXPECT_FALSE(IsWindowEnabled(main->Handle()));
        EXPECT_EQ(GetActiveWindow(), dialog->Handle());
        // The window manager raised the owner; a click on it brings the dialog back.
        SetWindowPos(main->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        // Taken just before the click, so that the check below counts the beep of this one press
        // on a disabled window.
        const std::size_t beeps = MessageBeepCount();
        Click(edit, 20, 10);
        EXPECT_EQ(GetTopWindow(nullptr), dialog->Handle());
        EXPECT_EQ(GetActiveWindow(), dialog->Handle());
        EXPECT_EQ(MessageBeepCount(), beeps + 1);
        TypeChars("Zz");
        Press(VK_F2);
        EXPECT_EQ(edit->Text(), "");
        // The dialog has no controls of its own, so the focus rests on its own window.
        EXPECT_EQ(GetFocus(), dialog->Handle());
        dialog->SetModalResult(mrOk);
    });
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    // The characters typed by TypeChars raise no OnKeyDown, which leaves F2 as the single count.
    EXPECT_EQ(dialogKeys, 1); // F2
    EXPECT_TRUE(edit->DefaultKeys.empty());
    EXPECT_TRUE(DisabledTopLevels().empty());
    EXPECT_EQ(GetActiveWindow(), main->Handle());
    EXPECT_EQ(GetFocus(), edit->Handle());
    // The owner is set only for the modal run; afterwards the dialog is a top-level window without
    // one.
    EXPECT_EQ(GetWindow(dialog->Handle(), GW_OWNER), nullptr);
}

TEST_F(FormModalTest, EveryWayOutOfTheLoopEnablesTheWindowsAgain) {
    enum Exit { ByResult, ByEscape, ByClose, ByTerminate, ByThrowingOnClose };
    const struct {
        Exit exit;
        const char* name;
    } cases[] = {{ByResult, "ModalResult"},
                 {ByEscape, "Esc"},
                 {ByClose, "Close"},
                 {ByTerminate, "Terminate"},
                 {ByThrowingOnClose, "OnClose raises"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // With this form there are two windows to disable, main and other, which is the 2 expected
        // inside the loop. It shows that the disabling goes beyond the owner.
        TForm* other = MakeForm(60, 40, bsSingle); // another form, not the owner
        other->SetBounds(FormLeft + 400, FormTop, 60, 40);
        SetActiveWindow(main->Handle());
        TForm* dialog = MakeDialog();
        // The closure still sets mrOk, but the raising OnClose turns that normal end into an
        // exception that leaves ShowModal. The windows must be enabled and the dialog hidden even
        // then.
        if (c.exit == ByThrowingOnClose)
            dialog->SetOnClose([](TObject*, TCloseAction&) { throw Exception("Not now"); });
        WhenShown([&] {
            EXPECT_EQ(DisabledTopLevels().size(), 2u);
            switch (c.exit) {
            case ByResult:
            case ByThrowingOnClose:
                dialog->SetModalResult(mrOk);
                break;
            case ByEscape:
                Press(VK_ESCAPE);
                break;
            case ByClose:
                dialog->Close();
                break;
            case ByTerminate:
                Application->Terminate();
                break;
            }
        });
        if (c.exit == ByThrowingOnClose)
            EXPECT_THROW(dialog->ShowModal(), Exception);
        else
            EXPECT_EQ(dialog->ShowModal(), c.exit == ByResult ? mrOk : mrCancel);
        EXPECT_TRUE(DisabledTopLevels().empty());
        EXPECT_FALSE(dialog->Visible());
        EXPECT_EQ(GetActiveWindow(), main->Handle());
        // Both forms go before the next turn; a leftover one would be disabled too and raise the
        // count of 2.
        delete dialog;
        delete other;
        Application->ProcessMessages(); // takes a posted quit
    }
}

TEST_F(FormModalTest, ANestedModalFormDisablesTheOuterOneUntilItEnds) {
    TForm* outer = MakeDialog();
    TForm* inner = MakeDialog();
    inner->SetBounds(FormLeft + 20, FormTop + 60, 100, 80);
    std::vector<HWND> disabledInside;
    WhenShown([&] {
        // Queued before the inner ShowModal, so this timer fires in the inner loop while the outer
        // closure is still waiting on the stack.
        WhenShown([&] {
            disabledInside = DisabledTopLevels();
            EXPECT_EQ(GetWindow(inner->Handle(), GW_OWNER), outer->Handle());
            // A press on the main form brings back the innermost modal form.
            SetActiveWindow(nullptr);
            // With no window active, the check that follows can pass only if the press itself
            // activates the inner form.
            Click(edit, 20, 10);
            EXPECT_EQ(GetActiveWindow(), inner->Handle());
            inner->SetModalResult(mrOk);
        });
        EXPECT_EQ(inner->ShowModal(), mrOk);
        EXPECT_TRUE(IsWindowEnabled(outer->Handle()));
        // Ending the inner run enables only what that run disabled: outer is usable again, but
        // main stays disabled until outer ends.
        EXPECT_FALSE(IsWindowEnabled(main->Handle()));
        EXPECT_EQ(GetActiveWindow(), outer->Handle());
        outer->SetModalResult(mrYes);
    });
    EXPECT_EQ(outer->ShowModal(), mrYes);
    std::sort(disabledInside.begin(), disabledInside.end());
    std::vector<HWND> expected{main->Handle(), outer->Handle()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(disabledInside, expected);
    EXPECT_TRUE(DisabledTopLevels().empty());
    EXPECT_EQ(GetActiveWindow(), main->Handle());
}

TEST_F(FormModalTest, AMessageBoxIsOwnedByTheActiveForm) {
    HWND owner = nullptr;
    bool mainEnabled = true;
    // The owner and the enabled state are read while the box is up and compared later, since the
    // box is gone once MessageDlg returns. Return chooses Yes, hence mrYes.
    WhenShown([&] {
        const HWND box = GetActiveWindow();
        owner = GetWindow(box, GW_OWNER);
        mainEnabled = IsWindowEnabled(main->Handle()) != FALSE;
        Press(VK_RETURN);
    });
    EXPECT_EQ(MessageDlg("Save changes?", mtConfirmation, mbYesNo), mrYes);
    EXPECT_EQ(owner, main->Handle());
    EXPECT_FALSE(mainEnabled);
    EXPECT_EQ(GetFocus(), edit->Handle());
}

// The loop's own wait fails (the display went away) while a box runs in a key handler: the
// error leaves through the box's loop and the handler to the outermost caller, and is not
// reported on the way, so that the program tells it once.
TEST_F(FormModalTest, AFailingWaitLeavesThroughTheModalLoopUnreported) {
    edit->SetOnKeyDown([](TObject*, WORD& key, TShiftState) {
        if (key == VK_F5)
            MessageDlg("Save changes?", mtConfirmation, mbYesNo);
    });
    // The hook is set from inside the box's loop, so it is the next wait of that loop that throws.
    // Set any earlier, it could fail before the box was running.
    WhenShown([] { SetMessageWaitHook([](int) { throw Exception("The display went away"); }); });
    // Removes the hook however the test ends, so that later tests can wait for messages again.
    const TScopeGuard unhook([] { SetMessageWaitHook({}); });
    testing::internal::CaptureStderr();
    EXPECT_THROW(Press(VK_F5), Exception);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // Zero means that the application's own exception handling did not take the error on its way
    // out to Press.
    EXPECT_EQ(Application->ExceptionCount(), 0);
    EXPECT_TRUE(DisabledTopLevels().empty());
}

} // namespace
} // namespace fw::test
