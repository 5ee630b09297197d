/*
 * Tests the framework's message boxes: button order and captions, answers by key, letter, arrow or
 * click, layout and painting, and the modal calls. Most tests build a box through the fixture,
 * show it without a modal loop, send input and read ModalResult while the form still exists. The
 * modal tests can't act after the call, because it doesn't return until the box is answered. They
 * queue an action on a timer first, then make the blocking call, and the action finds the box
 * through Screen.
 */
#include "qeledit/framework/controls/MessageDialog.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/controls/Screen.h"
#include "qeledit/framework/controls/SpeedButton.h"
#include "qeledit/framework/win/InputFocus.h"
#include "qeledit/framework/win/SystemMetrics.h"
#include "qeledit/framework/win/WindowTimers.h"

#include "tests/framework/controls/ControlTestFixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace fw;

namespace {

// A box that shows (non-modally), with what it offers.
class MessageDialogTest : public test::ControlTestFixture {
protected:
    // The last test turns the shown state on. Resetting it here keeps that state out of the next
    // test, also when a failed assertion leaves a test early.
    void TearDown() override {
        SetScreenShown(false);
        ControlTestFixture::TearDown();
    }

    // The caller owns the form, so in the table loops each box is destroyed at the end of its pass
    // and the next key meets a new one.
    std::unique_ptr<TMessageForm> Shown(const std::string& Msg, TMsgDlgType Type,
                                        TMsgDlgButtons Buttons) {
        std::unique_ptr<TMessageForm> form(CreateMessageDialog(Msg, Type, Buttons));
        form->Show();
        Pump();
        return form;
    }

    // Captions come in the order of Buttons(), so comparing the vectors checks the order of the
    // buttons as well as their text.
    static std::vector<std::string> Captions(const TMessageForm& Form) {
        std::vector<std::string> captions;
        for (const TSpeedButton* b : Form.Buttons())
            captions.push_back(b->Caption());
        return captions;
    }

    // The message box the application shows, once one is up.
    static TMessageForm* OpenBox() {
        // Forms that aren't message boxes, and boxes no longer visible, are skipped; the first
        // match wins, and null means no box is up.
        for (int i = 0; i < Screen->FormCount(); ++i)
            if (auto* box = dynamic_cast<TMessageForm*>(Screen->Forms(i)); box && box->Visible())
                return box;
        return nullptr;
    }

    // Runs Act on the manual clock once the modal loop waits, as a person would answer.
    void WhenShown(std::function<void()> Act) {
        answer_ = std::move(Act);
        // Call this before the blocking call. A timer without a window gets its id from the
        // system, so the callback kills the id it is handed. Without that the timer would repeat
        // and answer again. The lambda must capture nothing to serve as a plain callback, which is
        // why it reaches the fixture through current_.
        SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR id, DWORD) {
            KillTimer(nullptr, id);
            current_->answer_();
        });
        current_ = this;
    }

    // Kept in the fixture because the action runs after WhenShown has returned.
    std::function<void()> answer_;
    static inline MessageDialogTest* current_ = nullptr;
};

TEST_F(MessageDialogTest, ButtonsKeysAndResults) {
    // The edge cases: Escape on a lone OK gives mrOk, while Abort/Retry/Ignore has nothing for
    // Escape and stays at mrNone. The set written as YesToAll, NoToAll, Yes still shows Yes first,
    // and 'A' picks "Yes to &All" by its underlined letter.
    const struct {
        TMsgDlgButtons buttons;
        std::vector<std::string> captions;
        TVirtualKey key;
        TModalResult result;
    } cases[] = {
        {{mbOK}, {"OK"}, VK_RETURN, mrOk},
        {{mbOK}, {"OK"}, VK_ESCAPE, mrOk},
        {mbOKCancel, {"OK", "Cancel"}, VK_RETURN, mrOk},
        {mbOKCancel, {"OK", "Cancel"}, VK_ESCAPE, mrCancel},
        {mbYesNo, {"&Yes", "&No"}, VK_RETURN, mrYes},
        {mbYesNo, {"&Yes", "&No"}, VK_ESCAPE, mrNo},
        {mbYesNoCancel, {"&Yes", "&No", "Cancel"}, VK_ESCAPE, mrCancel},
        {mbAbortRetryIgnore, {"&Abort", "&Retry", "&Ignore"}, VK_RETURN, mrAbort},
        {mbAbortRetryIgnore, {"&Abort", "&Retry", "&Ignore"}, VK_ESCAPE, mrNone},
        {{mbYesToAll, mbNoToAll, mbYes}, {"&Yes", "N&o to All", "Yes to &All"}, 'A', mrYesToAll},
        {mbYesNoCancel, {"&Yes", "&No", "Cancel"}, 'N', mrNo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.captions.back() + " with key " + std::to_string(c.key));
        const auto form = Shown("Question", mtConfirmation, c.buttons);
        EXPECT_EQ(Captions(*form), c.captions);
        Press(c.key);
        EXPECT_EQ(form->ModalResult(), c.result);
    }
}

