// With no sound server the game is silent and says so in one line, however
// many cues it plays; without its module too.
#include "PollUntil.h"
#include "media/SoundOutputModule.h"
#include "media/SoundPlayer.h"
#include "shell/SystemTickSource.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>

namespace {

// Lines come from the sound thread too.
std::atomic<int> gLines = 0;

void CountLine(QtMsgType, const QMessageLogContext&, const QString& text)
{
    ++gLines;
    fprintf(stderr, "logged: %s\n", qPrintable(text));
}

TEST(SoundWithoutServer, TheOutputSaysOnceThatTheGameIsSilent)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    // An empty runtime folder: no server socket to find.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    qputenv("HOME", QFile::encodeName(runtime.path()));
    qunsetenv("PULSE_SERVER");
    const QtMessageHandler previous = qInstallMessageHandler(&CountLine);

    gLines = 0;
    SystemTickSource ticks;
    SeededRandomSource random(3);
    SoundPlayer player(random, ticks);
    OpenSoundOutput(player, QStringLiteral(MIRVALA_TEST_APP_DIR));
    // The output is there, to be heard once a server answers (the server
    // tests hear it); that there is none yet is said in one line.
    ASSERT_TRUE(PollUntil([] { return gLines >= 1; })) << "nothing said about the missing server";
    // Each cue tries the server once more, in vain, and says nothing more.
    for (int i = 0; i < 100; ++i) {
        player.PlayCue(SoundCue::Complete);
        player.PlayCue(SoundCue::Reveal);
        QCoreApplication::processEvents();
    }
    QThread::msleep(300);
    EXPECT_EQ(gLines, 1);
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
