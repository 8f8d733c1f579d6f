// With no sound server the program opens no output, logs one line at most and
// its cues return at once, silent.
#include "media/SoundOutputModule.h"
#include "media/SoundPlayer.h"
#include "shell/SystemTickSource.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

int gLines = 0;

void CountLine(QtMsgType, const QMessageLogContext&, const QString& text)
{
    ++gLines;
    fprintf(stderr, "logged: %s\n", qPrintable(text));
}

TEST(SoundWithoutServer, OpeningFindsNoOutputAndCuesStaySilent)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    // An empty runtime folder: no server socket to find.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    qputenv("HOME", QFile::encodeName(runtime.path()));
    qunsetenv("PULSE_SERVER");
    const QtMessageHandler previous = qInstallMessageHandler(&CountLine);

    // The first opening in the process, as in the program: the sound
    // libraries' own complaint about the missing server and ours together
    // make one line.
    gLines = 0;
    SystemTickSource ticks;
    SeededRandomSource random(3);
    SoundPlayer player(random, ticks);
    OpenSoundOutput(player, QStringLiteral(MIRVALA_TEST_APP_DIR));
    EXPECT_FALSE(player.IsOpen());
    for (int i = 0; i < 100; ++i) {
        player.PlayCue(SoundCue::Complete);
        player.PlayCue(SoundCue::Reveal);
    }
    EXPECT_FALSE(player.StillPlaying());
    EXPECT_EQ(gLines, 1);

    QString why;
    EXPECT_EQ(OpenSoundModule(QStringLiteral(MIRVALA_TEST_APP_DIR), &why), nullptr);
    EXPECT_FALSE(why.isEmpty());
    qInstallMessageHandler(previous);
}

TEST(SoundWithoutServer, MissingModuleIsSilence)
{
    QTemporaryDir emptyFolder;
    QString why;
    EXPECT_EQ(OpenSoundModule(emptyFolder.path(), &why), nullptr);
    EXPECT_TRUE(why.contains(QStringLiteral("mirvala-sound.so"))) << qPrintable(why);
}

} // namespace
