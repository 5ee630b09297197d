/*
 * Drives the global Application object through exception handling, form creation, its message
 * loop, termination, timers and a reset. Forms made with MakeForm or CreateForm get their messages
 * from the queue, which Pump, ProcessMessages or Run empties. Application and Screen are shared
 * state, so the checks on counts, the main form and the title read what earlier steps of the same
 * test left there. Handlers and counters are put in place before the step that sets them off.
 */
#include "tests/framework/controls/ControlTestFixture.h"

#include "qeledit/framework/controls/CustomControl.h"
#include "qeledit/framework/controls/Screen.h"
#include "qeledit/framework/draw/DeviceContext.h"
#include "qeledit/framework/win/WindowTimers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace fw::test {
namespace {

class ApplicationTest : public ControlTestFixture {};

// HandleException is given only a sender, so it has to be called inside the catch block, while the
// exception is still the current one. What is not a std::exception, such as the thrown 42, has no
// text of its own and gets a fixed message.
TEST_F(ApplicationTest, HandleExceptionRecordsTheMessageWithoutAHook) {
    const struct {
        std::function<void()> raise;
        std::string message;
    } cases[] = {
        {[] { throw EInvalidOperation("bad operation"); }, "bad operation"},
        {[] { throw std::runtime_error("plain std"); }, "plain std"},
        {[] { throw 42; }, "An exception of an unknown type was raised"},
    };
    int count = 0;
    for (const auto& c : cases) {
        try {
            c.raise();
        } catch (...) {
            Application->HandleException(nullptr);
        }
        EXPECT_EQ(Application->LastExceptionMessage(), c.message);
        // The count rises by one for each exception handled, whatever its type.
        EXPECT_EQ(Application->ExceptionCount(), ++count);
    }
}

// An exception leaving OnPaint must not leave the paint half open. It is reported once with the
// form as sender, the device context is released, and the same form can paint again afterwards.
TEST_F(ApplicationTest, ExceptionInPaintGoesToTheHookAndPaintingGoesOn) {
    TForm* form = MakeForm(100, 60);
    form->SetColor(clWhite);
    bool fail = true;
    form->SetOnPaint([&](TObject*) {
        if (fail)
            throw EInvalidOperation("paint failed");
        // Reached only once fail is false, so a red pixel at (5, 5) proves that the second paint
        // ran the handler to its end.
        form->Canvas()->Brush().SetColor(clRed);
        form->Canvas()->FillRect(RECT{0, 0, 10, 10});
    });
    std::vector<std::pair<TObject*, std::string>> reported;
    Application->SetOnException(
        [&](TObject* sender, const std::exception& e) { reported.emplace_back(sender, e.what()); });
    form->Invalidate();
    Paint(form);
    // An assertion that stops the test, since the next lines index the first entry.
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].first, form);
    EXPECT_EQ(reported[0].second, "paint failed");
    EXPECT_TRUE(Application->LastExceptionMessage().empty()); // the hook took it
    EXPECT_EQ(LiveDeviceContextCount(), 0u);                  // no paint DC left behind

    fail = false;
    // The form is invalidated again so that there is something to paint after the failed attempt.
    form->Invalidate();
    EXPECT_EQ(Paint(form).PixelColor(5, 5), RGB(255, 0, 0));
}

TEST_F(ApplicationTest, CreateFormMakesTheFirstFormTheMainForm) {
    TForm* first = nullptr;
    TForm* second = nullptr;
    Application->CreateForm(first);
    Application->CreateForm(second);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Application->MainForm(), first);
    EXPECT_EQ(first->Owner(), Application);
    EXPECT_EQ(Screen->FormCount(), 2);
    // A class that is not a form is refused with an exception.
    EXPECT_THROW(Application->CreateForm(&TCustomControl::ClassInfo), EInvalidOperation);
    delete first;
    // Deleting the main form clears MainForm; the second form does not move up into its place.
    EXPECT_EQ(Application->MainForm(), nullptr);
}

TEST_F(ApplicationTest, RunEndsWhenTheMainFormCloses) {
    TForm* main = nullptr;
    Application->CreateForm(main);
    int shows = 0;
    // Run shows the main form itself, so the handler must be set before it. The close message is
    // posted rather than sent and waits in the queue until the loop picks it up; without it Run
    // would not return.
    main->SetOnShow([&](TObject*) {
        ++shows;
        PostMessageA(main->Handle(), WM_CLOSE, 0, 0);
    });
    Application->Run();
    EXPECT_EQ(shows, 1);
    EXPECT_TRUE(Application->Terminated());
}

