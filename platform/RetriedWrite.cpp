// Keeping a write that another copy holds up, and trying it again.
#include "platform/RetriedWrite.h"

#include <utility>

RetriedWrite::RetriedWrite(std::function<void(QDeadlineTimer)> attempt, std::chrono::milliseconds retryInterval)
    : attempt_(std::move(attempt))
{
    retry_.setSingleShot(true);
    retry_.setInterval(retryInterval);
    QObject::connect(&retry_, &QTimer::timeout, &retry_, [this] { Retry(); });
}

void RetriedWrite::Attempt(QDeadlineTimer deadline)
{
    retry_.stop();
    attempt_(deadline);
    pending_ = false;
}

void RetriedWrite::Request()
{
    pending_ = true;
    try {
        Attempt(QDeadlineTimer(PlayLockWait));
    } catch (const FileBusyError&) {
        retry_.start();
    }
}

void RetriedWrite::RetryLater()
{
    pending_ = true;
    retry_.start();
}

void RetriedWrite::Retry()
{
    if (!pending_)
        return;
    try {
        Attempt(QDeadlineTimer(PlayLockWait));
    } catch (const FileBusyError&) {
        retry_.start();
    } catch (...) {
        // The timer's turn raises nothing: any other failure waits for the
        // exit, which says why.
    }
}

void RetriedWrite::Finish(QDeadlineTimer deadline)
{
    if (pending_)
        Attempt(deadline);
}
