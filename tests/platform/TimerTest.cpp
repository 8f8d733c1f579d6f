// Timer semantics, the same for a coarse and a precise timer: a full period
// on switching on, an unchanged value keeps the rhythm, and intervals of 0
// or below never fire. Timing asserts keep wide margins: the machine running
// the tests may be loaded.
#include "platform/Timer.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// Parameter: whether the timer is precise.
class TimerSemantics : public ::testing::TestWithParam<bool> {};

TEST_P(TimerSemantics, StartsOffWithoutFiring)
{
    Timer timer;
    timer.SetPrecise(GetParam());
    EXPECT_FALSE(timer.Enabled());
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_EQ(timer.RemainingTime(), -1);
}

TEST_P(TimerSemantics, SwitchingOnStartsAFullPeriod)
{
    Timer timer;
    timer.SetPrecise(GetParam());
    timer.SetInterval(5000);
    timer.SetEnabled(true);
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_GT(timer.RemainingTime(), 4000);
    EXPECT_LE(timer.RemainingTime(), 5000 * 105 / 100) << "a coarse timer may be 5 % late";
}

TEST_P(TimerSemantics, SettingTheSameValuesKeepsTheRhythm)
{
    Timer timer;
    timer.SetPrecise(GetParam());
    timer.SetInterval(2000);
    timer.SetEnabled(true);
    QTest::qWait(600);
    timer.SetEnabled(true);
    timer.SetInterval(2000);
    // A restart would show close to 2000 ms again.
    EXPECT_LT(timer.RemainingTime(), 1700);
    EXPECT_TRUE(timer.IsRunning());
}

TEST_P(TimerSemantics, NewIntervalRestartsTheRunningPeriod)
{
    Timer timer;
    timer.SetPrecise(GetParam());
    timer.SetInterval(2000);
    timer.SetEnabled(true);
    QTest::qWait(600);
    timer.SetInterval(3000);
    EXPECT_GT(timer.RemainingTime(), 2500);
}

TEST_P(TimerSemantics, SwitchingOffAndOnStartsAFullPeriodAgain)
{
    Timer timer;
    timer.SetPrecise(GetParam());
    timer.SetInterval(2000);
    timer.SetEnabled(true);
    QTest::qWait(600);
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.IsRunning());
    timer.SetEnabled(true);
    EXPECT_GT(timer.RemainingTime(), 1700);
}

TEST_P(TimerSemantics, ZeroOrNegativeIntervalNeverFires)
{
    for (int interval : {0, -1, -500}) {
        SCOPED_TRACE(interval);
        Timer timer;
        timer.SetPrecise(GetParam());
        QSignalSpy spy(&timer, &Timer::Timeout);
        timer.SetInterval(interval);
        timer.SetEnabled(true);
        EXPECT_TRUE(timer.Enabled());
        EXPECT_FALSE(timer.IsRunning());
        // A raw QTimer with 0 would fire at every pass of the loop.
        QTest::qWait(100);
        EXPECT_EQ(spy.count(), 0);
    }
}

TEST_P(TimerSemantics, EnabledTimerStartsWhenGivenAPositiveInterval)
{
    Timer timer;
    timer.SetPrecise(GetParam());
    QSignalSpy spy(&timer, &Timer::Timeout);
    timer.SetInterval(0);
    timer.SetEnabled(true);
    timer.SetInterval(20);
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_TRUE(spy.wait(5000));
    timer.SetInterval(0);
    EXPECT_FALSE(timer.IsRunning());
}

TEST_P(TimerSemantics, DisabledTimerStaysSilentWhenItsIntervalChanges)
{
    Timer timer;
    timer.SetPrecise(GetParam());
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
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_EQ(timer.RemainingTime(), -1);
    EXPECT_EQ(timer.Interval(), 20);
    // The waits above could see a timeout: switched on, it fires.
    timer.SetEnabled(true);
    EXPECT_TRUE(spy.wait(5000));
}

