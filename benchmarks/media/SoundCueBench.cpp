// What a cue costs the game's thread: PlayCue with an output that does
// nothing, and with the real output module when a sound server is reachable.
#include "media/SoundOutputModule.h"
#include "media/SoundPlayer.h"
#include "media/WaveFormat.h"
#include "shell/SystemTickSource.h"

#include <QCoreApplication>
#include <QtEndian>
#include <benchmark/benchmark.h>

#include <cmath>

namespace {

class SilentOutput : public SoundDevice {
public:
    void Start(const SoundClip& clip) override { benchmark::DoNotOptimize(clip.Samples.constData()); }
    void Stop() override {}
};

// A 100 ms mono 44100 Hz tone as a WAVE image.
QByteArray ToneImage()
{
    const int frames = 4410;
    QByteArray image("RIFF\0\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x44\xAC\0\0\x88\x58\x01\0\x02\0\x10\0data", 40);
    QByteArray size(4, '\0');
    qToLittleEndian<quint32>(frames * 2, size.data());
    image.append(size);
    for (int i = 0; i < frames; ++i) {
        char sample[2];
        qToLittleEndian<qint16>(static_cast<qint16>(8000 * std::sin(i * 0.0627)), sample);
        image.append(sample, 2);
    }
    qToLittleEndian<quint32>(static_cast<quint32>(image.size() - 8), image.data() + 4);
    return image;
}

SoundBank Sounds()
{
    QStringList names = {QStringLiteral("Odkryt"), QStringLiteral("Zakryt"), QStringLiteral("Hotovo")};
    for (int k = 0; k < 19; ++k)
        names.append(QString::asprintf("WAV%04d", k));
    const QByteArray tone = ToneImage();
    return SoundBank(names, [tone](const QString&) { return QByteArray(tone); });
}

// Each iteration a cue that replaces the playing sound: the most work a cue does.
void RunCovers(benchmark::State& state, SoundPlayer& player)
{
    player.SetSoundMode(TSoundMode::Standard);
    for (auto _ : state) {
        player.PlayCue(SoundCue::Cover);
        // Let the output's thread take its requests outside the timing.
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_CoverCueFakeOutput(benchmark::State& state)
{
    SystemTickSource ticks;
    SeededRandomSource random(1);
    SoundPlayer player(random, ticks);
    player.Open(Sounds(), std::make_unique<SilentOutput>());
    RunCovers(state, player);
}
BENCHMARK(BM_CoverCueFakeOutput);

// A clock on which every sound has ended by the next reading.
class FastClock : public TickSource {
public:
    uint32_t Now() override { return now_ += 1000; }

private:
    uint32_t now_ = 0;
};

// Mode 2: drawing the voice, formatting its name and finding it.
void BM_VoiceHitFakeOutput(benchmark::State& state)
{
    FastClock ticks;
    SeededRandomSource random(1);
    SoundPlayer player(random, ticks);
    player.Open(Sounds(), std::make_unique<SilentOutput>());
    player.SetSoundMode(TSoundMode::RandomVoices);
    for (auto _ : state)
        player.PlayCue(SoundCue::Reveal);
}
BENCHMARK(BM_VoiceHitFakeOutput);

void BM_CoverCueRealOutput(benchmark::State& state)
{
    SystemTickSource ticks;
    SeededRandomSource random(1);
    SoundPlayer player(random, ticks);
    QString why;
    std::unique_ptr<SoundDevice> output = OpenSoundModule(QStringLiteral(MIRVALA_BENCH_APP_DIR), &why);
    if (!output) {
        state.SkipWithError(qPrintable(QStringLiteral("no sound output: ") + why));
        return;
    }
    player.Open(Sounds(), std::move(output));
    RunCovers(state, player);
}
BENCHMARK(BM_CoverCueRealOutput)->Iterations(2000);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
