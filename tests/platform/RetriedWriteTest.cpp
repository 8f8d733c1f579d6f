// A write that another copy of the game holds up: kept, tried again once the
// other copy lets go, never written past its lock; at the exit the other
// copy is named.
#include "LockHolder.h"

#include "platform/RetriedWrite.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class RetriedWriteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        file_ = dir_.filePath(QStringLiteral("ZVRK.ini"));
    }
    // Runs the events of this thread (the retry's timer) until the write is
    // done, or a minute has gone.
    static bool WaitUntilWritten(const RetriedWrite& write)
    {
        QElapsedTimer waited;
        waited.start();
        while (write.Pending() && waited.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        return !write.Pending();
    }

    QTemporaryDir dir_;
    QString file_;
    int writes_ = 0;
    RetriedWrite write_{
        [this](QDeadlineTimer deadline) { WriteUnderFolderLock(file_, deadline, [this] { ++writes_; }); },
        std::chrono::milliseconds(50)};
};

TEST_F(RetriedWriteTest, AFreeFileIsWrittenAtOnce)
{
    write_.Request();
    EXPECT_FALSE(write_.Pending());
    EXPECT_EQ(writes_, 1);
    write_.Finish(QDeadlineTimer(0));
    EXPECT_EQ(writes_, 1) << "nothing was pending";
}

TEST_F(RetriedWriteTest, AHeldFileIsKeptAndWrittenOnceTheOtherCopyLetsGo)
{
    {
        LockHolder other(file_);
        write_.Request();
        EXPECT_TRUE(write_.Pending());
        // Its retries come and go while the other copy holds the file.
        QElapsedTimer turns;
        turns.start();
        while (turns.elapsed() < 300)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_EQ(writes_, 0) << "written past the other copy's lock";
        EXPECT_TRUE(write_.Pending());
    }
    ASSERT_TRUE(WaitUntilWritten(write_));
    EXPECT_EQ(writes_, 1);
}

// A write its owner found held up itself is not tried at once again, but
// at the retry's turns.
TEST_F(RetriedWriteTest, AWriteToRetryLaterWaitsForItsTurn)
{
    write_.RetryLater();
    EXPECT_EQ(writes_, 0);
    EXPECT_TRUE(write_.Pending());
    ASSERT_TRUE(WaitUntilWritten(write_));
    EXPECT_EQ(writes_, 1);
}

TEST_F(RetriedWriteTest, AtTheExitTheOtherCopyIsNamed)
{
    LockHolder other(file_);
    write_.Keep();
    EXPECT_THROW(write_.Finish(QDeadlineTimer(200)), FileBusyError);
    EXPECT_EQ(writes_, 0);
    EXPECT_TRUE(write_.Pending());
    other.Release();
    write_.Finish(QDeadlineTimer(200));
    EXPECT_EQ(writes_, 1);
    EXPECT_FALSE(write_.Pending());
}

TEST_F(RetriedWriteTest, AnotherFailureIsRaisedAndKeptForTheExit)
{
    bool fail = true;
    RetriedWrite failing{[&](QDeadlineTimer) {
        if (fail)
            throw PlatformError(QStringLiteral("Unable to write to x"), FailureReason::FromErrno(ENOSPC));
    }};
    EXPECT_THROW(failing.Request(), PlatformError);
    EXPECT_TRUE(failing.Pending());
    fail = false;
    failing.Finish(QDeadlineTimer(0));
    EXPECT_FALSE(failing.Pending());
}

} // namespace
