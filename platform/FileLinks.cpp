// Following a chain of links to the file at its end, by readlink.
#include "platform/FileLinks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A link's target as bytes, or empty with errno set.
QByteArray LinkTarget(const QByteArray& link)
{
    QByteArray target(256, Qt::Uninitialized);
    for (;;) {
        const ssize_t length = ::readlink(link.constData(), target.data(), static_cast<size_t>(target.size()));
        if (length < 0)
            return QByteArray();
        if (length < target.size()) {
            target.truncate(length);
            return target;
        }
        target.resize(target.size() * 2);
    }
}

} // namespace

RealFile FollowFileLinks(const QString& path)
{
    QString current = QFileInfo(path).absoluteFilePath();
    for (int step = 0;; ++step) {
        const QByteArray bytes = QFile::encodeName(current);
        struct stat status;
        // Missing (a dangling link's target), or a folder on the way that is
        // missing or no folder: the writer says which when it tries.
        if (::lstat(bytes.constData(), &status) != 0 || !S_ISLNK(status.st_mode))
            return RealFile{current, {}};
        if (step == MaxLinkSteps)
            return RealFile{QString(), FailureReason::FromErrno(ELOOP)};
        const QByteArray target = LinkTarget(bytes);
        if (target.isEmpty())
            return RealFile{QString(), FailureReason::FromErrno(errno ? errno : ENOENT)};
        const QString next = QFile::decodeName(target);
        // Not cleaned: "folder/../x" through a linked folder is not "x".
        current = QDir::isAbsolutePath(next) ? next : QFileInfo(current).absolutePath() + QLatin1Char('/') + next;
    }
}
