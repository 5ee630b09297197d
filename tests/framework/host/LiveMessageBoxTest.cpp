// An error in a live program: Application->HandleException shows a modal box on the X display,
// over the active form, and Enter typed through X closes it.

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/controls/Application.h"
#include "qeledit/framework/controls/Form.h"
#include "qeledit/framework/controls/MessageDialog.h"
#include "qeledit/framework/controls/Screen.h"
#include "qeledit/framework/graphics/Png.h"
#include "qeledit/framework/win/SystemMetrics.h"
#include "qeledit/framework/win/WindowTimers.h"

#include "tests/framework/host/LiveX11Fixture.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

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

class LiveMessageBox : public LiveX11 {
protected:
    void TearDown() override {
        main_.reset();
        LiveX11::TearDown();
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
        TMessageForm* form = OpenBox();
        if (!form || !Viewable(form->Handle()) || !form->Active())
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
    // Runs until the box's loop ends; past the deadline it ends the loop itself.
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR, DWORD) {
        if (std::chrono::steady_clock::now() > watch.deadline) {
            watch.timedOut = true;
            if (TMessageForm* form = OpenBox())
                form->SetModalResult(mrCancel);
        } else if (!watch.answered) {
            watch.answered = watch.act();
        }
    });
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

} // namespace
