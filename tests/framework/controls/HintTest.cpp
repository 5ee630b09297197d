// Hints on the manual clock, under injected mouse moves: the hint window opens below the pointer
// after the pause, in the info colours, and closes after the hide pause, on leaving, on a press
// and on a key; the next control's hint follows after the short pause.

#include "qeledit/framework/controls/HintWindow.h"
#include "qeledit/framework/controls/Panel.h"
#include "qeledit/framework/controls/SpeedButton.h"

#include "ControlTestFixture.h"

#include "qeledit/framework/win/Input.h"
#include "qeledit/framework/win/InputFocus.h"
#include "qeledit/framework/win/ScreenPicture.h"
#include "qeledit/framework/win/WindowPos.h"

#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

using namespace fw;

namespace {

class HintTest : public test::ControlTestFixture {
protected:
    void SetUp() override {
        ControlTestFixture::SetUp();
        form_ = MakeForm(320, 200);
        form_->SetColor(clBtnFace);
        // Switched on at the form, and the controls below follow their parent unless they are
        // given a setting of their own.
        form_->SetShowHint(true);
        panel_ = new TPanel(form_);
        panel_->SetParent(form_);
        panel_->SetBounds(10, 10, 200, 60);
        // The part before the bar is shown in the hint window, the part after it goes to
        // Application's Hint. A text without a bar, like the button's, serves for both.
        panel_->SetHint("The tool bar|Tools for the text");
        bold_ = new TSpeedButton(form_);
        bold_->SetParent(panel_);
        bold_->SetBounds(10, 10, 40, 30);
        bold_->SetCaption("B");
        bold_->SetHint("Bold");
        edit_ = new test::TSpyEdit(form_, &log_);
        edit_->SetParent(form_);
        edit_->SetBounds(10, 120, 150, 24);
        Pump();
    }

    bool Showing() const {
        THintWindow* w = Application->HintController().Window();
        // Asks both the control and the window system, so a window that only one of them regards
        // as visible doesn't count.
        return w != nullptr && w->Visible() && IsWindowVisible(w->Handle());
    }
    std::string Shown() const {
        // An empty string means that no hint is showing, which lets a test check for the text and
        // for its absence in the same way.
        return Showing() ? Application->HintController().Window()->Caption() : std::string();
    }

