// One whole game played headless: scripted draws, a fake clock advancing by
// the beat, hits, a miss, a missed cell, a penalty and a pause, up to the
// completion message.
#include "GameFakes.h"

#include <gtest/gtest.h>

namespace {

using WholeGameTest = GameFixture;

TEST_F(WholeGameTest, FromTheFirstGameToTheCompletionMessage)
{
    constexpr uint32_t beat = 400;
    clock.now = 0xFFFFFC00u; // the tick count wraps during the game
    engine.SetGridSize(3);
    engine.SetState(TGameState::Spustim);
    engine.PrepareBoard(true);
    ASSERT_EQ(engine.State(), TGameState::Hra);
    int beats = 0;
    auto tick = [&](std::initializer_list<int> draws) {
        clock.Advance(beat);
        ++beats;
        random.Add(draws);
        engine.TimerTimer();
    };
    auto press = [&](int column, int row) { engine.ImageMouseDown(column, row); };

    tick({1, 1});
    press(1, 1);
    tick({0, 0});
    press(0, 0);
    tick({0, 1});
    press(2, 2); // a miss
    tick({0, 1, 2, 2}); // (0,1) was missed: it may not be lit again now
    tick({0, 1});
    press(0, 1);
    tick({0, 2});
    press(0, 0); // a penalty: (0,0) must be won again
    tick({0, 0});
    press(0, 0);
    tick({0, 2});
    press(0, 2);
    tick({1, 0});
    press(1, 0);
    engine.TogglePause();
    clock.Advance(600'000); // ten minutes away, not counted
    engine.TogglePause();
    for (auto [column, row] : {std::pair{1, 2}, {2, 0}, {2, 1}, {2, 2}}) {
        tick({column, row});
        press(column, row);
    }
    ASSERT_EQ(engine.GameBoard().RevealedCount(), 9);
    EXPECT_EQ(window.informations.size(), 0) << "the finish waits for the next beat";

    engine.ShowPlayTime();
    EXPECT_EQ(window.panels[0], QStringLiteral("0:00:05")) << "13 beats of 400 ms";
    tick({});
    ASSERT_EQ(beats, 14);

    EXPECT_EQ(engine.State(), TGameState::Hotovo);
    ASSERT_EQ(window.informations.size(), 1);
    EXPECT_EQ(window.informations[0], QStringLiteral("Dostal jsi mě během 5 sekund."))
        << "14 beats of 400 ms = 5.6 s, truncated";
    EXPECT_EQ(window.panels[1], QStringLiteral("9/9"));
    EXPECT_EQ(engine.GameBoard().Hits, 10);
    EXPECT_EQ(engine.GameBoard().Clicks, 12);
    EXPECT_EQ(window.panels[2], QStringLiteral("Úspěšnost: 83 %"));
    EXPECT_FALSE(window.timersEnabled);
    EXPECT_EQ(window.title, QStringLiteral("Mirvala - ZVRK0000"));
    EXPECT_TRUE(random.script.empty());
    EXPECT_TRUE(engine.FormCloseQuery());
    EXPECT_TRUE(window.questions.empty());
}

} // namespace
