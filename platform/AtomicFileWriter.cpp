// Replacing a file through a flushed and synced temporary file.
#include "platform/AtomicFileWriter.h"

#include "platform/Accounts.h"
#include "platform/FileLinks.h"
#include "platform/FolderLock.h"
#include "platform/PlatformError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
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

// The user name of an owner, or its number when the account database has none.
QString OwnerName(uid_t owner)
{
    const std::optional<Account> account = AccountOf(owner);
    return account && !account->Name.isEmpty() ? account->Name : QString::number(owner);
}

} // namespace

AtomicFileWriter::AtomicFileWriter(const QString& path)
    : path_(QFileInfo(path).absoluteFilePath())
    , fullPath_(QDir::toNativeSeparators(path_))
{
    // Every link of a chain is kept: the file at its end is the one
    // replaced, beside itself, also when it does not exist yet.
    const RealFile real = FollowFileLinks(path_);
    path_ = real.Path;
    linkFailure_ = real.Failure;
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
    if (path_.isEmpty()) {
        Fail(QString::fromLocal8Bit(std::strerror(linkFailure_.SystemError)), linkFailure_);
        return false;
    }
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
        // A file the player may not write (another's in the player's own
        // folder) is not replaced by one of the player's: the rename would
        // be allowed by the folder alone.
        if (::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0) {
            const int error = errno;
            if (error == EACCES || error == EPERM) {
                FailureReason notOurs{FailureKind::NotThePlayersFile};
                notOurs.Detail = OwnerName(status.st_uid);
                Fail(QStringLiteral("Permission denied: the file belongs to %1.").arg(notOurs.Detail), notOurs);
            } else {
                Fail(QString::fromLocal8Bit(std::strerror(error)), FailureReason::FromErrno(error));
            }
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
    const RealFile real = FollowFileLinks(path);
    if (real.Path.isEmpty())
        return 0;
    // Every writer holds this lock while its temporary file exists, so a
    // file of the pattern found under it belongs to no write under way,
    // whatever process, namespace or machine made it. Without locks, only
    // a file no write could still be using.
    const FolderLock lock(real.Path, QDeadlineTimer(0));
    if (!lock.IsHeld() && lock.State() != FolderLockState::NoLocks)
        return 0;
    const bool byAgeOnly = !lock.IsHeld();
    const std::time_t dayAgo = std::time(nullptr) - std::time_t{24} * 60 * 60;

    const QFileInfo target(real.Path);
    const QString pattern = QStringLiteral("^\\.%1\\.[1-9][0-9]{0,9}\\.[A-Za-z0-9]{6}%2$");
    const QString targetName = QRegularExpression::escape(target.fileName());
    const QRegularExpression own(pattern.arg(targetName, QRegularExpression::escape(QLatin1String(kTemporarySuffix))));
    const QDir folder(target.absolutePath());
    int removed = 0;
    const QStringList candidates = folder.entryList(
        {QStringLiteral(".") + target.fileName() + QStringLiteral(".*") + QLatin1String(kTemporarySuffix)},
        QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : candidates) {
        if (!own.match(name).hasMatch())
            continue;
        const QByteArray file = QFile::encodeName(folder.filePath(name));
        struct stat status;
        // Only a plain file of this user's: never through a link, never another's.
        if (::lstat(file.constData(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::getuid())
            continue;
        if (byAgeOnly && status.st_mtime > dayAgo)
            continue;
        if (::unlink(file.constData()) == 0)
            ++removed;
    }
    return removed;
}
