// The embedded sounds play from the program's own bytes: the bank reads each
// header once, when the sound is first asked for, and keeps a view of its
// samples, not a decoded copy.
#include "media/SoundBank.h"
#include "media/WaveFormat.h"

#include <QDir>
#include <QResource>
#include <gtest/gtest.h>

namespace {

TEST(SoundBank, EmbeddedSoundsAreTheProgramsOwnBytes)
{
    SoundBank bank = SoundBank::FromProgramResources();
    // Every sound resource, and nothing else.
    for (const QString& name : QDir(QStringLiteral(":/WAVEFILE")).entryList(QDir::Files))
        EXPECT_NE(bank.Find(name), nullptr) << name.toStdString();
    EXPECT_EQ(bank.Find(QStringLiteral("WAV0019")), nullptr);
    EXPECT_EQ(bank.Find(QStringLiteral("ZVRK0000")), nullptr) << "a picture is no sound";
    for (const char* name : {"Odkryt", "Zakryt", "Hotovo", "WAV0000", "WAV0018"}) {
        SCOPED_TRACE(name);
        const SoundClip* clip = bank.Find(QString::fromLatin1(name).toLower());
        ASSERT_NE(clip, nullptr);
        const QResource resource(QStringLiteral(":/WAVEFILE/") + QString::fromLatin1(name));
        ASSERT_TRUE(resource.isValid());
        // Stored uncompressed, so there is nothing to unpack.
        EXPECT_EQ(resource.compressionAlgorithm(), QResource::NoCompression);
        const auto* begin = reinterpret_cast<const char*>(resource.data());
        EXPECT_EQ(clip->Image.constData(), begin);
        EXPECT_GT(clip->Samples.constData(), begin);
        EXPECT_LE(clip->Samples.constData() + clip->Samples.size(), begin + resource.size());
        // The layout the sounds are made in (scripts/prepare-sounds).
        EXPECT_EQ(clip->Format.Rate, 44100);
        EXPECT_EQ(clip->Format.Channels, 1);
        EXPECT_EQ(clip->Format.BitsPerSample, 16);
        EXPECT_GT(clip->DurationMs, 0u);
        EXPECT_EQ(clip->Name, QString::fromLatin1(name));
        EXPECT_EQ(bank.Find(QString::fromLatin1(name)), clip); // read once
    }
}

} // namespace
