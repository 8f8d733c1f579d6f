// Timer semantics, the same for a coarse and a precise timer: a full period
// on switching on, an unchanged value keeps the rhythm, and intervals of 0
// or below never fire; and the rhythm a precise one keeps. Timing asserts
// keep wide margins: the machine running the tests may be loaded.
#include "platform/Timer.h"

#include <QEventLoop>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// Whether timeouts are coming, and the milliseconds left of the current
// period (-1 when none), read from the Qt timer that the timer runs.
const QTimer& QtTimerOf(const Timer& timer)
{
    const QTimer* inner = timer.findChild<QTimer*>();
    EXPECT_NE(inner, nullptr);
    return *inner;
}
bool IsRunning(const Timer& timer)
{
    return QtTimerOf(timer).isActive();
}
int RemainingTime(const Timer& timer)
{
    const QTimer& inner = QtTimerOf(timer);
    return inner.isActive() ? inner.remainingTime() : -1;
}

// Parameter: whether the timer is precise.
class TimerSemantics : public ::testing::TestWithParam<bool> {
protected:
    static Qt::TimerType Kind() { return GetParam() ? Qt::PreciseTimer : Qt::CoarseTimer; }
};

TEST_P(TimerSemantics, StartsOffWithoutFiring)
{
    Timer timer(nullptr, Kind());
    EXPECT_FALSE(timer.Enabled());
    EXPECT_FALSE(IsRunning(timer));
    EXPECT_EQ(RemainingTime(timer), -1);
}

TEST_P(TimerSemantics, SwitchingOnStartsAFullPeriod)
{
    Timer timer(nullptr, Kind());
    timer.SetInterval(5000);
    timer.SetEnabled(true);
    EXPECT_TRUE(IsRunning(timer));
    EXPECT_GT(RemainingTime(timer), 4000);
    EXPECT_LE(RemainingTime(timer), 5000 * 105 / 100) << "a coarse timer may be 5 % late";
}

TEST_P(TimerSemantics, SettingTheSameValuesKeepsTheRhythm)
{
    Timer timer(nullptr, Kind());
    timer.SetInterval(2000);
    timer.SetEnabled(true);
    QTest::qWait(600);
    timer.SetEnabled(true);
    timer.SetInterval(2000);
    // A restart would show close to 2000 ms again.
    EXPECT_LT(RemainingTime(timer), 1700);
    EXPECT_TRUE(IsRunning(timer));
}

TEST_P(TimerSemantics, NewIntervalRestartsTheRunningPeriod)
{
    Timer timer(nullptr, Kind());
    timer.SetInterval(2000);
    timer.SetEnabled(true);
    QTest::qWait(600);
    timer.SetInterval(3000);
    EXPECT_GT(RemainingTime(timer), 2500);
}

TEST_P(TimerSemantics, SwitchingOffAndOnStartsAFullPeriodAgain)
{
    Timer timer(nullptr, Kind());
    timer.SetInterval(2000);
    timer.SetEnabled(true);
    QTest::qWait(600);
    timer.SetEnabled(false);
    EXPECT_FALSE(IsRunning(timer));
    timer.SetEnabled(true);
    EXPECT_GT(RemainingTime(timer), 1700);
}

TEST_P(TimerSemantics, ZeroOrNegativeIntervalNeverFires)
{
    for (int interval : {0, -1, -500}) {
        SCOPED_TRACE(interval);
        Timer timer(nullptr, Kind());
        QSignalSpy spy(&timer, &Timer::Timeout);
        timer.SetInterval(interval);
        timer.SetEnabled(true);
        EXPECT_TRUE(timer.Enabled());
        EXPECT_FALSE(IsRunning(timer));
        // A raw QTimer with 0 would fire at every pass of the loop.
        QTest::qWait(100);
        EXPECT_EQ(spy.count(), 0);
    }
}

TEST_P(TimerSemantics, EnabledTimerStartsWhenGivenAPositiveInterval)
{
    Timer timer(nullptr, Kind());
    QSignalSpy spy(&timer, &Timer::Timeout);
    timer.SetInterval(0);
    timer.SetEnabled(true);
    timer.SetInterval(20);
    EXPECT_TRUE(IsRunning(timer));
    EXPECT_TRUE(spy.wait(5000));
    timer.SetInterval(0);
    EXPECT_FALSE(IsRunning(timer));
}

