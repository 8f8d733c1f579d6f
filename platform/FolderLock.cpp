// The folder lock over flock(2).
#include "platform/FolderLock.h"

#include "platform/FileLinks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace {

// flock has no wait with a time limit, so the constructor polls; this is the longest pause between
// two tries.
constexpr long kPollMs = 5;

// The errors of a file system that keeps no locks.
bool MeansNoLocks(int error)
{
    return error == ENOLCK || error == EBADF || error == EINVAL || error == EOPNOTSUPP;
}

// Once a run: the same file system answers the same at every write.
void TellUnlockedOnce(const QString& folder, int error)
{
    // One flag serves the whole process, so a second folder that cannot be locked is not reported.
    static std::once_flag told;
    std::call_once(told, [&] {
        std::fprintf(stderr, "mirvala: the folder %s cannot be locked (%s); its files are written without a lock\n",
            QFile::encodeName(QDir::toNativeSeparators(folder)).constData(), std::strerror(error));
    });
}

} // namespace

FolderLock::FolderLock(const QString& filePath, QDeadlineTimer deadline)
{
    const RealFile real = FollowFileLinks(filePath);
    // A loop of links: the writer fails with that reason.
    if (real.Path.isEmpty())
        return;
    const QString folder = QFileInfo(real.Path).absolutePath();
    // O_DIRECTORY turns a plain file in the folder's place into ENOTDIR. Without O_CLOEXEC a
    // program started meanwhile would inherit the descriptor and keep the lock after this object
    // closed its own.
    fd_ = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        const int error = errno;
        // state_ keeps its initial NoFolder, which AllowsWrite lets through.
        if (error == ENOENT || error == ENOTDIR)
            return;
        state_ = FolderLockState::NoLocks;
        TellUnlockedOnce(folder, error);
        return;
    }
    for (;;) {
        // LOCK_NB is needed because a blocking call could outlast the deadline.
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            state_ = FolderLockState::Held;
            return;
        }
        const int error = errno;
        if (MeansNoLocks(error)) {
            state_ = FolderLockState::NoLocks;
            TellUnlockedOnce(folder, error);
            return;
        }
        // An interrupted call is simply tried again, under the same deadline as a held lock.
        if (error != EWOULDBLOCK && error != EINTR) {
            // Not a holder: nothing to wait for, nothing to promise.
            state_ = FolderLockState::NoLocks;
            TellUnlockedOnce(folder, error);
            return;
        }
        // Tested after the try, so even QDeadlineTimer(0) gets one attempt at a free lock.
        if (deadline.hasExpired()) {
            state_ = FolderLockState::Busy;
            return;
        }
        // With 50 ms left this sleeps 5, with 3 left 3, and at least 1, so the loop never spins.
        std::this_thread::sleep_for(std::chrono::milliseconds(
            std::min<long>(kPollMs, std::max<long>(1, static_cast<long>(deadline.remainingTime())))));
    }
}

FolderLock::~FolderLock()
{
    if (fd_ >= 0)
        ::close(fd_); // releases the lock with the descriptor
}

namespace {

QString UnableToWrite(const QString& filePath)
{
    // The message shows the path as the caller gave it, made absolute, not the link's target.
    const QString shown = QDir::toNativeSeparators(QFileInfo(filePath).absoluteFilePath());
    return QStringLiteral("Unable to write to %1").arg(shown);
}

} // namespace

FileBusyError::FileBusyError(const QString& filePath)
    : PlatformError(UnableToWrite(filePath), FailureReason{FailureKind::HeldByAnotherCopy})
{
}

void WriteUnderFolderLock(const QString& filePath, QDeadlineTimer deadline, const std::function<void()>& write)
{
    // Must outlive write(): the destructor releases the lock both on return and when write throws.
    const FolderLock lock(filePath, deadline);
    if (!lock.AllowsWrite())
        throw FileBusyError(filePath);
    write();
}
