// Replacing a file through a flushed and synced temporary file.
#include "platform/AtomicFileWriter.h"

#include "platform/PlatformError.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <unistd.h>

AtomicFileWriter::AtomicFileWriter(const QString& path)
    : fullPath_(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()))
    , file_(QFileInfo(path).absoluteFilePath())
{
}

bool AtomicFileWriter::Open()
{
    const QFileInfo target(file_.fileName());
    if (target.exists()) {
        if (target.isDir()) {
            error_ = QStringLiteral("A folder of that name is in the way.");
            return false;
        }
        // A pipe or a device is not ours to replace by a plain file.
        if (!target.isFile()) {
            error_ = QStringLiteral("It is not a regular file.");
            return false;
        }
        // The superuser could replace it anyway; the mark is the player's word.
        if (!(target.permissions() & QFileDevice::WriteOwner)) {
            error_ = QStringLiteral("The file is read-only.");
            return false;
        }
    }
    if (!file_.open(QIODevice::WriteOnly)) {
        error_ = file_.errorString();
        return false;
    }
    return true;
}

void AtomicFileWriter::Commit(const QByteArray& bytes)
{
    const PlatformError failure(QStringLiteral("Unable to write to %1").arg(fullPath_));
    if (!file_.isOpen())
        throw failure;
    // Qt 6.4's commit() does not notice a write that fails only when its
    // buffer is flushed, and would rename an empty file over the old one:
    // flush and sync here, and commit only what is known to be on disk.
    bool written = file_.write(bytes) == bytes.size() && file_.flush();
    if (written && ::fsync(file_.handle()) != 0)
        written = errno == EINVAL || errno == ENOTSUP; // a file system that cannot sync
    if (!written) {
        file_.cancelWriting();
        throw failure; // the temporary file goes with file_
    }
    if (!file_.commit())
        throw failure;
}
