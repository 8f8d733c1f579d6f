// A termination signal ends the application's loops with status 0 wherever it
// arrives: in the main loop, in a box's loop inside it, before the main loop
// starts; a box after the main loop is ended only by a further signal.
#include "platform/OutsideEnd.h"
#include "platform/PlatformError.h"
#include "platform/TerminationSignals.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>

namespace {

// A loop that runs past this has ignored the signal: the test fails instead of hanging.
constexpr int HangGuardMs = 30000;

// Runs the main loop; returns its status, or -1 if only the hang guard ended it.
int RunMainLoop()
{
    bool guardFired = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        guardFired = true;
        QCoreApplication::exit(99);
    });
    guard.start(HangGuardMs);
    const int status = QCoreApplication::exec();
    return guardFired ? -1 : status;
}

// Runs a nested loop as a box does; returns whether something other than the hang guard ended it.
bool RunNestedLoop()
{
    QEventLoop loop;
    bool guardFired = false;
    QTimer::singleShot(HangGuardMs, &loop, [&] {
        guardFired = true;
        loop.exit(99);
    });
    loop.exec();
    return !guardFired;
}

struct SignalCase {
    const char* name;
    int number;
};

class EachSignal : public ::testing::TestWithParam<SignalCase> {};

TEST_P(EachSignal, EndsTheRunningMainLoopWithStatusZero)
{
    OutsideEnd end;
    QTimer::singleShot(0, &end, [] { std::raise(GetParam().number); });
    EXPECT_EQ(RunMainLoop(), 0) << "the hang guard ended the loop";
}

TEST_P(EachSignal, ReachesTheQtSignalWithItsNumber)
{
    TerminationSignals watched;
    int received = 0;
    QObject::connect(&watched, &TerminationSignals::Received, [&](int number) {
        received = number;
        QCoreApplication::exit(0);
    });
    std::raise(GetParam().number);
    EXPECT_EQ(RunMainLoop(), 0);
    EXPECT_EQ(received, GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(Signals, EachSignal,
    ::testing::Values(SignalCase{"SIGTERM", SIGTERM}, SignalCase{"SIGINT", SIGINT}, SignalCase{"SIGHUP", SIGHUP}),
    [](const ::testing::TestParamInfo<SignalCase>& param) { return std::string(param.param.name); });

TEST(OutsideEnd, EndsABoxLoopAndTheMainLoopAroundIt)
{
    OutsideEnd end;
    bool boxEnded = false;
    QTimer::singleShot(0, &end, [&] {
        QTimer::singleShot(0, &end, [] { std::raise(SIGTERM); });
        boxEnded = RunNestedLoop();
    });
    EXPECT_EQ(RunMainLoop(), 0);
    EXPECT_TRUE(boxEnded);
}

TEST(OutsideEnd, ASignalBeforeTheMainLoopEndsItAsSoonAsItRuns)
{
    OutsideEnd end;
    std::raise(SIGINT);
    EXPECT_EQ(RunMainLoop(), 0);
}

TEST(OutsideEnd, ASignalDuringAStartUpBoxEndsTheBoxAndThenTheMainLoop)
{
    OutsideEnd end;
    QTimer::singleShot(0, &end, [] { std::raise(SIGTERM); });
    EXPECT_TRUE(RunNestedLoop());
    EXPECT_EQ(RunMainLoop(), 0);
}

TEST(OutsideEnd, ABoxAfterTheMainLoopWaitsForAFurtherSignal)
{
    OutsideEnd end;
    QTimer::singleShot(0, &end, [] { std::raise(SIGTERM); });
    ASSERT_EQ(RunMainLoop(), 0);

    // The box of a settings write that failed at the exit: the first request
    // must not close it behind the player's back.
    QEventLoop box;
    bool endedByRequest = false;
    QTimer::singleShot(0, &box, [&] {
        // Events left over from the first request arrive first; then the box
        // is still open and ends only on the next signal.
        QTimer::singleShot(0, &box, [&] {
            std::raise(SIGHUP);
            endedByRequest = true;
        });
    });
    QTimer::singleShot(HangGuardMs, &box, [&] { box.exit(99); });
    EXPECT_EQ(box.exec(), 0);
    EXPECT_TRUE(endedByRequest);
}

TEST(TerminationSignals, GivesBackTheHandlersItFound)
{
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction before = {};
    ASSERT_EQ(::sigaction(SIGHUP, &ignore, &before), 0);
    {
        TerminationSignals watched;
        struct sigaction during = {};
        ::sigaction(SIGHUP, nullptr, &during);
        EXPECT_NE(during.sa_handler, SIG_IGN);
    }
    struct sigaction after = {};
    ::sigaction(SIGHUP, &before, &after);
    EXPECT_EQ(after.sa_handler, SIG_IGN);
}

TEST(TerminationSignals, OnlyOneWatcherAtATime)
{
    TerminationSignals first;
    EXPECT_THROW(TerminationSignals second, PlatformError);
}

} // namespace
