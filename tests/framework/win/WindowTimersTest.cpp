/*
 * Checks window and thread timers against a hand-driven clock, so tick times are exact and no test
 * waits. Advance moves the time and delivers the ticks that fall due on the way, while SleepMs
 * moves it without delivering. The fixture creates one window and notes the start time.
 * RecordTicks then stores each tick of that window as an id with its offset from the start, and
 * the tests compare these lists.
 */
#include "WindowTestSupport.h"

#include "qeledit/framework/win/Clock.h"
#include "qeledit/framework/win/WindowTimers.h"

#include <gmock/gmock.h>

using namespace fw;
using namespace fw::test;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

class TimerTest : public WindowSystemTest {
protected:
    void SetUp() override {
        WindowSystemTest::SetUp();
        w_ = Top(0, 0, 10, 10);
        UpdateAllWindows();
        // Origin of the recorded offsets, taken last so that nothing done during setup shifts
        // them.
        start_ = GetTickCount();
        ClearLog();
    }

    // (timer id, clock offset from the start) of every WM_TIMER delivered to w_.
    std::vector<std::pair<WPARAM, DWORD>> Ticks() const { return ticks_; }
    // The extra action runs after the tick is stored, so it already counts the current one.
    // Returning 0 marks the message as handled.
    void RecordTicks(std::function<void(WPARAM)> also = {}) {
        Handle([this, also](HWND h, UINT m, WPARAM id, LPARAM) -> std::optional<LRESULT> {
            if (h == w_ && m == WM_TIMER) {
                ticks_.emplace_back(id, GetTickCount() - start_);
                if (also)
                    also(id);
                return 0;
            }
            return std::nullopt;
        });
    }

    HWND w_ = nullptr;
    DWORD start_ = 0;
    std::vector<std::pair<WPARAM, DWORD>> ticks_;
};

TEST_F(TimerTest, EveryDueTickIsDeliveredAtItsTime) {
    RecordTicks();
    SetTimer(w_, 1, 100, nullptr);
    clock_.Advance(1000);
    std::vector<std::pair<WPARAM, DWORD>> expected;
    for (DWORD t = 100; t <= 1000; t += 100)
        expected.emplace_back(1, t);
    EXPECT_THAT(Ticks(), ElementsAreArray(expected));
    // The tenth tick fell at 1000, so 1099 brings nothing and 1100 the eleventh.
    clock_.Advance(99);
    EXPECT_EQ(Ticks().size(), 10u);
    clock_.Advance(1);
    EXPECT_EQ(Ticks().size(), 11u);
}

TEST_F(TimerTest, RepeatTimerOf400ThenEvery100) {
    // A speed button's repeat: the first tick after 400 ms switches to 100 ms.
    RecordTicks([this](WPARAM) { SetTimer(w_, 1, 100, nullptr); });
    SetTimer(w_, 1, 400, nullptr);
    clock_.Advance(350);
    EXPECT_THAT(Ticks(), IsEmpty());
    clock_.Advance(650);
    // Each tick sets the timer again, which restarts the interval from that moment: 400, then 500
    // and so on up to 1000.
    std::vector<DWORD> times;
    for (auto [id, t] : Ticks())
        times.push_back(t);
    EXPECT_THAT(times, ElementsAre(400, 500, 600, 700, 800, 900, 1000));
}

TEST_F(TimerTest, TwoTimersTickInTimeOrderAndCreationOrderOnTies) {
    RecordTicks();
    SetTimer(w_, 7, 300, nullptr);
    SetTimer(w_, 3, 200, nullptr);
    // Both timers are due at 600. Timer 7 goes first because it was created first, despite its
    // higher id.
    clock_.Advance(600);
    EXPECT_THAT(Ticks(),
                ElementsAre(std::pair<WPARAM, DWORD>{3, 200}, std::pair<WPARAM, DWORD>{7, 300},
                            std::pair<WPARAM, DWORD>{3, 400}, std::pair<WPARAM, DWORD>{7, 600},
                            std::pair<WPARAM, DWORD>{3, 600}));
}

