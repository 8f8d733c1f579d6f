// Measures the sound output against a recording of the sink it plays on:
// latency from a cue to its first loud sample, the game's output (through its
// module) in turn with two bare clients of the same library playing the same
// clip (a plain stream per cue with the library's default buffer, and the
// server's sample cache: uploaded once, played by name), the cost of opening
// the output, and the process's CPU while cues fire at the fastest pace.
// Usage: sound_latency_probe RECORDING compare|open|cpu|cpu-silent
// where RECORDING is the file that a running `parec` writes (44100 Hz, mono,
// s16le); run-sound-latency sets that up.
#include "media/SoundOutputModule.h"
#include "media/SoundPlayer.h"
#include "shell/SystemTickSource.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <pulse/pulseaudio.h>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

QByteArray ToneImage(int ms, int rate = 44100)
{
    const int frames = rate * ms / 1000;
    QByteArray data(qsizetype{frames} * 2, '\0');
    for (int i = 0; i < frames; ++i)
        qToLittleEndian<qint16>(
            static_cast<qint16>(20000 * std::sin(2 * M_PI * 1000 * i / rate)), data.data() + qsizetype{2} * i);
    QByteArray image("RIFF\0\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0", 24);
    char field[4];
    qToLittleEndian<quint32>(static_cast<quint32>(rate), field);
    image.append(field, 4);
    qToLittleEndian<quint32>(static_cast<quint32>(rate * 2), field);
    image.append(field, 4);
    image.append("\x02\0\x10\0data", 8);
    qToLittleEndian<quint32>(static_cast<quint32>(data.size()), field);
    image.append(field, 4);
    image.append(data);
    qToLittleEndian<quint32>(static_cast<quint32>(image.size() - 8), image.data() + 4);
    return image;
}

qint64 RecordedSamples(const QString& path)
{
    return QFile(path).size() / 2;
}

// Index of the first sample at or after `from` louder than a quiet floor, or -1.
qint64 FirstLoud(const QString& path, qint64 from)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(from * 2))
        return -1;
    const QByteArray bytes = file.readAll();
    for (qint64 i = 0; i + 1 < bytes.size(); i += 2) {
        if (std::abs(qFromLittleEndian<qint16>(bytes.constData() + i)) > 4000)
            return from + i / 2;
    }
    return -1;
}

void Spin(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
}

void Report(const char* what, std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    if (values.empty()) {
        std::printf("%s: nothing heard\n", what);
        return;
    }
    std::printf("%s: n=%zu median %.1f ms, p90 %.1f ms, min %.1f ms\n", what, values.size(), values[values.size() / 2],
        values[std::min(values.size() - 1, values.size() * 9 / 10)], values.front());
}

// One round: waits for quiet, fires, finds the first loud sample. The delay
// in ms by recorded samples (and in *byClock, until the sample was seen in
// the recording), or a negative number when the recording was still behind
// with the last tone (-1) or nothing was heard in 3 s (-2).
double MeasureOnce(const QString& recording, const std::function<void()>& fire, double* byClock)
{
    Spin(400);
    const qint64 start = RecordedSamples(recording);
    // A recording still behind with the last tone would give a false start.
    if (FirstLoud(recording, std::max<qint64>(0, start - 4410)) >= 0)
        return -1;
    QElapsedTimer clock;
    clock.start();
    fire();
    qint64 loud = -1;
    while (loud < 0 && clock.elapsed() < 3000) {
        QCoreApplication::processEvents();
        loud = FirstLoud(recording, start);
        if (loud < 0)
            QThread::usleep(500);
    }
    *byClock = clock.nsecsElapsed() / 1e6;
    return loud < 0 ? -2 : (loud - start) * 1000.0 / 44100;
}

