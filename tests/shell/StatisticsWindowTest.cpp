// The statistics window in the running program: a game finished by play goes
// into the history with its reaction times and shows as a map; the developer
// key's finish does not; the window holds the game while it is active, is
// opened from the best-times window, and follows the language.
#include "LanguageSourceFiles.h"
#include "ShellFixture.h"

#include "ModalBoxDriver.h"
#include "media/PictureCredits.h"
#include "settings/HistoryFile.h"
#include "shell/widgets/HistoryPlotView.h"
#include "shell/widgets/NejlepsiCasy.h"
#include "shell/widgets/ReactionMapView.h"
#include "shell/widgets/Statistika.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Drives the real main window through whole games, then checks three things against each other:
// the history file on disk, the session's record of reaction times, and what the statistics window
// shows. Settings are written before CreateWindow, because start-up reads them and begins the
// first game. PlayToTheEnd then plays that game, and OpenStatistics fetches the window through the
// menu. Boxes and modal windows block the call that opens them, so their answers are always set up
// beforehand. Errors shown to the player collect in errors_, which tests compare with what they
// expect.
class StatisticsWindowTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // The only picture in the folder, so with ExternalOnly=1 the game must choose it and a
        // test can rely on the name board.jpg.
        AddPicture("board.jpg", 200, 150);
    }

    // Beats, lets the lit cell be painted, and presses it, until every cell
    // is uncovered; then the finishing beat, its completion box answered.
    void PlayToTheEnd(TZVRKFm& form)
    {
        // A hidden window is not painted, and a hit is timed only if its cell was painted before
        // the press.
        form.show();
        // A reference to the live board, not a snapshot: the loop below sees each beat and press
        // through it.
        const Board& board = Session().Engine().GameBoard();
        // The guard turns a game that never completes into a failed assertion below instead of an
        // endless loop.
        for (int guard = 0; guard < 1000 && !board.IsComplete(); ++guard) {
            form.GameTimerTimer();
            QCoreApplication::processEvents(); // the board's paint
            // A beat may leave no cell lit; then there is nothing to press and the next beat
            // follows.
            if (board.CellLit) {
                // The geometry is asked afresh for the cell lit now, and the press goes to its
                // centre, so rounding at the cell's edges cannot turn it into a miss.
                const QRect cell = Session().BoardPicture().Geometry().CellRect(board.LitCol, board.LitRow).ToQRect();
                form.ImageMouseDown(cell.center().x(), cell.center().y());
            }
        }
        ASSERT_TRUE(board.IsComplete());
        // Set up before the last beat, because the box opens inside that call and would hold it
        // until answered.
        SeenBox completion;
        AnswerNextBox(completion, [](QMessageBox& box) { box.done(0); });
        // A record opens the best-times window after the box: closed here.
        QTimer closer;
        // Without a record no such window opens, and the timer goes away with this function, so it
        // cannot close a window that a test opens later.
        AnswerWhenModal<TNejlepsiCasyFm>(closer, [](TNejlepsiCasyFm& dialog) { dialog.reject(); });
        // Uncovering the last cell does not end the game; the beat after it does. With N=2 that
        // means four hits and then this call.
        form.GameTimerTimer();
        ASSERT_TRUE(completion.shown);
    }

    // The window as the menu opens it: the main window's one statistics window.
    TStatistikaFm& OpenStatistics(TZVRKFm& form)
    {
        form.StatistikaMn->trigger();
        // Found by type among the main window's children, so this works only while the main window
        // is its parent.
        auto* window = form.findChild<TStatistikaFm*>();
        EXPECT_TRUE(window && window->isVisible());
        return *window;
    }

    // Whether the plot painted its series: without games it paints nothing.
    static bool PlotPaintsAPlayTime(HistoryPlotView& plot)
    {
        const QImage image = plot.grab().toImage();
        // Taken from the same look and palette the plot uses, so the search holds under a light or
        // a dark theme.
        const QColor playTime = HistoryPlotLook::For(plot.palette()).PlayTime;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == playTime)
                    return true;
        // The comparison is exact: blended edge pixels do not count, and one pixel in the pure
        // colour is enough.
        return false;
    }

    void AddModule(const QString& extension)
    {
        // Installs a language module under the program's own name: for ENU, lang/mirvala.ENU is
        // copied to the program's file name with .ENU added.
        AddFile(QLatin1String(ProgramFileName) + QLatin1Char('.') + extension,
            ReadSourceFile(QStringLiteral("lang/mirvala.") + extension));
    }
};

