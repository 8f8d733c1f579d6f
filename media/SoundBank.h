// The program's sounds, found by name without regard to letter case: each a
// WAVE header read once and a view of its samples where they lie.
#pragma once

#include "media/SoundDevice.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The whole WAVE image of a sound, by the name the bank was given.
using SoundImages = std::function<QByteArray(const QString& name)>;

class SoundBank {
public:
    // No sounds: every cue is silent.
    SoundBank() = default;
    // The sounds `names`; each image is asked of `images`, and its header
    // read, when the sound is first asked for, so the bytes of sounds a game
    // never plays (the voices, in mode 1) are never touched. An image that is
    // not a WAVE this program reads counts as missing.
    SoundBank(const QStringList& names, SoundImages images);
    // Every resource of the type "WAVEFILE" of the program itself, each read
    // where it lies.
    static SoundBank FromProgramResources();

    // The clip of that name, or null when there is none or it is no WAVE
    // this program reads.
    const SoundClip* Find(const QString& name);

private:
    struct Entry {
        QString Name; // as the resource spells it
        QByteArray Image; // the whole WAVE image, once found
        bool Read = false;
        std::optional<SoundClip> Clip; // once read; empty when unreadable
    };
    QHash<QString, Entry> sounds_; // keyed by the upper-case name
    SoundImages images_;
};
