// An advisory lock on the folder of a file, held while a copy of the game
// reads, changes and replaces that file, so two copies that write at the same
// moment take turns and neither replaces the file with one that lacks what
// the other has just written. The folder itself is locked: no lock file is
// left behind, and a file replaced by rename keeps its lock.
#pragma once

#include <QString>

class FolderLock {
public:
    // Waits for the lock on the folder of `filePath` (a copy holds it for
    // the few milliseconds of a write). When the folder cannot be opened or
    // locked (a file system without locks, a holder that no longer moves
    // after a few seconds), the write goes ahead unlocked, as before.
    explicit FolderLock(const QString& filePath);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_ = -1;
};