// Terminate, and closing the main form, ask every form first (the main form last, and only
// once); one that refuses keeps the application running, with no quit request left queued.
TEST_F(ApplicationTest, TerminateAsksEveryFormsCloseQueryAndStopsAtARefusal) {
    TForm* main = nullptr;
    TForm* other = nullptr;
    Application->CreateForm(main);
    Application->CreateForm(other);
    main->Show();
    other->Show();
    std::string asked;
    bool otherAgrees = false;
    // This handler leaves the flag as it came, which counts as agreeing: the last Terminate below
    // succeeds with it.
    main->SetOnCloseQuery([&](TObject*, bool&) { asked += "main;"; });
    other->SetOnCloseQuery([&](TObject*, bool& CanClose) {
        asked += "other;";
        CanClose = otherAgrees;
    });
    struct Case {
        const char* name;
        std::function<void()> end;
        const char* asked;
    };
    // Terminate begins with the other form, whose refusal ends the round before the main form is
    // asked. A WM_CLOSE reaches the main form first, which asks its own query, and only then the
    // other one refuses.
    const Case refusals[] = {
        {"Terminate", [] { Application->Terminate(); }, "other;"},
        {"main form closed", [&] { PostMessageA(main->Handle(), WM_CLOSE, 0, 0); }, "main;other;"},
    };
    for (const Case& c : refusals) {
        SCOPED_TRACE(c.name);
        asked.clear();
        c.end();
        Pump();
        // A quit request still queued after the first Pump would take effect in this one.
        Pump();
        EXPECT_EQ(asked, c.asked);
        EXPECT_FALSE(Application->Terminated());
        EXPECT_TRUE(main->Visible());
        EXPECT_TRUE(other->Visible());
    }
    asked.clear();
    otherAgrees = true;
    Application->Terminate();
    // With both agreeing, Terminated is already true when Terminate returns, with no Pump in
    // between.
    EXPECT_EQ(asked, "other;main;");
    EXPECT_TRUE(Application->Terminated());
}

TEST_F(ApplicationTest, TimersRunOnTheApplicationsManualClock) {
    ASSERT_NE(Application->ManualClockOrNull(), nullptr);
    EXPECT_EQ(&Application->Clock(), Application->ManualClockOrNull());
    TForm* form = MakeForm();
    // Counts the timer messages on their way through Dispatch and still hands each one on to the
    // form.
    struct TTicker : TForm {
        using TForm::TForm;
        int ticks = 0;
        void Dispatch(TMessage& m) override {
            if (m.Msg == WM_TIMER)
                ++ticks;
            TForm::Dispatch(m);
        }
    };
    auto* ticker = new TTicker(Application);
    ticker->Show();
    SetTimer(ticker->Handle(), 1, 100, nullptr);
    // The manual clock moves by 350 ms without waiting. A timer of 100 ms falls due at 100, 200
    // and 300, which makes 3 ticks.
    Advance(350);
    EXPECT_EQ(ticker->ticks, 3);
    EXPECT_NE(form, nullptr);
}

TEST_F(ApplicationTest, ResetApplicationStartsClean) {
    MakeForm();
    // The flags and the title are moved off their defaults first, so the checks after the reset
    // show that it put them back. The reset also takes away the open form, the manual clock and
    // any timers.
    SysLocale.MiddleEast = true;
    NewStyleControls = false;
    Application->SetTitle("old");
    ResetApplication();
    EXPECT_FALSE(SysLocale.MiddleEast);
    EXPECT_TRUE(NewStyleControls);
    EXPECT_EQ(Screen->FormCount(), 0);
    EXPECT_TRUE(Application->Title().empty());
    EXPECT_EQ(Application->ManualClockOrNull(), nullptr);
    EXPECT_EQ(TimerCount(), 0u);
}

TEST_F(ApplicationTest, ProcessMessagesDeliversPostedMessages) {
    TForm* form = MakeForm();
    struct TCounter : TCustomControl {
        using TCustomControl::TCustomControl;
        int user = 0;
        void Dispatch(TMessage& m) override {
            if (m.Msg == WM_USER + 1)
                ++user;
            TCustomControl::Dispatch(m);
        }
    };
    auto* c = new TCounter(form);
    c->SetParent(form);
    PostMessageA(c->Handle(), WM_USER + 1, 0, 0);
    PostMessageA(c->Handle(), WM_USER + 1, 0, 0);
    // Both posted messages are delivered in one call, which then returns instead of waiting for
    // more and does not end the application.
    Application->ProcessMessages();
    EXPECT_EQ(c->user, 2);
    EXPECT_FALSE(Application->Terminated());
}

} // namespace
} // namespace fw::test
