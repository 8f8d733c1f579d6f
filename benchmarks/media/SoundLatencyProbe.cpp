// Measures the sound output against a recording of the sink it plays on:
// latency from a cue to its first loud sample (our QAudioSink output through
// the module, and QSoundEffect for comparison), the cost of opening the
// output, and the process's CPU while cues fire at the fastest pace.
// Usage: sound_latency_probe RECORDING sink|effect|open|cpu|cpu-silent
// where RECORDING is the file that a running `parec` writes (44100 Hz, mono,
// s16le); run-sound-latency sets that up.
#include "media/SoundOutputModule.h"
#include "media/SoundPlayer.h"
#include "shell/SystemTickSource.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QtEndian>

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
    QByteArray data(frames * 2, '\0');
    for (int i = 0; i < frames; ++i)
        qToLittleEndian<qint16>(static_cast<qint16>(20000 * std::sin(2 * M_PI * 1000 * i / rate)), data.data() + 2 * i);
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

// Rounds of: wait for quiet, fire, find the first loud sample.
void MeasureLatency(const QString& recording, const std::function<void()>& fire)
{
    std::vector<double> bySamples, byClock;
    int skipped = 0, unheard = 0;
    for (int round = 0; round < 20; ++round) {
        Spin(400);
        const qint64 start = RecordedSamples(recording);
        // A recording still behind with the last tone would give a false start.
        if (FirstLoud(recording, std::max<qint64>(0, start - 4410)) >= 0) {
            ++skipped;
            continue;
        }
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
        if (loud < 0) {
            ++unheard;
            continue;
        }
        byClock.push_back(clock.nsecsElapsed() / 1e6);
        bySamples.push_back((loud - start) * 1000.0 / 44100);
    }
    std::printf("rounds left out: %d with the recording behind, %d not heard in 3 s\n", skipped, unheard);
    Report("cue to first loud sample, by recorded samples", bySamples);
    Report("cue to first loud sample seen in the recording, by the clock", byClock);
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
        std::fprintf(stderr, "usage: %s RECORDING sink|effect|open|cpu|cpu-silent\n", argv[0]);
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
        SoundBank bank;
        for (int k = 0; k < 22; ++k)
            bank.Add(QString::asprintf("S%d", k), ToneImage(700, 22050));
        std::printf("opening the module and its output: %.1f ms (%s)\n", openMs, output ? "output found" : "no output");
        std::printf("decoding and converting 22 sounds of 0.7 s at 22050 Hz: %.1f ms\n", clock.nsecsElapsed() / 1e6);
        return 0;
    }
    if (mode == "sink" || mode == "cpu") {
        QString why;
        std::unique_ptr<SoundDevice> output = OpenSoundModule(programFolder, &why);
        if (!output) {
            std::fprintf(stderr, "no sound output: %s\n", qPrintable(why));
            return 1;
        }
        SoundBank bank;
        bank.Add(QStringLiteral("Zakryt"), ToneImage(100));
        bank.Add(QStringLiteral("Odkryt"), ToneImage(100));
        player.Open(std::move(bank), std::move(output));
    }
    if (mode == "sink") {
        MeasureLatency(recording, [&] { player.PlayCue(SoundCue::Cover); });
        return 0;
    }
    if (mode == "effect") {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("tone.wav"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(ToneImage(100)) < 0)
            return 1;
        file.close();
        QSoundEffect effect;
        effect.setSource(QUrl::fromLocalFile(path));
        Spin(500); // loaded
        MeasureLatency(recording, [&] {
            effect.stop();
            effect.play();
        });
        return 0;
    }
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
        QObject::connect(&beat, &QTimer::timeout, [&] {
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
