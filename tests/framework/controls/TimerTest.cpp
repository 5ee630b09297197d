/*
 * Runs TTimer on the fixture's manual clock and compares the exact times of its ticks. MakeTimer
 * gives a timer a handler that appends the clock's time to the shared ticks list, and Advance
 * moves the clock, firing what falls due on the way. The clock starts at 1000 ms, so a 300 ms
 * timer first ticks at 1300. Tests that loop over cases clear the list and delete their timer each
 * round, because the clock and the application carry on.
 */
#include "qeledit/framework/controls/Timer.h"

#include "ControlTestFixture.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/classes/ClassRegistry.h"
#include "qeledit/framework/controls/ControlsRegistration.h"
#include "qeledit/framework/win/WindowTimers.h"

#include <functional>
#include <string>
#include <vector>

using namespace fw;

namespace {

class TimerTest : public test::ControlTestFixture {
protected:
    // A timer owned by the application that counts its ticks with their times.
    TTimer* MakeTimer(unsigned Interval) {
        auto* timer = new TTimer(Application);
        timer->SetInterval(Interval);
        timer->SetOnTimer([this](TObject*) { ticks.push_back(Clock().NowMs()); });
        return timer;
    }
    // Clock times in milliseconds, one for each tick and in firing order.
    std::vector<std::uint64_t> ticks;
};

TEST_F(TimerTest, DefaultsAndPublishedTable) {
    TTimer timer(nullptr);
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 1000u);
    EXPECT_FALSE(timer.Running()) << "no timer runs without OnTimer";
    const TPropList& props = TTimer::ClassInfo.Properties();
    const std::vector<std::string> expected = {"Enabled", "Interval", "OnTimer"};
    std::vector<std::string> names;
    // The table also holds inherited properties, so only those declared by TTimer itself are
    // compared.
    for (const auto& prop : props)
        if (prop->DeclaringClass() == &TTimer::ClassInfo)
            names.push_back(prop->Name());
    EXPECT_EQ(names, expected);
    EXPECT_TRUE(props.Find("Enabled")->IsDefault(timer));
    EXPECT_TRUE(props.Find("Interval")->IsDefault(timer));
    timer.SetInterval(250);
    EXPECT_FALSE(props.Find("Interval")->IsDefault(timer));
    RegisterControlsClasses();
    EXPECT_EQ(GetClass("TTimer"), &TTimer::ClassInfo);
}

TEST_F(TimerTest, TicksOnTheManualClockEveryInterval) {
    MakeTimer(300);
    Advance(299);
    EXPECT_TRUE(ticks.empty());
    // Completes the first 300 ms. The 900 ms that follow bring three more ticks, each stamped with
    // its own due time and not with the end of the advance.
    Advance(1);
    Advance(900);
    EXPECT_EQ(ticks, (std::vector<std::uint64_t>{1300, 1600, 1900, 2200}));
}

