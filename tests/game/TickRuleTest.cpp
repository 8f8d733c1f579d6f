// The beat of the game timer: which cell it lights, what it paints, and when
// it finishes the game instead.
#include "GameFakes.h"

#include <gtest/gtest.h>

namespace {

using TickRuleTest = GameFixture;

// The lit position of a fresh board is (0,0), and the draw treats it as the previous cell although
// nothing was lit. Both offers of (0,0) are refused and (3,2) is taken, three pairs and so six
// draws.
TEST_F(TickRuleTest, FirstTickNeverLightsTheTopLeftCell)
{
    StartGame();
    random.Add({0, 0, 0, 0, 3, 2});
    engine.TimerTimer();
    EXPECT_EQ(random.draws, 6);
    EXPECT_EQ(log, CallLog{"PaintLitCell(3,2)"}) << "no cell was lit, so none is painted covered";
}

TEST_F(TickRuleTest, NextTickCoversTheMissedCellThenLightsAnother)
{
    StartGame();
    LightAt(1, 1);
    log.clear();
    // (1,1) is refused as the previous position, so the beat goes on to (4,0). The old cell is
    // painted covered before the new one is painted lit.
    random.Add({1, 1, 4, 0});
    engine.TimerTimer();
    EXPECT_EQ(log, (CallLog{"PaintCoveredCell(1,1)", "PaintLitCell(4,0)"}));
    EXPECT_FALSE(engine.GameBoard().IsUncovered(1, 1)) << "a missed cell stays covered";
}

TEST_F(TickRuleTest, LastCoveredCellIsLitAtEveryTickUntilHit)
{
    StartGame(2);
    Uncover(1, 0); // the first beat never lights (0,0)
    Uncover(0, 0);
    Uncover(0, 1);
    LightAt(1, 1);
    for (int i = 0; i < 3; ++i) {
        log.clear();
        // (0,0) is refused because it is uncovered. (1,1) was lit just before but is the only
        // covered cell left, so it has to be accepted, or the draw would never end. It is painted
        // covered and then lit again.
        random.Add({0, 0, 1, 1});
        engine.TimerTimer();
        EXPECT_EQ(log, (CallLog{"PaintCoveredCell(1,1)", "PaintLitCell(1,1)"}));
    }
    engine.ImageMouseDown(1, 1);
    EXPECT_EQ(engine.GameBoard().RevealedCount(), 4);
    EXPECT_EQ(engine.State(), TGameState::Hra) << "the game ends at the next tick, not at the hit";
}

TEST_F(TickRuleTest, CompleteBoardFinishesTheGameAndLightsNothing)
{
    StartGame(2);
    Uncover(1, 0); // the first beat never lights (0,0)
    Uncover(0, 0);
    Uncover(0, 1);
    Uncover(1, 1);
    log.clear();
    // Compared after the beat to show that a complete board is noticed before any cell is drawn.
    const int drawsBefore = random.draws;
    engine.TimerTimer();
    EXPECT_EQ(engine.State(), TGameState::Hotovo);
    EXPECT_EQ(random.draws, drawsBefore);
    // The last hit cell must not be covered again, or the finished picture would have a hole in
    // it.
    EXPECT_FALSE(Logged("PaintCoveredCell(1,1)"));
    EXPECT_FALSE(engine.GameBoard().CellLit) << "the last hit cleared it; the finish leaves it";
    EXPECT_EQ(window.informations.size(), 1);
}

// A game played with a real generator: two consecutive beats light the same
// cell only when it is the last covered one.
class TickRuleSeededTest : public GameFixture {
protected:
    TickRuleSeededTest()
        : GameFixture(true)
    {
    }
};

TEST_F(TickRuleSeededTest, ConsecutiveTicksNeverRepeatACellUnlessItIsTheLastCovered)
{
    int repeats = 0;
    for (uint32_t seed : {1u, 7u, 20261216u, 4000000000u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        seeded.Seed(seed);
        // The player has a generator of its own, with a different seed. Its decisions thus take no
        // numbers away from the game and do not follow the game's draws.
        SeededRandomSource player(seed ^ 0x5a5a5a5au);
        for (int n : {2, 3, 5}) {
            SCOPED_TRACE("N " + std::to_string(n));
            StartGame(n);
            int ticks = 0;
            while (engine.State() == TGameState::Hra) {
                // The length of a game is left to chance, so the bound turns an endless one into a
                // failure instead of a hanging test.
                ASSERT_LT(++ticks, 100000) << "the game does not end";
                // This is a reference to the live board, so the lit position has to be copied into
                // the locals below before the beat overwrites it.
                const Board& board = engine.GameBoard();
                const bool wasLit = board.CellLit;
                const int previousCol = board.LitCol;
                const int previousRow = board.LitRow;
                const int coveredBefore = n * n - board.RevealedCount();
                engine.TimerTimer();
                // The finishing beat lights nothing, so the checks below would not hold for it.
                if (engine.State() != TGameState::Hra)
                    break;
                ASSERT_TRUE(board.CellLit);
                ASSERT_FALSE(board.IsUncovered(board.LitCol, board.LitRow));
                // The flag is needed as well as the position: after a hit, and on a fresh board,
                // the position holds a cell that is not lit.
                if (wasLit && board.LitCol == previousCol && board.LitRow == previousRow) {
                    EXPECT_EQ(coveredBefore, 1);
                    ++repeats;
                }
                // The player hits about every third lit cell.
                if (player.Below(3) == 0)
                    engine.ImageMouseDown(board.LitCol, board.LitRow);
            }
            EXPECT_EQ(engine.GameBoard().RevealedCount(), n * n);
        }
    }
    // Without a single repeat, the check on the number of covered cells would never have run and
    // the test would prove little.
    EXPECT_GT(repeats, 0) << "some game missed its last cell at least once";
}

TEST_F(TickRuleSeededTest, FirstTickAfterStartNeverLightsTopLeft)
{
    for (uint32_t seed = 0; seed < 200; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        seeded.Seed(seed);
        // A new engine for each seed, because a new game in the same engine keeps the previous lit
        // position. If (0,0) were not refused, 200 first draws on 25 cells would hit it about
        // eight times.
        GameEngine fresh(ports);
        fresh.SetState(TGameState::Spustim);
        fresh.PrepareBoard(true);
        fresh.TimerTimer();
        EXPECT_FALSE(fresh.GameBoard().LitCol == 0 && fresh.GameBoard().LitRow == 0);
    }
}

} // namespace
