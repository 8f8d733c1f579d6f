// What actually makes a sound heard: the one output the sound player starts
// its clips on. The real output (the sound server's client library) lives in
// a run-time module; tests use a fake.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// How a clip's samples are laid out, as its WAVE header says: 8-bit unsigned,
// or 16-, 24- or 32-bit signed little-endian integers, or 32-bit float;
// channels interleaved.
struct SoundFormat {
    int Rate = 0;
    int Channels = 0;
    int BitsPerSample = 0;
    bool Float = false;
};

// One sound ready to play, in the layout it was made in (the sound server
// converts it), and how long it plays.
struct SoundClip {
    QString Name;
    // What the desktop's mixer shows for the clip while it plays, in the
    // player's language ("hit", "completed"); the Name when empty.
    QString Title;
    SoundFormat Format;
    // The whole WAVE image, which keeps the samples alive: for the embedded
    // sounds these are the program's own bytes, never a decoded copy.
    QByteArray Image;
    // The data chunk's whole frames, a view into Image.
    QByteArray Samples;
    uint32_t DurationMs = 0;
};

class SoundDevice {
public:
    virtual ~SoundDevice() = default;
    // Stops whatever this output plays and starts `clip`; returns at once,
    // never waits for the sound system. The output keeps its own reference
    // to the clip's bytes while it plays them. The caller has already decided
    // whether a playing sound may be replaced, so an output only replaces.
    virtual void Start(const SoundClip& clip) = 0;
    // Stops whatever this output plays; returns at once.
    virtual void Stop() = 0;
};

// The entry point of a sound output module: creates its output, or returns
// null (and a reason in *why) when no sound can be heard here. An output that
// finds no sound server yet stays silent and tries again at a later clip.
using CreateSoundDeviceFunction = SoundDevice* (*)(QString* why);
#define MIRVALA_SOUND_DEVICE_ENTRY "MirvalaCreateSoundDevice"
