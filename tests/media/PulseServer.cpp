// Starting, recording and stopping the sound tests' own sound server.
#include "PulseServer.h"

#include "PollUntil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QThread>

#include <sys/prctl.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace {

// PipeWire's processes end with this one even when it dies without cleaning
// up (a crash, a timeout's kill), so none outlives its test.
void EndWithParent(QProcess& process)
{
    // Runs in the child between fork and exec, and the setting outlasts the exec. It has to be
    // installed before start().
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

} // namespace

const char* NameOf(SoundServerKind kind)
{
    return kind == SoundServerKind::PipeWire ? "pipewire" : "pulseaudio";
}

// Failure is left in started_ and problem_, not thrown. The environment is changed for the whole
// process, so the object has to exist before the first client connects.
PulseServer::PulseServer(SoundServerKind kind)
    : kind_(kind)
{
    if (!runtime_.isValid()) {
        problem_ = QStringLiteral("no temporary folder");
        return;
    }
    // The server and every client of this process meet in this folder only.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_.path()));
    qputenv("HOME", QFile::encodeName(runtime_.path()));
    // A set PULSE_SERVER takes precedence over the socket in the runtime folder and would lead
    // clients to another server.
    qunsetenv("PULSE_SERVER");
    started_ = StartServer();
}

bool PulseServer::StartServer()
{
    if (kind_ == SoundServerKind::PulseAudio)
        return StartPulseAudio();
    if (StartPipeWire())
        return true;
    // What the services said of it.
    const QDir folder(runtime_.path());
    for (const QString& name : folder.entryList({QStringLiteral("*.log")}, QDir::Files)) {
        QFile log(folder.filePath(name));
        if (log.open(QIODevice::ReadOnly))
            problem_ += QStringLiteral("\n%1:\n%2").arg(name, QString::fromLocal8Bit(log.readAll().right(2000)));
    }
    return false;
}