TEST_F(TimerTest, KillTimerInsideItsTickStopsIt) {
    RecordTicks([this](WPARAM id) {
        if (ticks_.size() == 2)
            KillTimer(w_, id);
    });
    SetTimer(w_, 5, 50, nullptr);
    clock_.Advance(1000);
    EXPECT_EQ(Ticks().size(), 2u);
    EXPECT_EQ(TimerCount(), 0u);
    EXPECT_FALSE(KillTimer(w_, 5));
}

TEST_F(TimerTest, SettingAgainRestartsTheIntervalAndMinimumIsClamped) {
    RecordTicks();
    SetTimer(w_, 1, 100, nullptr);
    clock_.Advance(60);
    SetTimer(w_, 1, 100, nullptr); // restarts: due at 160
    // The time is now 120, past the first due time of 100, so silence shows that the old deadline
    // is gone.
    clock_.Advance(60);
    EXPECT_THAT(Ticks(), IsEmpty());
    clock_.Advance(40);
    ASSERT_EQ(Ticks().size(), 1u);
    EXPECT_EQ(Ticks()[0].second, 160u);
    EXPECT_EQ(TimerCount(), 1u);
    SetTimer(w_, 1, 0, nullptr);
    EXPECT_EQ(NextTimerDue(),
              std::optional<std::uint64_t>(GetClock().NowMs() + USER_TIMER_MINIMUM));
}

TEST_F(TimerTest, DestroyingTheWindowKillsItsTimers) {
    SetTimer(w_, 1, 100, nullptr);
    SetTimer(w_, 2, 100, nullptr);
    DestroyWindow(w_);
    EXPECT_EQ(TimerCount(), 0u);
    clock_.Advance(500);
    EXPECT_THAT(Find(WM_TIMER), IsEmpty());
}

TEST_F(TimerTest, ThreadTimersGetTheirOwnIdAndCallTheirProcedure) {
    // Static because a lambda used as a plain function pointer can't capture. It is cleared since
    // it outlasts a single run of the test.
    static std::vector<DWORD> calls;
    calls.clear();
    const UINT_PTR id = SetTimer(nullptr, 0, 100, [](HWND, UINT message, UINT_PTR, DWORD time) {
        EXPECT_EQ(message, WM_TIMER);
        calls.push_back(time);
    });
    EXPECT_NE(id, 0u);
    clock_.Advance(250);
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_TRUE(KillTimer(nullptr, id));
}

TEST_F(TimerTest, ALoopThatFellBehindGetsOneTickNotABurst) {
    RecordTicks();
    SetTimer(w_, 1, 100, nullptr);
    // Ten intervals pass unseen, yet one tick is delivered, and the next is due 100 ms from now.
    clock_.SleepMs(1000); // time passes without a pump
    ProcessPendingMessages();
    EXPECT_EQ(Ticks().size(), 1u);
    EXPECT_EQ(NextTimerDue(), std::optional<std::uint64_t>(GetClock().NowMs() + 100));
}

TEST_F(TimerTest, SwitchingClocksKeepsTheTimeLeft) {
    SetTimer(w_, 1, 300, nullptr);
    clock_.Advance(100);
    {
        // The new clock takes over on construction. Of 300 ms, 100 have passed, so the timer is
        // due 200 ms after 5,000,000.
        ManualClock other(5'000'000);
        EXPECT_EQ(GetTickCount(), 5'000'000u);
        EXPECT_EQ(NextTimerDue(), std::optional<std::uint64_t>(5'000'200));
    }
    // Back on the steady clock, still 200 ms to go.
    const std::uint64_t now = GetClock().NowMs();
    // Real time runs here, so a few milliseconds may be lost and a range is checked.
    ASSERT_TRUE(NextTimerDue());
    EXPECT_GE(*NextTimerDue(), now + 150);
    EXPECT_LE(*NextTimerDue(), now + 200);
    // The inner clock's end left the steady clock in place, so the fixture's own is put back.
    SetClock(&clock_);
}

} // namespace
