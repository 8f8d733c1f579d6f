// A timer with the classic semantics over QTimer or, when precise, DueTimeTimer
// (Qt's precise QTimer when the system gives no timer of its own).
#include "platform/Timer.h"

#include "platform/DueTimeTimer.h"
#include "platform/PlatformError.h"

Timer::Timer(QObject* parent)
    : QObject(parent)
{
    timer_.setTimerType(Qt::CoarseTimer);
    connect(&timer_, &QTimer::timeout, this, &Timer::Timeout);
}

void Timer::SetEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    Update();
}

void Timer::SetInterval(int milliseconds)
{
    if (milliseconds == interval_)
        return;
    interval_ = milliseconds;
    Update();
}

void Timer::SetPrecise(bool precise)
{
    if (precise == precise_)
        return;
    if (precise && !preciseTimer_) {
        try {
            preciseTimer_ = new DueTimeTimer(this);
            connect(preciseTimer_, &DueTimeTimer::Timeout, this, &Timer::Timeout);
        } catch (const PlatformError&) {
            // Out of file descriptors, say: Qt's precise timer, at most a
            // millisecond late, is far better than no game.
        }
    }
    precise_ = precise;
    timer_.setTimerType(precise ? Qt::PreciseTimer : Qt::CoarseTimer);
    Update();
}

bool Timer::UsesDueTimeTimer() const
{
    return precise_ && preciseTimer_;
}

bool Timer::IsRunning() const
{
    return UsesDueTimeTimer() ? preciseTimer_->IsActive() : timer_.isActive();
}

int Timer::RemainingTime() const
{
    if (UsesDueTimeTimer())
        return preciseTimer_->RemainingTime();
    return timer_.isActive() ? timer_.remainingTime() : -1;
}

void Timer::Update()
{
    timer_.stop();
    if (preciseTimer_)
        preciseTimer_->Stop();
    // A QTimer with interval 0 fires at every pass of the event loop.
    if (!enabled_ || interval_ <= 0)
        return;
    if (UsesDueTimeTimer())
        preciseTimer_->Start(interval_);
    else
        timer_.start(interval_);
}
