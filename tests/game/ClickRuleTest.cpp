// A press on the board: hit, penalty, miss or ignored, with the counters,
// paints, cues and score panels each one produces. The mouse button never
// reaches the core (the window drops it), so every button counts alike.
#include "GameFakes.h"

#include <gtest/gtest.h>

namespace {

using ClickRuleTest = GameFixture;

// A 5x5 game with (0,0) uncovered and (2,2) lit, one hit of one press so far.
class ClickRuleCaseTest : public GameFixture {
protected:
    // The work sits in Arrange so that a test with a table of cases can start the game afresh
    // before each one.
    void SetUp() override { Arrange(); }
    void Arrange()
    {
        // Uncover plays a real beat and press, which is where the one hit of one press comes from.
        // The log is emptied last, so it holds only what the test itself causes.
        StartGame();
        LightAt(4, 4); // the first beat never lights (0,0)
        Uncover(0, 0);
        LightAt(2, 2);
        log.clear();
    }
};

// The counters are totals that include the arranged press: a hit gives 2 of 2, any other press 1
// of 2.
struct PressCase {
    const char* name;
    int column, row;
    int clicks, hits, revealed;
    bool stillLit;
    CallLog calls;
};

// The press is counted before the first score is shown, hence 50 % in each case. A penalty writes
// the score twice, before the blink and at the end of the press; a miss writes it once.
const PressCase kPressCases[] = {
    {"hit on the lit cell", 2, 2, 2, 2, 2, false,
        // The reveal shows the score before the hit is counted; the press's
        // own score at its end shows the hit.
        {"PaintRevealedCell(2,2)", "SetStatusText(1,2/25)", "SetStatusText(2,Úspěšnost: 50 %)", "PlayCue(Reveal)",
            "SetStatusText(1,2/25)", "SetStatusText(2,Úspěšnost: 100 %)"}},
    {"penalty on an uncovered cell", 0, 0, 2, 1, 0, true,
        {"SetStatusText(1,0/25)", "SetStatusText(2,Úspěšnost: 50 %)", "PlayCue(Cover)", "PaintInvertedCell(0,0)",
            "BlinkWait", "BlinkWait-end", "PaintCoveredCell(0,0)", "SetStatusText(1,0/25)",
            "SetStatusText(2,Úspěšnost: 50 %)"}},
    {"miss on a covered unlit cell", 4, 1, 2, 1, 1, true,
        {"SetStatusText(1,1/25)", "SetStatusText(2,Úspěšnost: 50 %)"}},
    {"press outside the grid is a miss", 5, 0, 2, 1, 1, true,
        {"SetStatusText(1,1/25)", "SetStatusText(2,Úspěšnost: 50 %)"}},
    {"negative cell is a miss", -1, -1, 2, 1, 1, true, {"SetStatusText(1,1/25)", "SetStatusText(2,Úspěšnost: 50 %)"}},
};

TEST_F(ClickRuleCaseTest, EachKindOfPress)
{
    const Board& board = engine.GameBoard();
    for (const PressCase& c : kPressCases) {
        SCOPED_TRACE(c.name);
        Arrange();
        engine.ImageMouseDown(c.column, c.row);
        EXPECT_EQ(board.Clicks, c.clicks);
        EXPECT_EQ(board.Hits, c.hits);
        EXPECT_EQ(board.RevealedCount(), c.revealed);
        EXPECT_EQ(board.CellLit, c.stillLit);
        // A hit clears CellLit but leaves the position, so LitCol and LitRow mean something only
        // while CellLit is true.
        EXPECT_EQ(board.LitCol, 2);
        EXPECT_EQ(board.LitRow, 2);
        EXPECT_EQ(log, c.calls);
    }
}

TEST_F(ClickRuleCaseTest, PressesWithoutALitCellOrOutsideTheGameAreIgnored)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"after a hit, before the next tick", [&] { engine.ImageMouseDown(2, 2); }},
        {"paused", [&] { engine.TogglePause(); }},
        {"finished", [&] { engine.RevealAll(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Arrange();
        c.arrange();
        // A copy, not a reference, since the engine's own board would change along with any press
        // that got through.
        const Board before = engine.GameBoard();
        log.clear();
        // An uncovered cell, the cell that was lit and a covered one: presses that would be a
        // penalty, a hit and a miss in running play.
        for (auto [column, row] : {std::pair{0, 0}, {2, 2}, {4, 4}})
            engine.ImageMouseDown(column, row);
        EXPECT_TRUE(log.empty());
        EXPECT_EQ(engine.GameBoard().Clicks, before.Clicks);
        EXPECT_EQ(engine.GameBoard().Hits, before.Hits);
        EXPECT_EQ(engine.GameBoard().Cells, before.Cells);
    }
}

TEST_F(ClickRuleCaseTest, EachPressOfADoublePressCountsOnItsOwn)
{
    engine.ImageMouseDown(4, 4);
    engine.ImageMouseDown(4, 4);
    engine.ImageMouseDown(2, 2);
    engine.ImageMouseDown(2, 2); // no cell lit any more: ignored
    // The first number in each sum is the press and hit made by Arrange.
    EXPECT_EQ(engine.GameBoard().Clicks, 1 + 3);
    EXPECT_EQ(engine.GameBoard().Hits, 1 + 1);
}

TEST_F(ClickRuleCaseTest, TwoHitsOfThreePressesShow66Percent)
{
    // Starts over to drop the arranged press, so the score is 2 of 3. The share is cut to 66 and
    // not rounded to 67.
    StartGame();
    LightAt(1, 0);
    engine.ImageMouseDown(3, 3); // miss
    engine.ImageMouseDown(1, 0); // hit
    // A hit leaves no cell lit, so a new beat is needed before the next press can count.
    LightAt(2, 0);
    engine.ImageMouseDown(2, 0); // hit
    EXPECT_EQ(window.panels[2], QStringLiteral("Úspěšnost: 66 %"));
    EXPECT_EQ(window.panels[1], QStringLiteral("2/25"));
}

TEST_F(ClickRuleCaseTest, PenaltyLowersTheCountAndTheCellCanBeLitAgain)
{
    engine.ImageMouseDown(0, 0);
    EXPECT_EQ(window.panels[1], QStringLiteral("0/25"));
    EXPECT_EQ(window.panels[2], QStringLiteral("Úspěšnost: 50 %"));
    // The script holds just this one draw. If the rule still refused the cell and drew again, the
    // empty script would throw.
    random.Add({0, 0});
    engine.TimerTimer();
    EXPECT_EQ(engine.GameBoard().LitCol, 0);
    EXPECT_EQ(engine.GameBoard().LitRow, 0);
}

// The blink lets waiting events run before it paints the cell covered: a tick
// that runs there may light the penalised cell, which then stays lit.
TEST_F(ClickRuleCaseTest, TickInsideTheBlinkMayLightThePenalisedCell)
{
    // The fake window clears this before running it, so it happens once, even if the events blink
    // again.
    window.onBlink = [&] {
        random.Add({0, 0});
        engine.TimerTimer();
    };
    engine.ImageMouseDown(0, 0);
    // The beat inside the wait covers the old lit cell and lights (0,0), and the resumed press
    // then paints (0,0) covered. The board still holds it as lit, and that state decides the next
    // press.
    EXPECT_EQ(log,
        (CallLog{"SetStatusText(1,0/25)", "SetStatusText(2,Úspěšnost: 50 %)", "PlayCue(Cover)",
            "PaintInvertedCell(0,0)", "BlinkWait", "PaintCoveredCell(2,2)", "PaintLitCell(0,0)", "BlinkWait-end",
            "PaintCoveredCell(0,0)", "SetStatusText(1,0/25)", "SetStatusText(2,Úspěšnost: 50 %)"}));
    const Board& board = engine.GameBoard();
    EXPECT_TRUE(board.CellLit);
    EXPECT_EQ(board.LitCol, 0);
    EXPECT_EQ(board.LitRow, 0);
    engine.ImageMouseDown(0, 0);
    EXPECT_TRUE(board.IsUncovered(0, 0)) << "a press on it still counts as a hit";
    // Three presses in all: the arranged hit, the penalty and this hit.
    EXPECT_EQ(board.Hits, 2);
    EXPECT_EQ(board.Clicks, 3);
}

TEST_F(ClickRuleCaseTest, PressInsideTheBlinkCountsOnItsOwn)
{
    // By the time of the wait the outer press is already counted and (0,0) covered, so the inner
    // hit makes it 2 of 3.
    window.onBlink = [&] { engine.ImageMouseDown(2, 2); };
    engine.ImageMouseDown(0, 0);
    const Board& board = engine.GameBoard();
    EXPECT_EQ(board.Clicks, 3);
    EXPECT_EQ(board.Hits, 2);
    EXPECT_TRUE(board.IsUncovered(2, 2));
    EXPECT_FALSE(board.IsUncovered(0, 0));
    EXPECT_EQ(window.panels[2], QStringLiteral("Úspěšnost: 66 %"));
}

TEST_F(ClickRuleCaseTest, NewGameInsideTheBlinkLeavesTheNewBoardAlone)
{
    // The new game zeroes the counters in the middle of a press. What remains of that press must
    // add nothing to them, and its last score must read the new board.
    window.onBlink = [&] { engine.PrepareBoard(true); };
    engine.ImageMouseDown(0, 0);
    const Board& board = engine.GameBoard();
    EXPECT_EQ(board.RevealedCount(), 0);
    EXPECT_EQ(board.Clicks, 0);
    EXPECT_EQ(window.panels[1], QStringLiteral("0/25"));
    EXPECT_EQ(window.panels[2], QStringLiteral("Úspěšnost: 0 %"));
}

TEST_F(ClickRuleTest, NoPressYetShowsZeroPercent)
{
    // No press has been made, so the share is 0 of 0 and must come out as 0 without a division.
    // StartGame empties the log, but the window keeps its panel texts.
    StartGame();
    EXPECT_EQ(window.panels[2], QStringLiteral("Úspěšnost: 0 %"));
}

} // namespace
