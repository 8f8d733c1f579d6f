// The precise timer's rhythm: due times counted from the last due time, never
// early, one timeout after a stall, nothing after Stop. Sleeps stand in for a
// busy program (the event loop not running); the margins allow a loaded machine.
#include "platform/DueTimeTimer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

using std::chrono::milliseconds;

TEST(DueTimeTimer, RemainingTimeIsAFullPeriodAfterStartAndMinusOneWhenStopped)
{
    DueTimeTimer timer;
    EXPECT_FALSE(timer.IsActive());
    EXPECT_EQ(timer.RemainingTime(), -1);
    timer.Start(5000);
    EXPECT_TRUE(timer.IsActive());
    EXPECT_GT(timer.RemainingTime(), 4000);
    EXPECT_LE(timer.RemainingTime(), 5000);
    timer.Stop();
    EXPECT_FALSE(timer.IsActive());
    EXPECT_EQ(timer.RemainingTime(), -1);
}

TEST(DueTimeTimer, NeverFiresBeforeItsDueTime)
{
    DueTimeTimer timer;
    QSignalSpy spy(&timer, &DueTimeTimer::Timeout);
    QElapsedTimer clock;
    QList<qint64> firedAtNs;
    QObject::connect(&timer, &DueTimeTimer::Timeout, [&] { firedAtNs.append(clock.nsecsElapsed()); });
    clock.start();
    timer.Start(30);
    while (firedAtNs.size() < 3 && spy.wait(5000)) {}
    ASSERT_EQ(firedAtNs.size(), 3);
    for (int i = 0; i < firedAtNs.size(); ++i)
        EXPECT_GE(firedAtNs[i], (i + 1) * 30'000'000LL) << "timeout " << i;
}

TEST(DueTimeTimer, TimeSpentInTheHandlersDoesNotShiftTheRhythm)
{
    DueTimeTimer timer;
    QSignalSpy spy(&timer, &DueTimeTimer::Timeout);
    QObject::connect(&timer, &DueTimeTimer::Timeout, [] { std::this_thread::sleep_for(milliseconds(100)); });
    timer.Start(300);
    ASSERT_TRUE(spy.wait(5000));
    // Counted from the due time, the next one is at most 200 ms away; counted
    // from the handler's end it would be 300 ms.
    EXPECT_LE(timer.RemainingTime(), 210);
    EXPECT_GE(timer.RemainingTime(), 0);
}

TEST(DueTimeTimer, ALateWakeKeepsTheRhythm)
{
    DueTimeTimer timer;
    QSignalSpy spy(&timer, &DueTimeTimer::Timeout);
    QElapsedTimer clock;
    clock.start();
    timer.Start(200);
    std::this_thread::sleep_for(milliseconds(300));
    ASSERT_TRUE(spy.wait(5000));
    const qint64 elapsed = clock.elapsed();
    const int remaining = timer.RemainingTime();
    if (elapsed >= 390)
        GTEST_SKIP() << "woken " << elapsed << " ms after the start, too near the next due time to tell";
    // Woken about 100 ms late, the next due time is still 400 ms from the
    // start; counted from the wake it would be 200 ms away.
    EXPECT_LE(remaining, 400 - elapsed + 1);
}

TEST(DueTimeTimer, AStallOfSeveralPeriodsGivesOneTimeoutThenAFullPeriod)
{
    DueTimeTimer timer;
    QSignalSpy spy(&timer, &DueTimeTimer::Timeout);
    timer.Start(200);
    std::this_thread::sleep_for(milliseconds(650));
    ASSERT_TRUE(spy.wait(5000));
    EXPECT_GT(timer.RemainingTime(), 0) << "the missed due times are not made up for";
    QTest::qWait(20);
    EXPECT_EQ(spy.count(), 1);
}

TEST(DueTimeTimer, StoppingOrRestartingDiscardsATimeoutThatIsDueButNotYetHandled)
{
    for (const int restartPeriod : {0, 5000}) {
        SCOPED_TRACE(restartPeriod == 0 ? "stopped" : "restarted");
        DueTimeTimer timer;
        QSignalSpy spy(&timer, &DueTimeTimer::Timeout);
        timer.Start(1);
        std::this_thread::sleep_for(milliseconds(20));
        if (restartPeriod == 0)
            timer.Stop();
        else
            timer.Start(restartPeriod);
        QTest::qWait(50);
        EXPECT_EQ(spy.count(), 0);
        if (restartPeriod != 0) {
            EXPECT_GT(timer.RemainingTime(), 4000);
        }
    }
}

TEST(DueTimeTimer, APeriodOfZeroOrBelowStops)
{
    for (int period : {0, -1}) {
        SCOPED_TRACE(period);
        DueTimeTimer timer;
        QSignalSpy spy(&timer, &DueTimeTimer::Timeout);
        timer.Start(1000);
        timer.Start(period);
        EXPECT_FALSE(timer.IsActive());
        QTest::qWait(30);
        EXPECT_EQ(spy.count(), 0);
    }
}

TEST(DueTimeTimer, DoesNotFireAgainWhileItsOwnTimeoutIsHandled)
{
    // A handler that opens a box runs a nested event loop for as long as the
    // box is open; the beat must not pile up inside it.
    DueTimeTimer timer;
    int depth = 0;
    int deepest = 0;
    int handled = 0;
    QObject::connect(&timer, &DueTimeTimer::Timeout, [&] {
        ++handled;
        deepest = std::max(deepest, ++depth);
        if (handled == 1) {
            QEventLoop box;
            QTimer::singleShot(550, &box, &QEventLoop::quit);
            box.exec();
        }
        --depth;
    });
    timer.Start(100);
    QSignalSpy spy(&timer, &DueTimeTimer::Timeout);
    ASSERT_TRUE(spy.wait(5000));
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(handled, 1) << "timeouts during the nested loop";
    ASSERT_TRUE(spy.wait(5000)) << "it goes on once the handler returns";
    EXPECT_EQ(deepest, 1);
}

TEST(DueTimeTimer, RestartingFromItsOwnTimeoutStartsAFullPeriod)
{
    DueTimeTimer timer;
    QSignalSpy spy(&timer, &DueTimeTimer::Timeout);
    int handled = 0;
    QObject::connect(&timer, &DueTimeTimer::Timeout, [&] {
        if (++handled == 1)
            timer.Start(5000);
    });
    timer.Start(10);
    ASSERT_TRUE(spy.wait(5000));
    EXPECT_GT(timer.RemainingTime(), 4000);
    QTest::qWait(50);
    EXPECT_EQ(spy.count(), 1);
}

} // namespace
