// The timerfd behind DueTimeTimer.
#include "platform/DueTimeTimer.h"

#include "platform/PlatformError.h"

#include <QScopedValueRollback>
#include <QSocketNotifier>

#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>

namespace {

constexpr std::int64_t NsPerSecond = 1'000'000'000;

std::int64_t Now()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * NsPerSecond + now.tv_nsec;
}

} // namespace

DueTimeTimer::DueTimeTimer(QObject* parent)
    : QObject(parent)
{
    descriptor_ = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (descriptor_ < 0)
        throw SystemCallError("Cannot create a timer");
    notifier_ = new QSocketNotifier(descriptor_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &DueTimeTimer::Expired);
}

DueTimeTimer::~DueTimeTimer()
{
    delete notifier_;
    ::close(descriptor_);
}

void DueTimeTimer::Start(int periodMilliseconds)
{
    if (periodMilliseconds <= 0) {
        Stop();
        return;
    }
    periodNs_ = static_cast<std::int64_t>(periodMilliseconds) * 1'000'000;
    active_ = true;
    ArmAt(Now() + periodNs_);
}

void DueTimeTimer::Stop()
{
    active_ = false;
    const itimerspec disarmed{};
    // Setting the timer also drops an expiry counted but not yet read.
    ::timerfd_settime(descriptor_, 0, &disarmed, nullptr);
}

int DueTimeTimer::RemainingTime() const
{
    if (!active_)
        return -1;
    const std::int64_t left = dueNs_ - Now();
    return left <= 0 ? 0 : static_cast<int>((left + 999'999) / 1'000'000);
}

void DueTimeTimer::ArmAt(std::int64_t dueNanoseconds)
{
    dueNs_ = dueNanoseconds;
    itimerspec due{};
    due.it_value.tv_sec = static_cast<time_t>(dueNanoseconds / NsPerSecond);
    due.it_value.tv_nsec = static_cast<long>(dueNanoseconds % NsPerSecond);
    // Absolute, so time spent between computing and arming is not added.
    ::timerfd_settime(descriptor_, TFD_TIMER_ABSTIME, &due, nullptr);
}

void DueTimeTimer::Expired()
{
    std::uint64_t expirations = 0;
    if (::read(descriptor_, &expirations, sizeof expirations) != sizeof expirations || !active_)
        return;
    // The next due time is set before the handlers run, so their time does
    // not shift the rhythm; a stall past the next due time starts afresh.
    const std::int64_t now = Now();
    std::int64_t next = dueNs_ + periodNs_;
    if (next <= now)
        next = now + periodNs_;
    ArmAt(next);
    // Due times that pass while the handlers still run are skipped, as a
    // QTimer skips them.
    if (inTimeout_)
        return;
    const QScopedValueRollback<bool> handling(inTimeout_, true);
    Q_EMIT Timeout();
}
