// The lock two copies of the game take on the settings folder while each
// reads, changes and replaces the file: held by one at a time, gone with it,
// on the real file's folder, and never given up to a holder that takes long.
#include "LockHolder.h"

#include "platform/FolderLock.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Whether another holder could take the folder's lock now, without waiting.
bool OthersCanLock(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    EXPECT_GE(fd, 0);
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    EXPECT_TRUE(free || errno == EWOULDBLOCK);
    ::close(fd);
    return free;
}

TEST(FolderLock, IsHeldByOneHolderAtATimeAndReleasedWithIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("ZVRK.ini"));
    ASSERT_TRUE(OthersCanLock(dir.path()));
    {
        const FolderLock lock(file, QDeadlineTimer(0));
        EXPECT_TRUE(lock.IsHeld());
        EXPECT_FALSE(OthersCanLock(dir.path())) << "another copy must wait";
    }
    EXPECT_TRUE(OthersCanLock(dir.path()));
    // No file of its own is left in the folder.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

TEST(FolderLock, AMissingFolderIsLeftToTheWriterToReport)
{
    const FolderLock lock(QStringLiteral("/nonexistent-folder-of-mirvala/ZVRK.ini"), QDeadlineTimer(0));
    EXPECT_EQ(lock.State(), FolderLockState::NoFolder);
    EXPECT_TRUE(lock.AllowsWrite());
}

TEST(FolderLock, AHolderThatTakesLongIsWaitedForUntilTheDeadlineAndNeverWrittenPast)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("ZVRK.ini"));
    LockHolder other(file);
    QElapsedTimer waited;
    waited.start();
    {
        const FolderLock lock(file, QDeadlineTimer(PlayLockWait));
        EXPECT_EQ(lock.State(), FolderLockState::Busy);
        EXPECT_FALSE(lock.AllowsWrite());
    }
    EXPECT_GE(waited.elapsed(), PlayLockWait.count());
    bool wrote = false;
    try {
        WriteUnderFolderLock(file, QDeadlineTimer(0), [&] { wrote = true; });
        ADD_FAILURE() << "a held lock let the write through";
    } catch (const FileBusyError& busy) {
        EXPECT_EQ(busy.Message(), "Unable to write to " + file);
        ASSERT_EQ(busy.Reasons().size(), 1);
        EXPECT_EQ(busy.Reasons()[0].Kind, FailureKind::HeldByAnotherCopy);
    }
    EXPECT_FALSE(wrote);
}

TEST(FolderLock, AHolderThatLetsGoBeforeTheDeadlineIsWaitedFor)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("ZVRK.ini"));
    LockHolder other(file);
    other.LetGo();
    bool wrote = false;
    WriteUnderFolderLock(file, QDeadlineTimer(ExitLockWait), [&] { wrote = true; });
    EXPECT_TRUE(wrote);
}

TEST(FolderLock, CopiesThatReachOneFileThroughDifferentLinksLockTheSameFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir root(dir.path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("dotfiles")) && root.mkpath(QStringLiteral("one"))
        && root.mkpath(QStringLiteral("two")));
    const QString real = dir.filePath(QStringLiteral("dotfiles/mirvala.ini"));
    const QString first = dir.filePath(QStringLiteral("one/ZVRK.ini"));
    const QString second = dir.filePath(QStringLiteral("two/ZVRK.ini"));
    // One absolute link, one relative, the second through a link of its own.
    ASSERT_TRUE(QFile::link(real, first));
    ASSERT_EQ(::symlink("../one/ZVRK.ini", QFile::encodeName(second).constData()), 0);

    LockHolder other(first);
    const FolderLock lock(second, QDeadlineTimer(0));
    EXPECT_EQ(lock.State(), FolderLockState::Busy) << "the two copies locked different folders";
    EXPECT_FALSE(OthersCanLock(dir.filePath(QStringLiteral("dotfiles"))));
    EXPECT_TRUE(OthersCanLock(dir.filePath(QStringLiteral("one"))));
    EXPECT_TRUE(OthersCanLock(dir.filePath(QStringLiteral("two"))));
}

} // namespace
