// The game's 22 sounds among the program's resources: each a complete 16-bit mono 44.1 kHz PCM
// WAVE, audible, unclipped, starting at once and short enough for the moment it marks.
#include "platform/ProgramResources.h"

#include <QDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

enum class SoundKind { Hit, Cover, Completion, Voice };

struct SoundCase {
    std::string name;
    SoundKind kind;
};

// How long each kind may last, in milliseconds: a hit must be over before the next beat
// (200 ms at the fastest), a cover within its 300 ms blink, a voice before a player's next
// hit or two.
struct DurationBounds {
    double minMs;
    double maxMs;
};

DurationBounds BoundsOf(SoundKind kind)
{
    switch (kind) {
    case SoundKind::Hit:
        return {10, 149.99};
    case SoundKind::Cover:
        return {50, 300};
    case SoundKind::Completion:
        return {800, 1300};
    case SoundKind::Voice:
        return {300, 1200};
    }
    return {0, 0};
}

std::vector<SoundCase> AllSounds()
{
    std::vector<SoundCase> sounds = {
        {"Odkryt", SoundKind::Hit},
        {"Zakryt", SoundKind::Cover},
        {"Hotovo", SoundKind::Completion},
    };
    for (int k = 0; k <= 18; ++k)
        sounds.push_back({QStringLiteral("WAV%1").arg(k, 4, 10, QLatin1Char('0')).toStdString(), SoundKind::Voice});
    return sounds;
}

// What a WAVE file says about itself, found by walking its chunks (a writer may put other
// chunks before or between "fmt " and "data").
struct WaveFile {
    QString fault; // empty when the layout is sound
    quint16 format = 0;
    quint16 channels = 0;
    quint32 sampleRate = 0;
    quint32 byteRate = 0;
    quint16 blockAlign = 0;
    quint16 bitsPerSample = 0;
    QByteArray data;
};

WaveFile ReadWave(const QByteArray& bytes)
{
    WaveFile wave;
    // Byte by byte: GCC's bounds warning, under the sanitizers, takes a
    // little-endian read from constData() for a read past an empty array's end.
    const auto byte = [&](qsizetype at) { return quint32(quint8(bytes.at(at))); };
    const auto u16 = [&](qsizetype at) { return quint16(byte(at) | byte(at + 1) << 8); };
    const auto u32 = [&](qsizetype at) { return quint32(u16(at)) | quint32(u16(at + 2)) << 16; };
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") {
        wave.fault = QStringLiteral("not a RIFF WAVE file");
        return wave;
    }
    if (qsizetype(u32(4)) + 8 != bytes.size()) {
        wave.fault = QStringLiteral("RIFF size %1 + 8 differs from the file's %2 bytes").arg(u32(4)).arg(bytes.size());
        return wave;
    }
    bool haveFormat = false;
    bool haveData = false;
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const qsizetype size = u32(at + 4);
        const qsizetype body = at + 8;
        if (size > bytes.size() - body) {
            wave.fault =
                QStringLiteral("chunk '%1' of %2 bytes runs past the end").arg(QString::fromLatin1(id)).arg(size);
            return wave;
        }
        if (id == "fmt " && size >= 16) {
            haveFormat = true;
            wave.format = u16(body);
            wave.channels = u16(body + 2);
            wave.sampleRate = u32(body + 4);
            wave.byteRate = u32(body + 8);
            wave.blockAlign = u16(body + 12);
            wave.bitsPerSample = u16(body + 14);
        } else if (id == "data") {
            haveData = true;
            wave.data = bytes.mid(body, size);
        }
        at = body + size + (size & 1); // chunks are padded to an even length
    }
    if (at != bytes.size())
        wave.fault = QStringLiteral("%1 stray bytes after the last chunk").arg(bytes.size() - at);
    else if (!haveFormat || !haveData)
        wave.fault = QStringLiteral("no 'fmt ' or no 'data' chunk");
    return wave;
}

std::vector<qint16> SamplesOf(const QByteArray& data)
{
    std::vector<qint16> samples(size_t(data.size() / 2));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = qFromLittleEndian<qint16>(data.constData() + 2 * i);
    return samples;
}

void PrintTo(const SoundCase& sound, std::ostream* out)
{
    *out << sound.name;
}

class SoundResource : public ::testing::TestWithParam<SoundCase> {};

