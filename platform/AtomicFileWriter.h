// Replaces a whole file in one step, so that a failed write leaves the old
// file exactly as it was; used by every writer of a file the player keeps.
#pragma once

#include "platform/FailureReason.h"

#include <QByteArray>
#include <QString>

class AtomicFileWriter {
public:
    // path may be a symbolic link, or a chain of them: the file at the end
    // is written, beside itself, and every link stays.
    explicit AtomicFileWriter(const QString& path);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // The absolute path with the platform's separators, as messages show it.
    const QString& FullPath() const { return fullPath_; }

    // Starts the replacement in a temporary file beside the target. Returns
    // false, with the reason in ErrorString() and Reason(), when the target
    // must not be replaced (a folder or other non-file stands there; its
    // owner-write bit is off: read-only even for the superuser; the player
    // may not write it, as QSaveFile refuses too), when its links form a loop
    // or the temporary file cannot be created (the folder of a link's target
    // does not exist: no folder is ever made). Nothing on disk has changed
    // then. A file that others clean up after (RemoveStaleTemporaryFiles) is
    // written only under its FolderLock, held until Commit has returned.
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

    QString path_; // the real file, links followed; empty after a loop
    FailureReason linkFailure_;
    QString fullPath_;
    // The write under way: "<dir>/.<name>.<pid>.<6 letters>.mirvala-save".
    QString temporaryPath_;
    int fd_ = -1;
    QString error_;
    FailureReason reason_;
};

// Removes the temporary files that writes of `path` left behind when their
// program was killed between the temporary file and its rename: in the real
// file's folder (links followed), only files named as this writer names them
// after the real file, plain files owned by this user, and only while this
// process holds the folder's lock, which every write under way holds: when
// another copy holds it, nothing is removed. On a file system without locks
// only such files older than a day go. Every other file is left alone.
// Returns how many were removed.
int RemoveStaleTemporaryFiles(const QString& path);
