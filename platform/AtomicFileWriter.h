// Replaces a whole file in one step, so that a failed write leaves the old
// file exactly as it was; used by every writer of a file the player keeps.
#pragma once

#include "platform/FailureReason.h"

#include <QByteArray>
#include <QString>

class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const QString& path);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // The absolute path with the platform's separators, as messages show it.
    const QString& FullPath() const { return fullPath_; }

    // Starts the replacement in a temporary file beside the target. Returns
    // false, with the reason in ErrorString() and Reason(), when the target
    // must not be replaced (a folder or other non-file stands there, or its
    // owner-write bit is off: read-only even for the superuser) or the
    // temporary file cannot be created. Nothing on disk has changed then.
    bool Open();
    QString ErrorString() const { return error_; }
    FailureReason Reason() const { return reason_; }

    // Writes bytes, pushes them through every buffer to the disk and only
    // then puts the file in place of the old one. Raises
    // PlatformError("Unable to write to <full path>") with the reason on any
    // failure (a full disk among them), and then the old file is untouched
    // and no temporary file is left.
    void Commit(const QByteArray& bytes);

private:
    void Fail(const QString& error, const FailureReason& reason);
    void Discard();

    QString path_;
    QString fullPath_;
    QString temporaryPath_;
    int fd_ = -1;
    QString error_;
    FailureReason reason_;
};

// Removes the temporary files that writes of `path` left behind when their
// program was killed between the temporary file and its rename: only files
// named as this writer names them, owned by this user, whose program no
// longer runs. A write under way in another running copy is left alone, and
// so is every other file. Returns how many were removed.
int RemoveStaleTemporaryFiles(const QString& path);
