/*
 * Checks the auto-repeat of a held speed button: the delay before the first click, the steady rate
 * after it, and the ways a repeat ends. Each test presses the button through mouse helpers, moves
 * time on with Advance and looks at the recorded click times. The click handler can be told to
 * raise at a chosen click, and the application's exception handler collects what was raised. The
 * value list has two entries, so the current value also tells whether an odd or even number of
 * clicks went through.
 */
#include "qeledit/components/QelSpeedbutton.h"
#include "tests/components/ComponentsTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace fw;
using qel::test::Lines;

namespace {

class QelSpeedbuttonRepeatTest : public qel::test::ComponentsFixture {
protected:
    // The base set-up runs first because it provides form_. The start time is taken last, so a
    // test that presses straight away measures its clicks from the press.
    void SetUp() override {
        ComponentsFixture::SetUp();
        button_ = new TQelSpeedbutton(form_);
        button_->SetParent(form_);
        button_->SetBounds(20, 20, 40, 24);
        button_->SetQelValues(Lines({"0", "1"}).get());
        button_->SetQelValue("0");
        button_->SetQelRepeatClick(true);
        // The time is recorded before the possible throw, so a failing click still counts in
        // clicks_. With throwAt_ = 2 the second entry is pushed, the size is 2, and the handler
        // raises.
        button_->SetOnClick([this](TObject*) {
            clicks_.push_back(Clock().NowMs());
            if (throwAt_ == static_cast<int>(clicks_.size()))
                throw Exception("Handler failed at click " + std::to_string(throwAt_));
        });
        // An exception that leaves the click handler ends up here as text, which lets a test check
        // that it was reported and not lost.
        Application->SetOnException(
            [this](TObject*, const std::exception& E) { reported_.push_back(E.what()); });
        Pump();
        start_ = Clock().NowMs();
    }

    // Click times relative to the press.
    std::vector<std::uint64_t> Times() const {
        std::vector<std::uint64_t> times;
        for (std::uint64_t t : clicks_)
            times.push_back(t - start_);
        return times;
    }

