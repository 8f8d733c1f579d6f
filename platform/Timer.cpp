// A timer with the classic semantics over QTimer.
#include "platform/Timer.h"

Timer::Timer(QObject* parent, Qt::TimerType type)
    : QObject(parent)
    , timer_(new QTimer(this))
{
    timer_->setTimerType(type);
    connect(timer_, &QTimer::timeout, this, &Timer::Timeout);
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

void Timer::Update()
{
    timer_->stop();
    // A QTimer with interval 0 fires at every pass of the event loop.
    if (enabled_ && interval_ > 0)
        timer_->start(interval_);
}
