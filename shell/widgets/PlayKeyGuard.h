// The guard that keeps the play key of one-key play from a box or window
// meant to be read.
#pragma once

#include "shell/widgets/KeyRepeats.h"

#include <QElapsedTimer>
#include <QObject>

// While it lives, the play keys do nothing in the program's windows for
// the first second after a box or dialog shows, and a held play key's repeats do
// nothing at all: a press meant for the game's last beat must not close the
// completion box before its result is read. Other keys pass. An inactive
// guard changes nothing.
class PlayKeyGuard final : public QObject {
public:
    static constexpr int IgnoredMs = 1000;

    // ignoredMs: how long after a box shows its play keys are ignored.
    explicit PlayKeyGuard(bool active, int ignoredMs = IgnoredMs);
    ~PlayKeyGuard() override;
    PlayKeyGuard(const PlayKeyGuard&) = delete;
    PlayKeyGuard& operator=(const PlayKeyGuard&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool active_;
    int ignoredMs_;
    KeyRepeats repeats_;
    // Since the last box or dialog the guard saw show; not started before.
    QElapsedTimer shown_;
};
