// A private PulseAudio server with a null sink for the sound tests: it runs
// as an ordinary process in a runtime folder of its own, and what is played
// on it can be recorded from the sink's monitor.
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <functional>
#include <vector>

class PulseServer {
public:
    // Points this process at a fresh runtime folder (XDG_RUNTIME_DIR, HOME)
    // and starts the server there; Started() tells whether that worked.
    PulseServer();
    ~PulseServer();
    bool Started() const { return started_; }
    QString Problem() const { return problem_; }

    // Starts recording the null sink's monitor (44100 Hz, mono, 16 bit),
    // with a stream of silence playing so that the monitor runs at real time
    // whether or not anything else plays.
    bool StartRecording();
    // The samples recorded so far.
    std::vector<int16_t> Recorded() const;
    // Polls the recording until `done` says yes or 20 s pass; false then.
    bool WaitFor(const std::function<bool(const std::vector<int16_t>&)>& done) const;

    // Ends the server (by the pid it wrote) and the recording, and waits
    // until they are gone.
    void Stop();
    // Starts a stopped server again in the same runtime folder, as a desktop
    // restarts its sound server; record again with StartRecording().
    bool Restart();

    // The output of `pactl args...` against this server, empty on failure.
    QString Pactl(const QStringList& args) const;

private:
    bool StartServer();

    QTemporaryDir runtime_;
    QProcess silence_;
    QProcess recorder_;
    QString recordPath_;
    bool started_ = false;
    QString problem_;
};

// Ten-millisecond windows of a recording: loudness and pitch.
struct SoundWindow {
    int peak; // largest absolute sample of the quieter half, so that a
              // window where a sound starts or ends counts as quiet
    int frequency; // from the zero crossings, in Hz
};
std::vector<SoundWindow> WindowsOf(const std::vector<int16_t>& samples);