TEST_F(StatisticsWindowTest, AGameFinishedByPlayIsKeptAndMapped)
{
    WriteSettingsFile("[Options]\nExternalOnly=1\nLanguage=0\nN=2\nSpeed=500\n");
    TZVRKFm& form = CreateWindow();
    PlayToTheEnd(form);
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();

    const HistoryRead read = ReadHistory(ProgramDir() + QLatin1String(HistoryFileName));
    ASSERT_EQ(read.Games.size(), 1u);
    const HistoryGame& game = read.Games[0];
    EXPECT_EQ(game.GridSize, 2);
    EXPECT_EQ(game.Speed, 500);
    // No new game has started since the finish, so the engine still holds the time of the game
    // just written.
    EXPECT_EQ(game.PlayMs, Session().Engine().ActivePlayMs());
    // Whole seconds, rounded down: 2999 ms are kept as 2.
    EXPECT_EQ(game.Seconds, *game.PlayMs / 1000);
    // N=2 gives 2 x 2 = 4 cells, and each is pressed once while lit, so hits and clicks agree.
    EXPECT_EQ(game.Hits, 4);
    EXPECT_EQ(game.Clicks, 4);
    EXPECT_EQ(game.Picture, QByteArray("board.jpg"));
    EXPECT_FALSE(game.OneKey);
    EXPECT_TRUE(game.Finished.isValid());
    // Each cell was painted before it was pressed: all four hits are timed.
    ASSERT_TRUE(game.ReactionMs);
    ASSERT_TRUE(game.ReactionBestMs);
    // Equality is allowed: if all four reactions take the same time, the best is no smaller than
    // the overall figure.
    EXPECT_LE(*game.ReactionBestMs, *game.ReactionMs);
    ASSERT_TRUE(Session().Reactions().LastFinished());
    EXPECT_EQ(Session().Reactions().LastFinished()->Times.size(), 4u);

    TStatistikaFm& window = OpenStatistics(form);
    EXPECT_TRUE(window.MapaObr->isVisible());
    EXPECT_FALSE(window.BezMapyLbl->isVisible());
    EXPECT_FALSE(window.AutorLbl->isVisible()) << "a picture of the player's own has no credit";
    EXPECT_TRUE(window.GrafObr->isVisible());
    EXPECT_TRUE(PlotPaintsAPlayTime(*window.GrafObr));
    // Only the beginning is compared, since the best time after it depends on how fast this run
    // played.
    EXPECT_TRUE(window.CislaLbl->text().startsWith(QString::fromUtf8("Odehraných her: 1\nNejlepší čas: ")))
        << window.CislaLbl->text().toStdString();
    EXPECT_EQ(window.GrafLbl->text(), QString::fromUtf8("Hry s hustotou 2 a rychlostí 500 ms"));
    // Named for a screen reader, the plot described by its figures.
    EXPECT_EQ(window.MapaObr->accessibleName(), QString::fromUtf8("Reakční mapa"));
    EXPECT_EQ(window.GrafObr->accessibleDescription(), window.CislaLbl->text());
    window.close();
}

TEST_F(StatisticsWindowTest, ABuiltInPictureIsCreditedUnderItsMap)
{
    WriteSettingsFile("[Options]\nExternalOnly=0\nLanguage=0\nN=2\nSpeed=500\n");
    // Removes the picture SetUp added, before the window exists, because the first picture is
    // chosen during start-up.
    QDir(ProgramDir() + "JPEG").removeRecursively();
    TZVRKFm& form = CreateWindow();
    PlayToTheEnd(form);
    // The picture played, as the history names it.
    const HistoryRead read = ReadHistory(ProgramDir() + QLatin1String(HistoryFileName));
    ASSERT_EQ(read.Games.size(), 1u);
    // Which embedded picture comes up is not fixed, so its name is read back from the history and
    // the expected credit looked up from it.
    const QString name = QString::fromLatin1(read.Games[0].Picture);
    ASSERT_TRUE(name.startsWith(QLatin1String("ZVRK"))) << name.toStdString();
    TStatistikaFm& window = OpenStatistics(form);
    const std::optional<PictureCredit> credit = EmbeddedPictureCredit(name);
    ASSERT_TRUE(credit);
    EXPECT_TRUE(window.AutorLbl->isVisible());
    EXPECT_EQ(window.AutorLbl->text(),
        QString::fromUtf8("Obrázek: %1. Autor: %2. Licence: %3.").arg(credit->Title, credit->Author, credit->Licence));
    window.close();
}

