// The program's sounds, each a WAVE header read once and a view of its
// samples, found by name without regard to letter case.
#pragma once

#include "media/SoundDevice.h"

#include <QHash>
#include <QString>

class SoundBank {
public:
    // Reads every resource of the type "WAVEFILE" of the program itself. A
    // resource that is not a WAVE this program reads is left out, so playing
    // it is like playing a missing one.
    static SoundBank FromProgramResources();

    // Adds or replaces the sound `name` from a whole WAVE image; false (and
    // nothing added) when the image cannot be read.
    bool Add(const QString& name, const QByteArray& waveImage);

    // The clip of that name, or null.
    const SoundClip* Find(const QString& name) const;
    int Size() const { return static_cast<int>(clips_.size()); }

private:
    QHash<QString, SoundClip> clips_; // keyed by the upper-case name
};
