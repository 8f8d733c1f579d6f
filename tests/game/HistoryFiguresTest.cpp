// The figures of the history for one density, speed and mode.
#include "game/GameHistory.h"

#include <gtest/gtest.h>

namespace {

// Builds history records by hand and follows them through the two steps of the statistics:
// MatchingGames keeps the games of one density, speed and mode, and FiguresOf sums up what is
// left. Reactions are optional, and a figure with nothing to work from stays empty instead of
// becoming zero.
HistoryGame Game(int n, int speed, std::int64_t playMs, std::optional<std::int64_t> reaction,
    std::optional<std::int64_t> best, int hits, int clicks, bool oneKey = false)
{
    HistoryGame game;
    game.GridSize = n;
    game.Speed = speed;
    game.PlayMs = playMs;
    game.ReactionMs = reaction;
    game.ReactionBestMs = best;
    game.Hits = hits;
    game.Clicks = clicks;
    game.OneKey = oneKey;
    return game;
}

TEST(HistoryFigures, OnlyTheGamesOfTheSettingAndModeCount)
{
    // Each game that must be dropped differs in one property only and has the shortest play time
    // and reaction, so letting it through would change the best figures.
    const std::vector<HistoryGame> all = {
        Game(5, 500, 40000, 400, 250, 25, 30),
        Game(6, 500, 10000, 100, 90, 36, 36), // another density
        Game(5, 400, 10000, 100, 90, 25, 25), // another speed
        Game(5, 500, 10000, 100, 90, 25, 25, true), // one-key play
        Game(5, 500, 30000, std::nullopt, std::nullopt, 25, 26),
        Game(5, 500, 20000, 300, 180, 25, 34),
        Game(5, 500, 50000, 500, 300, 25, 30),
    };
    const std::vector<HistoryGame> games = MatchingGames(all, HistoryFilter{PlaySetting{5, 500}, false});
    ASSERT_EQ(games.size(), 4u);
    EXPECT_EQ(games[0].PlayMs, 40000); // the history's order
    const HistoryFigures figures = FiguresOf(games);
    EXPECT_EQ(figures.Games, 4);
    EXPECT_EQ(figures.BestPlayMs, 20000);
    // Sorted, the times are 20000, 30000, 40000 and 50000, so the median is (30000 + 40000) / 2.
    EXPECT_EQ(figures.MedianPlayMs, 35000); // the mean of the middle two
    EXPECT_EQ(figures.MeanReactionMs, 400); // games without a reaction left out
    EXPECT_EQ(figures.BestReactionMs, 180);
    // Hits and clicks are summed over all four games before dividing, which gives 83 in whole
    // numbers.
    EXPECT_EQ(figures.HitRate, 100 * 100 / 120);
}

TEST(HistoryFigures, NoGamesNoFigures)
{
    const HistoryFigures figures = FiguresOf({});
    EXPECT_EQ(figures.Games, 0);
    EXPECT_FALSE(figures.BestPlayMs);
    EXPECT_FALSE(figures.MedianPlayMs);
    EXPECT_FALSE(figures.MeanReactionMs);
    EXPECT_FALSE(figures.HitRate);
    // With zero clicks there is no rate, which also avoids dividing by zero.
    const HistoryFigures one = FiguresOf({Game(5, 500, 12345, std::nullopt, std::nullopt, 0, 0)});
    EXPECT_EQ(one.MedianPlayMs, 12345);
    EXPECT_FALSE(one.HitRate);
}

} // namespace
