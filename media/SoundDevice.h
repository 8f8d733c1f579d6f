// What actually makes a sound heard: the one output the sound player starts
// its clips on. The Qt Multimedia output lives in a run-time module; tests
// use a fake.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// Flags of a sound request, with the values of the classic multimedia call.
constexpr unsigned SND_ASYNC = 0x0001; // return at once while the sound plays
constexpr unsigned SND_MEMORY = 0x0004; // the sound is a whole WAVE image in memory
constexpr unsigned SND_NOSTOP = 0x0010; // play nothing while another sound plays

// One sound ready to play: its samples already in the playback layout
// (kPlaybackRate, mono, signed 16 bit), and how long it plays.
struct SoundClip {
    QString Name;
    QByteArray Samples;
    uint32_t DurationMs = 0;
};

class SoundDevice {
public:
    virtual ~SoundDevice() = default;
    // Stops whatever this output plays and starts `clip`; returns at once,
    // never waits for the sound system. `flags` are those of the request
    // (SND_MEMORY always among them), for outputs that keep a record: the
    // caller has already applied the no-stop rule, so an output only replaces.
    virtual void Start(const SoundClip& clip, unsigned flags) = 0;
    // Stops whatever this output plays; returns at once.
    virtual void Stop() = 0;
};

// The entry point of a sound output module: creates its output, or returns
// null (and a reason in *why) when no sound can be heard here.
using CreateSoundDeviceFunction = SoundDevice* (*)(QString* why);
#define MIRVALA_SOUND_DEVICE_ENTRY "MirvalaCreateSoundDevice"
