// A write of a file the player keeps that another copy of the game may hold
// up: tried at once with a wait the player does not notice, kept and tried
// again while another copy holds the file, and at the exit with a longer
// wait, after which the other copy is named as the reason. Contention never
// leads to a write past the other copy's lock.
#pragma once

#include "platform/FolderLock.h"

#include <QDeadlineTimer>
#include <QTimer>

#include <chrono>
#include <functional>

class RetriedWrite {
public:
    // attempt: the whole write, waiting for the folder lock until the
    // deadline it is given (WriteUnderFolderLock); it raises FileBusyError
    // when another copy held the lock that long, or any other error.
    explicit RetriedWrite(
        std::function<void(QDeadlineTimer)> attempt, std::chrono::milliseconds retryInterval = LockRetryInterval);
    RetriedWrite(const RetriedWrite&) = delete;
    RetriedWrite& operator=(const RetriedWrite&) = delete;

    // Something is to be written, by the next Request or by Finish.
    void Keep() { pending_ = true; }
    // Something another copy held up just now is to be written: tried again
    // every retry interval, as after a Request that found the file held.
    void RetryLater();
    // Something is to be written: tries now, waiting PlayLockWait. When
    // another copy holds the file it stays pending and is tried again every
    // retry interval (on this thread's event loop), raising nothing. Any other
    // failure is raised and stays pending, not retried, for Finish.
    void Request();
    // At the exit: tries a pending write until `deadline` and raises what
    // fails, FileBusyError when another copy still holds the file.
    void Finish(QDeadlineTimer deadline);
    // True from a Keep or Request until an attempt has succeeded.
    bool Pending() const { return pending_; }

private:
    void Attempt(QDeadlineTimer deadline);
    void Retry();

    std::function<void(QDeadlineTimer)> attempt_;
    QTimer retry_;
    bool pending_ = false;
};
