// The one guarded way of reading a file beside the program.
#include "platform/RegularFile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FileRead Outcome(FileReadOutcome outcome, const QString& reason = QString())
{
    FileRead read;
    read.Outcome = outcome;
    read.Reason = reason;
    return read;
}

// Takes the error number as an argument, so callers can save errno before another call overwrites
// it.
QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

FileRead ReadRegularFile(const QByteArray& pathBytes, int64_t maxBytes)
{
    const int descriptor = ::open(pathBytes.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) {
        const int error = errno;
        // Only ENOENT counts as Missing; a file that exists but may not be read, for example, is
        // Failed.
        FileRead failed =
            Outcome(error == ENOENT ? FileReadOutcome::Missing : FileReadOutcome::Failed, SystemReason(error));
        failed.SystemError = error;
        return failed;
    }
    struct stat status;
    if (fstat(descriptor, &status) != 0) {
        // Saved before close(), which may set errno itself.
        const int error = errno;
        ::close(descriptor);
        FileRead failed = Outcome(FileReadOutcome::Failed, SystemReason(error));
        failed.SystemError = error;
        return failed;
    }
    // A folder opens read-only without an error, so it is turned away only here.
    if (!S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return Outcome(FileReadOutcome::NotRegular, QStringLiteral("not a regular file"));
    }
    if (status.st_size > maxBytes) {
        ::close(descriptor);
        return Outcome(FileReadOutcome::TooLarge);
    }
    QFile file;
    // Once this succeeds, the QFile owns the descriptor and closes it on every later return; until
    // then each exit closes it by hand.
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return Outcome(FileReadOutcome::Failed, file.errorString());
    }
    FileRead read;
    // Read until the end, but never more than one byte past the bound: that
    // byte shows a file that grew since its size was seen.
    read.Bytes.reserve(static_cast<qsizetype>(status.st_size));
    while (read.Bytes.size() <= maxBytes) {
        // With maxBytes 1000 and 1000 bytes read, room is 1: an empty read ends the loop with the
        // whole file, while one more byte makes 1001 and gives TooLarge.
        const int64_t room = maxBytes + 1 - read.Bytes.size();
        const QByteArray chunk = file.read(std::min<int64_t>(room, 1 << 20));
        // Tested before the empty chunk, because a failed read also returns no bytes and would
        // pass a partial file off as whole.
        if (file.error() != QFileDevice::NoError)
            return Outcome(FileReadOutcome::Failed, file.errorString());
        if (chunk.isEmpty())
            break;
        read.Bytes += chunk;
    }
    if (read.Bytes.size() > maxBytes)
        return Outcome(FileReadOutcome::TooLarge);
    read.Outcome = FileReadOutcome::Read;
    return read;
}

FileRead ReadRegularFile(const QString& path, int64_t maxBytes)
{
    return ReadRegularFile(QFile::encodeName(path), maxBytes);
}