bool PulseServer::StartPulseAudio()
{
    QProcess server;
    server.setProcessChannelMode(QProcess::MergedChannels);
    // With --daemonize=yes the command ends once the daemon is up, so exit code 0 means started.
    // The daemon is then no child of ours, which is why StopPulseAudio finds it through its pid
    // file. -n leaves out the default script, so that just the null sink and the local socket are
    // loaded.
    server.start(QStringLiteral("pulseaudio"),
        {QStringLiteral("-n"), QStringLiteral("--daemonize=yes"), QStringLiteral("--exit-idle-time=-1"),
            QStringLiteral("-L"), QStringLiteral("module-null-sink sink_name=nul"), QStringLiteral("-L"),
            QStringLiteral("module-native-protocol-unix")});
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

bool PulseServer::StartSessionBus()
{
    const QString socket = runtime_.path() + QStringLiteral("/bus");
    EndWithParent(bus_);
    bus_.setStandardOutputFile(QProcess::nullDevice());
    bus_.setStandardErrorFile(runtime_.path() + QStringLiteral("/dbus-daemon.log"));
    // --nofork keeps the daemon our child, so that EndWithParent and EndChild reach it.
    bus_.start(QStringLiteral("dbus-daemon"),
        {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--address=unix:path=") + socket});
    if (!bus_.waitForStarted() || !PollUntil([&] { return QFile::exists(socket); }, 20000)) {
        problem_ = QStringLiteral("no session bus: ") + bus_.errorString();
        return false;
    }
    return true;
}

bool PulseServer::StartPipeWire()
{
    // Stop() leaves the bus running and the destructor ends it, so a Restart() finds it here and
    // uses it again.
    if (bus_.state() == QProcess::NotRunning && !StartSessionBus())
        return false;
    // The services find the runtime folder, the bus and nothing of a
    // desktop's own sound set-up or settings.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : environment.keys()) {
        if (name.startsWith(QStringLiteral("PIPEWIRE_")) || name.startsWith(QStringLiteral("PULSE_"))
            || name == QStringLiteral("XDG_CONFIG_HOME") || name == QStringLiteral("XDG_STATE_HOME")
            || name == QStringLiteral("XDG_DATA_HOME"))
            environment.remove(name);
    }
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
        QStringLiteral("unix:path=") + runtime_.path() + QStringLiteral("/bus"));
    const QString logs = runtime_.path() + QStringLiteral("/%1.log");
    const auto start = [&](const QString& program) {
        auto service = std::make_unique<QProcess>();
        EndWithParent(*service);
        service->setProcessEnvironment(environment);
        service->setStandardOutputFile(QProcess::nullDevice());
        service->setStandardErrorFile(logs.arg(program), QIODevice::Append);
        service->start(program, {});
        const bool started = service->waitForStarted();
        // Kept even when the start failed, in order of starting, which Stop() walks backwards. The
        // QProcess has to live on in services_, since its destructor kills a process still
        // running.
        services_.push_back(std::move(service));
        if (!started)
            problem_ = program + QStringLiteral(" did not start");
        return started;
    };
    // The session manager and the PulseAudio service connect to PipeWire's
    // socket, so it comes first.
    const QString core = runtime_.path() + QStringLiteral("/pipewire-0");
    if (!start(QStringLiteral("pipewire")))
        return false;
    if (!PollUntil([&] { return QFile::exists(core); }, 20000)) {
        problem_ = QStringLiteral("no PipeWire socket");
        return false;
    }
    if (!start(QStringLiteral("wireplumber")) || !start(QStringLiteral("pipewire-pulse")))
        return false;
    // No client before the service's socket is there: a client makes the
    // socket's folder too, and a service that meets it half made gives up.
    const QString socket = runtime_.path() + QStringLiteral("/pulse/native");
    // The socket can exist before the service answers, hence the second condition; it comes second
    // so that no pactl runs while the socket is missing.
    if (!PollUntil([&] { return QFile::exists(socket) && !Pactl({QStringLiteral("info")}).isEmpty(); }, 20000)) {
        problem_ = QStringLiteral("PipeWire's PulseAudio service does not answer");
        return false;
    }
    return LoadNullSink();
}

bool PulseServer::LoadNullSink()
{
    // On success load-module prints the new module's index, so empty output means failure.
    if (Pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"), QStringLiteral("sink_name=nul")})
            .isEmpty()) {
        problem_ = QStringLiteral("no null sink");
        return false;
    }
    // The session manager makes the only sink the default, where the game's
    // streams go; until it has, nothing would be heard.
    if (!PollUntil(
            [&] { return Pactl({QStringLiteral("get-default-sink")}).trimmed() == QStringLiteral("nul"); }, 20000)) {
        problem_ = QStringLiteral("the session manager did not make the null sink the default");
        return false;
    }
    return true;
}

// To be called after Stop(), since nothing running is ended here. Runtime folder and environment
// stay as the constructor set them, so clients find the new server at the same socket path.
bool PulseServer::Restart()
{
    started_ = StartServer();
    return started_;
}

// An empty string stands for a failed start, a timeout of 10 s or a non-zero exit code, but also
// for a command that prints nothing; testing for success by it needs a command with output.
QString PulseServer::Pactl(const QStringList& args) const
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), args);
    if (!pactl.waitForFinished(10000) || pactl.exitCode() != 0)
        return QString();
    return QString::fromUtf8(pactl.readAllStandardOutput());
}

QString PulseServer::PwDump() const
{
    if (kind_ != SoundServerKind::PipeWire)
        return QString();
    QProcess dump;
    dump.start(QStringLiteral("pw-dump"), {});
    if (!dump.waitForFinished(10000) || dump.exitCode() != 0)
        return QString();
    return QString::fromUtf8(dump.readAllStandardOutput());
}

PulseServer::~PulseServer()
{
    // The services use the bus, so it ends after them. The temporary folder is a member and
    // outlives this body.
    Stop();
    EndChild(bus_);
}