// Alt with the underlined letter answers as the letter alone does; Alt with any other letter
// answers nothing.
TEST_F(MessageDialogTest, AltWithTheUnderlinedLetterAnswers) {
    // 'O' answers "N&o to All" but not "OK", whose caption has no ampersand.
    const struct {
        TMsgDlgButtons buttons;
        TVirtualKey key;
        TModalResult result;
    } cases[] = {
        {mbYesNoCancel, 'N', mrNo},
        {mbYesNoCancel, 'Y', mrYes},
        {{mbYesToAll, mbNoToAll, mbYes}, 'O', mrNoToAll},
        {mbAbortRetryIgnore, 'R', mrRetry},
        {mbAbortRetryIgnore, 'X', mrNone},
        {mbOKCancel, 'O', mrNone},
    };
    for (const auto& c : cases) {
        // A letter's virtual key code equals its capital in ASCII, so the cast gives a readable
        // trace such as "Alt+N".
        SCOPED_TRACE("Alt+" + std::string(1, static_cast<char>(c.key)));
        const auto form = Shown("Question", mtConfirmation, c.buttons);
        Chord({VK_MENU}, c.key);
        EXPECT_EQ(form->ModalResult(), c.result);
    }
}

TEST_F(MessageDialogTest, ArrowsAndTabMoveTheDefaultButton) {
    const auto form = Shown("Save the changes?", mtConfirmation, mbYesNoCancel);
    EXPECT_EQ(form->DefaultIndex(), 0);
    Press(VK_RIGHT);
    Press(VK_RIGHT);
    EXPECT_EQ(form->DefaultIndex(), 2);
    Press(VK_TAB); // wraps round
    EXPECT_EQ(form->DefaultIndex(), 0);
    Press(VK_LEFT);
    EXPECT_EQ(form->DefaultIndex(), 2);
    // The default is framed: dark pixels just outside its bevel, none beside another button.
    const Surface& pixels = Paint(form.get());
    const RECT chosen = form->Buttons()[2]->BoundsRect();
    const RECT other = form->Buttons()[0]->BoundsRect();
    EXPECT_EQ(pixels.PixelColor(chosen.left - 1, (chosen.top + chosen.bottom) / 2), 0x000000u);
    EXPECT_NE(pixels.PixelColor(other.left - 1, (other.top + other.bottom) / 2), 0x000000u);
    // Enter takes the button the arrows reached, index 2, rather than the initial default.
    Press(VK_RETURN);
    EXPECT_EQ(form->ModalResult(), mrCancel);
}

TEST_F(MessageDialogTest, AClickOnAButtonAnswers) {
    const auto form = Shown("Retry?", mtWarning, mbAbortRetryIgnore);
    const TSpeedButton* retry = form->Buttons()[1];
    Click(retry, 10, 10);
    EXPECT_EQ(form->ModalResult(), mrRetry);
}