TEST_P(TimerSemantics, FiresRepeatedlyUntilSwitchedOff)
{
    Timer timer;
    timer.SetPrecise(GetParam());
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
    Timer timer;
    timer.SetPrecise(GetParam());
    ASSERT_TRUE(timer.setProperty("interval", 2000));
    ASSERT_TRUE(timer.setProperty("enabled", true));
    EXPECT_TRUE(timer.IsRunning());
    QTest::qWait(600);
    ASSERT_TRUE(timer.setProperty("enabled", true));
    ASSERT_TRUE(timer.setProperty("interval", 2000));
    EXPECT_LT(timer.RemainingTime(), 1700) << "same values keep the rhythm";
    ASSERT_TRUE(timer.setProperty("interval", 0));
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_EQ(timer.property("enabled").toBool(), true);
    ASSERT_TRUE(timer.setProperty("enabled", false));
    EXPECT_FALSE(timer.Enabled());
}

TEST(Timer, PreciseKindIsUsedAndKeepsRunning)
{
    Timer timer;
    EXPECT_EQ(timer.TimerType(), Qt::CoarseTimer);
    timer.SetInterval(1000);
    timer.SetEnabled(true);
    timer.SetPrecise(true);
    EXPECT_TRUE(timer.Precise());
    EXPECT_EQ(timer.TimerType(), Qt::PreciseTimer);
    EXPECT_TRUE(timer.IsRunning());
}

TEST(Timer, SwitchingTheKindWhileRunningLeavesOneTimerFiring)
{
    for (bool toPrecise : {true, false}) {
        SCOPED_TRACE(toPrecise ? "coarse to precise" : "precise to coarse");
        Timer timer;
        timer.SetPrecise(!toPrecise);
        timer.SetInterval(40);
        timer.SetEnabled(true);
        timer.SetPrecise(toPrecise);
        QSignalSpy spy(&timer, &Timer::Timeout);
        QElapsedTimer clock;
        clock.start();
        QTest::qWait(400);
        // One timer at 40 ms fires at most elapsed / 40 times (a loaded
        // machine fires fewer); two would fire about twice as often.
        EXPECT_LE(spy.count(), clock.elapsed() / 40 + 1);
        EXPECT_GE(spy.count(), 1);
    }
}

TEST(Timer, PreciseTimerWithoutAKernelTimerFallsBackToQtsPreciseTimer)
{
#ifdef __SANITIZE_ADDRESS__
    // The sanitizers' runtime opens a pipe to check an object's type, so with
    // no descriptor left it reports the thrown error itself as a fault.
    GTEST_SKIP() << "needs free descriptors under the sanitizers";
#endif
    // No descriptor left for the kernel timer: the lowest free one is the limit.
    const int lowestFree = ::dup(0);
    ASSERT_GE(lowestFree, 0);
    ::close(lowestFree);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit none = saved;
    none.rlim_cur = static_cast<rlim_t>(lowestFree);
    Timer timer;
    {
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &none), 0);
        // Put back even when SetPrecise throws, so the other tests get descriptors.
        const std::unique_ptr<rlimit, void (*)(rlimit*)> restore(
            &saved, [](rlimit* limit) { ::setrlimit(RLIMIT_NOFILE, limit); });
        timer.SetPrecise(true);
    }

    EXPECT_TRUE(timer.Precise());
    EXPECT_EQ(timer.TimerType(), Qt::PreciseTimer);
    QSignalSpy spy(&timer, &Timer::Timeout);
    timer.SetInterval(20);
    timer.SetEnabled(true);
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_TRUE(spy.wait(5000));
}

INSTANTIATE_TEST_SUITE_P(CoarseAndPrecise, TimerSemantics, ::testing::Bool(),
    [](const ::testing::TestParamInfo<bool>& kind) { return kind.param ? "Precise" : "Coarse"; });

} // namespace