bool PulseServer::StartRecording()
{
    // Zeros without end keep a stream playing on the sink while the recording runs, whether or not
    // a test makes a sound.
    silence_.setStandardInputFile(QStringLiteral("/dev/zero"));
    silence_.start(QStringLiteral("pacat"),
        {QStringLiteral("--raw"), QStringLiteral("--device=nul"), QStringLiteral("--format=s16le"),
            QStringLiteral("--rate=44100"), QStringLiteral("--channels=1")});
    recordPath_ = runtime_.path() + QStringLiteral("/rec.raw");
    recorder_.setStandardOutputFile(recordPath_);
    // The monitor hands back what the sink plays. Recorded() and WindowsOf() rely on this format:
    // 16 bits, low byte first, one channel, 44100 samples a second.
    recorder_.start(QStringLiteral("parec"),
        {QStringLiteral("--device=nul.monitor"), QStringLiteral("--format=s16le"), QStringLiteral("--rate=44100"),
            QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=10")});
    if (!silence_.waitForStarted() || !recorder_.waitForStarted())
        return false;
    // Recording has begun once the monitor's first bytes arrive.
    return WaitFor([](const std::vector<int16_t>& samples) { return samples.size() >= 441; });
}

// Reads the whole file anew while parec may still be writing: an odd last byte is dropped (883
// bytes give 441 samples), and a file that cannot be opened gives an empty result.
std::vector<int16_t> PulseServer::Recorded() const
{
    QFile file(recordPath_);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    std::vector<int16_t> samples(static_cast<size_t>(bytes.size() / 2));
    // The casts to uint8_t keep a low byte of 0x80 or more from being widened as a negative
    // number, which would set the upper bits. The bytes 0x34, 0xFF become 0xFF34, that is -204.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] =
            static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) | (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
    return samples;
}

bool PulseServer::WaitFor(const std::function<bool(const std::vector<int16_t>&)>& done) const
{
    return PollUntil([&] { return done(Recorded()); }, 20000);
}

// Asks with SIGTERM, waits up to 5 s, then kills. A process not running is passed over, so the
// destructor can follow an earlier Stop().
void PulseServer::EndChild(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000))
        process.kill();
    process.waitForFinished(5000);
}

void PulseServer::Stop()
{
    EndChild(recorder_);
    EndChild(silence_);
    if (kind_ == SoundServerKind::PipeWire) {
        // The PulseAudio service first, so that clients lose the server at
        // once, as when a desktop's sound services go down.
        for (auto service = services_.rbegin(); service != services_.rend(); ++service)
            EndChild(**service);
        services_.clear();
    } else {
        StopPulseAudio();
    }
}

void PulseServer::StopPulseAudio()
{
    QFile pidFile(runtime_.path() + QStringLiteral("/pulse/pid"));
    if (!pidFile.open(QIODevice::ReadOnly))
        return;
    const pid_t pid = static_cast<pid_t>(pidFile.readAll().trimmed().toLongLong());
    // Text that is no number converts to 0, and kill() takes 0 or a negative pid for a group of
    // processes, so those must not get through.
    if (pid <= 0 || ::kill(pid, SIGTERM) != 0)
        return;
    // The daemon is not our child: wait until the pid is gone (or a zombie
    // that nobody reaps, as under a container's first process).
    const auto gone = [pid] {
        if (::kill(pid, 0) != 0 && errno == ESRCH)
            return true;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return true;
        // The line reads like `123 (pulseaudio) Z 1`. The name may itself hold spaces or brackets,
        // so the last bracket is looked for; the state letter stands two places after it.
        const QByteArray line = stat.readAll();
        const int end = line.lastIndexOf(')');
        return end >= 0 && line.mid(end + 2, 1) == "Z";
    };
    if (!PollUntil(gone, 10000))
        ::kill(pid, SIGKILL);
}

// Cuts the recording into windows of 441 samples, 10 ms at 44100 a second; a rest too short for a
// window is left out (1000 samples give 2 windows).
std::vector<SoundWindow> WindowsOf(const std::vector<int16_t>& samples)
{
    constexpr size_t kWindow = 441;
    std::vector<SoundWindow> windows;
    for (size_t at = 0; at + kWindow <= samples.size(); at += kWindow) {
        int halfPeaks[2] = {0, 0};
        int crossings = 0;
        for (size_t i = at; i < at + kWindow; ++i) {
            // Samples 0 to 220 of a window count for the first half, 221 to 440 for the second.
            int& peak = halfPeaks[(i - at) * 2 / kWindow];
            peak = std::max(peak, std::abs(int(samples[i])));
            if (i > at && (samples[i - 1] < 0) != (samples[i] < 0))
                ++crossings;
        }
        // The smaller half peak is reported, so a window with sound in just one half counts as
        // quiet. Two crossings make a period and 100 windows a second, hence the factor 50: 1000
        // Hz crosses about 20 times in 10 ms, giving 1000.
        windows.push_back({std::min(halfPeaks[0], halfPeaks[1]), crossings * 50});
    }
    return windows;
}
