// Tests of reading WAVE images and converting them to the playback layout.
#include "media/WaveFormat.h"
#include "WaveFixtures.h"

#include <QtEndian>
#include <gtest/gtest.h>

#include <cstring>

namespace {

int16_t OutSample(const QByteArray& out, int frame)
{
    return qFromLittleEndian<qint16>(out.constData() + 2 * frame);
}

struct ParseCase {
    const char* name;
    QByteArray image;
    bool readable;
    int rate, channels, bits;
    uint32_t frames;
};

QByteArray WithChunkBeforeData()
{
    // A LIST chunk of odd length (padded) between the format and the data.
    QByteArray image = MakeWaveImage(WaveLayout{22050, 2, 16, 1}, Int16Samples({1, 2, 3, 4}));
    const int dataAt = image.indexOf("data");
    image.insert(dataAt,
        QByteArray("LIST\x03\x00\x00\x00"
                   "abc\x00",
            12));
    return image;
}

QByteArray Truncated()
{
    // The data chunk claims 8 bytes, 5 are there: one whole 4-byte frame is kept.
    return MakeWaveImage(WaveLayout{8000, 2, 16, 1}, Int16Samples({1, 2, 3, 4})).left(44 + 5);
}

QByteArray Replace(QByteArray image, int at, const char* bytes, int count)
{
    image.replace(at, count, QByteArray(bytes, count));
    return image;
}

TEST(ParseWave, ReadsTheLayoutsItTakesAndRefusesTheRest)
{
    const QByteArray mono16 = MakeWaveImage(WaveLayout{}, Int16Samples({0, 100, -100}));
    const ParseCase cases[] = {
        {"mono 16 bit", mono16, true, 44100, 1, 16, 3},
        {"stereo 8 bit", MakeWaveImage(WaveLayout{22050, 2, 8, 1}, QByteArray("\x80\x80\x00\xff", 4)), true, 22050, 2,
            8, 2},
        {"24 bit", MakeWaveImage(WaveLayout{48000, 1, 24, 1}, QByteArray(9, '\0')), true, 48000, 1, 24, 3},
        {"float", MakeWaveImage(WaveLayout{48000, 2, 32, 3}, QByteArray(16, '\0')), true, 48000, 2, 32, 2},
        {"extensible PCM", MakeWaveImage(WaveLayout{44100, 2, 16, 0xFFFE}, QByteArray(8, '\0')), true, 44100, 2, 16, 2},
        {"chunk before data", WithChunkBeforeData(), true, 22050, 2, 16, 2},
        {"truncated data", Truncated(), true, 8000, 2, 16, 1},
        {"empty", QByteArray(), false, 0, 0, 0, 0},
        {"not RIFF", Replace(mono16, 0, "RIFX", 4), false, 0, 0, 0, 0},
        {"not WAVE", Replace(mono16, 8, "AVI ", 4), false, 0, 0, 0, 0},
        {"compressed (ADPCM)", Replace(mono16, 20, "\x02\x00", 2), false, 0, 0, 0, 0},
        {"12 bit", MakeWaveImage(WaveLayout{44100, 1, 12, 1}, QByteArray(4, '\0')), false, 0, 0, 0, 0},
        {"no channels", MakeWaveImage(WaveLayout{44100, 0, 16, 1}, QByteArray(4, '\0')), false, 0, 0, 0, 0},
        {"rate 0", MakeWaveImage(WaveLayout{0, 1, 16, 1}, QByteArray(4, '\0')), false, 0, 0, 0, 0},
        {"no data chunk", mono16.left(36), false, 0, 0, 0, 0},
        {"data before format", Replace(Replace(mono16, 12, "data", 4), 36, "fmt ", 4), false, 0, 0, 0, 0},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<WaveSound> sound = ParseWave(c.image);
        ASSERT_EQ(sound.has_value(), c.readable);
        if (!sound)
            continue;
        EXPECT_EQ(sound->SampleRate, c.rate);
        EXPECT_EQ(sound->Channels, c.channels);
        EXPECT_EQ(sound->BitsPerSample, c.bits);
        EXPECT_EQ(sound->FrameCount(), c.frames);
    }
}

TEST(ParseWave, DurationIsFramesOverRateRoundedUp)
{
    struct Case {
        int rate;
        int frames;
        uint32_t ms;
    } const cases[] = {{44100, 44100, 1000}, {44100, 1, 1}, {22050, 11025, 500}, {8000, 8001, 1001}, {44100, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames at " << c.rate);
        const auto sound = ParseWave(MakeWaveImage(WaveLayout{c.rate, 1, 16, 1}, QByteArray(2 * c.frames, '\0')));
        ASSERT_TRUE(sound);
        EXPECT_EQ(sound->DurationMs(), c.ms);
    }
}

TEST(PlaybackSamples, StereoEightBitAt22050BecomesMonoSixteenBitAt44100)
{
    // Four stereo frames; each frame's channels average to the mono value.
    // 8-bit samples are unsigned around 128: 128 + 64 is +0.5, 128 - 64 is -0.5.
    const QByteArray frames("\x80\x80" // 0, 0      -> 0
                            "\xC0\xC0" // +.5, +.5  -> +.5  (16384)
                            "\x40\xC0" // -.5, +.5  -> 0
                            "\x00\x00", // -1, -1    -> -1   (-32768)
        8);
    const auto sound = ParseWave(MakeWaveImage(WaveLayout{22050, 2, 8, 1}, frames));
    ASSERT_TRUE(sound);
    const QByteArray out = ToPlaybackSamples(*sound);
    ASSERT_EQ(out.size(), 8 * 2); // twice the frames, one 16-bit channel
    // Even frames are the input frames; odd ones lie halfway to the next.
    const int16_t expected[] = {0, 8192, 16384, 8192, 0, -16384, -32768, -32768};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(OutSample(out, i), expected[i]);
    }
    EXPECT_EQ(sound->DurationMs(), 1u); // 4 frames at 22050 Hz: 0.18 ms, rounded up
}

TEST(PlaybackSamples, TheLayoutItselfPassesUnchanged)
{
    const std::vector<int16_t> samples{0, 1, -1, 32767, -32768, 1234, -4321};
    const auto sound = ParseWave(MakeWaveImage(WaveLayout{}, Int16Samples(samples)));
    ASSERT_TRUE(sound);
    EXPECT_EQ(ToPlaybackSamples(*sound), Int16Samples(samples));
}

TEST(PlaybackSamples, OtherDepthsAndRatesKeepLengthAndLevel)
{
    struct Case {
        const char* name;
        WaveLayout layout;
        QByteArray oneFrame; // repeated 480 times
        int16_t level;
        int outFrames;
    };
    QByteArray floatHalf(4, '\0');
    const float half = 0.5f;
    std::memcpy(floatHalf.data(), &half, 4);
    const Case cases[] = {
        {"48 kHz float stereo", WaveLayout{48000, 2, 32, 3}, floatHalf + floatHalf, 16384, 441},
        {"48 kHz 24 bit", WaveLayout{48000, 1, 24, 1}, QByteArray("\x00\x00\x40", 3), 16384, 441},
        {"96 kHz 32 bit", WaveLayout{96000, 1, 32, 1}, QByteArray("\x00\x00\x00\xC0", 4), -16384, 221},
        {"8 kHz 16 bit", WaveLayout{8000, 1, 16, 1}, QByteArray("\x00\x20", 2), 8192, 2646},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto sound = ParseWave(MakeWaveImage(c.layout, c.oneFrame.repeated(480)));
        ASSERT_TRUE(sound);
        const QByteArray out = ToPlaybackSamples(*sound);
        ASSERT_EQ(out.size(), c.outFrames * 2);
        for (int i = 0; i < c.outFrames; ++i)
            ASSERT_EQ(OutSample(out, i), c.level) << "frame " << i;
    }
}

} // namespace
