// The lock two copies of the game take on the settings folder while each
// reads, changes and replaces the file: held by one at a time, gone with it,
// on the real file's folder, and never given up to a holder that takes long.
#include "LockHolder.h"

#include "platform/AtomicFileWriter.h"
#include "platform/FolderLock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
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

namespace {

// Inside the run without locks: every lock is refused as by such a file
// system, the write goes ahead, and only stale files older than a day are
// removed, since no lock tells a write under way from one that died.
TEST(FolderLockWithoutLocks, InsideTheRun)
{
    if (qEnvironmentVariableIsEmpty("MIRVALA_TEST_WITHOUT_LOCKS"))
        GTEST_SKIP() << "runs only inside FolderLock.AFileSystemWithoutLocks...";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("ZVRK.ini"));
    for (int i = 0; i < 3; ++i) {
        const FolderLock lock(file, QDeadlineTimer(PlayLockWait));
        EXPECT_EQ(lock.State(), FolderLockState::NoLocks);
        EXPECT_TRUE(lock.AllowsWrite());
    }
    bool wrote = false;
    WriteUnderFolderLock(file, QDeadlineTimer(0), [&] { wrote = true; });
    EXPECT_TRUE(wrote);

    const QString fresh = dir.filePath(QStringLiteral(".ZVRK.ini.123.aB3dE9.mirvala-save"));
    const QString old = dir.filePath(QStringLiteral(".ZVRK.ini.124.aB3dE9.mirvala-save"));
    for (const QString& name : {fresh, old}) {
        QFile made(name);
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    }
    const QDateTime twoDaysAgo = QDateTime::currentDateTime().addDays(-2);
    QFile oldFile(old);
    ASSERT_TRUE(oldFile.open(QIODevice::ReadWrite));
    ASSERT_TRUE(oldFile.setFileTime(twoDaysAgo, QFileDevice::FileModificationTime));
    oldFile.close();
    EXPECT_EQ(RemoveStaleTemporaryFiles(file), 1);
    EXPECT_TRUE(QFileInfo::exists(fresh)) << "a write of the last day may still be under way";
    EXPECT_FALSE(QFileInfo::exists(old));
}

// A file system without locks writes unlocked and says so once a run.
TEST(FolderLock, AFileSystemWithoutLocksIsWrittenUnlockedAndSaidOnce)
{
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("MIRVALA_TEST_WITHOUT_LOCKS"), QStringLiteral("1"));
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(MIRVALA_NO_FOLDER_LOCKS));
    // A sanitised run wants its runtime first; the preloaded file defines
    // nothing it needs.
    const QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
        asan + (asan.isEmpty() ? QString() : QStringLiteral(":")) + QStringLiteral("verify_asan_link_order=0"));
    run.setProcessEnvironment(environment);
    run.start(QCoreApplication::applicationFilePath(),
        {QStringLiteral("--gtest_filter=FolderLockWithoutLocks.InsideTheRun")});
    ASSERT_TRUE(run.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(run.readAllStandardOutput());
    const QString errors = QString::fromLocal8Bit(run.readAllStandardError());
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 0) << output.toStdString() << errors.toStdString();
    EXPECT_TRUE(output.contains(QLatin1String("[  PASSED  ] 1 test"))) << output.toStdString();
    EXPECT_EQ(errors.count(QLatin1String("cannot be locked")), 1) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QLatin1String("written without a lock"))) << errors.toStdString();
}

} // namespace