// A client of the sound server's library with nothing of the game's: the
// reference the game's output is measured against.
class BareClient {
public:
    BareClient()
    {
        loop_ = pa_threaded_mainloop_new();
        pa_threaded_mainloop_start(loop_);
        pa_threaded_mainloop_lock(loop_);
        context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "bare client");
        pa_context_set_state_callback(context_, &BareClient::Signal, loop_);
        pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr);
        while (pa_context_get_state(context_) != PA_CONTEXT_READY && PA_CONTEXT_IS_GOOD(pa_context_get_state(context_)))
            pa_threaded_mainloop_wait(loop_);
        pa_threaded_mainloop_unlock(loop_);
    }
    ~BareClient()
    {
        pa_threaded_mainloop_lock(loop_);
        if (stream_)
            pa_stream_unref(stream_);
        pa_context_disconnect(context_);
        pa_context_unref(context_);
        pa_threaded_mainloop_unlock(loop_);
        pa_threaded_mainloop_stop(loop_);
        pa_threaded_mainloop_free(loop_);
    }
    bool Ready() { return pa_context_get_state(context_) == PA_CONTEXT_READY; }

    // A stream per cue with the library's defaults, the clip written whole
    // when the stream is ready and drained (the replace rule: the last
    // stream is cut off first).
    void PlayStream(const QByteArray& samples)
    {
        pa_threaded_mainloop_lock(loop_);
        if (stream_) {
            pa_stream_set_state_callback(stream_, nullptr, nullptr);
            pa_stream_disconnect(stream_);
            pa_stream_unref(stream_);
        }
        stream_ = pa_stream_new(context_, "tone", &kSpec, nullptr);
        samples_ = samples;
        pa_stream_set_state_callback(stream_, &BareClient::WriteWhenReady, this);
        pa_stream_connect_playback(stream_, nullptr, nullptr, PA_STREAM_NOFLAGS, nullptr, nullptr);
        pa_threaded_mainloop_unlock(loop_);
    }

    // The server's sample cache: the clip uploaded once under a name.
    bool Upload(const QByteArray& samples)
    {
        pa_threaded_mainloop_lock(loop_);
        pa_stream* upload = pa_stream_new(context_, kSampleName, &kSpec, nullptr);
        pa_stream_set_state_callback(upload, &BareClient::Signal, loop_);
        pa_stream_connect_upload(upload, static_cast<size_t>(samples.size()));
        while (pa_stream_get_state(upload) == PA_STREAM_CREATING)
            pa_threaded_mainloop_wait(loop_);
        pa_stream_write(upload, samples.constData(), static_cast<size_t>(samples.size()), nullptr, 0, PA_SEEK_RELATIVE);
        pa_stream_finish_upload(upload);
        while (pa_stream_get_state(upload) == PA_STREAM_READY)
            pa_threaded_mainloop_wait(loop_);
        const bool done = pa_stream_get_state(upload) == PA_STREAM_TERMINATED;
        pa_stream_unref(upload);
        pa_threaded_mainloop_unlock(loop_);
        return done;
    }
    // Plays the uploaded clip (the replace rule would stop the last one's
    // sink input by its index first; the rounds never overlap).
    void PlayCached()
    {
        pa_threaded_mainloop_lock(loop_);
        pa_operation* play = pa_context_play_sample(context_, kSampleName, nullptr, PA_VOLUME_NORM, nullptr, nullptr);
        if (play)
            pa_operation_unref(play);
        pa_threaded_mainloop_unlock(loop_);
    }

private:
    static constexpr pa_sample_spec kSpec{PA_SAMPLE_S16LE, 44100, 1};
    static constexpr char kSampleName[] = "mirvala-latency-probe-tone";

    static void Signal(pa_context*, void* loop)
    {
        pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
    }
    static void Signal(pa_stream*, void* loop)
    {
        pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
    }
    static void WriteWhenReady(pa_stream* stream, void* self)
    {
        if (pa_stream_get_state(stream) != PA_STREAM_READY)
            return;
        const QByteArray& samples = static_cast<BareClient*>(self)->samples_;
        pa_stream_write(stream, samples.constData(), static_cast<size_t>(samples.size()), nullptr, 0, PA_SEEK_RELATIVE);
        pa_operation* drain = pa_stream_drain(stream, nullptr, nullptr);
        if (drain)
            pa_operation_unref(drain);
    }

    pa_threaded_mainloop* loop_;
    pa_context* context_;
    pa_stream* stream_ = nullptr;
    QByteArray samples_;
};

