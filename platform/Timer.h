// A timer with the semantics the game relies on: switching on starts a full
// period, setting an unchanged value keeps the rhythm, and an interval of 0
// or below never fires. A coarse timer is a QTimer; a precise one wakes at
// its due time to the nanosecond (DueTimeTimer).
#pragma once

#include <QObject>
#include <QTimer>

class DueTimeTimer;

// The game's speed limits, MinSpeed and MaxSpeed of game/GameLimits.h, as the text
// moc stores (this layer cannot see the game's table); the settings code,
// which sees both, asserts that they agree.
#define MIRVALA_TIMER_DEFINITION_RANGE "200,60000"

class Timer : public QObject {
    Q_OBJECT
    // Stored in a form's definition like the rest of the window's settings.
    Q_PROPERTY(bool enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(int interval READ Interval WRITE SetInterval)
    // What a definition may give the interval (see FormDefinitionReader.h):
    // never faster than the game's fastest beat, never slower than the
    // slowest beat the settings accept. The game's own code sets any value.
    Q_CLASSINFO("DefinitionRange:interval", MIRVALA_TIMER_DEFINITION_RANGE)
public:
    explicit Timer(QObject* parent = nullptr);

    bool Enabled() const { return enabled_; }
    // Off to on starts a full period; the value it already has changes nothing.
    void SetEnabled(bool enabled);

    int Interval() const { return interval_; }
    // A new interval restarts the period of an enabled timer; the same
    // interval keeps it. An interval of 0 or below keeps the timer silent
    // (it stays Enabled and starts when given a positive interval).
    void SetInterval(int milliseconds);

    bool Precise() const { return precise_; }
    Qt::TimerType TimerType() const { return timer_.timerType(); }
    // Due to the nanosecond instead of Qt's coarse default (which may be 5 %
    // late); a running timer restarts its period with the new kind.
    // Without a kernel timer to be had, a precise QTimer stands in.
    void SetPrecise(bool precise);

    // Whether timeouts are coming: enabled with a positive interval.
    bool IsRunning() const;
    // Milliseconds left of the current period; -1 when not running.
    int RemainingTime() const;

Q_SIGNALS:
    void Timeout();

private:
    void Update();
    bool UsesDueTimeTimer() const;

    QTimer timer_;
    // Made when the timer first becomes precise.
    DueTimeTimer* preciseTimer_ = nullptr;
    bool enabled_ = false;
    bool precise_ = false;
    int interval_ = 1000;
};
