// An advisory lock on the folder of a file, held while a copy of the game
// reads, changes and replaces that file, and for as long as a save's
// temporary file exists, so two copies that write at the same moment take
// turns and neither replaces the file with one that lacks what the other has
// just written. The folder itself is locked: no lock file is left behind, and
// a file replaced by rename keeps its lock. It is the folder of the real
// file, links followed, so copies that reach one file through different
// links lock the same folder.
//
// One process takes the lock once: flock(2) refuses a second descriptor of
// the same folder even in the process that holds the first, so the writes
// that run under it take no lock of their own.
#pragma once

#include "platform/PlatformError.h"

#include <QDeadlineTimer>
#include <QString>

#include <chrono>
#include <functional>

// How long a write waits for another copy's lock: on the main thread a
// moment the player does not notice, then the write is kept and tried again
// every LockRetryInterval; at the exit long enough for any honest write.
constexpr std::chrono::milliseconds PlayLockWait{100};
constexpr std::chrono::milliseconds LockRetryInterval{2000};
constexpr std::chrono::milliseconds ExitLockWait{5000};

enum class FolderLockState {
    Held,
    // Another holder kept it until the deadline: nothing may be written.
    Busy,
    // The folder's file system has no locks (ENOLCK, EBADF, EINVAL,
    // EOPNOTSUPP, as on some network homes), or the folder cannot be opened
    // for reading: the write goes ahead unlocked, and stderr says so once.
    NoLocks,
    // The folder does not exist (or part of its path is no folder): the
    // write goes ahead and fails with that reason.
    NoFolder,
};

class FolderLock {
public:
    // Takes the lock on the folder of the real file `filePath` names,
    // waiting for another holder until `deadline` (QDeadlineTimer(0): not
    // at all).
    FolderLock(const QString& filePath, QDeadlineTimer deadline);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    FolderLockState State() const { return state_; }
    bool IsHeld() const { return state_ == FolderLockState::Held; }
    // Held, or there is no lock to take: anything but Busy.
    bool AllowsWrite() const { return state_ != FolderLockState::Busy; }

private:
    int fd_ = -1;
    FolderLockState state_ = FolderLockState::NoFolder;
};

// Raised when another copy holds the folder lock of the file to be written:
// a write to keep and try again, not one that failed.
class FileBusyError : public PlatformError {
public:
    explicit FileBusyError(const QString& filePath);
};

// Runs `write` (a read-change-replace of the file at filePath that takes no
// lock itself) under the folder lock, waiting until `deadline`. Raises
// FileBusyError("Unable to write to <full path>") without running it when
// another copy holds the lock that long; whatever `write` raises goes on.
void WriteUnderFolderLock(const QString& filePath, QDeadlineTimer deadline, const std::function<void()>& write);
