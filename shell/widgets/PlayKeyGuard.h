// The play key of one-key play as the windows see it: which key presses are
// one, and a guard that keeps them from a box or window meant to be read.
#pragma once

#include <QElapsedTimer>
#include <QObject>

class QKeyEvent;

// Space, Return or the keypad's Enter, with no Ctrl, Alt or Meta (Shift and
// the keypad's own flag do not matter): a switch for one-key play sends one
// of these. Held, it repeats; the caller tells the repeats apart.
bool IsPlayKey(const QKeyEvent& key);

// Tells a held key's repeats from new presses. Qt marks most repeats, but
// not all: an X server may send a repeat as a release and a new press of
// the key at the same millisecond, and Qt takes it for a press when the
// press is not yet read along with the release. No finger lets a key go
// and presses it again within one millisecond.
class KeyRepeats {
public:
    // Every press and release of the keys watched goes through here.
    void Note(const QKeyEvent& key);
    // A press that is a repeat of a held key.
    bool IsRepeat(const QKeyEvent& press) const;

private:
    int releasedKey_ = 0;
    // 0: no release noted (0 is also what a synthesised event carries, which
    // tells nothing).
    quint64 releasedAt_ = 0;
};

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