TEST_P(SoundResource, IsA16BitMonoPcmWaveOfTheRightLength)
{
    const SoundCase& sound = GetParam();
    bool found = false;
    const QByteArray bytes =
        LoadProgramResource(QStringLiteral("WAVEFILE"), QString::fromStdString(sound.name), &found);
    ASSERT_TRUE(found);

    const WaveFile wave = ReadWave(bytes);
    ASSERT_TRUE(wave.fault.isEmpty()) << wave.fault.toStdString();
    EXPECT_EQ(wave.format, 1); // PCM
    EXPECT_EQ(wave.channels, 1);
    EXPECT_EQ(wave.sampleRate, 44100u);
    EXPECT_EQ(wave.bitsPerSample, 16);
    EXPECT_EQ(wave.blockAlign, 2);
    EXPECT_EQ(wave.byteRate, 88200u);
    ASSERT_EQ(wave.data.size() % 2, 0) << "a sample cut in half";

    const double ms = 1000.0 * double(wave.data.size()) / 2 / 44100.0;
    const DurationBounds bounds = BoundsOf(sound.kind);
    EXPECT_GE(ms, bounds.minMs);
    EXPECT_LE(ms, bounds.maxMs);
}

TEST_P(SoundResource, IsAudibleUnclippedAndStartsAtOnce)
{
    const WaveFile wave =
        ReadWave(LoadProgramResource(QStringLiteral("WAVEFILE"), QString::fromStdString(GetParam().name)));
    ASSERT_TRUE(wave.fault.isEmpty()) << wave.fault.toStdString();
    ASSERT_EQ(wave.bitsPerSample, 16);
    const std::vector<qint16> samples = SamplesOf(wave.data);
    ASSERT_FALSE(samples.empty());

    int peak = 0;
    double sum = 0;
    double sumOfSquares = 0;
    for (qint16 s : samples) {
        peak = std::max(peak, std::abs(int(s)));
        sum += s;
        sumOfSquares += double(s) * double(s);
    }
    // A sound swings about zero: an offset would take headroom and thump at start and stop
    // (a waveform that stays on one side of zero is a broken synthesis, not a tone).
    EXPECT_LT(std::abs(sum / double(samples.size())), 328.0) << "offset from zero";
    // Audible: a peak above -20 dBFS. Unclipped: no sample at full scale.
    EXPECT_GT(peak, 3277);
    EXPECT_LT(peak, 32767);

    // Every sound has one loudness: its RMS level close to the common -19 dBFS.
    const double rmsDb = 20.0 * std::log10(std::sqrt(sumOfSquares / double(samples.size())) / 32768.0);
    EXPECT_GT(rmsDb, -21.0);
    EXPECT_LT(rmsDb, -17.0);

    // The sound plays at the moment of its event, so it begins within 10 ms, not after a
    // stretch of silence (1% of full scale counts as sound).
    const auto first = std::find_if(samples.begin(), samples.end(), [](qint16 s) { return std::abs(int(s)) > 328; });
    ASSERT_NE(first, samples.end());
    EXPECT_LE(1000.0 * double(first - samples.begin()) / 44100.0, 10.0);

    // A fade at each end, so neither end clicks: the outermost samples are near zero.
    EXPECT_LE(std::abs(int(samples.front())), 328);
    EXPECT_LE(std::abs(int(samples.back())), 328);
}

INSTANTIATE_TEST_SUITE_P(Sounds, SoundResource, ::testing::ValuesIn(AllSounds()),
    [](const ::testing::TestParamInfo<SoundCase>& param) { return param.param.name; });

TEST(SoundResources, AreExactlyTheGameSoundsAndSmall)
{
    QStringList expected;
    for (const SoundCase& sound : AllSounds())
        expected.append(QString::fromStdString(sound.name));
    expected.sort();
    EXPECT_EQ(QDir(QStringLiteral(":/WAVEFILE")).entryList(QDir::Files, QDir::Name), expected);

    qsizetype total = 0;
    for (const QString& name : expected)
        total += LoadProgramResource(QStringLiteral("WAVEFILE"), name).size();
    EXPECT_LT(total, 1500 * 1000);
}

TEST(SoundResources, VoicesAreEachADifferentRecording)
{
    std::vector<std::pair<std::string, QByteArray>> voices;
    for (const SoundCase& sound : AllSounds()) {
        if (sound.kind == SoundKind::Voice)
            voices.emplace_back(
                sound.name, LoadProgramResource(QStringLiteral("WAVEFILE"), QString::fromStdString(sound.name)));
    }
    for (size_t i = 0; i < voices.size(); ++i) {
        for (size_t j = i + 1; j < voices.size(); ++j)
            EXPECT_FALSE(voices[i].second == voices[j].second)
                << voices[i].first << " and " << voices[j].first << " are the same file";
    }
}

} // namespace
