// Start-up and shut-down of the main window: the order of FormCreate's steps
// as seen from outside, the failure of the first picture, the settings at exit.
#include "ShellFixture.h"

#include "ModalBoxDriver.h"
#include "StatusPanels.h"
#include "shell/widgets/BoardImage.h"
#include "shell/widgets/PanelStatusBar.h"

#include <QAction>
#include <QRegularExpression>

namespace {

using StartupTest = ShellFixture;

TEST_F(StartupTest, FirstGameRunsWithTheStoredSettingsBeforeTheWindowIsShown)
{
    AddPicture("hrad.jpg", 240, 180);
    WriteSettingsFile("[Options]\nN=7\nSpeed=620\nExternalOnly=1\nLanguage=0\n");
    TZVRKFm& form = CreateWindow();

    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(Session().Engine().State(), TGameState::Hra);
    EXPECT_EQ(form.windowTitle(), "Mirvala - hrad.jpg");
    EXPECT_EQ(Session().Options().GridSize, 7);
    EXPECT_EQ(form.Timer->Interval(), 620);
    EXPECT_TRUE(form.Timer->Enabled());
    EXPECT_TRUE(form.CasTimer->Enabled());
    EXPECT_EQ(form.CasTimer->Interval(), 900);
    EXPECT_EQ(form.Image->size(), QSize(240, 180));
    EXPECT_EQ(Session().BoardPicture().Board().size(), QSize(240, 180));
    EXPECT_EQ(PanelShown(*form.StatusBar, 0), "0:00:00");
    EXPECT_EQ(PanelShown(*form.StatusBar, 1), "0/49");
    EXPECT_EQ(PanelShown(*form.StatusBar, 2), QString::fromUtf8("Úspěšnost: 0 %"));
    EXPECT_TRUE(form.CeskyMn->isChecked());
    EXPECT_EQ(ShownHelpFile(), ProgramDir() + "Help/ZVRKCSY.hlp");
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join("\n").toStdString();
}

TEST_F(StartupTest, WithoutPictureFolderAnEmbeddedPictureIsChosen)
{
    TZVRKFm& form = CreateWindow();
    EXPECT_EQ(Session().Engine().State(), TGameState::Hra);
    // One of the sixty embedded pictures, ZVRK0000 to ZVRK0059, at its own size.
    static const QRegularExpression embeddedTitle(QStringLiteral("^Mirvala - ZVRK00[0-5][0-9]$"));
    const QString title = form.windowTitle();
    ASSERT_TRUE(embeddedTitle.match(title).hasMatch()) << title.toStdString();
    EXPECT_EQ(form.Image->size(), EmbeddedPicture(title.mid(QStringLiteral("Mirvala - ").size())).size());
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join("\n").toStdString();
}

TEST_F(StartupTest, AFirstPictureThatFailsLeavesAnEmptyBoardAndNewGameTriesAgain)
{
    AddFile("JPEG/broken.jpg", "this is not a picture");
    WriteSettingsFile("[Options]\nExternalOnly=1\n");
    TZVRKFm& form = CreateWindow();

    ASSERT_EQ(errors_.size(), 1);
    // The box names the file before the decoder's reason.
    const QString file = QStringLiteral("\"%1JPEG/broken.jpg\": ").arg(ProgramDir());
    EXPECT_TRUE(errors_[0].startsWith(file) && errors_[0].size() > file.size()) << errors_[0].toStdString();
    EXPECT_EQ(Session().Engine().State(), TGameState::Spustim);
    EXPECT_EQ(form.windowTitle(), "Mirvala - ");
    EXPECT_FALSE(form.Timer->Enabled());
    EXPECT_TRUE(Session().BoardPicture().Board().isNull() || Session().BoardPicture().Board().size().isEmpty());

    // Presses and the pause command do nothing while no game exists.
    form.ImageMouseDown(1, 1);
    form.PausaMn->trigger();
    EXPECT_EQ(Session().Engine().State(), TGameState::Spustim);

    AddPicture("broken.jpg", 120, 90);
    form.NovaHraMn->trigger();
    EXPECT_EQ(Session().Engine().State(), TGameState::Hra);
    EXPECT_EQ(form.Image->size(), QSize(120, 90));
    EXPECT_EQ(errors_.size(), 1);
}

TEST_F(StartupTest, ExitWritesTheSixKeysAndKeepsExternalOnly)
{
    AddPicture("a.jpg", 100, 80);
    WriteSettingsFile("[Options]\nExternalOnly=1\nLanguage=0\n");
    CreateWindow();
    DestroyWindow();
    // ExternalOnly and Language were in the file already and keep their places; the other five
    // keys follow them. The comparison is exact, so a changed order fails too.
    EXPECT_EQ(ReadFile("ZVRK.ini"),
        "[Options]\nExternalOnly=1\nLanguage=0\nN=5\nSpeed=500\nGrid=16711680\n"
        "Background=8421504\nSound=1\n");
}

TEST_F(StartupTest, FirstExitWithDefaultsCreatesTheSettingsFile)
{
    WriteSettingsFile("");
    QFile::remove(ProgramDir() + "ZVRK.ini");
    CreateWindow();
    // Picks Czech explicitly, so that the expected Language=0 does not depend on the locale of the
    // machine running the test.
    forms_.Main->CeskyMn->trigger();
    DestroyWindow();
    // With no earlier file Language comes last, and ExternalOnly is absent: it survives an exit
    // when the file had it, but is not added.
    EXPECT_EQ(
        ReadFile("ZVRK.ini"), "[Options]\nN=5\nSpeed=500\nGrid=16711680\nBackground=8421504\nSound=1\nLanguage=0\n");
}

TEST_F(StartupTest, ASettingsFileThatCannotBeWrittenShowsTheErrorAndStaysAsItWas)
{
    WriteSettingsFile("[Options]\nN=6\n");
    CreateWindow();
    // A folder where the settings file's temporary copy or the file itself
    // must go makes the write fail even for root.
    QFile::remove(ProgramDir() + "ZVRK.ini");
    ASSERT_TRUE(QDir().mkpath(ProgramDir() + "ZVRK.ini"));
    DestroyWindow();
    ASSERT_EQ(errors_.size(), 1);
    // The reason follows the rule's message, in the language of the interface.
    EXPECT_EQ(errors_[0],
        "Unable to write to " + ProgramDir() + "ZVRK.ini\n" + QString::fromUtf8("V cestě je složka stejného jména."));
    EXPECT_TRUE(QFileInfo(ProgramDir() + "ZVRK.ini").isDir());
}

} // namespace
