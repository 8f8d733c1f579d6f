// One-key play: the play key's rule as a table, then each of its rows in a
// game driven through the engine's fakes on a stepped clock.
#include "GameFakes.h"

#include "game/BestTimes.h"
#include "game/PlayKeyRule.h"

#include <gtest/gtest.h>

namespace {

TEST(PlayKeyRuleTest, TheWholeTable)
{
    const struct {
        bool running, litShown, lastHitUncovered;
        PlayKeyAction action;
    } rows[] = {
        {false, false, false, PlayKeyAction::Ignore},
        {false, true, false, PlayKeyAction::Ignore},
        {false, false, true, PlayKeyAction::Ignore},
        {false, true, true, PlayKeyAction::Ignore},
        {true, true, false, PlayKeyAction::HitLitCell},
        {true, true, true, PlayKeyAction::HitLitCell},
        {true, false, true, PlayKeyAction::CoverLastHit},
        {true, false, false, PlayKeyAction::Ignore},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.running << r.litShown << r.lastHitUncovered);
        EXPECT_EQ(DecidePlayKey(PlayKeyFacts{r.running, r.litShown, r.lastHitUncovered}), r.action);
    }
}

// A 5x5 game in one-key play.
class PlayKeyTest : public GameFixture {
protected:
    void StartOneKeyGame(int gridSize = DefaultGridSize)
    {
        engine.SetOneKey(true);
        StartGame(gridSize);
    }
    // A beat lights the cell and the play key hits it.
    void UncoverByKey(int column, int row)
    {
        LightAt(column, row);
        engine.PlayKeyDown();
        ASSERT_TRUE(engine.GameBoard().IsUncovered(column, row));
    }
    // Presses the play key and expects nothing at all to happen.
    void ExpectIgnored(const char* why)
    {
        SCOPED_TRACE(why);
        const Board before = engine.GameBoard();
        log.clear();
        engine.PlayKeyDown();
        const Board& after = engine.GameBoard();
        EXPECT_TRUE(log.empty()) << log.front();
        EXPECT_EQ(after.Clicks, before.Clicks);
        EXPECT_EQ(after.Hits, before.Hits);
        EXPECT_EQ(after.Cells, before.Cells);
        EXPECT_EQ(after.CellLit, before.CellLit);
    }
};

// Rule 1: only a running game in one-key play hears the key.
TEST_F(PlayKeyTest, OnlyARunningGameInOneKeyPlayHearsTheKey)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"one-key play off", [&] { engine.SetOneKey(false); }},
        {"paused", [&] { engine.TogglePause(); }},
        {"held twice, released once",
            [&] {
                engine.HoldGame(true);
                engine.HoldGame(true);
                engine.HoldGame(false);
            }},
        {"finished",
            [&] {
                engine.RevealAll();
                engine.SetOneKey(true);
            }},
    };
    for (const Case& c : cases) {
        StartOneKeyGame();
        UncoverByKey(1, 1);
        LightAt(2, 2);
        c.arrange();
        ExpectIgnored(c.name);
    }
    // Starting: no game was ever laid.
    GameEngine fresh(ports);
    fresh.SetOneKey(true);
    fresh.SetState(TGameState::Spustim);
    log.clear();
    fresh.PlayKeyDown();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(fresh.GameBoard().Clicks, 0);
}

// Rule 2: the hit is the pointer's hit, call for call.
TEST_F(PlayKeyTest, AHitIsThePointersHitCallForCall)
{
    StartOneKeyGame();
    LightAt(3, 1);
    log.clear();
    engine.PlayKeyDown();
    const CallLog byKey = log;
    const Board afterKey = engine.GameBoard();

    StartOneKeyGame();
    LightAt(4, 4); // the kept lit position is never drawn again at once
    LightAt(3, 1);
    log.clear();
    engine.ImageMouseDown(3, 1);
    EXPECT_EQ(byKey, log);
    EXPECT_FALSE(byKey.empty());
    EXPECT_EQ(afterKey.Cells, engine.GameBoard().Cells);
    EXPECT_EQ(afterKey.Hits, 1);
    EXPECT_EQ(afterKey.Clicks, 1);
    EXPECT_FALSE(afterKey.CellLit);
}