TEST_F(TimerTest, EveryWriterRestartsTheCount) {
    struct Case {
        const char* name;
        std::function<void(TTimer&)> write;
    };
    // Each case writes the value already there, so a restart can't be the result of a change.
    const std::vector<Case> cases = {
        {"Interval, same value", [](TTimer& t) { t.SetInterval(300); }},
        {"Enabled, same value", [](TTimer& t) { t.SetEnabled(true); }},
        {"OnTimer, same handler", [](TTimer& t) { t.SetOnTimer(TNotifyEvent(t.OnTimer())); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ticks.clear();
        TTimer* timer = MakeTimer(300);
        // The clock isn't set back between cases, so the expected time is relative. The write
        // comes at start + 200 and the full 300 ms run again, giving start + 500; the old count
        // would have ticked at start + 300.
        const std::uint64_t start = Clock().NowMs();
        Advance(200);
        c.write(*timer);
        Advance(299);
        EXPECT_TRUE(ticks.empty()) << "the old count went on";
        Advance(1);
        EXPECT_EQ(ticks, (std::vector<std::uint64_t>{start + 500}));
        delete timer;
    }
}

TEST_F(TimerTest, SettingIntervalRestartsWithTheNewPeriod) {
    TTimer* timer = MakeTimer(1000);
    Advance(600);
    // Written at 1600, so the ticks come at 1850 and 2100. The next, 2350, lies past the end at
    // 2200.
    timer->SetInterval(250);
    Advance(600);
    EXPECT_EQ(ticks, (std::vector<std::uint64_t>{1850, 2100}));
}

TEST_F(TimerTest, NoTimerRunsWhenItCannotFire) {
    struct Case {
        const char* name;
        std::function<void(TTimer&)> setUp;
    };
    const std::vector<Case> cases = {
        {"Interval 0", [](TTimer& t) { t.SetInterval(0); }},
        {"disabled", [](TTimer& t) { t.SetEnabled(false); }},
        {"no OnTimer", [](TTimer& t) { t.SetOnTimer(nullptr); }},
        {"in the designer",
         [](TTimer& t) {
             // The interval is written after the designing flag, so the timer decides again
             // whether to run with the flag already set.
             t.SetDesigning(true);
             t.SetInterval(100);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ticks.clear();
        // Taken before the timer exists. MakeTimer's timer is ready to run, so an equal count
        // afterwards shows that the case's write gave its system timer back.
        const std::size_t before = TimerCount();
        TTimer* timer = MakeTimer(100);
        c.setUp(*timer);
        EXPECT_FALSE(timer->Running());
        EXPECT_EQ(TimerCount(), before);
        Advance(500);
        EXPECT_TRUE(ticks.empty());
        delete timer;
    }
}

TEST_F(TimerTest, EnablingAgainStartsIt) {
    TTimer* timer = MakeTimer(100);
    timer->SetEnabled(false);
    Advance(500);
    // Enabled at 1500, it ticks at 1600: the count starts afresh and the five intervals missed
    // while disabled aren't made up.
    timer->SetEnabled(true);
    Advance(100);
    EXPECT_EQ(ticks, (std::vector<std::uint64_t>{1600}));
}

TEST_F(TimerTest, DestroyingTheTimerStopsItsSystemTimer) {
    const std::size_t before = TimerCount();
    TTimer* timer = MakeTimer(100);
    EXPECT_EQ(TimerCount(), before + 1);
    delete timer;
    EXPECT_EQ(TimerCount(), before);
    Advance(500);
    EXPECT_TRUE(ticks.empty());
}

TEST_F(TimerTest, AnExceptionInOnTimerGoesToTheApplication) {
    auto* timer = new TTimer(Application);
    timer->SetInterval(100);
    int calls = 0;
    timer->SetOnTimer([&](TObject*) {
        ++calls;
        throw EInvalidOperation("tick failed");
    });
    std::vector<std::string> seen;
    Application->SetOnException([&](TObject* sender, const std::exception& e) {
        EXPECT_EQ(sender, timer);
        seen.push_back(e.what());
    });
    // Two ticks fall due, at 1100 and 1200. Both throw and both are reported, so the first failure
    // neither stops the timer nor ends the advance.
    Advance(200);
    EXPECT_EQ(calls, 2) << "the timer keeps running after a failing tick";
    EXPECT_EQ(seen, (std::vector<std::string>{"tick failed", "tick failed"}));
}

TEST_F(TimerTest, OnTimerMayFreeItsTimer) {
    auto* timer = new TTimer(Application);
    timer->SetInterval(100);
    int calls = 0;
    timer->SetOnTimer([&](TObject* sender) {
        ++calls;
        // The delete comes last, so the handler uses nothing of its own afterwards. The timer's
        // code can't touch the object either once OnTimer returns. Without the delete, 500 ms
        // would bring five ticks.
        delete static_cast<TTimer*>(sender);
    });
    Advance(500);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Application->ExceptionCount(), 0);
}

TEST_F(TimerTest, IntervalSetInsideOnTimerTakesEffectFromThatTick) {
    TTimer* timer = MakeTimer(100);
    timer->SetOnTimer([&](TObject*) {
        ticks.push_back(Clock().NowMs());
        // Set during the tick at 1100, so the next ones come at 1500 and 1900, with no leftover
        // tick at 1200.
        timer->SetInterval(400);
    });
    Advance(1000);
    EXPECT_EQ(ticks, (std::vector<std::uint64_t>{1100, 1500, 1900}));
}

TEST_F(TimerTest, AFormFileSetsTheTimerOnceLoaded) {
    TTimer* timer = MakeTimer(100);
    timer->Loading();
    // Between Loading and Loaded a write is stored but starts nothing. Loaded then starts the
    // count with the final interval, giving 1200 and not the 1100 of the first one.
    timer->SetInterval(200);
    EXPECT_FALSE(timer->Running()) << "nothing runs while the properties are read";
    timer->Loaded();
    EXPECT_TRUE(timer->Running());
    Advance(200);
    EXPECT_EQ(ticks, (std::vector<std::uint64_t>{1200}));
}

} // namespace
