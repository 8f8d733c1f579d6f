// A timer with the classic semantics over QTimer or, when precise, DueTimeTimer.
#include "platform/Timer.h"

#include "platform/DueTimeTimer.h"

Timer::Timer(QObject* parent) : QObject(parent)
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
        preciseTimer_ = new DueTimeTimer(this);
        connect(preciseTimer_, &DueTimeTimer::Timeout, this, &Timer::Timeout);
    }
    precise_ = precise;
    Update();
}

bool Timer::IsRunning() const
{
    return precise_ ? preciseTimer_->IsActive() : timer_.isActive();
}

int Timer::RemainingTime() const
{
    if (precise_)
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
    if (precise_)
        preciseTimer_->Start(interval_);
    else
        timer_.start(interval_);
}
