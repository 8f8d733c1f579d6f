// The game session without a window: start-up, the language switch and the
// settings written at exit, through a window port that records what it is told.
#include "LanguageSourceFiles.h"

#include "platform/ErrorBox.h"
#include "shell/GameSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class RecordingWindow final : public SessionWindow {
public:
    void SetTitle(const QString& text) override { title = text; }
    void SetTimersEnabled(bool enabled) override { timersEnabled = enabled; }
    void SetStatusText(int panel, const QString& text) override { panels[panel] = text; }
    void ShowInformation(const QString& text) override { informations << text; }
    bool AskYesNo(const QString&) override { return true; }
    void FitWindowToPicture() override { ++fits; }
    void BlinkWait() override {}
    int TimerInterval() const override { return interval; }
    void SetTimerInterval(int value) override { interval = value; }
    QSize LargestBoardSize() const override { return QSize(800, 600); }
    void BoardChanged(const QRect& area) override { changed |= area; }
    void ShowLanguage(int index, const QString& helpFile) override
    {
        languages << index;
        helpFiles << helpFile;
    }

    QString title;
    bool timersEnabled = false;
    QString panels[3];
    QStringList informations;
    int fits = 0;
    int interval = 0;
    QRect changed;
    QList<int> languages;
    QStringList helpFiles;
};

class GameSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        SetErrorBoxPresenter([this](const QString& message) { errors_ << message; });
        QDir(dir_.path()).mkpath(QStringLiteral("JPEG"));
        QImage picture(160, 120, QImage::Format_RGB32);
        picture.fill(QColor(30, 140, 200));
        ASSERT_TRUE(picture.save(dir_.path() + QStringLiteral("/JPEG/only.jpg"), "JPG", 95));
    }
    void TearDown() override { SetErrorBoxPresenter({}); }

    QString ProgramDir() const { return dir_.path() + QLatin1Char('/'); }
    void Write(const QString& name, const QByteArray& bytes)
    {
        QFile file(ProgramDir() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray Read(const QString& name) const
    {
        QFile file(ProgramDir() + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The English module beside this test binary, which stands for the program.
    void AddEnglishModule()
    {
        Write(QFileInfo(QCoreApplication::applicationFilePath()).fileName() + QStringLiteral(".ENU"),
            ReadSourceFile(QStringLiteral("lang/mirvala.ENU")));
    }

    QTemporaryDir dir_;
    QStringList errors_;
    RecordingWindow window_;
};

TEST_F(GameSessionTest, StartReadsTheSettingsAndLaysTheFirstGame)
{
    Write(QStringLiteral("ZVRK.ini"), "[Options]\nN=4\nSpeed=700\nExternalOnly=1\nLanguage=0\nGrid=255\n");
    GameSession session(ProgramDir(), window_);
    session.Start();

    EXPECT_EQ(session.Engine().State(), TGameState::Hra);
    EXPECT_EQ(window_.title, QStringLiteral("Mirvala - only.jpg"));
    EXPECT_TRUE(window_.timersEnabled);
    EXPECT_EQ(window_.interval, 700);
    EXPECT_EQ(window_.fits, 1);
    EXPECT_EQ(window_.languages, QList<int>{0});
    EXPECT_EQ(window_.helpFiles, QStringList{ProgramDir() + QStringLiteral("Help/ZVRKCSY.hlp")});
    // The board is laid at the picture's size with the stored density and grid colour (red).
    EXPECT_EQ(session.Painter().Board().size(), QSize(160, 120));
    EXPECT_EQ(session.Painter().Geometry().GridSize, 4);
    EXPECT_EQ(session.Painter().Board().pixel(40, 7), qRgb(255, 0, 0));
    EXPECT_EQ(window_.changed, QRect(0, 0, 160, 120));
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
}

TEST_F(GameSessionTest, LanguageSwitchKeepsTheSpeedAndTellsTheWindow)
{
    Write(QStringLiteral("ZVRK.ini"), "[Options]\nExternalOnly=1\nLanguage=0\nSpeed=640\n");
    AddEnglishModule();
    GameSession session(ProgramDir(), window_);
    session.Start();
    ASSERT_EQ(session.LanguageIndex(), 0);

    ASSERT_TRUE(session.SwitchLanguage(1));
    EXPECT_EQ(session.LanguageIndex(), 1);
    EXPECT_EQ(window_.languages, (QList<int>{0, 1}));
    EXPECT_EQ(window_.helpFiles.last(), ProgramDir() + QStringLiteral("Help/ZVRKENU.hlp"));
    EXPECT_EQ(window_.interval, 640);
    EXPECT_EQ(window_.panels[2], QStringLiteral("Hit rate: 0 %")) << "the score is shown again in English";
    EXPECT_EQ(session.Engine().State(), TGameState::Hra);

    // German has no module here: nothing changes.
    EXPECT_FALSE(session.SwitchLanguage(2));
    EXPECT_EQ(session.LanguageIndex(), 1);
    EXPECT_EQ(window_.languages, (QList<int>{0, 1}));
    EXPECT_FALSE(session.SwitchLanguage(7)) << "no such language";
}

TEST_F(GameSessionTest, ExitWritesWhatThePlayerChose)
{
    Write(QStringLiteral("ZVRK.ini"), "; mine\n[Options]\nExternalOnly=1\nLanguage=0\n");
    AddEnglishModule();
    {
        GameSession session(ProgramDir(), window_);
        session.Start();
        OptionsTarget& options = session;
        options.SetGridSize(9);
        options.SetTimerInterval(300);
        options.SetGridColor(0x00FF00);
        options.SetBackColor(0x000080);
        options.SetSoundMode(0);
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
        GameSession session(installed, window_);
        session.Start();
        EXPECT_EQ(session.IniPath(), installed.SettingsDir + QStringLiteral("ZVRK.ini"));
        EXPECT_EQ(session.Pictures().PictureDir, installed.PlayerDir + QStringLiteral("JPEG/"));
        EXPECT_EQ(session.Pictures().ExternalPictures, QStringList{QStringLiteral("mine.jpg")});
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
        GameSession session(ProgramDir(), window_);
        session.WriteSettingsAtExit();
    }
    EXPECT_FALSE(QFileInfo::exists(ProgramDir() + QStringLiteral("ZVRK.ini")));
}

TEST_F(GameSessionTest, NewColoursShowOnTheReLaidBoard)
{
    Write(QStringLiteral("ZVRK.ini"), "[Options]\nExternalOnly=1\nLanguage=0\n");
    GameSession session(ProgramDir(), window_);
    session.Start();
    ASSERT_EQ(session.Painter().Board().pixel(0, 60), qRgb(0, 0, 255)) << "blue border by default";
    OptionsTarget& options = session;
    options.SetGridColor(0x0000FF);
    options.SetBackColor(0xFFFFFF);
    options.PrepareBoard(false);
    EXPECT_EQ(session.Painter().Board().pixel(0, 60), qRgb(255, 0, 0));
    EXPECT_EQ(session.Painter().Board().pixel(10, 10), qRgb(255, 255, 255));
}

TEST_F(GameSessionTest, APressBecomesACellOfTheLaidBoard)
{
    Write(QStringLiteral("ZVRK.ini"), "[Options]\nExternalOnly=1\nLanguage=0\nN=2\n");
    GameSession session(ProgramDir(), window_);
    session.Start();
    session.Engine().TimerTimer();
    const Board& board = session.Engine().GameBoard();
    ASSERT_TRUE(board.CellLit);
    // The 160 x 120 board in 2 x 2 cells: the middle of the lit cell.
    session.PressBoard(board.LitCol * 80 + 40, board.LitRow * 60 + 30);
    EXPECT_TRUE(board.IsUncovered(board.LitCol, board.LitRow));
    EXPECT_EQ(board.Hits, 1);
}

} // namespace
