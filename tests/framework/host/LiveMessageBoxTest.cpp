// An error in a live program: Application->HandleException shows a modal box on the X display,
// over the active form, and Enter typed through X closes it.

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/controls/Application.h"
#include "qeledit/framework/controls/CustomEdit.h"
#include "qeledit/framework/controls/Form.h"
#include "qeledit/framework/controls/MessageDialog.h"
#include "qeledit/framework/controls/Screen.h"
#include "qeledit/framework/graphics/Png.h"
#include "qeledit/framework/win/MessageBeep.h"
#include "qeledit/framework/win/SystemMetrics.h"
#include "qeledit/framework/win/WindowTimers.h"

#include "tests/framework/host/LiveX11Fixture.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace fw;
using namespace live;

namespace {

TMessageForm* OpenBox() {
    for (int i = 0; i < fw::Screen->FormCount(); ++i)
        if (auto* box = dynamic_cast<TMessageForm*>(fw::Screen->Forms(i)); box && box->Visible())
            return box;
    return nullptr;
}

// What the timer sees while the box's modal loop runs; the test reads it afterwards.
struct Watch {
    std::function<bool()> act; // true once it answered
    std::chrono::steady_clock::time_point deadline;
    bool answered = false;
    bool timedOut = false;
};
Watch watch;

// Runs watch.act while the box's loop runs, until it answers; past the deadline it ends the loop
// itself.
UINT_PTR StartWatch() {
    watch.answered = false;
    watch.timedOut = false;
    return SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR, DWORD) {
        if (std::chrono::steady_clock::now() > watch.deadline) {
            watch.timedOut = true;
            if (TMessageForm* form = OpenBox())
                form->SetModalResult(mrCancel);
        } else if (!watch.answered) {
            watch.answered = watch.act();
        }
    });
}

class LiveMessageBox : public LiveX11 {
protected:
    void TearDown() override {
        main_.reset();
        LiveX11::TearDown();
    }
    // The open box once X shows it and it is active.
    TMessageForm* ShownBox() {
        TMessageForm* form = OpenBox();
        return form && Viewable(form->Handle()) && form->Active() ? form : nullptr;
    }
    std::unique_ptr<TForm> main_;
};

TEST_F(LiveMessageBox, AnErrorShowsAModalBoxOverTheActiveFormAndEnterClosesIt) {
    EXPECT_TRUE(ScreenShown());
    main_ = std::make_unique<TForm>(nullptr);
    main_->SetBorderStyle(bsSingle);
    main_->SetBounds(100, 80, 500, 300);
    main_->SetCaption("Main form");
    main_->Show();
    ASSERT_TRUE(PumpUntil([&] { return Viewable(main_->Handle()) && main_->Active(); }));

    std::string shown;
    RECT box{};
    const std::string picture =
        (std::filesystem::temp_directory_path() / "qel-live-message-box.png").string();
    watch.deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLiveDeadlineMs);
    watch.act = [&] {
        TMessageForm* form = ShownBox();
        if (form == nullptr)
            return false;
        // Enter goes where the X focus is.
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(user_, &focus, &revert);
        if (focus != presenter_.XWindowOf(form->Handle()))
            return false;
        // Painted in X as in the window system, then answered as a person would.
        if (CountDifferences(Grab(form->Handle()), *GetWindowSurface(form->Handle())) != 0)
            return false;
        shown = form->Message();
        box = form->BoundsRect();
        WritePng(Grab(form->Handle()), picture);
        Tap(XK_Return);
        return true;
    };
    const UINT_PTR timer = StartWatch();
    testing::internal::CaptureStderr();
    try {
        throw Exception("The database file is locked");
    } catch (...) {
        Application->HandleException(nullptr);
    }
    KillTimer(nullptr, timer);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(watch.timedOut) << "the box did not show, or Enter did not close it";
    EXPECT_EQ(shown, "The database file is locked");
    EXPECT_NE(err.find("The database file is locked"), std::string::npos);
    EXPECT_EQ(OpenBox(), nullptr);
    const RECT over = main_->BoundsRect();
    EXPECT_NEAR((box.left + box.right) / 2, (over.left + over.right) / 2, 1);
    EXPECT_NEAR((box.top + box.bottom) / 2, (over.top + over.bottom) / 2, 1);
}

