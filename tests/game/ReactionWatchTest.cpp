// Reaction times from a stepped clock, through the real rules: which hits are
// timed (from the first paint that showed the lit cell to the press), and
// which are not (a pause, a re-laid board, a blink, an earlier game's cell).
#include "GameFakes.h"

#include "game/ReactionWatch.h"

#include <gtest/gtest.h>

namespace {

class ReactionWatchTest : public ::testing::Test {
public: // the case table below drives the fixture from lambdas
    void Start(int n)
    {
        engine.SetGridSize(n);
        engine.SetSpeed(500);
        engine.SetState(TGameState::Spustim);
        engine.PrepareBoard(true);
    }
    // A beat lights (column, row).
    void Light(int column, int row)
    {
        random.Add({column, row});
        engine.TimerTimer();
        ASSERT_EQ(engine.GameBoard().LitCol, column);
        ASSERT_EQ(engine.GameBoard().LitRow, row);
    }
    // The window's paint that showed the lit cell returns `ms` after now.
    void Shown(std::uint32_t ms)
    {
        clock.Advance(ms);
        if (watch.AwaitingPaint())
            watch.LitCellShown(clock.now);
    }
    // A press reaches the handler `ms` after now.
    void Press(int column, int row, std::uint32_t ms)
    {
        clock.Advance(ms);
        watch.PressEntered(clock.now);
        engine.ImageMouseDown(column, row);
    }
    // Lit, shown after 3 ms, hit `reaction` ms after the paint.
    void TimedHit(int column, int row, std::uint32_t reaction)
    {
        Light(column, row);
        Shown(3);
        Press(column, row, reaction);
    }