TEST_F(StatisticsWindowTest, TheDeveloperKeyKeepsNothing)
{
    WriteSettingsFile("[Options]\nExternalOnly=1\nLanguage=0\nN=2\nSpeed=500\n");
    TZVRKFm& form = CreateWindow();
    SeenBox completion;
    AnswerNextBox(completion, [](QMessageBox& box) { box.done(0); });
    form.FormShortCut(Qt::Key_F9, Qt::ControlModifier);
    ASSERT_TRUE(completion.shown);
    // Not even a header is written: the file must not exist at all when no game was kept.
    EXPECT_FALSE(QFile::exists(ProgramDir() + QLatin1String(HistoryFileName)));
    TStatistikaFm& window = OpenStatistics(form);
    EXPECT_FALSE(window.MapaObr->isVisible());
    EXPECT_TRUE(window.BezMapyLbl->isVisible());
    EXPECT_TRUE(window.PrazdnoLbl->isVisible());
    EXPECT_FALSE(window.GrafObr->isVisible());
    window.close();
}

TEST_F(StatisticsWindowTest, TheFirstFailureIsABoxAfterTheCompletionTheNextALineAndTheExitWritesThem)
{
    WriteSettingsFile("[Options]\nExternalOnly=1\nLanguage=0\nN=2\nSpeed=500\n");
    TZVRKFm& form = CreateWindow();
    const QString history = ProgramDir() + QLatin1String(HistoryFileName);
    // A folder in the history's place: every write fails.
    ASSERT_TRUE(QDir().mkdir(history));
    PlayToTheEnd(form);
    // The folder was made after start-up, so this one error comes from writing the finished game.
    ASSERT_EQ(errors_.size(), 1);
    EXPECT_TRUE(errors_[0].startsWith("Unable to write to " + history)) << errors_[0].toStdString();

    form.NovaHraMn->trigger();
    PlayToTheEnd(form);
    EXPECT_EQ(errors_.size(), 1) << "only the first failure of a run is a box";
    TStatistikaFm& window = OpenStatistics(form);
    // The second failure opens no box, so this line in the window is how the player learns of it.
    EXPECT_TRUE(window.NezapsanoLbl->isVisible());
    EXPECT_TRUE(window.NezapsanoLbl->text().startsWith(QString::fromUtf8("Některé hry se nepodařilo zapsat")));
    window.close();

    // The folder goes; the exit writes both games.
    ASSERT_TRUE(QDir(history).removeRecursively());
    // The folder has to be gone by now: the exit tries the two kept games once more, and they
    // reach the file only if its path is free.
    DestroyWindow();
    EXPECT_EQ(ReadHistory(history).Games.size(), 2u);
    EXPECT_EQ(errors_.size(), 1);
}

TEST_F(StatisticsWindowTest, TheGameIsHeldWhileTheWindowIsActive)
{
    TZVRKFm& form = CreateWindow();
    form.show();
    form.activateWindow();
    // Activation arrives as an event from the window system, so it is waited for; going on at once
    // could test the state before the change.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_EQ(Session().Engine().State(), TGameState::Hra);
    TStatistikaFm& window = OpenStatistics(form);
    // Twice: a hold left over from the first return would keep the game
    // paused after the second.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // The pause follows from the activation event and may come a little later, hence a wait
        // and not a single look at the state.
        EXPECT_TRUE(QTest::qWaitFor([&] { return Session().Engine().State() == TGameState::Pausa; }));
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        EXPECT_TRUE(QTest::qWaitFor([&] { return Session().Engine().State() == TGameState::Hra; }));
    }
    // Modeless: the board takes presses while it is open.
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isModal());
    window.close();
}

TEST_F(StatisticsWindowTest, TheBestTimesWindowOpensIt)
{
    TZVRKFm& form = CreateWindow();
    TNejlepsiCasyFm* bestTimes = nullptr;
    QTimer poll;
    AnswerWhenModal<TNejlepsiCasyFm>(poll, [&](TNejlepsiCasyFm& dialog) {
        bestTimes = &dialog;
        // Runs while the menu command below is still blocked in the modal window; the click has to
        // close that window for the command to return.
        dialog.StatistikaBtn->click();
    });
    form.NejlepsiCasyMn->trigger();
    ASSERT_TRUE(bestTimes);
    EXPECT_FALSE(bestTimes->isVisible());
    auto* window = form.findChild<TStatistikaFm*>();
    ASSERT_TRUE(window);
    // The statistics window may open only after the menu command has returned, so events are run
    // until it shows.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->isVisible(); }));
    window->close();
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
}

