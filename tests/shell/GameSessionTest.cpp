// The game session without a window: start-up, the language switch, the
// window's commands and the settings written at exit, through a window port
// that records what it is told.
#include "GameSessionFixture.h"
#include "PauseHolds.h"

#include "platform/PlatformError.h"

namespace {

using GameSessionTest = GameSessionFixture;

TEST_F(GameSessionTest, StartReadsTheSettingsAndLaysTheFirstGame)
{
    Write(QStringLiteral("ZVRK.ini"), "[Options]\nN=4\nSpeed=700\nExternalOnly=1\nLanguage=0\nGrid=255\n");
    GameSession session(Here(), window_, clock_);
    session.Start();

    EXPECT_EQ(session.Engine().State(), TGameState::Hra);
    EXPECT_EQ(window_.title, QStringLiteral("Mirvala - only.jpg"));
    EXPECT_TRUE(window_.timersEnabled);
    EXPECT_EQ(window_.speed, 700);
    EXPECT_EQ(window_.fits, 1);
    EXPECT_EQ(window_.fittedTo, QSize(160, 120)) << "the window fits the picture it is told";
    EXPECT_EQ(window_.languages, QList<int>{0});
    EXPECT_EQ(window_.helpFiles, QStringList{ProgramDir() + QStringLiteral("Help/ZVRKCSY.hlp")});
    // The board is laid at the picture's size with the stored density and grid colour (red).
    EXPECT_EQ(session.BoardPicture().Board().size(), QSize(160, 120));
    EXPECT_EQ(session.BoardPicture().Geometry().GridSize, 4);
    EXPECT_EQ(session.BoardPicture().Board().pixel(40, 7), qRgb(255, 0, 0));
    EXPECT_EQ(window_.changed, QRect(0, 0, 160, 120));
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
}

// The modules are named after the program file the locations carry: a
// renamed copy of the program looks for modules of its new name.
TEST_F(GameSessionTest, LanguageModulesAreNamedAfterTheProgramFile)
{
    Write(QStringLiteral("ZVRK.ini"), "[Options]\nExternalOnly=1\nLanguage=0\n");
    Write(QStringLiteral("renamed.ENU"), ReadSourceFile(QStringLiteral("lang/mirvala.ENU")));
    ProgramLocations renamed = Here();
    renamed.ProgramName = QStringLiteral("renamed");
    GameSession session(renamed, window_, clock_);
    session.Start();
    EXPECT_TRUE(session.SwitchLanguage(1));
    EXPECT_EQ(window_.panels[2], QStringLiteral("Hit rate: 0 %"));

    // With only the build's own name left beside it, the renamed copy finds
    // no English module.
    AddEnglishModule();
    ASSERT_TRUE(QFile::remove(ProgramDir() + QStringLiteral("renamed.ENU")));
    ASSERT_TRUE(session.SwitchLanguage(0));
    EXPECT_FALSE(session.SwitchLanguage(1));
    EXPECT_EQ(window_.ShownLanguage(), 0);
}

TEST_F(GameSessionTest, LanguageSwitchKeepsTheSpeedAndTellsTheWindow)
{
    Write(QStringLiteral("ZVRK.ini"), "[Options]\nExternalOnly=1\nLanguage=0\nSpeed=640\n");
    AddEnglishModule();
    GameSession session(Here(), window_, clock_);
    session.Start();
    ASSERT_EQ(window_.ShownLanguage(), 0);

    ASSERT_TRUE(session.SwitchLanguage(1));
    EXPECT_EQ(window_.ShownLanguage(), 1);
    EXPECT_EQ(window_.languages, (QList<int>{0, 1}));
    EXPECT_EQ(window_.helpFiles.last(), ProgramDir() + QStringLiteral("Help/ZVRKENU.hlp"));
    EXPECT_EQ(window_.speed, 640);
    EXPECT_EQ(window_.panels[2], QStringLiteral("Hit rate: 0 %")) << "the score is shown again in English";
    EXPECT_EQ(session.Engine().State(), TGameState::Hra);

    // German has no module here: nothing changes.
    EXPECT_FALSE(session.SwitchLanguage(2));
    EXPECT_EQ(window_.ShownLanguage(), 1);
    EXPECT_EQ(window_.languages, (QList<int>{0, 1}));
    EXPECT_FALSE(session.SwitchLanguage(7)) << "no such language";

    // A definition that gives the game timer an interval of its own (here as if
    // the re-read had set it): the switch hands the timer the session's speed.
    window_.speed = 1000;
    ASSERT_TRUE(session.SwitchLanguage(0));
    EXPECT_EQ(window_.speed, 640);
    EXPECT_EQ(session.Options().Speed, 640);
}

// A speed read from the file is kept as it is, in the session and at exit;
// the timer runs it unless no timer can (0 or below), then at the default.
// The file's density is read as it stands; the game clamps it once, plays
// that and writes it back.
TEST_F(GameSessionTest, ADensityOutsideTheOfferedRangeIsPlayedAndWrittenBackClamped)
{
    const std::pair<const char*, int> cases[] = {{"1", 2}, {"-7", 2}, {"40", 12}, {"7", 7}};
    for (const auto& [stored, played] : cases) {
        SCOPED_TRACE(stored);
        WriteIni(QByteArray("[Options]\nExternalOnly=1\nLanguage=0\nN=") + stored + "\n");
        {
            GameSession session(Here(), window_, clock_);
            session.Start();
            EXPECT_EQ(session.Options().GridSize, played);
            EXPECT_EQ(window_.panels[1], QStringLiteral("0/%1").arg(played * played));
            session.WriteSettingsAtExit();
        }
        EXPECT_TRUE(IniBytes().contains("\nN=" + QByteArray::number(played) + "\n")) << IniBytes().toStdString();
    }
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
}

TEST_F(GameSessionTest, TheSpeedReadIsKeptAndTheTimerRunsWhatItCan)
{
    const struct {
        const char* stored;
        int speed;
        int interval;
    } cases[] = {{"100", 100, 100}, {"5", 5, 5}, {"90000", 90000, 90000}, {"0", 0, 500}, {"-300", -300, 500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        WriteIni(QByteArray("[Options]\nExternalOnly=1\nLanguage=0\nGrid=$80000005\nSpeed=") + c.stored + "\n");
        window_.speed = -1;
        {
            GameSession session(Here(), window_, clock_);
            session.Start();
            EXPECT_EQ(session.Options().Speed, c.speed);
            EXPECT_EQ(window_.speed, c.interval);
            EXPECT_EQ(session.Options().GridColor, 0x80000005u);
            session.WriteSettingsAtExit();
        }
        EXPECT_TRUE(IniBytes().contains(QByteArray("\nSpeed=") + c.stored + "\n")) << IniBytes().toStdString();
        EXPECT_TRUE(IniBytes().contains("\nGrid=-2147483643\n")) << IniBytes().toStdString();
    }
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
}

TEST_F(GameSessionTest, ExitWritesWhatThePlayerChose)
{
    Write(QStringLiteral("ZVRK.ini"), "; mine\n[Options]\nExternalOnly=1\nLanguage=0\n");
    AddEnglishModule();
    {
        GameSession session(Here(), window_, clock_);
        session.Start();
        ChangeOptions(session, [](TSettings& options) {
            options.GridSize = 9;
            options.Speed = 300;
            options.GridColor = 0x00FF00;
            options.BackColor = 0x000080;
            options.SoundMode = TSoundMode::Silent;
        });
        ASSERT_TRUE(session.SwitchLanguage(1));
        session.WriteSettingsAtExit();
    }
    EXPECT_EQ(Read(QStringLiteral("ZVRK.ini")),
        QByteArray("; mine\n[Options]\nExternalOnly=1\nLanguage=1\nN=9\nSpeed=300\nGrid=65280\n"
                   "Background=128\nSound=0\n"));
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
}

TEST_F(GameSessionTest, AnInstalledSessionKeepsThePlayersFilesInThePlayersFolders)
{
    // The fixture's folder stands for the installed share folder (the English
    // module lies there); the player's folders are apart and the settings
    // folder does not exist yet.
    AddEnglishModule();
    QTemporaryDir player;
    ASSERT_TRUE(QDir().mkpath(player.path() + QStringLiteral("/data/mirvala/JPEG")));
    QImage picture(96, 64, QImage::Format_RGB32);
    picture.fill(QColor(200, 80, 30));
    ASSERT_TRUE(picture.save(player.path() + QStringLiteral("/data/mirvala/JPEG/mine.jpg"), "JPG", 95));
    ProgramLocations installed;
    installed.Installed = true;
    installed.ModuleDir = ProgramDir();
    installed.HelpDir = ProgramDir() + QStringLiteral("Help/");
    installed.SoundModuleDir = ProgramDir();
    installed.SettingsDir = player.path() + QStringLiteral("/config/mirvala/");
    installed.PlayerDir = player.path() + QStringLiteral("/data/mirvala/");
    Write(QStringLiteral("ZVRK.ini"), "[Options]\nExternalOnly=1\nLanguage=0\n");
    {
        GameSession session(installed, window_, clock_);
        session.Start();
        // The picture folder is the player's: the developer's picture script
        // lists the one picture there, by its full path.
        QTemporaryDir scripts;
        const QString previousDir = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(scripts.path()));
        EXPECT_NO_THROW(session.ExportPictureScript());
        QDir::setCurrent(previousDir);
        QFile script(scripts.filePath(QStringLiteral("ZVRK.RC")));
        ASSERT_TRUE(script.open(QIODevice::ReadOnly));
        EXPECT_EQ(script.readAll(),
            "ZVRK0000 JPEG \"" + (installed.PlayerDir + QStringLiteral("JPEG/mine.jpg")).toUtf8() + "\"\r\n");
        ASSERT_TRUE(session.SwitchLanguage(1)) << "the module from the share folder";
        EXPECT_EQ(window_.helpFiles.last(), ProgramDir() + QStringLiteral("Help/ZVRKENU.hlp"));
        session.WriteSettingsAtExit();
    }
    QFile written(installed.SettingsDir + QStringLiteral("ZVRK.ini"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().contains("Language=1"));
    EXPECT_EQ(Read(QStringLiteral("ZVRK.ini")), QByteArray("[Options]\nExternalOnly=1\nLanguage=0\n"))
        << "the share folder's file is left alone";
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
}

TEST_F(GameSessionTest, ASessionThatNeverStartedWritesNothing)
{
    {
        GameSession session(Here(), window_, clock_);
        session.WriteSettingsAtExit();
    }
    EXPECT_FALSE(QFileInfo::exists(ProgramDir() + QStringLiteral("ZVRK.ini")));
}

TEST_F(GameSessionTest, NewColoursShowOnTheReLaidBoard)
{
    Write(QStringLiteral("ZVRK.ini"), "[Options]\nExternalOnly=1\nLanguage=0\n");
    GameSession session(Here(), window_, clock_);
    session.Start();
    ASSERT_EQ(session.BoardPicture().Board().pixel(0, 60), qRgb(0, 0, 255)) << "blue border by default";
    ChangeOptions(
        session,
        [](TSettings& options) {
            options.GridColor = 0x0000FF;
            options.BackColor = 0xFFFFFF;
        },
        true);
    EXPECT_EQ(session.BoardPicture().Board().pixel(0, 60), qRgb(255, 0, 0));
    EXPECT_EQ(session.BoardPicture().Board().pixel(10, 10), qRgb(255, 255, 255));
}

TEST_F(GameSessionTest, APressBecomesACellOfTheLaidBoard)
{
    Write(QStringLiteral("ZVRK.ini"), "[Options]\nExternalOnly=1\nLanguage=0\nN=2\n");
    GameSession session(Here(), window_, clock_);
    session.Start();
    session.Engine().TimerTimer();
    const Board& board = session.Engine().GameBoard();
    ASSERT_TRUE(board.CellLit);
    // The 160 x 120 board in 2 x 2 cells: the middle of the lit cell.
    PressAt(session, board.LitCol * 80 + 40, board.LitRow * 60 + 30);
    EXPECT_TRUE(board.IsUncovered(board.LitCol, board.LitRow));
    EXPECT_EQ(board.Hits, 1);
}

TEST_F(GameSessionTest, TheWindowsCommandsReachTheGame)
{
    WriteIni("[Options]\nExternalOnly=1\nLanguage=0\nN=2\n");
    GameSession session(Here(), window_, clock_);
    session.Start();
    ASSERT_EQ(session.Engine().State(), TGameState::Hra);

    session.Engine().TogglePause();
    EXPECT_EQ(session.Engine().State(), TGameState::Pausa);
    EXPECT_EQ(window_.title, QStringLiteral("Mirvala - only.jpg (pausa)"));
    session.Engine().TogglePause();
    EXPECT_EQ(session.Engine().State(), TGameState::Hra);

    // Holds nest: the focus lost, then a dialog, and the game runs again
    // only when both are given back.
    session.Engine().HoldGame(true);
    TGameState inDialog = TGameState::Spustim;
    session.Engine().RunUnderPauseHold([&] { inDialog = session.Engine().State(); });
    EXPECT_EQ(inDialog, TGameState::Pausa);
    EXPECT_EQ(session.Engine().State(), TGameState::Pausa);
    session.Engine().HoldGame(false);
    EXPECT_EQ(session.Engine().State(), TGameState::Hra);
    EXPECT_EQ(CountPauseHolds(session.Engine()), 0);

    // A dialog that fails gives its hold back all the same.
    EXPECT_THROW(
        session.Engine().RunUnderPauseHold([] { throw PlatformError(QStringLiteral("broken")); }), PlatformError);
    EXPECT_EQ(session.Engine().State(), TGameState::Hra);
    EXPECT_EQ(CountPauseHolds(session.Engine()), 0);

    // Closing asks while a game runs, and not once it is finished.
    EXPECT_TRUE(session.Engine().FormCloseQuery());
    EXPECT_EQ(window_.questions.size(), 1);
    session.Engine().RevealAll();
    EXPECT_EQ(session.Engine().State(), TGameState::Hotovo);
    EXPECT_TRUE(session.Engine().FormCloseQuery());
    EXPECT_EQ(window_.questions.size(), 1);

    session.Engine().PrepareBoard(true);
    EXPECT_EQ(session.Engine().State(), TGameState::Hra);
    EXPECT_EQ(session.Engine().GameBoard().RevealedCount(), 0);
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
}

TEST_F(GameSessionTest, ExitWithBothWritesFailingReportsItAndKeepsBothForAnotherTry)
{
    WriteIni("[Options]\nExternalOnly=1\nLanguage=0\nN=2\n[BestTimes]\nN3Speed500=12,50,2026-12-16\n");
    GameSession session(Here(), window_, clock_);
    session.Start();
    // A best-times table not yet written: the clearing's own write fails.
    ASSERT_TRUE(QFile::rename(IniPath(), IniPath() + QStringLiteral(".away")));
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("ZVRK.ini")));
    EXPECT_THROW(session.ClearBestTimes(), PlatformError);
    ChangeOptions(session, [](TSettings& options) { options.Speed = 320; });

    // A folder where the file should be: both writes of the exit fail, and
    // the exit reports it rather than ending the program.
    try {
        session.WriteSettingsAtExit();
        ADD_FAILURE() << "the exit wrote through a folder";
    } catch (const PlatformError& error) {
        EXPECT_TRUE(error.Message().startsWith(QStringLiteral("Unable to write to ") + IniPath()))
            << error.Message().toStdString();
    }
    EXPECT_TRUE(QFileInfo(IniPath()).isDir()) << "nothing replaced the folder";

    // Nothing was lost: once the file can be written, both go there.
    ASSERT_TRUE(QDir(dir_.path()).rmdir(QStringLiteral("ZVRK.ini")));
    ASSERT_TRUE(QFile::rename(IniPath() + QStringLiteral(".away"), IniPath()));
    session.WriteSettingsAtExit();
    const QByteArray written = IniBytes();
    EXPECT_TRUE(written.contains("Speed=320\n")) << written.toStdString();
    EXPECT_TRUE(written.contains("\nN3Speed500=\n")) << "the cleared table" << written.toStdString();
}

} // namespace
