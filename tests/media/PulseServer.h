// A private sound server with a null sink for the sound tests, spoken to
// through the PulseAudio protocol as the game speaks to a desktop's: either
// PulseAudio itself or PipeWire with its PulseAudio service. It runs as
// ordinary processes in a runtime folder of its own, and what is played on it
// can be recorded from the sink's monitor.
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

enum class SoundServerKind {
    PulseAudio,
    // PipeWire, its session manager WirePlumber and its PulseAudio service,
    // on a session bus of their own (WirePlumber quits without one).
    PipeWire,
};
// "pulseaudio" or "pipewire", as test names carry them.
const char* NameOf(SoundServerKind kind);

class PulseServer {
public:
    // Points this process at a fresh runtime folder (XDG_RUNTIME_DIR, HOME)
    // and starts the server there; Started() tells whether that worked.
    explicit PulseServer(SoundServerKind kind = SoundServerKind::PulseAudio);
    ~PulseServer();
    bool Started() const { return started_; }
    QString Problem() const { return problem_; }
    SoundServerKind Kind() const { return kind_; }

    // Starts recording the null sink's monitor (44100 Hz, mono, 16 bit),
    // with a stream of silence playing so that the monitor runs at real time
    // whether or not anything else plays.
    bool StartRecording();
    // The samples recorded so far.
    std::vector<int16_t> Recorded() const;
    // Polls the recording until `done` says yes or 20 s pass; false then.
    bool WaitFor(const std::function<bool(const std::vector<int16_t>&)>& done) const;

    // Ends the server (every process of it, PipeWire's session bus aside)
    // and the recording, and waits until they are gone.
    void Stop();
    // Starts a stopped server again in the same runtime folder, as a desktop
    // restarts its sound server; record again with StartRecording().
    bool Restart();

    // The output of `pactl args...` against this server, empty on failure.
    QString Pactl(const QStringList& args) const;
    // PipeWire's own description of its objects (`pw-dump`, JSON), empty on
    // failure or on PulseAudio.
    QString PwDump() const;

private:
    bool StartServer();
    bool StartPulseAudio();
    bool StartPipeWire();
    bool StartSessionBus();
    bool LoadNullSink();
    void StopPulseAudio();
    static void EndChild(QProcess& process);

    SoundServerKind kind_;
    QTemporaryDir runtime_;
    QProcess silence_;
    QProcess recorder_;
    // PipeWire's processes, our children: the session bus, then the services
    // in the order they start.
    QProcess bus_;
    std::vector<std::unique_ptr<QProcess>> services_;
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