    TQelSpeedbutton* button_ = nullptr;
    std::vector<std::uint64_t> clicks_;
    std::vector<std::string> reported_;
    int throwAt_ = 0; // the click whose handler raises, 1-based; 0 for none
    std::uint64_t start_ = 0;
};

TEST_F(QelSpeedbuttonRepeatTest, HeldButtonClicksAfter400ThenEvery100AndOnRelease) {
    MouseDown(button_, 5, 5);
    ASSERT_NE(button_->RepeatTimer(), nullptr);
    EXPECT_EQ(button_->RepeatTimer()->Owner(), button_);
    EXPECT_TRUE(button_->MouseCapture());
    // One millisecond short of the delay must give nothing, and the next one must give the click.
    // Together the two steps pin the delay to exactly 400.
    Advance(399);
    EXPECT_TRUE(clicks_.empty());
    Advance(1);
    EXPECT_EQ(Times(), (std::vector<std::uint64_t>{400}));
    EXPECT_EQ(button_->QelValue(), "1");
    Advance(100);
    EXPECT_EQ(Times(), (std::vector<std::uint64_t>{400, 500}));
    EXPECT_EQ(button_->QelValue(), "0");
    // Five more intervals bring the clicks at 600 to 1000, seven in all. The release adds the
    // eighth, and an even count leaves the value at "0".
    Advance(500);
    EXPECT_EQ(Times(), (std::vector<std::uint64_t>{400, 500, 600, 700, 800, 900, 1000}));

    MouseUp(button_, 5, 5);
    EXPECT_EQ(clicks_.size(), 8u); // the release over the button clicks once more
    EXPECT_FALSE(button_->RepeatTimer()->Running());
    Advance(1000);
    EXPECT_EQ(clicks_.size(), 8u);
    EXPECT_EQ(button_->QelValue(), "0");

    // The next press starts at 400 ms again, with the same timer.
    TTimer* timer = button_->RepeatTimer();
    start_ = Clock().NowMs();
    MouseDown(button_, 5, 5);
    EXPECT_EQ(button_->RepeatTimer(), timer);
    // 150 ms is longer than the repeat interval but shorter than the first delay. A timer still
    // set to 100 ms would click here.
    Advance(150);
    EXPECT_EQ(clicks_.size(), 8u);
    Advance(250);
    EXPECT_EQ(clicks_.size(), 9u);
    MouseUp(button_, 5, 5);
    // After two presses the button owns one component, so the timer is reused and not made anew
    // for each press.
    EXPECT_EQ(button_->ComponentCount(), 1);
}

TEST_F(QelSpeedbuttonRepeatTest, TicksClickOnlyWhileTheButtonShowsDown) {
    MouseDown(button_, 5, 5);
    MouseMove(button_, 100, 100); // held, but outside: the button shows up
    EXPECT_EQ(button_->State(), bsUp);
    // The timer ticks at 400, 500, 600 and 700 without a click, as the button shows up. It must
    // keep running, or coming back could not resume the repeat.
    Advance(700);
    EXPECT_TRUE(clicks_.empty());
    EXPECT_TRUE(button_->RepeatTimer()->Running());
    MouseMove(button_, 5, 5);
    // The tick at 800 is the first to find the button down again, without a new 400 ms delay.
    Advance(100);
    EXPECT_EQ(clicks_.size(), 1u);
    MouseUp(button_, 100, 100); // released outside: no click
    EXPECT_EQ(clicks_.size(), 1u);
    EXPECT_FALSE(button_->RepeatTimer()->Running());
}

TEST_F(QelSpeedbuttonRepeatTest, RightButtonStartsTheTimerButNeverClicks) {
    MouseDown(button_, 5, 5, MouseButton::Right);
    ASSERT_NE(button_->RepeatTimer(), nullptr);
    EXPECT_TRUE(button_->RepeatTimer()->Running());
    Advance(1000);
    EXPECT_TRUE(clicks_.empty());
    MouseUp(button_, 5, 5, MouseButton::Right);
    EXPECT_TRUE(clicks_.empty());
    EXPECT_FALSE(button_->RepeatTimer()->Running());
}

TEST_F(QelSpeedbuttonRepeatTest, WithoutRepeatNoTimerIsEverMade) {
    button_->SetQelRepeatClick(false);
    MouseDown(button_, 5, 5);
    Advance(1000);
    EXPECT_TRUE(clicks_.empty());
    MouseUp(button_, 5, 5);
    EXPECT_EQ(clicks_.size(), 1u);
    EXPECT_EQ(button_->RepeatTimer(), nullptr);
    // The timer is created by a press with repeat switched on, so a button that never repeats owns
    // no component.
    EXPECT_EQ(button_->ComponentCount(), 0);
}

// The value moves on after the handler returns. Click 1 goes from "0" to "1", click 2 raises and
// leaves "1", and the click on release then reaches "0".
TEST_F(QelSpeedbuttonRepeatTest, RaisingHandlerStopsTheRepeatAndIsReported) {
    throwAt_ = 2;
    MouseDown(button_, 5, 5);
    Advance(500);
    EXPECT_EQ(Times(), (std::vector<std::uint64_t>{400, 500}));
    // The failed click did not move the value on.
    EXPECT_EQ(button_->QelValue(), "1");
    EXPECT_EQ(reported_, (std::vector<std::string>{"Handler failed at click 2"}));
    EXPECT_FALSE(button_->RepeatTimer()->Running());
    Advance(1000);
    EXPECT_EQ(clicks_.size(), 2u);
    // Still held: the release clicks as usual.
    MouseUp(button_, 5, 5);
    EXPECT_EQ(clicks_.size(), 3u);
    EXPECT_EQ(button_->QelValue(), "0");
}

TEST_F(QelSpeedbuttonRepeatTest, RaisingClickOnReleaseStillStopsTheTimer) {
    throwAt_ = 1;
    MouseDown(button_, 5, 5);
    // 200 ms is less than the first delay, so the release makes the only click, and that one
    // raises. The timer has to stop even though the exception cuts the click short.
    Advance(200);
    MouseUp(button_, 5, 5);
    EXPECT_EQ(reported_.size(), 1u);
    EXPECT_FALSE(button_->RepeatTimer()->Running());
    Advance(1000);
    EXPECT_EQ(clicks_.size(), 1u);
}

// The button is deleted from inside its own timer tick. Neither the rest of that tick nor later
// time and mouse input may reach it.
TEST_F(QelSpeedbuttonRepeatTest, RepeatedClickMayFreeTheButton) {
    button_->SetOnClick([this](TObject* Sender) {
        clicks_.push_back(Clock().NowMs());
        // The slot goes with the button: nothing captured is touched after the delete.
        button_ = nullptr;
        delete Sender;
    });
    MouseDown(button_, 5, 5);
    Advance(400);
    EXPECT_EQ(button_, nullptr);
    Advance(1000);
    EXPECT_EQ(clicks_.size(), 1u);
    EXPECT_TRUE(reported_.empty());
    // With button_ null the release is injected by position: the button's offset of 20 plus the 5
    // of the press.
    InjectMouseUp(MouseButton::Left, FormLeft + 25, FormTop + 25);
    Pump();
    EXPECT_EQ(clicks_.size(), 1u);
}

TEST_F(QelSpeedbuttonRepeatTest, FreeingAHeldButtonFreesItsTimer) {
    MouseDown(button_, 5, 5);
    // One click has come at 400 and the next is due at 500, so the timer is running when its owner
    // is deleted. A surviving timer would add clicks below.
    Advance(450);
    delete button_;
    button_ = nullptr;
    Advance(1000);
    EXPECT_EQ(clicks_.size(), 1u);
}

} // namespace