    CallLog log;
    FakeBoardView view{log};
    FakePictures pictures{log};
    FakeSounds sounds{log};
    FakeWindow window{log};
    FakeTexts texts;
    SteppedClock clock{0xFFFFFF00u}; // the count wraps during the tests
    ScriptedRandom random;
    ReactionWatch watch;
    GamePorts ports{view, pictures, sounds, window, texts, clock, random, watch};
    GameEngine engine{ports};
};

TEST_F(ReactionWatchTest, AHitIsTimedFromThePaintToThePress)
{
    Start(3);
    TimedHit(1, 0, 412);
    TimedHit(2, 2, 288);
    const GameReactions& game = watch.Current();
    EXPECT_EQ(game.Times, (std::vector<std::uint32_t>{412, 288}));
    EXPECT_EQ(game.CellMs(1, 0), 412);
    EXPECT_EQ(game.CellMs(2, 2), 288);
    EXPECT_EQ(game.CellMs(0, 0), GameReactions::NeverHit);
    EXPECT_EQ(game.MeanMs(), 350u);
    EXPECT_EQ(game.BestMs(), 288u);
}

TEST_F(ReactionWatchTest, OnlyTheFirstPaintAfterTheBeatCounts)
{
    Start(3);
    Light(1, 1);
    Shown(5);
    Shown(100); // a later repaint of the same cell (an expose, say)
    Press(1, 1, 200);
    EXPECT_EQ(watch.Current().Times, (std::vector<std::uint32_t>{300}));
}

TEST_F(ReactionWatchTest, HitsWithoutATime)
{
    struct Case {
        const char* name;
        std::function<void(ReactionWatchTest&)> play; // ends with a hit on (1,1)
    };
    const Case cases[] = {
        {"pressed before the lit cell was painted",
            [](ReactionWatchTest& t) {
                t.Light(1, 1);
                t.Press(1, 1, 10);
            }},
        // The window paints the lit cell while it handles the press (its
        // cell goes to the screen first): the paint ends after the press began.
        {"pressed before the lit cell was painted, painted during the press",
            [](ReactionWatchTest& t) {
                t.Light(1, 1);
                t.clock.Advance(10);
                t.watch.PressEntered(t.clock.now);
                t.Shown(2);
                t.engine.ImageMouseDown(1, 1);
            }},
        {"a pause while the cell was lit",
            [](ReactionWatchTest& t) {
                t.Light(1, 1);
                t.Shown(3);
                t.engine.HoldGame(true);
                t.clock.Advance(5000);
                t.engine.HoldGame(false);
                t.Press(1, 1, 200);
            }},
        {"a pause before the paint, the paint after it",
            [](ReactionWatchTest& t) {
                t.Light(1, 1);
                t.engine.TogglePause();
                t.engine.TogglePause();
                t.Shown(3);
                t.Press(1, 1, 200);
            }},
        {"the board re-laid (colours or language) while lit",
            [](ReactionWatchTest& t) {
                t.Light(1, 1);
                t.Shown(3);
                t.engine.PrepareBoard(false);
                t.Shown(3); // the covered look reaches the screen
                t.Press(1, 1, 200);
            }},
        {"lit in the earlier game, hit before the new game's first beat",
            [](ReactionWatchTest& t) {
                t.Light(1, 1);
                t.Shown(3);
                t.engine.PrepareBoard(true);
                t.Shown(3);
                t.Press(1, 1, 200);
            }},
        {"lit by a beat inside a penalty's blink, which ends covering it",
            [](ReactionWatchTest& t) {
                t.TimedHit(1, 1, 300); // uncovered, to be penalised
                t.Light(0, 0);
                t.Shown(3);
                t.window.onBlink = [&t] {
                    t.Light(1, 1); // the penalised cell, covered since step one
                    t.Shown(3);
                };
                t.Press(1, 1, 100); // the penalty
                t.Press(1, 1, 250); // hits the cell the blink painted covered
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        random.script.clear();
        Start(3);
        Light(0, 2); // away from the cell the case before ended on
        c.play(*this);
        ASSERT_TRUE(engine.GameBoard().IsUncovered(1, 1));
        EXPECT_EQ(watch.Current().CellMs(1, 1), GameReactions::NoTime);
        EXPECT_EQ(watch.Current().Times.size(), std::string(c.name).find("blink") != std::string::npos ? 1u : 0u);
    }
}

TEST_F(ReactionWatchTest, APauseBetweenBeatsDoesNotUntimeTheNextCell)
{
    Start(3);
    engine.TogglePause();
    clock.Advance(2000);
    engine.TogglePause();
    TimedHit(2, 1, 333);
    EXPECT_EQ(watch.Current().Times, (std::vector<std::uint32_t>{333}));
}

TEST_F(ReactionWatchTest, TheCellKeepsItsLastHitsTime)
{
    Start(2);
    TimedHit(1, 0, 500);
    Light(0, 1);
    Shown(3);
    Press(1, 0, 50); // penalty: (1,0) covered again
    TimedHit(1, 0, 260);
    EXPECT_EQ(watch.Current().CellMs(1, 0), 260);
    EXPECT_EQ(watch.Current().Times, (std::vector<std::uint32_t>{500, 260}));
}

TEST_F(ReactionWatchTest, TheLastGameFinishedByPlayIsKept)
{
    Start(2);
    TimedHit(1, 0, 400);
    TimedHit(0, 0, 300);
    TimedHit(0, 1, 200);
    TimedHit(1, 1, 100);
    engine.TimerTimer(); // the beat that finds the board complete
    ASSERT_EQ(engine.State(), TGameState::Hotovo);
    ASSERT_TRUE(watch.LastFinished());
    EXPECT_EQ(watch.LastFinished()->MeanMs(), 250u);
    EXPECT_EQ(watch.LastFinished()->BestMs(), 100u);
    EXPECT_TRUE(watch.LastFinished()->HasMap());

    // The developer key's finish replaces nothing.
    engine.PrepareBoard(true);
    TimedHit(0, 1, 999);
    engine.RevealAll();
    EXPECT_EQ(watch.LastFinished()->MeanMs(), 250u);
    EXPECT_TRUE(watch.Current().Times == std::vector<std::uint32_t>{999});
}

TEST_F(ReactionWatchTest, AGameWhoseDensityChangedHasNoMap)
{
    Start(3);
    TimedHit(1, 1, 300);
    engine.SetGridSize(4);
    engine.PrepareBoard(false);
    EXPECT_FALSE(watch.Current().HasMap());
    // Its times still count.
    TimedHit(3, 3, 200);
    EXPECT_EQ(watch.Current().Times, (std::vector<std::uint32_t>{300, 200}));

    // A speed change alone keeps the map.
    Start(3);
    engine.SetSpeed(700);
    TimedHit(1, 1, 300);
    EXPECT_TRUE(watch.Current().HasMap());
    EXPECT_EQ(watch.Current().CellMs(1, 1), 300);
}

TEST_F(ReactionWatchTest, NoTimesNoFigures)
{
    Start(3);
    EXPECT_FALSE(watch.Current().MeanMs());
    EXPECT_FALSE(watch.Current().BestMs());
    Light(1, 1);
    Press(1, 1, 10);
    EXPECT_FALSE(watch.Current().MeanMs());
}

} // namespace