TEST_P(TimerSemantics, DisabledTimerStaysSilentWhenItsIntervalChanges)
{
    Timer timer(nullptr, Kind());
    QSignalSpy spy(&timer, &Timer::Timeout);
    // Never switched on: a new interval must not start it.
    timer.SetInterval(10);
    QTest::qWait(80);
    EXPECT_EQ(spy.count(), 0);
    // Switched off after running, so its QTimer or kernel timer exists and
    // was armed: new intervals must not arm it again.
    timer.SetEnabled(true);
    ASSERT_TRUE(spy.wait(5000));
    timer.SetEnabled(false);
    spy.clear();
    for (const int interval : {15, 10, 20}) {
        timer.SetInterval(interval);
        QTest::qWait(80);
    }
    EXPECT_EQ(spy.count(), 0);
    EXPECT_FALSE(IsRunning(timer));
    EXPECT_EQ(RemainingTime(timer), -1);
    EXPECT_EQ(timer.Interval(), 20);
    // The waits above could see a timeout: switched on, it fires.
    timer.SetEnabled(true);
    EXPECT_TRUE(spy.wait(5000));
}

TEST_P(TimerSemantics, FiresRepeatedlyUntilSwitchedOff)
{
    Timer timer(nullptr, Kind());
    QSignalSpy spy(&timer, &Timer::Timeout);
    timer.SetInterval(20);
    timer.SetEnabled(true);
    EXPECT_TRUE(spy.wait(5000));
    EXPECT_TRUE(spy.wait(5000));
    timer.SetEnabled(false);
    const int fired = spy.count();
    QTest::qWait(200);
    EXPECT_EQ(spy.count(), fired);
}

TEST_P(TimerSemantics, PropertiesByNameKeepTheSemantics)
{
    Timer timer(nullptr, Kind());
    ASSERT_TRUE(timer.setProperty("interval", 2000));
    ASSERT_TRUE(timer.setProperty("enabled", true));
    EXPECT_TRUE(IsRunning(timer));
    QTest::qWait(600);
    ASSERT_TRUE(timer.setProperty("enabled", true));
    ASSERT_TRUE(timer.setProperty("interval", 2000));
    EXPECT_LT(RemainingTime(timer), 1700) << "same values keep the rhythm";
    ASSERT_TRUE(timer.setProperty("interval", 0));
    EXPECT_FALSE(IsRunning(timer));
    EXPECT_EQ(timer.property("enabled").toBool(), true);
    ASSERT_TRUE(timer.setProperty("enabled", false));
    EXPECT_FALSE(timer.Enabled());
}

TEST(Timer, RunsAtTheKindItIsMadeWith)
{
    for (const Qt::TimerType kind : {Qt::CoarseTimer, Qt::PreciseTimer}) {
        Timer timer(nullptr, kind);
        const QTimer* inner = timer.findChild<QTimer*>();
        ASSERT_NE(inner, nullptr);
        EXPECT_EQ(inner->timerType(), kind);
    }
}

// The rhythm the game's beat needs from Qt's precise timer, which the timer
// adds nothing to. Sleeps stand in for a busy program (the event loop not
// running); the margins allow a loaded machine.
TEST(Timer, APreciseTimerGivesOneTimeoutAfterAStallThenAFullPeriod)
{
    Timer timer(nullptr, Qt::PreciseTimer);
    QSignalSpy spy(&timer, &Timer::Timeout);
    timer.SetInterval(200);
    timer.SetEnabled(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(650));
    ASSERT_TRUE(spy.wait(5000));
    EXPECT_GT(RemainingTime(timer), 0) << "the missed due times are not made up for";
    QTest::qWait(20);
    EXPECT_EQ(spy.count(), 1);
}

TEST(Timer, APreciseTimerDoesNotFireAgainWhileItsOwnTimeoutIsHandled)
{
    // A handler that opens a box runs a nested event loop for as long as the
    // box is open; the beat must not pile up inside it.
    Timer timer(nullptr, Qt::PreciseTimer);
    int depth = 0;
    int deepest = 0;
    int handled = 0;
    QObject::connect(&timer, &Timer::Timeout, &timer, [&] {
        ++handled;
        deepest = std::max(deepest, ++depth);
        if (handled == 1) {
            QEventLoop box;
            QTimer::singleShot(550, &box, &QEventLoop::quit);
            box.exec();
        }
        --depth;
    });
    QSignalSpy spy(&timer, &Timer::Timeout);
    timer.SetInterval(100);
    timer.SetEnabled(true);
    ASSERT_TRUE(spy.wait(5000));
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(handled, 1) << "timeouts during the nested loop";
    ASSERT_TRUE(spy.wait(5000)) << "it goes on once the handler returns";
    EXPECT_EQ(deepest, 1);
}

INSTANTIATE_TEST_SUITE_P(CoarseAndPrecise, TimerSemantics, ::testing::Bool(),
    [](const ::testing::TestParamInfo<bool>& kind) { return kind.param ? "Precise" : "Coarse"; });

} // namespace
