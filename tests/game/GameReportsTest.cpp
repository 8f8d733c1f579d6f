// What the engine reports of its games: each one laid, each change of the
// density or the beat, and each finish with its route, time and setting.
#include "GameFakes.h"

#include <gtest/gtest.h>

namespace {

class GameReportsTest : public GameFixture {
protected:
    // A 2 x 2 game at a beat of 500 ms with three cells uncovered by play:
    // the cell (1,1) is the last one covered.
    void PlayAllButOne()
    {
        engine.SetSpeed(500);
        clock.now = 0;
        StartGame(2);
        Uncover(1, 0); // not (0,0) first: a first beat never lights it
        Uncover(0, 0);
        Uncover(0, 1);
    }
};

TEST_F(GameReportsTest, EachFinishSaysHowItCame)
{
    struct Case {
        const char* name;
        std::function<void()> finish;
        FinishRoute route;
        TGameState from;
        std::uint32_t ms;
        int hitRate;
    };
    const Case cases[] = {
        {"the last cell hit, then the beat",
            [&] {
                Uncover(1, 1);
                clock.now = 7000;
                engine.TimerTimer();
            },
            FinishRoute::PlayerHit, TGameState::Hra, 7000, 100},
        {"the last cell hit, a miss, then the beat",
            [&] {
                Uncover(1, 1);
                engine.ImageMouseDown(0, 0); // nothing lit: not even counted
                clock.now = 7000;
                engine.TimerTimer();
            },
            FinishRoute::PlayerHit, TGameState::Hra, 7000, 100},
        {"the developer key",
            [&] {
                clock.now = 6000;
                engine.RevealAll();
            },
            FinishRoute::DeveloperKey, TGameState::Hra, 6000, 100},
        {"the developer key after the last hit",
            [&] {
                Uncover(1, 1);
                clock.now = 6500;
                engine.RevealAll();
            },
            FinishRoute::DeveloperKey, TGameState::Hra, 6500, 100},
        {"the developer key from a pause",
            [&] {
                clock.now = 4000;
                engine.TogglePause();
                clock.now = 90000;
                engine.RevealAll();
            },
            FinishRoute::DeveloperKey, TGameState::Pausa, 4000, 100},
        {"the finishing beat while paused",
            [&] {
                Uncover(1, 1);
                clock.now = 5000;
                engine.TogglePause();
                engine.TimerTimer();
            },
            FinishRoute::PlayerHit, TGameState::Pausa, 5000, 100},
        {"re-laid at the same size after the last hit",
            [&] {
                Uncover(1, 1);
                engine.PrepareBoard(false);
                clock.now = 7000;
                engine.TimerTimer();
            },
            FinishRoute::PlayerHit, TGameState::Hra, 7000, 100},
        {"a grid shrunk until nothing stays covered",
            [&] {
                engine.SetGridSize(3);
                engine.PrepareBoard(false);
                Uncover(1, 1); // the 2 x 2 block done, the 3 x 3 grid not
                engine.SetGridSize(2);
                engine.PrepareBoard(false);
                clock.now = 8000;
                engine.TimerTimer();
            },
            FinishRoute::Other, TGameState::Hra, 8000, 100},
        {"the last cell hit, then grown and shrunk back",
            [&] {
                Uncover(1, 1);
                engine.SetGridSize(3);
                engine.PrepareBoard(false);
                engine.SetGridSize(2);
                engine.PrepareBoard(false);
                clock.now = 8000;
                engine.TimerTimer();
            },
            FinishRoute::Other, TGameState::Hra, 8000, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayAllButOne();
        reports.finishes.clear();
        c.finish();
        ASSERT_EQ(reports.finishes.size(), 1u);
        const GameFinish& finish = reports.finishes[0];
        EXPECT_EQ(finish.Route, c.route);
        EXPECT_EQ(finish.From, c.from);
        EXPECT_EQ(finish.ActiveMs, c.ms);
        EXPECT_EQ(finish.Setting, (PlaySetting{engine.GridSize(), 500}));
        EXPECT_EQ(finish.HitRate, c.hitRate);
    }
}

// A stored speed no timer can keep runs at the default beat, and its games
// are reported at the beat they were played; any other speed as it stands.
TEST_F(GameReportsTest, ASettingIsTheBeatTheGameRuns)
{
    for (const auto& [stored, played] : {std::pair{100, 100}, {0, 500}, {-40, 500}, {90000, 90000}}) {
        SCOPED_TRACE(stored);
        engine.SetSpeed(stored);
        EXPECT_EQ(engine.Speed(), stored) << "the stored speed stays as read";
        EXPECT_EQ(engine.Setting(), (PlaySetting{engine.GridSize(), played}));
    }
}

TEST_F(GameReportsTest, EveryLayingOfANewGameAndEverySettingIsReported)
{
    engine.SetSpeed(700);
    engine.SetGridSize(4);
    EXPECT_EQ(reports.settings, (std::vector<PlaySetting>{{5, 700}, {4, 700}}));
    EXPECT_TRUE(reports.begun.empty());
    StartGame(3);
    EXPECT_EQ(reports.begun, (std::vector<PlaySetting>{{3, 700}}));
    engine.PrepareBoard(false);
    EXPECT_EQ(reports.begun.size(), 1u) << "a re-laying begins no game";
    engine.RevealAll();
    engine.RevealAll(); // from the finished game: a new game, finished at once
    EXPECT_EQ(reports.begun.size(), 2u);
    EXPECT_EQ(reports.finishes.size(), 2u);
}

} // namespace