TEST_F(MessageDialogTest, LongTextIsWrappedAndTheBoxCentresOverTheActiveForm) {
    TForm* main = MakeForm(600, 400, bsSingle);
    SetFocus(main->Handle());
    Pump();
    // The box is to be centred over the active form, so the position checks below mean nothing
    // unless main is active first.
    ASSERT_EQ(Screen->ActiveForm(), main);
    const std::string message =
        "The file could not be saved because the folder it belongs to is no longer there; "
        "choose another folder and try again.\nNothing was lost.";
    const auto form = Shown(message, mtError, {mbOK});
    EXPECT_EQ(form->Caption(), "Error");
    EXPECT_LE(form->ClientWidth(), 360 + 32 + 3 * 12);
    EXPECT_GT(form->ClientHeight(), 4 * form->Canvas()->TextHeight("Ag"));
    const RECT over = main->BoundsRect();
    const RECT box = form->BoundsRect();
    // Integer halving can drop half a pixel on either side, hence the tolerance of 1.
    EXPECT_NEAR((box.left + box.right) / 2, (over.left + over.right) / 2, 1);
    EXPECT_NEAR((box.top + box.bottom) / 2, (over.top + over.bottom) / 2, 1);
    // The red disc of an error, and dark ink of the text right of it.
    const Surface& pixels = Paint(form.get());
    EXPECT_EQ(pixels.PixelColor(12 + 16, 12 + 4), 0x0000C0u); // COLORREF: 0x00BBGGRR
    // Counts pure black pixels in the first two text lines; each true comparison adds 1.
    int ink = 0;
    for (int y = 12; y < 12 + 2 * form->Canvas()->TextHeight("Ag"); ++y)
        for (int x = 56; x < form->ClientWidth() - 12; ++x)
            ink += pixels.PixelColor(x, y) == 0x000000u;
    EXPECT_GT(ink, 100);
    SavePng(form.get(), "qel-message-error.png");
    const auto question =
        Shown("Replace the existing file \"notes.txt\"?", mtConfirmation, mbYesNoCancel);
    SavePng(question.get(), "qel-message-confirm.png");
    const auto warning = Shown("The disk is almost full.", mtWarning, mbOKCancel);
    SavePng(warning.get(), "qel-message-warning.png");
}

TEST_F(MessageDialogTest, MessageDlgAndShowMessageRunModally) {
    WhenShown([this] {
        TMessageForm* box = OpenBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->Message(), "Delete it?");
        Press(VK_ESCAPE);
    });
    EXPECT_EQ(MessageDlg("Delete it?", mtConfirmation, mbYesNo), mrNo);
    EXPECT_EQ(OpenBox(), nullptr);

    // The caption of ShowMessage's box is the application title, unlike the mtError box above,
    // which reads "Error".
    Application->SetTitle("Fruit shop");
    WhenShown([this] {
        TMessageForm* box = OpenBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->Caption(), "Fruit shop");
        EXPECT_EQ(box->DlgType(), mtCustom);
        Press(VK_RETURN);
    });
    ShowMessage("Saved.");
    EXPECT_EQ(OpenBox(), nullptr);
}

TEST_F(MessageDialogTest, HandleExceptionPrintsHeadlessAndShowsABoxWhenSeen) {
    testing::internal::CaptureStderr();
    try {
        throw Exception("Headless failure");
    } catch (...) {
        // Called inside the catch block, while the exception is still current; the argument
        // carries nothing of it.
        Application->HandleException(nullptr);
    }
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Headless failure"), std::string::npos);
    EXPECT_EQ(OpenBox(), nullptr);

    TForm* main = MakeForm(400, 300, bsSingle);
    SetFocus(main->Handle());
    Pump();
    SetScreenShown(true);
    // Copied out by the action, since the box is gone once HandleException returns. It would stay
    // empty, and fail the comparison, if the action never ran.
    std::string shown;
    WhenShown([&] {
        TMessageForm* box = OpenBox();
        ASSERT_NE(box, nullptr);
        shown = box->Message();
        EXPECT_EQ(box->DlgType(), mtError);
        EXPECT_EQ(Captions(*box), std::vector<std::string>{"OK"});
        EXPECT_EQ(Screen->ActiveForm(), box);
        Press(VK_RETURN);
    });
    testing::internal::CaptureStderr();
    try {
        throw Exception("Cannot open the file");
    } catch (...) {
        Application->HandleException(nullptr);
    }
    // Ends the capture and drops its text; this half checks the box instead.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(shown, "Cannot open the file");
    EXPECT_EQ(Application->LastExceptionMessage(), "Cannot open the file");
    EXPECT_EQ(OpenBox(), nullptr);
}

} // namespace
