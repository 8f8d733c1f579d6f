// Replaces a whole file in one step, so that a failed write leaves the old
// file exactly as it was; used by every writer of a file the player keeps.
#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const QString& path);

    // The absolute path with the platform's separators, as messages show it.
    const QString& FullPath() const { return fullPath_; }

    // Starts the replacement in a temporary file beside the target. Returns
    // false, with the reason in ErrorString(), when the target must not be
    // replaced (a folder or other non-file stands there, or its owner-write
    // bit is off: read-only even for the superuser) or the temporary file
    // cannot be created. Nothing on disk has changed then.
    bool Open();
    QString ErrorString() const { return error_; }

    // Writes bytes, pushes them through every buffer to the disk and only
    // then puts the file in place of the old one. Raises
    // PlatformError("Unable to write to <full path>") on any failure (a full
    // disk among them), and then the old file is untouched and no temporary
    // file is left.
    void Commit(const QByteArray& bytes);

private:
    QString fullPath_;
    QSaveFile file_;
    QString error_;
};
