// The folder lock over flock(2).
#include "platform/FolderLock.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace {

// Long enough for any honest write, short enough that a stopped copy
// (a debugger, SIGSTOP) never makes this one look hung.
constexpr int kPatienceMs = 3000;
constexpr int kPollMs = 5;

} // namespace

FolderLock::FolderLock(const QString& filePath)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(filePath).absolutePath());
    fd_ = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0)
        return;
    for (int waited = 0; waited <= kPatienceMs; waited += kPollMs) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0)
            return;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    }
}

FolderLock::~FolderLock()
{
    if (fd_ >= 0)
        ::close(fd_); // releases the lock with the descriptor
}
