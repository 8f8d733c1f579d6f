// The sound output over Qt Multimedia: a QAudioSink fed from the decoded
// samples, one at a time (a new clip replaces the sink of the last), driven
// from a thread of its own so that the game's thread never waits for the
// sound server.
#pragma once

#include "media/SoundDevice.h"

#include <QThread>

class SinkWorker;

class QtSoundDevice final : public SoundDevice {
public:
    // The output, or null with the reason in *why when there is no audio
    // output (no device, no sound server).
    static QtSoundDevice* Create(QString* why);
    ~QtSoundDevice() override;

    void Start(const SoundClip& clip, unsigned flags) override;
    void Stop() override;

private:
    QtSoundDevice();

    QThread thread_;
    SinkWorker* worker_ = nullptr; // lives in thread_, deleted there
};
