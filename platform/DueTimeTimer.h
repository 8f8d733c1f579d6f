// A repeating timer that wakes the event loop at its due time to the
// nanosecond: a timerfd on the monotonic clock, armed for one absolute due
// time at a time and read through a QSocketNotifier. Qt's own timers wait in
// whole milliseconds, so a beat they drive comes up to a millisecond late
// even on an idle machine; the game's beat is what the player races.
//
// The rhythm is Qt's precise timer's: the first timeout a full period after
// Start, each next one a period after the last due time, and after a stall
// longer than a period one timeout only, then a full period from then. Like
// a QTimer it does not fire again while its own timeout is being handled
// (a handler that opens a box runs a nested event loop).
#pragma once

#include <QObject>

#include <cstdint>

class QSocketNotifier;

class DueTimeTimer : public QObject {
    Q_OBJECT
public:
    // Throws PlatformError when the system gives no timer.
    explicit DueTimeTimer(QObject* parent = nullptr);
    ~DueTimeTimer() override;

    // (Re)starts with a full period; a period of 0 or below stops the timer.
    void Start(int periodMilliseconds);
    void Stop();
    bool IsActive() const { return active_; }
    // Milliseconds until the next timeout, rounded up; -1 when stopped.
    int RemainingTime() const;

Q_SIGNALS:
    void Timeout();

private:
    void Expired();
    void ArmAt(std::int64_t dueNanoseconds);

    int descriptor_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    bool active_ = false;
    bool inTimeout_ = false;
    std::int64_t periodNs_ = 0;
    std::int64_t dueNs_ = 0;
};
