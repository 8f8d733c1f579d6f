// The program's sounds, found by name without regard to letter case: each a
// WAVE header read once and a view of its samples where they lie.
#pragma once

#include "media/SoundDevice.h"

#include <QHash>
#include <QString>

#include <optional>

class SoundBank {
public:
    // Takes the names of every resource of the type "WAVEFILE" of the
    // program itself. Each is found, in place, and its header read when the
    // sound is first asked for, so the bytes of sounds a game never plays
    // (the voices, in mode 1) are never touched. A resource that is not a
    // WAVE this program reads counts as missing.
    static SoundBank FromProgramResources();

    // Adds or replaces the sound `name` from a whole WAVE image, read now;
    // false (and nothing added) when the image cannot be read.
    bool Add(const QString& name, const QByteArray& waveImage);

    // The clip of that name, or null when there is none or it is no WAVE
    // this program reads.
    const SoundClip* Find(const QString& name);
    // The sounds taken, read or not.
    int Size() const { return static_cast<int>(sounds_.size()); }

private:
    struct Entry {
        QString Name; // as the resource spells it
        QByteArray Image; // the whole WAVE image, once found
        bool Read = false;
        std::optional<SoundClip> Clip; // once read; empty when unreadable
    };
    QHash<QString, Entry> sounds_; // keyed by the upper-case name
};
