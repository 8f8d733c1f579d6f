// Replacing a file through a flushed and synced temporary file.
#include "platform/AtomicFileWriter.h"

#include "platform/PlatformError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kTemporarySuffix = ".mirvala-save";

// The name carries the writer's process, so a later start can tell a write
// that died from one that is still under way in another copy.
QString TemporaryName(const QString& fileName)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString tag;
    for (int i = 0; i < 6; ++i)
        tag += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))]);
    return QStringLiteral(".%1.%2.%3%4").arg(fileName).arg(::getpid()).arg(tag, QLatin1String(kTemporarySuffix));
}

bool ProcessRuns(qint64 pid)
{
    if (pid <= 0 || pid > INT32_MAX)
        return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

} // namespace

AtomicFileWriter::AtomicFileWriter(const QString& path)
    : path_(QFileInfo(path).absoluteFilePath())
    , fullPath_(QDir::toNativeSeparators(path_))
{
    // A link is kept: the file it names is the one replaced, beside itself.
    const QString linked = QFileInfo(path_).canonicalFilePath();
    if (!linked.isEmpty())
        path_ = linked;
}

AtomicFileWriter::~AtomicFileWriter()
{
    Discard();
}

void AtomicFileWriter::Fail(const QString& error, const FailureReason& reason)
{
    error_ = error;
    reason_ = reason;
}

void AtomicFileWriter::Discard()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporaryPath_.isEmpty()) {
        ::unlink(QFile::encodeName(temporaryPath_).constData());
        temporaryPath_.clear();
    }
}

bool AtomicFileWriter::Open()
{
    const QByteArray target = QFile::encodeName(path_);
    struct stat status;
    mode_t mode = 0666; // less the umask, as any new file
    bool keepMode = false;
    if (::stat(target.constData(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) {
            Fail(QStringLiteral("A folder of that name is in the way."), {FailureKind::FolderInTheWay});
            return false;
        }
        // A pipe or a device is not ours to replace by a plain file.
        if (!S_ISREG(status.st_mode)) {
            Fail(QStringLiteral("It is not a regular file."), {FailureKind::NotRegularFile});
            return false;
        }
        // The superuser could replace it anyway; the mark is the player's word.
        if (!(status.st_mode & S_IWUSR)) {
            Fail(QStringLiteral("The file is read-only."), {FailureKind::ReadOnlyFile});
            return false;
        }
        mode = status.st_mode & 07777;
        keepMode = true;
    }
    const QString folder = QFileInfo(path_).absolutePath();
    const QString fileName = QFileInfo(path_).fileName();
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString candidate = folder + QLatin1Char('/') + TemporaryName(fileName);
        fd_ = ::open(QFile::encodeName(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd_ >= 0) {
            temporaryPath_ = candidate;
            if (keepMode)
                ::fchmod(fd_, mode);
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    const int error = errno;
    Fail(QString::fromLocal8Bit(std::strerror(error)), FailureReason::FromErrno(error));
    return false;
}

void AtomicFileWriter::Commit(const QByteArray& bytes)
{
    const QString failure = QStringLiteral("Unable to write to %1").arg(fullPath_);
    if (fd_ < 0)
        throw PlatformError(failure, reason_);
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd_, data, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            const int error = written < 0 ? errno : ENOSPC;
            Discard();
            throw PlatformError(failure, FailureReason::FromErrno(error));
        }
        data += written;
        left -= written;
    }
    // Only what is known to be on disk replaces the old file; a file system
    // that cannot sync (EINVAL, ENOTSUP) is no error.
    if (::fsync(fd_) != 0 && errno != EINVAL && errno != ENOTSUP) {
        const int error = errno;
        Discard();
        throw PlatformError(failure, FailureReason::FromErrno(error));
    }
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0 && errno != EINTR) {
        const int error = errno;
        Discard();
        throw PlatformError(failure, FailureReason::FromErrno(error));
    }
    if (::rename(QFile::encodeName(temporaryPath_).constData(), QFile::encodeName(path_).constData()) != 0) {
        const int error = errno;
        Discard();
        throw PlatformError(failure, FailureReason::FromErrno(error));
    }
    temporaryPath_.clear();
}

int RemoveStaleTemporaryFiles(const QString& path)
{
    const QFileInfo target(path);
    const QRegularExpression own(QStringLiteral("^\\.%1\\.([1-9][0-9]{0,9})\\.[A-Za-z0-9]{6}%2$")
                                     .arg(QRegularExpression::escape(target.fileName()),
                                         QRegularExpression::escape(QLatin1String(kTemporarySuffix))));
    const QDir folder(target.absolutePath());
    int removed = 0;
    const QStringList candidates = folder.entryList(
        {QStringLiteral(".") + target.fileName() + QStringLiteral(".*") + QLatin1String(kTemporarySuffix)},
        QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : candidates) {
        const QRegularExpressionMatch match = own.match(name);
        if (!match.hasMatch() || ProcessRuns(match.captured(1).toLongLong()))
            continue;
        const QByteArray file = QFile::encodeName(folder.filePath(name));
        struct stat status;
        // Only a plain file of this user's: never through a link, never another's.
        if (::lstat(file.constData(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::getuid())
            continue;
        if (::unlink(file.constData()) == 0)
            ++removed;
    }
    return removed;
}
