// The lock two copies of the game take on the settings folder while each
// reads, changes and replaces the file: held by one at a time, gone with it.
#include "platform/FolderLock.h"

#include <QDir>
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
        const FolderLock lock(file);
        EXPECT_FALSE(OthersCanLock(dir.path())) << "another copy must wait";
    }
    EXPECT_TRUE(OthersCanLock(dir.path()));
    // No file of its own is left in the folder.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

// The descriptors this process has open.
int OpenDescriptors()
{
    return static_cast<int>(
        QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size());
}

TEST(FolderLock, AFolderThatCannotBeOpenedIsWrittenUnlocked)
{
    const int before = OpenDescriptors();
    {
        // Neither refused nor waited for: the write that follows goes ahead,
        // and fails or not on its own.
        const FolderLock lock(QStringLiteral("/nonexistent-folder-of-mirvala/ZVRK.ini"));
        EXPECT_EQ(OpenDescriptors(), before) << "nothing held";
    }
    EXPECT_EQ(OpenDescriptors(), before);
}

} // namespace
