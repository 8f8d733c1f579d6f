// Starting, recording and stopping the sound tests' own PulseAudio server.
#include "PulseServer.h"

#include "PollUntil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstdlib>

// Runs a PulseAudio daemon in a temporary folder, records its null sink and reads the recording
// back as samples. The constructor redirects this process's environment before calling
// StartServer, because the daemon, pactl, pacat and parec inherit it and find one another through
// it. StartRecording needs a running server; Recorded and WaitFor then read the file that parec
// keeps writing, and WindowsOf reduces such samples to loudness and pitch. Stop ends the two
// clients before the daemon, after which Restart can use the same folder again.
PulseServer::PulseServer()
{
    if (!runtime_.isValid()) {
        problem_ = QStringLiteral("no temporary folder");
        return;
    }
    // The server and every client of this process meet in this folder only.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_.path()));
    qputenv("HOME", QFile::encodeName(runtime_.path()));
    qunsetenv("PULSE_SERVER");
    started_ = StartServer();
}

bool PulseServer::StartServer()
{
    QProcess server;
    server.setProcessChannelMode(QProcess::MergedChannels);
    // With -n the default script is skipped, so the server starts with just the two modules named
    // here; an idle time of -1 keeps it running while no client is connected.
    server.start(QStringLiteral("pulseaudio"),
        {QStringLiteral("-n"), QStringLiteral("--daemonize=yes"), QStringLiteral("--exit-idle-time=-1"),
            QStringLiteral("-L"), QStringLiteral("module-null-sink sink_name=nul"), QStringLiteral("-L"),
            QStringLiteral("module-native-protocol-unix")});
    // With --daemonize the launched process exits once the daemon is up or has failed, so its exit
    // code tells how the start went.
    if (!server.waitForFinished(30000) || server.exitStatus() != QProcess::NormalExit || server.exitCode() != 0) {
        problem_ = QStringLiteral("pulseaudio did not start: ") + QString::fromLocal8Bit(server.readAll());
        return false;
    }
    const QString socket = runtime_.path() + QStringLiteral("/pulse/native");
    if (!PollUntil([&] { return QFile::exists(socket); }, 20000)) {
        problem_ = QStringLiteral("no server socket");
        return false;
    }
    return true;
}

bool PulseServer::Restart()
{
    started_ = StartServer();
    return started_;
}

QString PulseServer::Pactl(const QStringList& args) const
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), args);
    if (!pactl.waitForFinished(10000) || pactl.exitCode() != 0)
        return QString();
    return QString::fromUtf8(pactl.readAllStandardOutput());
}

PulseServer::~PulseServer()
{
    Stop();
}

bool PulseServer::StartRecording()
{
    silence_.setStandardInputFile(QStringLiteral("/dev/zero"));
    silence_.start(QStringLiteral("pacat"),
        {QStringLiteral("--raw"), QStringLiteral("--device=nul"), QStringLiteral("--format=s16le"),
            QStringLiteral("--rate=44100"), QStringLiteral("--channels=1")});
    recordPath_ = runtime_.path() + QStringLiteral("/rec.raw");
    // The file is truncated by default, so a recording started after Restart() does not begin with
    // the old samples.
    recorder_.setStandardOutputFile(recordPath_);
    recorder_.start(QStringLiteral("parec"),
        {QStringLiteral("--device=nul.monitor"), QStringLiteral("--format=s16le"), QStringLiteral("--rate=44100"),
            QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=10")});
    if (!silence_.waitForStarted() || !recorder_.waitForStarted())
        return false;
    // Recording has begun once the monitor's first bytes arrive.
    return WaitFor([](const std::vector<int16_t>& samples) { return samples.size() >= 441; });
}

std::vector<int16_t> PulseServer::Recorded() const
{
    QFile file(recordPath_);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // Halving the size drops an odd last byte, which is a sample that parec has only half written
    // so far.
    std::vector<int16_t> samples(static_cast<size_t>(bytes.size() / 2));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] =
            static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) | (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
    return samples;
}

bool PulseServer::WaitFor(const std::function<bool(const std::vector<int16_t>&)>& done) const
{
    // Every poll reads the file anew and hands over the recording from its start, not just the
    // samples added since.
    return PollUntil([&] { return done(Recorded()); }, 20000);
}

void PulseServer::Stop()
{
    for (QProcess* process : {&recorder_, &silence_}) {
        if (process->state() != QProcess::NotRunning) {
            process->terminate();
            if (!process->waitForFinished(5000))
                process->kill();
            process->waitForFinished(5000);
        }
    }
    QFile pidFile(runtime_.path() + QStringLiteral("/pulse/pid"));
    if (!pidFile.open(QIODevice::ReadOnly))
        return;
    const pid_t pid = static_cast<pid_t>(pidFile.readAll().trimmed().toLongLong());
    if (pid <= 0 || ::kill(pid, SIGTERM) != 0)
        return;
    // The daemon is not our child: wait until the pid is gone (or a zombie
    // that nobody reaps, as under a container's first process).
    const auto gone = [pid] {
        // Signal 0 delivers nothing and only tests whether the pid exists.
        if (::kill(pid, 0) != 0 && errno == ESRCH)
            return true;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return true;
        const QByteArray line = stat.readAll();
        // The state letter follows the command name, which may itself contain parentheses, so the
        // last one counts: in "12 (a) b) Z" the letter is Z.
        const int end = line.lastIndexOf(')');
        return end >= 0 && line.mid(end + 2, 1) == "Z";
    };
    if (!PollUntil(gone, 10000))
        ::kill(pid, SIGKILL);
}

std::vector<SoundWindow> WindowsOf(const std::vector<int16_t>& samples)
{
    // 441 samples are 10 ms at 44100 Hz; a shorter rest at the end gives no window.
    constexpr size_t kWindow = 441;
    std::vector<SoundWindow> windows;
    for (size_t at = 0; at + kWindow <= samples.size(); at += kWindow) {
        int halfPeaks[2] = {0, 0};
        int crossings = 0;
        for (size_t i = at; i < at + kWindow; ++i) {
            // Offsets 0 to 220 fall into the first half, 221 to 440 into the second.
            int& peak = halfPeaks[(i - at) * 2 / kWindow];
            peak = std::max(peak, std::abs(int(samples[i])));
            if (i > at && (samples[i - 1] < 0) != (samples[i] < 0))
                ++crossings;
        }
        // A cycle crosses zero twice and a second holds 100 windows, so 20 crossings are 10 cycles
        // in 10 ms: 20 * 50 = 1000 Hz.
        windows.push_back({std::min(halfPeaks[0], halfPeaks[1]), crossings * 50});
    }
    return windows;
}