    TForm* form_ = nullptr;
    TPanel* panel_ = nullptr;
    TSpeedButton* bold_ = nullptr;
    test::TSpyEdit* edit_ = nullptr;
    test::TLog log_;
};

TEST_F(HintTest, ShowsAfterThePauseBelowThePointerAndHidesAfterTheHidePause) {
    std::vector<std::string> statusLines;
    Application->SetOnHint([&](TObject*) { statusLines.push_back(Application->Hint()); });
    MouseMove(bold_, 20, 15);
    EXPECT_EQ(statusLines, std::vector<std::string>{"Bold"}) << "OnHint at once";
    // Stops one tick short of the pause and then adds that tick, so a hint that opens too early or
    // too late fails.
    Advance(Application->HintPause() - 1);
    Pump();
    EXPECT_FALSE(Showing());
    Advance(1);
    Pump();
    ASSERT_TRUE(Showing());
    EXPECT_EQ(Shown(), "Bold");

    THintWindow* window = Application->HintController().Window();
    RECT r;
    GetWindowRect(window->Handle(), &r);
    const POINT cursor = ScreenPoint(bold_, 20, 15);
    EXPECT_EQ(r.left, cursor.x);
    EXPECT_GT(r.top, cursor.y) << "below the pointer";
    EXPECT_NE(GetWindowLongA(window->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    EXPECT_NE(GetActiveWindow(), window->Handle()) << "a hint never takes the activation";

    // Its pixels: a dark border, the info background, text in the info colour.
    UpdateAllWindows();
    const Surface* pixels = GetWindowSurface(window->Handle());
    ASSERT_NE(pixels, nullptr);
    const auto rgb = [&](int X, int Y) {
        // The mask drops the top byte, so just the three colour bytes are compared.
        return Surface::ColorRefFromArgb(pixels->Pixel(X, Y)) & 0xFFFFFF;
    };
    EXPECT_EQ(rgb(0, 0), ColorToRGB(clWindowFrame) & 0xFFFFFF);
    EXPECT_EQ(rgb(2, 2), ColorToRGB(clInfoBk) & 0xFFFFFF);
    bool text = false;
    // Looks for at least one pixel in the exact text colour, without relying on where the letters
    // fall.
    for (int y = 0; y < pixels->Height(); ++y)
        for (int x = 0; x < pixels->Width(); ++x)
            text = text || rgb(x, y) == (ColorToRGB(clInfoText) & 0xFFFFFF);
    EXPECT_TRUE(text) << "the hint's text is drawn";
    const std::string path = (std::filesystem::temp_directory_path() / "hint-bold.png").string();
    WritePng(ComposeScreen(4), path);
    std::cout << "picture: " << path << '\n';

    Advance(Application->HintHidePause());
    Pump();
    EXPECT_FALSE(Showing());
    // Still inside the button, so it doesn't count as a new arrival and even a full pause brings
    // nothing back.
    MouseMove(bold_, 22, 16);
    Advance(Application->HintPause());
    Pump();
    EXPECT_FALSE(Showing()) << "moving within the control does not bring it back";
}

TEST_F(HintTest, TheNearestHintFromThePointerUpAndTheShortPauseBetweenControls) {
    // The point lies to the right of the button, which covers x 10 to 49 of the panel.
    MouseMove(panel_, 150, 30); // on the panel, beside the button
    Advance(Application->HintPause());
    Pump();
    EXPECT_EQ(Shown(), "The tool bar") << "the short part";
    EXPECT_EQ(Application->Hint(), "Tools for the text") << "the long part";

    MouseMove(bold_, 20, 15);
    EXPECT_FALSE(Showing()) << "the panel's hint goes at once";
    // The short pause is enough because a hint was showing until this move.
    Advance(Application->HintShortPause());
    Pump();
    EXPECT_EQ(Shown(), "Bold") << "and the button's follows soon";

    // Rests where no hint applies, which ends the run of quick hints: the short pause below no
    // longer suffices, and the long one is needed.
    MouseMove(form_, 300, 180); // nothing there has a hint
    EXPECT_FALSE(Showing());
    EXPECT_EQ(Application->Hint(), "");
    MouseMove(bold_, 20, 15);
    Advance(Application->HintShortPause());
    Pump();
    EXPECT_FALSE(Showing()) << "after a pause without a hint, the long pause again";
    Advance(Application->HintPause());
    Pump();
    EXPECT_TRUE(Showing());
}

TEST_F(HintTest, APressAKeyOrLeavingHidesIt) {
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"a press",
         [&] {
             MouseDown(bold_, 20, 15);
             MouseUp(bold_, 20, 15);
         }},
        {"a key", [&] { Press(VK_SHIFT); }},
        {"the pointer leaving the program",
         [&] {
             InjectMouseLeave();
             Pump();
         }},
        {"the pointer on a control without a hint", [&] { MouseMove(edit_, 5, 5); }},
    };
    // Gives the injected key a window to go to.
    edit_->SetFocus();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Leaves the button first, so that the next move enters it anew; moving about inside it
        // would not open a hint again after the previous case.
        MouseMove(form_, 300, 180);
        MouseMove(bold_, 20, 15);
        Advance(Application->HintPause());
        Pump();
        ASSERT_TRUE(Showing());
        c.act();
        EXPECT_FALSE(Showing());
        // Waits a full pause more, because a timer still running from before would reopen the hint
        // at this point.
        Advance(Application->HintPause());
        Pump();
        EXPECT_FALSE(Showing()) << "nor does it come back by itself";
    }
}

TEST_F(HintTest, TheSwitchesAndOnShowHintDecide) {
    struct Case {
        const char* what;
        std::function<void()> set;
        std::string want; // "" for no hint
    };
    const Case cases[] = {
        {"everything on", [] {}, "Bold"},
        {"the application's switch off", [] { Application->SetShowHint(false); }, ""},
        {"the control's own ShowHint off", [&] { bold_->SetShowHint(false); }, ""},
        {"the form's off, followed by its children", [&] { form_->SetShowHint(false); }, ""},
        {"the form's off, the control's own on",
         [&] {
             // The button gets its own setting, so it no longer follows the form and shows its
             // hint although the form's switch is off.
             form_->SetShowHint(false);
             bold_->SetShowHint(true);
         },
         "Bold"},
        {"OnShowHint changes the text",
         [] {
             Application->SetOnShowHint([](std::string& HintStr, bool&, THintInfo& Info) {
                 // The handler's HintStr is what gets shown, while Info holds the original text:
                 // "Bold" becomes "Bold (Ctrl+B)".
                 HintStr = Info.HintStr + " (Ctrl+B)";
             });
         },
         "Bold (Ctrl+B)"},
        {"OnShowHint refuses",
         [] {
             Application->SetOnShowHint(
                 [](std::string&, bool& CanShow, THintInfo&) { CanShow = false; });
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Moves away and then puts back the switches, the handler and the link to the parent's
        // setting, so no case inherits anything from the one before. The case's own change must
        // come after this, and the pointer enters the button last.
        MouseMove(form_, 300, 180);
        Application->SetShowHint(true);
        Application->SetOnShowHint(nullptr);
        form_->SetShowHint(true);
        bold_->SetParentShowHint(true);
        panel_->SetParentShowHint(true);
        c.set();
        MouseMove(bold_, 20, 15);
        Advance(Application->HintPause());
        Pump();
        EXPECT_EQ(Shown(), c.want);
    }
}

} // namespace