// The three candidates in turn, round after round, so that each meets the
// machine as the others do; prints each one's figures and a line for the
// bench's table.
int Compare(const QString& recording, SoundPlayer& player, const QByteArray& toneImage)
{
    BareClient bare;
    if (!bare.Ready()) {
        std::fprintf(stderr, "the bare client did not connect\n");
        return 1;
    }
    const QByteArray samples = toneImage.mid(44);
    if (!bare.Upload(samples)) {
        std::fprintf(stderr, "the sample upload failed\n");
        return 1;
    }
    struct Candidate {
        const char* name;
        std::function<void()> fire;
        std::vector<double> heard;
        std::vector<double> seen;
        int behind = 0, unheard = 0;
    };
    Candidate candidates[] = {
        {"game output (stream per cue, 20 ms buffer, through the module)", [&] { player.PlayCue(SoundCue::Cover); }, {},
            {}},
        {"bare client, stream per cue, default buffer", [&] { bare.PlayStream(samples); }, {}, {}},
        {"bare client, sample cache", [&] { bare.PlayCached(); }, {}, {}},
    };
    for (int round = 0; round < 30; ++round) {
        for (Candidate& candidate : candidates) {
            double byClock = 0;
            const double ms = MeasureOnce(recording, candidate.fire, &byClock);
            if (ms >= 0) {
                candidate.heard.push_back(ms);
                candidate.seen.push_back(byClock);
            } else if (ms == -1)
                ++candidate.behind;
            else
                ++candidate.unheard;
        }
    }
    std::vector<double> medians, seenMedians;
    for (Candidate& candidate : candidates) {
        std::printf("%s: %d rounds left out with the recording behind, %d not heard in 3 s\n", candidate.name,
            candidate.behind, candidate.unheard);
        Report("  cue to first loud sample, by recorded samples", candidate.heard);
        Report("  cue to first loud sample seen in the recording, by the clock", candidate.seen);
        const auto median = [](std::vector<double> values) { // a copy, sorted here
            std::sort(values.begin(), values.end());
            return values.empty() ? NAN : values[values.size() / 2];
        };
        medians.push_back(median(candidate.heard));
        seenMedians.push_back(median(candidate.seen));
    }
    // Medians by recorded samples, then by the clock: game, bare stream, sample cache.
    std::printf("cue_latency_ms %.2f %.2f %.2f %.2f %.2f %.2f\n", medians[0], medians[1], medians[2], seenMedians[0],
        seenMedians[1], seenMedians[2]);
    return 0;
}

double CpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3 + usage.ru_stime.tv_sec * 1e3
        + usage.ru_stime.tv_usec / 1e3;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s RECORDING compare|open|cpu|cpu-silent\n", argv[0]);
        return 2;
    }
    const QString recording = QString::fromLocal8Bit(argv[1]);
    const QByteArray mode = argv[2];
    const QString programFolder = QStringLiteral(MIRVALA_BENCH_APP_DIR);
    SystemTickSource ticks;
    SeededRandomSource random(1);
    SoundPlayer player(random, ticks);

    if (mode == "open") {
        QElapsedTimer clock;
        clock.start();
        std::unique_ptr<SoundDevice> output = OpenSoundModule(programFolder);
        const double openMs = clock.nsecsElapsed() / 1e6;
        clock.restart();
        const SoundBank bank = SoundBank::FromProgramResources();
        std::printf("opening the module and its output: %.1f ms (%s)\n", openMs, output ? "output found" : "no output");
        std::printf("taking the embedded sounds: %.2f ms\n", clock.nsecsElapsed() / 1e6);
        return 0;
    }
    if (mode == "compare" || mode == "cpu") {
        QString why;
        std::unique_ptr<SoundDevice> output = OpenSoundModule(programFolder, &why);
        if (!output) {
            std::fprintf(stderr, "no sound output: %s\n", qPrintable(why));
            return 1;
        }
        const QByteArray tone = ToneImage(100);
        player.Open(SoundBank({QStringLiteral("Zakryt"), QStringLiteral("Odkryt")},
                        [tone](const QString&) { return QByteArray(tone); }),
            std::move(output));
        // Connected before the first round.
        Spin(200);
    }
    if (mode == "compare")
        return Compare(recording, player, ToneImage(100));
    if (mode == "cpu" || mode == "cpu-silent") {
        // Ten seconds of a game at the fastest beat, a hit on every beat.
        const double before = CpuMs();
        QElapsedTimer clock;
        clock.start();
        // The game's beat: a precise timer, the thread asleep in between.
        QTimer beat;
        beat.setTimerType(Qt::PreciseTimer);
        int beats = 0;
        QEventLoop loop;
        QObject::connect(&beat, &QTimer::timeout, &loop, [&] {
            player.PlayCue(SoundCue::Reveal);
            if (++beats == 50)
                loop.quit();
        });
        beat.start(200);
        loop.exec();
        const double seconds = clock.elapsed() / 1000.0;
        std::printf(
            "%s: %.1f ms CPU per second of play (%.1f s)\n", mode.constData(), (CpuMs() - before) / seconds, seconds);
        return 0;
    }
    std::fprintf(stderr, "unknown mode %s\n", mode.constData());
    return 2;
}