// The box is a modal dialog of the form it covers, and a click on that form leaves it up: the
// click does nothing there, and the box keeps the focus and its place above.
TEST_F(LiveMessageBox, TheBoxIsModalOverItsOwnerAndSurvivesAClickOnIt) {
    main_ = std::make_unique<TForm>(nullptr);
    main_->SetBorderStyle(bsSingle);
    main_->SetBounds(100, 80, 500, 300);
    main_->SetCaption("Main form");
    int mainPresses = 0;
    main_->SetOnMouseDown([&](TObject*, TMouseButton, TShiftState, int, int) { ++mainPresses; });
    main_->Show();
    ASSERT_TRUE(PumpUntil([&] { return Viewable(main_->Handle()) && main_->Active(); }));
    const Window mainX = presenter_.XWindowOf(main_->Handle());

    Window transientFor = 0;
    std::vector<long> type;
    std::vector<long> state;
    bool clicked = false;
    std::size_t beeps = 0;
    bool stillUp = false;
    bool kept = false;
    watch.deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLiveDeadlineMs);
    watch.act = [&] {
        TMessageForm* form = ShownBox();
        if (form == nullptr)
            return false;
        const Window boxX = presenter_.XWindowOf(form->Handle());
        if (!clicked) {
            XGetTransientForHint(user_, boxX, &transientFor);
            type = Property32(boxX, "_NET_WM_WINDOW_TYPE", XA_ATOM);
            state = Property32(boxX, "_NET_WM_STATE", XA_ATOM);
            beeps = MessageBeepCount();
            // The top left of the main form, clear of the box in its middle.
            RECT r = main_->BoundsRect();
            ClickAt(main_->Handle(), POINT{r.left + 20, r.top + 40});
            // Nor can the window manager's close button close it meanwhile.
            SendDeleteRequest(mainX);
            clicked = true;
            return false;
        }
        if (MessageBeepCount() < beeps + 2)
            return false; // the press and the close request have not both arrived yet
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(user_, &focus, &revert);
        Window rootReturn = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        XQueryTree(user_, DefaultRootWindow(user_.Get()), &rootReturn, &parent, &children, &count);
        const std::vector<Window> stack(children, children + count); // bottom first
        XFree(children);
        const auto at = [&](Window w) { return std::find(stack.begin(), stack.end(), w); };
        stillUp = Viewable(form->Handle()) && focus == boxX;
        kept = at(boxX) > at(mainX);
        Tap(XK_Return);
        return true;
    };
    const UINT_PTR timer = StartWatch();
    EXPECT_EQ(MessageDlg("Discard the changes?", mtConfirmation, mbOKCancel), mrOk);
    KillTimer(nullptr, timer);
    EXPECT_FALSE(watch.timedOut) << "the box did not show, or the click did not reach it";
    EXPECT_EQ(transientFor, mainX);
    const auto atom = [&](const char* name) {
        return std::vector<long>{static_cast<long>(XInternAtom(user_, name, False))};
    };
    EXPECT_EQ(type, atom("_NET_WM_WINDOW_TYPE_DIALOG"));
    EXPECT_EQ(state, atom("_NET_WM_STATE_MODAL"));
    EXPECT_TRUE(stillUp);
    EXPECT_TRUE(kept);
    EXPECT_EQ(mainPresses, 0);
    EXPECT_TRUE(main_->Visible());
    EXPECT_TRUE(IsWindowEnabled(main_->Handle()));
}

// Keys typed at the owner while the box is up change nothing there: X is told to focus the
// owner's window, the keys go there, and the owner's edit keeps its text. The box, answered
// last, proves that every key before it has been handled.
TEST_F(LiveMessageBox, KeysTypedAtTheOwnerWhileTheBoxIsUpChangeNothing) {
    main_ = std::make_unique<TForm>(nullptr);
    main_->SetBorderStyle(bsSingle);
    main_->SetBounds(100, 80, 500, 300);
    main_->SetCaption("Main form");
    auto* edit = new TEdit(main_.get());
    edit->SetParent(main_.get());
    edit->SetBounds(20, 20, 200, 24);
    edit->SetText("keep");
    main_->SetActiveControl(edit);
    main_->Show();
    ASSERT_TRUE(PumpUntil([&] { return Viewable(main_->Handle()) && edit->Focused(); }));
    const Window mainX = presenter_.XWindowOf(main_->Handle());

    bool typed = false;
    watch.deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLiveDeadlineMs);
    watch.act = [&] {
        TMessageForm* form = ShownBox();
        if (form == nullptr)
            return false;
        const Window boxX = presenter_.XWindowOf(form->Handle());
        if (!typed) {
            XSetInputFocus(user_, mainX, RevertToParent, CurrentTime);
            for (KeySym sym : {XK_z, XK_BackSpace, XK_Delete, XK_End, XK_BackSpace, XK_q})
                Tap(sym);
            typed = true;
            return false;
        }
        XSetInputFocus(user_, boxX, RevertToParent, CurrentTime);
        Tap(XK_Return);
        return true;
    };
    const UINT_PTR timer = StartWatch();
    const TModalResult answer = MessageDlg("Discard the changes?", mtConfirmation, mbOKCancel);
    KillTimer(nullptr, timer);
    EXPECT_FALSE(watch.timedOut) << "the box did not show, or Enter did not reach it";
    EXPECT_TRUE(typed);
    EXPECT_EQ(answer, mrOk);
    EXPECT_EQ(edit->Text(), "keep");
    EXPECT_EQ(edit->Modified(), false);
    EXPECT_TRUE(IsWindowEnabled(main_->Handle()));
}

} // namespace
