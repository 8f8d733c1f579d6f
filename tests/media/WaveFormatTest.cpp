// Tests of reading WAVE images.
#include "media/WaveFormat.h"
#include "WaveFixtures.h"

#include <QtEndian>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// One image and what reading it must give. Rows with `readable` false leave the numbers at 0, and
// these are not compared.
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
    // Four bytes of name, four of size (3), three of content and one of padding, 12 in all. The
    // chunk starts at 36, so its content ends at 47 and "data" stands at 48; a reader that ignores
    // the padding would look one byte too early. The literal is split because a, b and c are hex
    // digits and would otherwise join the escape before them.
    image.insert(dataAt,
        QByteArray("LIST\x03\x00\x00\x00"
                   "abc\x00",
            12));
    return image;
}

// A plain image has 44 bytes before its samples: 12 of RIFF header, 24 of format chunk and 8 of
// data chunk header.
QByteArray Truncated()
{
    // The data chunk claims 8 bytes, 5 are there: one whole 4-byte frame is kept.
    return MakeWaveImage(WaveLayout{8000, 2, 16, 1}, Int16Samples({1, 2, 3, 4})).left(44 + 5);
}

// Overwrites as many bytes as it puts in, so the image keeps its length and the offsets behind the
// change stay true.
QByteArray Replace(QByteArray image, int at, const char* bytes, int count)
{
    image.replace(at, count, QByteArray(bytes, count));
    return image;
}

TEST(ParseWave, ReadsTheLayoutsItTakesAndRefusesTheRest)
{
    const QByteArray mono16 = MakeWaveImage(WaveLayout{}, Int16Samples({0, 100, -100}));
    // The damaged rows patch the mono image at fixed offsets: 0 is the RIFF mark, 8 the form type,
    // 12 the first chunk's name, 20 the format tag and 36 the second chunk's name. Cutting at 36
    // leaves the format chunk whole with nothing after it.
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
        // A wrong answer ends the test here, so below this line a missing sound can only be an
        // expected one.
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
        // Any begun millisecond counts: 8001 frames at 8000 Hz last 1000.125 ms and give 1001, and
        // a single frame at 44100 Hz gives 1.
        uint32_t ms;
    } const cases[] = {{44100, 44100, 1000}, {44100, 1, 1}, {22050, 11025, 500}, {8000, 8001, 1001}, {44100, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames at " << c.rate);
        const auto sound =
            ParseWave(MakeWaveImage(WaveLayout{c.rate, 1, 16, 1}, QByteArray(qsizetype{2} * c.frames, '\0')));
        ASSERT_TRUE(sound);
        EXPECT_EQ(sound->DurationMs(), c.ms);
    }
}

// The samples are the image's own bytes, whole frames of the data chunk;
// the sound output plays them from there.
TEST(ParseWave, SamplesAreTheImagesOwnBytes)
{
    const std::vector<int16_t> samples{0, 1, -1, 32767, -32768, 1234, -4321};
    const QByteArray image = MakeWaveImage(WaveLayout{}, Int16Samples(samples));
    const auto sound = ParseWave(image);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->Samples, Int16Samples(samples));
    // Addresses are compared, not bytes, since a copy of the samples would pass the check above.
    // Both arrays must look into the one buffer of the image.
    EXPECT_EQ(sound->Samples.constData(), image.constData() + 44);
    EXPECT_EQ(sound->Image.constData(), image.constData());
}

// The samples outlive the array the image was read from.
TEST(ParseWave, SamplesStayValidAfterTheCallersImageIsGone)
{
    std::optional<WaveSound> sound;
    {
        QByteArray image = MakeWaveImage(WaveLayout{8000, 2, 16, 1}, Int16Samples({7, -7, 300, -300}));
        sound = ParseWave(image);
        // Writing to a shared QByteArray gives the writer a buffer of its own, so the sound keeps
        // the old bytes. Samples that merely pointed into the caller's array, without a share in
        // it, could show 0xAA here.
        image.fill(char(0xAA));
    }
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->Samples, Int16Samples({7, -7, 300, -300}));
}

} // namespace
