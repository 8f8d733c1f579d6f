// A timer with the semantics the game relies on: switching on starts a full
// period, setting an unchanged value keeps the rhythm, and an interval of 0
// or below never fires. Qt's own timer gives the rest of the rhythm: a
// precise one counts each due time from the last, does not fire again while
// its own timeout is handled (a handler that opens a box runs a nested
// event loop), and after a stall gives one timeout, then a full period.
#pragma once

#include <QObject>
#include <QTimer>

class Timer : public QObject {
    Q_OBJECT
    // Stored in a form's definition like the rest of the window's settings.
    Q_PROPERTY(bool enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(int interval READ Interval WRITE SetInterval)
public:
    // type: Qt::PreciseTimer for a beat the player races (a coarse timer may
    // be 5 % late), Qt::CoarseTimer for the rest.
    explicit Timer(QObject* parent = nullptr, Qt::TimerType type = Qt::CoarseTimer);

    bool Enabled() const { return enabled_; }
    // Off to on starts a full period; the value it already has changes nothing.
    void SetEnabled(bool enabled);

    int Interval() const { return interval_; }
    // A new interval restarts the period of an enabled timer; the same
    // interval keeps it. An interval of 0 or below keeps the timer silent
    // (it stays Enabled and starts when given a positive interval).
    void SetInterval(int milliseconds);

Q_SIGNALS:
    void Timeout();

private:
    void Update();

    // A child, so the kind it runs at can be seen from outside.
    QTimer* timer_;
    bool enabled_ = false;
    int interval_ = 1000;
};
