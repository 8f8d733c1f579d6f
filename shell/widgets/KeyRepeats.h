// Tells a held key's repeats from new presses. Qt marks most repeats, but
// not all: an X server may send a repeat as a release and a new press of
// the key at the same millisecond, and Qt takes it for a press when the
// press is not yet read along with the release. No finger lets a key go
// and presses it again within one millisecond.
#pragma once

#include <QtGlobal>

class QKeyEvent;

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
