// Laying a board: a new game, a re-laying after a change of settings, the
// developer's finish key, and the picture that fails to load.
#include "GameFakes.h"
#include "PauseHolds.h"

#include <gtest/gtest.h>

namespace {

using PrepareBoardTest = GameFixture;

// The whole log is compared, so a call added, dropped or moved fails the test. The picture is
// chosen first, because a loader that throws must leave the old game as it was.
TEST_F(PrepareBoardTest, NewGameSequence)
{
    clock.now = 777;
    engine.SetState(TGameState::Spustim);
    log.clear();
    engine.PrepareBoard(true);
    EXPECT_EQ(log,
        (CallLog{"ChoosePicture", "FitWindowToPicture", "LayBoard(5)", "PaintCoveredBoard",
            "SetTitle(Mirvala - ZVRK0000)", "SetTimersEnabled(1)", "SetStatusText(0,0:00:00)", "SetStatusText(1,0/25)",
            "SetStatusText(2,Úspěšnost: 0 %)"}));
    EXPECT_EQ(engine.State(), TGameState::Hra);
    EXPECT_EQ(engine.GameBoard().LaidSize(), 5);
    // The play time counts from the laying on, to the millisecond.
    clock.now = 777 + 59'999;
    // 59,999 ms shows as 59 seconds and one more millisecond turns the minute: the time is cut to
    // whole seconds, not rounded. Starting at 777 shows that the start is subtracted, since the
    // bare clock would pass the minute too early.
    engine.ShowPlayTime();
    EXPECT_EQ(window.panels[0], QStringLiteral("0:00:59"));
    clock.now = 777 + 60'000;
    engine.ShowPlayTime();
    EXPECT_EQ(window.panels[0], QStringLiteral("0:01:00"));
}

// A new game after one played, paused and resumed starts its time at zero.
TEST_F(PrepareBoardTest, NewGameCountsItsTimeAfresh)
{
    // The first game runs 50 s, rests 40 s and runs 10 s more. If its start or its pause leaked
    // into the new game, the readings below would not be 0, 4 and 5 seconds.
    clock.now = 0;
    StartGame();
    clock.now = 50'000;
    engine.TogglePause();
    clock.now = 90'000;
    engine.TogglePause();
    clock.now = 100'000;
    engine.PrepareBoard(true);
    EXPECT_EQ(window.panels[0], QStringLiteral("0:00:00"));
    clock.now = 100'000 + 4'999;
    engine.ShowPlayTime();
    EXPECT_EQ(window.panels[0], QStringLiteral("0:00:04"));
    clock.now = 100'000 + 5'000;
    engine.ShowPlayTime();
    EXPECT_EQ(window.panels[0], QStringLiteral("0:00:05"));
}

TEST_F(PrepareBoardTest, NewGameClearsTheBoardButKeepsTheLitCell)
{
    StartGame();
    Uncover(1, 1);
    LightAt(3, 4);
    engine.PrepareBoard(true);
    // Held by reference, so the checks after the press see the engine's board as it changes.
    const Board& board = engine.GameBoard();
    EXPECT_EQ(board.RevealedCount(), 0);
    EXPECT_EQ(board.Hits, 0);
    EXPECT_EQ(board.Clicks, 0);
    EXPECT_TRUE(board.CellLit);
    EXPECT_EQ(board.LitCol, 3);
    EXPECT_EQ(board.LitRow, 4);
    engine.ImageMouseDown(3, 4);
    EXPECT_TRUE(board.IsUncovered(3, 4)) << "until the first tick a press there is a hit";
    EXPECT_EQ(board.Hits, 1);
}

TEST_F(PrepareBoardTest, NewGameWithACellStillLitCoversItAtTheFirstTick)
{
    StartGame();
    LightAt(3, 4);
    engine.PrepareBoard(true);
    log.clear();
    // The first pair names the cell still lit, which the tick refuses, so it draws again and takes
    // (0,0).
    random.Add({3, 4, 0, 0});
    engine.TimerTimer();
    EXPECT_EQ(log, (CallLog{"PaintCoveredCell(3,4)", "PaintLitCell(0,0)"}));
}

TEST_F(PrepareBoardTest, RelayingInStartingStateDoesNothingAtAll)
{
    engine.SetState(TGameState::Spustim);
    log.clear();
    // Text lookups leave no entry in the log, so they are counted apart to show that not even a
    // caption is fetched.
    const int textReads = texts.reads;
    engine.PrepareBoard(false);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(texts.reads, textReads);
    EXPECT_EQ(engine.State(), TGameState::Spustim);
    EXPECT_EQ(engine.GameBoard().LaidSize(), 0);
}

TEST_F(PrepareBoardTest, RelayingARunningGameRepaintsItWithoutCountingAnything)
{
    StartGame(3);
    Uncover(2, 0);
    Uncover(0, 1);
    LightAt(1, 2);
    const Board before = engine.GameBoard();
    log.clear();
    engine.PrepareBoard(false);
    // No picture is chosen, and the title, timers and play time stay untouched. Uncovered cells
    // are repainted column by column, so (0,1) comes before (2,0) although it was won later. The
    // lit cell is painted covered, yet stays lit in the board's state.
    EXPECT_EQ(log,
        (CallLog{"FitWindowToPicture", "LayBoard(3)", "PaintCoveredBoard", "PaintRevealedCell(0,1)",
            "PaintRevealedCell(2,0)", "SetStatusText(1,2/9)", "SetStatusText(2,Úspěšnost: 100 %)"}));
    const Board& board = engine.GameBoard();
    EXPECT_EQ(board.Cells, before.Cells);
    EXPECT_EQ(board.Clicks, before.Clicks);
    EXPECT_TRUE(board.CellLit);
    engine.ImageMouseDown(1, 2);
    EXPECT_TRUE(board.IsUncovered(1, 2)) << "the lit cell stays lit through a re-laying";
}

TEST_F(PrepareBoardTest, RelayingInFinishedStateLeavesTheWholePicture)
{
    StartGame();
    engine.RevealAll();
    engine.SetGridSize(7);
    log.clear();
    engine.PrepareBoard(false);
    // The picture is already whole, so neither the cover nor single cells are painted. The 25
    // cells of the 5 x 5 board stay counted against the new 49, and a game without clicks shows 0
    // %.
    EXPECT_EQ(log,
        (CallLog{"FitWindowToPicture", "LayBoard(7)", "SetStatusText(1,25/49)", "SetStatusText(2,Úspěšnost: 0 %)"}));
    EXPECT_EQ(engine.State(), TGameState::Hotovo);
}

TEST_F(PrepareBoardTest, DensityChangeDuringAGameKeepsTheSharedBlock)
{
    StartGame(5);
    Uncover(4, 4);
    Uncover(0, 0);
    engine.SetGridSize(7);
    // Going from 5 to 7 keeps both cells, 2 of 49. At size 4 columns and rows run from 0 to 3, so
    // (4,4) falls away and only (0,0) is left, 1 of 16.
    engine.PrepareBoard(false);
    EXPECT_EQ(window.panels[1], QStringLiteral("2/49"));
    engine.SetGridSize(4);
    engine.PrepareBoard(false);
    EXPECT_EQ(window.panels[1], QStringLiteral("1/16"));
    EXPECT_TRUE(engine.GameBoard().IsUncovered(0, 0));
}

TEST_F(PrepareBoardTest, LitCellLeftOutsideAShrunkenGridCanNeverBeHit)
{
    StartGame(7);
    LightAt(6, 6);
    engine.SetGridSize(5);
    engine.PrepareBoard(false);
    // The light still stands at (6,6), but the board now ends at column and row 4. The press
    // counts as a click and must not become a hit.
    engine.ImageMouseDown(6, 6);
    EXPECT_EQ(engine.GameBoard().Clicks, 1);
    EXPECT_EQ(engine.GameBoard().Hits, 0);
    log.clear();
    random.Add({2, 2});
    engine.TimerTimer();
    EXPECT_EQ(log, CallLog{"PaintLitCell(2,2)"}) << "nothing is painted outside the board";
}

// A picture that cannot be loaded ends the laying before anything changed.
TEST_F(PrepareBoardTest, PictureFailureChangesNothing)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::function<void()> act;
        // Pause holds expected after the failure: the failed call must neither release a hold nor
        // add one.
        int holds;
    };
    // Each game has 7 s of play, then 5 s more pass (in play, paused or
    // finished) before the failure: a clock the failure touched would show
    // another time.
    const Case cases[] = {
        {"new game during a paused game",
            [&] {
                StartGame();
                Uncover(1, 2);
                LightAt(3, 3);
                clock.Advance(7000);
                engine.TogglePause();
            },
            [&] { engine.PrepareBoard(true); }, 1},
        {"new game during a running game",
            [&] {
                StartGame();
                Uncover(1, 2);
                clock.Advance(7000);
            },
            [&] { engine.PrepareBoard(true); }, 0},
        {"first game at start-up", [&] { engine.SetState(TGameState::Spustim); }, [&] { engine.PrepareBoard(true); },
            0},
        {"finish key when finished",
            [&] {
                StartGame();
                clock.Advance(7000);
                engine.TogglePause();
                engine.RevealAll(); // finished from the pause: the menu's hold stays
            },
            [&] { engine.RevealAll(); }, 1},
        {"finish key at start-up", [&] { engine.SetState(TGameState::Spustim); }, [&] { engine.RevealAll(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one engine and run in order, so the loader has to work again before the
        // next arrangement.
        pictures.fail = false;
        c.arrange();
        clock.Advance(5000);
        const Board board = engine.GameBoard();
        const TGameState state = engine.State();
        // The time panel changes only when it is written, so it is refreshed before the snapshot.
        // Otherwise the refresh after the failure could show the 5 s just passed and look like a
        // change.
        engine.ShowPlayTime();
        const QString playTime = window.panels[0];
        const QString title = window.title;
        const QString panels[3] = {window.panels[0], window.panels[1], window.panels[2]};
        const std::size_t begun = reports.begun.size();
        const std::size_t finishes = reports.finishes.size();
        log.clear();
        pictures.fail = true;
        EXPECT_THROW(c.act(), PlatformError);
        EXPECT_EQ(log, CallLog{"ChoosePicture"});
        EXPECT_EQ(reports.begun.size(), begun) << "no game began";
        EXPECT_EQ(reports.finishes.size(), finishes);
        EXPECT_EQ(engine.GameBoard().Cells, board.Cells);
        EXPECT_EQ(engine.GameBoard().Hits, board.Hits);
        EXPECT_EQ(engine.GameBoard().Clicks, board.Clicks);
        EXPECT_EQ(engine.GameBoard().CellLit, board.CellLit);
        EXPECT_EQ(engine.State(), state);
        EXPECT_EQ(window.title, title);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(window.panels[i], panels[i]);
        engine.ShowPlayTime();
        EXPECT_EQ(window.panels[0], playTime) << "the play clock is as it was";
        pictures.fail = false;
        EXPECT_EQ(CountPauseHolds(engine), c.holds);
    }
}

TEST_F(PrepareBoardTest, NewGameCommandRetriesAfterAFailedStart)
{
    engine.SetState(TGameState::Spustim);
    pictures.fail = true;
    EXPECT_THROW(engine.PrepareBoard(true), PlatformError);
    pictures.fail = false;
    engine.PrepareBoard(true);
    EXPECT_EQ(engine.State(), TGameState::Hra);
    EXPECT_EQ(engine.GameBoard().LaidSize(), 5);
}

TEST_F(PrepareBoardTest, FinishKey)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        // True where no game is under way: the key must then lay a new board, which chooses a
        // picture, before it can finish it.
        bool newPicture;
    };
    const Case cases[] = {
        {"running: finishes the current game", [&] { StartGame(); }, false},
        {"paused: finishes without resuming",
            [&] {
                StartGame();
                engine.TogglePause();
            },
            false},
        {"finished: a new game, finished at once",
            [&] {
                StartGame();
                engine.RevealAll();
            },
            true},
        {"starting: a first game, finished at once", [&] { engine.SetState(TGameState::Spustim); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        log.clear();
        // Messages pile up over the cases, and the finished case shows one while it is arranged.
        // They are dropped so that only the key's own message is counted.
        window.informations.clear();
        engine.RevealAll();
        EXPECT_EQ(Logged("ChoosePicture"), c.newPicture);
        EXPECT_EQ(engine.State(), TGameState::Hotovo);
        EXPECT_TRUE(engine.GameBoard().IsComplete());
        EXPECT_EQ(engine.GameBoard().LaidSize(), 5);
        EXPECT_EQ(window.informations.size(), 1);
        EXPECT_FALSE(window.timersEnabled);
        EXPECT_FALSE(Logged("PlayCue(Reveal)")) << "uncovering everything plays nothing";
    }
}

} // namespace