TEST_F(StatisticsWindowTest, ClearAsksAndLeavesTheHeader)
{
    WriteSettingsFile("[Options]\nExternalOnly=1\nLanguage=0\nN=2\nSpeed=500\n");
    TZVRKFm& form = CreateWindow();
    PlayToTheEnd(form);
    TStatistikaFm& window = OpenStatistics(form);
    EXPECT_TRUE(window.CislaLbl->text().startsWith(QString::fromUtf8("Odehraných her: 1\n")))
        << window.CislaLbl->text().toStdString();
    SeenBox question;
    // The button is found by its Czech text, which is why the settings above fix Language=0.
    AnswerNextBox(question, Click(QStringLiteral("&Ano")));
    window.VymazatBtn->click();
    EXPECT_TRUE(question.shown);
    EXPECT_EQ(question.text, QString::fromUtf8("Smazat celou historii her?"));
    // Shown afresh: no game left to plot or count.
    EXPECT_TRUE(window.PrazdnoLbl->isVisible());
    EXPECT_FALSE(window.GrafObr->isVisible());
    EXPECT_FALSE(window.CislaLbl->isVisible());
    // Clearing keeps the file and leaves one line, the column names separated by tabs.
    EXPECT_EQ(ReadFile(QLatin1String(HistoryFileName)), HistoryColumns().join('\t') + '\n');
    window.close();
}

TEST_F(StatisticsWindowTest, TextsFollowTheLanguageWhileOpen)
{
    WriteSettingsFile("[Options]\nExternalOnly=1\nLanguage=0\n");
    // Only the two foreign languages need a module here; Czech, language 0, runs without one, as
    // in the tests above.
    AddModule(QStringLiteral("ENU"));
    AddModule(QStringLiteral("DEU"));
    TZVRKFm& form = CreateWindow();
    TStatistikaFm& window = OpenStatistics(form);
    // Present as a child of the main window before it is ever opened, so its texts can be checked
    // without showing it.
    auto* bestTimes = form.findChild<TNejlepsiCasyFm*>();
    ASSERT_TRUE(bestTimes);
    const struct {
        int language;
        const char* item;
        const char* button; // in the best-times window
        QStringList texts; // title, map heading, clear button, close button
        const char* empty; // the plot's place with no games
    } cases[] = {
        {1, "&Statistics…", "&Statistics…", {"Statistics", "Reaction map of the last game", "&Clear history…", "Close"},
            "No game has been finished at this density and speed yet."},
        {2, "&Statistik…", "&Statistik…",
            {"Statistik", "Reaktionskarte des letzten Spiels", "&Verlauf löschen…", "Schließen"},
            "Mit dieser Dichte und diesem Tempo wurde noch kein Spiel beendet."},
        {0, "&Statistika…", "&Statistika…", {"Statistika", "Reakční mapa poslední hry", "&Vymazat historii…", "Zavřít"},
            "S touto hustotou a rychlostí zatím žádná hra dohraná není."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // The order 1, 2, 0 makes each step a real change from the one before, and ending on 0
        // shows that the Czech texts come back after a module was in use.
        ASSERT_TRUE(Session().SwitchLanguage(c.language));
        EXPECT_EQ(form.StatistikaMn->text(), QString::fromUtf8(c.item));
        // The shortcut stays the same in all three languages, although the item's text changes.
        EXPECT_EQ(form.StatistikaMn->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
        EXPECT_EQ(bestTimes->StatistikaBtn->text(), QString::fromUtf8(c.button));
        EXPECT_EQ((QStringList{window.windowTitle(), window.MapaLbl->text(), window.VymazatBtn->text(),
                      window.ZavritBtn->text()}),
            c.texts);
        EXPECT_EQ(window.PrazdnoLbl->text(), QString::fromUtf8(c.empty));
        EXPECT_FALSE(window.VysvetleniLbl->text().isEmpty());
        EXPECT_FALSE(window.BezMapyLbl->text().isEmpty());
        EXPECT_FALSE(window.MapaObr->accessibleName().isEmpty());
        EXPECT_FALSE(window.GrafObr->accessibleName().isEmpty());
        EXPECT_TRUE(window.isVisible()) << "a switch keeps the window open";
    }
    window.close();
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
}

} // namespace