// Rule 2: lit fields kept from before a laying give no free hit, although
// the pointer may still take them.
TEST_F(PlayKeyTest, ALitCellFromBeforeALayingGivesNoHit)
{
    struct Case {
        const char* name;
        std::function<void()> lay;
        bool pointerStillHits;
    };
    const Case cases[] = {
        {"a new game", [&] { engine.PrepareBoard(true); }, true},
        {"the options re-lay the board", [&] { engine.PrepareBoard(false); }, true},
        {"the grid shrank past the lit cell",
            [&] {
                engine.SetGridSize(3);
                engine.PrepareBoard(false);
            },
            false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartOneKeyGame();
        LightAt(4, 4);
        c.lay();
        ASSERT_TRUE(engine.GameBoard().CellLit);
        ExpectIgnored(c.name);
        // The next beat lights a cell the key can take again.
        engine.SetGridSize(DefaultGridSize);
        engine.PrepareBoard(false);
        LightAt(2, 3);
        engine.PlayKeyDown();
        EXPECT_TRUE(engine.GameBoard().IsUncovered(2, 3));
    }
    // The pointer's rule is unchanged: a press on the kept position is a hit.
    StartOneKeyGame();
    LightAt(4, 4);
    engine.PrepareBoard(true);
    engine.ImageMouseDown(4, 4);
    EXPECT_TRUE(engine.GameBoard().IsUncovered(4, 4));
}

// Rule 3: with nothing lit the key takes back the last hit: the pointer's
// penalty on an uncovered cell, blink included.
TEST_F(PlayKeyTest, WithNothingLitTheKeyTakesBackTheLastHit)
{
    StartOneKeyGame();
    UncoverByKey(0, 4);
    UncoverByKey(3, 2);
    log.clear();
    engine.PlayKeyDown();
    const Board& board = engine.GameBoard();
    EXPECT_FALSE(board.IsUncovered(3, 2));
    EXPECT_TRUE(board.IsUncovered(0, 4)) << "only the last hit is taken";
    EXPECT_EQ(board.Clicks, 3);
    EXPECT_EQ(board.Hits, 2);
    EXPECT_EQ(log,
        (CallLog{"SetStatusText(1,1/25)", "SetStatusText(2,Úspěšnost: 66 %)", "PlayCue(Cover)",
            "PaintInvertedCell(3,2)", "BlinkWait", "BlinkWait-end", "PaintCoveredCell(3,2)", "SetStatusText(1,1/25)",
            "SetStatusText(2,Úspěšnost: 66 %)"}));
}

// Rule 3 after the last hit, before the beat that would end the game.
TEST_F(PlayKeyTest, ASecondPressAfterTheLastHitTakesTheLastCellAway)
{
    StartOneKeyGame(2);
    UncoverByKey(1, 0);
    UncoverByKey(0, 1);
    UncoverByKey(1, 1);
    UncoverByKey(0, 0);
    ASSERT_TRUE(engine.GameBoard().IsComplete());
    engine.PlayKeyDown();
    EXPECT_FALSE(engine.GameBoard().IsUncovered(0, 0));
    // The beat does not finish: it lights the one covered cell again.
    random.Add({0, 0});
    engine.TimerTimer();
    EXPECT_EQ(engine.State(), TGameState::Hra);
    EXPECT_TRUE(window.informations.isEmpty());
    EXPECT_TRUE(engine.GameBoard().CellLit);
    engine.PlayKeyDown();
    engine.TimerTimer();
    EXPECT_EQ(engine.State(), TGameState::Hotovo);
    ASSERT_EQ(reports.finishes.size(), 1u);
    EXPECT_EQ(reports.finishes[0].Route, FinishRoute::PlayerHit);
}

// Rule 4: no hit yet, or the last hit already taken: nothing.
TEST_F(PlayKeyTest, NoHitYetOrTheLastHitTakenIsIgnored)
{
    StartOneKeyGame();
    ExpectIgnored("before the first beat");

    StartOneKeyGame();
    UncoverByKey(2, 2);
    engine.PlayKeyDown(); // taken back
    ExpectIgnored("the last hit already covered again");
    // A new game forgets the last hit of the old one.
    StartOneKeyGame();
    UncoverByKey(4, 1);
    engine.PrepareBoard(true);
    ExpectIgnored("a new game has no hit yet");
}

// Rule 5: presses handled inside the blink follow the same rules.
TEST_F(PlayKeyTest, PressesInsideTheBlinkFollowTheRules)
{
    StartOneKeyGame();
    UncoverByKey(1, 1);
    UncoverByKey(2, 2);
    // A second press with nothing lit: the last hit is already covered in
    // the data when the blink lets it run, so it is ignored.
    window.onBlink = [&] { engine.PlayKeyDown(); };
    engine.PlayKeyDown();
    const Board& board = engine.GameBoard();
    EXPECT_EQ(board.Clicks, 3);
    EXPECT_TRUE(board.IsUncovered(1, 1));
    EXPECT_FALSE(board.IsUncovered(2, 2));

    // A beat and a press inside the blink: a hit on the cell that beat lit.
    UncoverByKey(3, 3);
    window.onBlink = [&] {
        random.Add({0, 4});
        engine.TimerTimer();
        engine.PlayKeyDown();
    };
    engine.PlayKeyDown();
    EXPECT_FALSE(board.IsUncovered(3, 3));
    EXPECT_TRUE(board.IsUncovered(0, 4));
    EXPECT_EQ(board.Hits, 4);
    EXPECT_EQ(board.Clicks, 6);
}

// Rule 2 again: a beat inside the blink that lights the penalised cell (the
// last covered one, so lit again) leaves it looking covered once the blink
// ends; the key cannot take it.
TEST_F(PlayKeyTest, ACellLitInsideTheBlinkAndPaintedCoveredGivesNoHit)
{
    StartOneKeyGame(2);
    UncoverByKey(0, 1);
    UncoverByKey(1, 0);
    UncoverByKey(0, 0);
    UncoverByKey(1, 1);
    window.onBlink = [&] {
        random.Add({1, 1});
        engine.TimerTimer();
    };
    engine.PlayKeyDown();
    ASSERT_TRUE(engine.GameBoard().CellLit);
    ASSERT_EQ(engine.GameBoard().LitCol, 1);
    ASSERT_EQ(engine.GameBoard().LitRow, 1);
    ASSERT_TRUE(Logged("PaintCoveredCell(1,1)")) << "the blink ends on the covered look";
    ExpectIgnored("the lit cell looks covered");
}

// Rule 6: switching one-key play during a game gives it no record, as a
// change of density or speed does; a game played in one key throughout is
// filed under a row of its own, beside the pointer's row of that setting.
TEST_F(PlayKeyTest, SwitchingDuringAGameGivesNoRecordAndOneKeyRowsStandApart)
{
    BestTimeTable table;
    RecordWatch watch(table, [] { return QDate(2027, 1, 2); });
    const GamePorts watched{view, pictures, sounds, window, texts, clock, random, watch};
    GameEngine game(watched);
    game.SetGridSize(2);
    game.SetSpeed(500);
    game.SetState(TGameState::Spustim);
    // Plays a new 2x2 game to its end: `during` runs after its laying.
    const auto play = [&](bool oneKeyAtStart, const std::function<void()>& during) {
        game.SetOneKey(oneKeyAtStart);
        game.PrepareBoard(true);
        during();
        for (int cell = 0; cell < 4; ++cell) {
            // (1,1) first: the kept lit position is never drawn twice running.
            const int column = (cell + 1) % 2;
            const int row = cell < 2 ? 1 : 0;
            random.Add({column, row});
            game.TimerTimer();
            clock.Advance(300);
            if (game.OneKey())
                game.PlayKeyDown();
            else
                game.ImageMouseDown(column, row);
        }
        game.TimerTimer();
        ASSERT_EQ(game.State(), TGameState::Hotovo);
    };
    const PlaySetting pointer{2, 500};
    const PlaySetting oneKey{2, 500, true};

    play(false, [&] { game.SetOneKey(true); });
    EXPECT_TRUE(table.IsEmpty()) << "switched on during a game";
    play(true, [&] {
        game.SetOneKey(false);
        game.SetOneKey(true);
    });
    EXPECT_TRUE(table.IsEmpty()) << "switched off and on again";

    play(true, [] {});
    ASSERT_EQ(table.Rows().size(), 1u);
    EXPECT_TRUE(table.Find(oneKey).has_value());
    EXPECT_FALSE(table.Find(pointer).has_value());
    play(false, [] {});
    EXPECT_EQ(table.Rows().size(), 2u);
    EXPECT_TRUE(table.Find(pointer).has_value());
    EXPECT_EQ(game.Setting(), pointer);
}

} // namespace
