// The figures of the history.
#include "game/GameHistory.h"

#include <algorithm>

// Picks the history's games of one density, beat and mode, then reduces such a list to its
// figures. Values a game lacks are skipped figure by figure, so a figure with nothing behind it
// stays empty.
std::vector<HistoryGame> MatchingGames(const std::vector<HistoryGame>& games, const HistoryFilter& filter)
{
    std::vector<HistoryGame> matching;
    for (const HistoryGame& game : games)
        if (filter.Matches(game) && game.PlayMs)
            matching.push_back(game);
    return matching;
}

HistoryFigures FiguresOf(const std::vector<HistoryGame>& games)
{
    HistoryFigures figures;
    figures.Games = static_cast<int>(games.size());
    std::vector<std::int64_t> playTimes;
    std::int64_t reactionSum = 0;
    int reactionGames = 0;
    std::int64_t hits = 0;
    std::int64_t clicks = 0;
    for (const HistoryGame& game : games) {
        if (game.PlayMs)
            playTimes.push_back(*game.PlayMs);
        if (game.ReactionMs) {
            reactionSum += *game.ReactionMs;
            ++reactionGames;
        }
        if (game.ReactionBestMs && (!figures.BestReactionMs || *game.ReactionBestMs < *figures.BestReactionMs))
            figures.BestReactionMs = *game.ReactionBestMs;
        // Both counts or neither, so that hits and clicks are summed over the same games.
        if (game.Hits && game.Clicks) {
            hits += *game.Hits;
            clicks += *game.Clicks;
        }
    }
    if (!playTimes.empty()) {
        std::sort(playTimes.begin(), playTimes.end());
        figures.BestPlayMs = playTimes.front();
        const std::size_t middle = playTimes.size() / 2;
        // An even count takes the mean of the two middle times.
        figures.MedianPlayMs =
            playTimes.size() % 2 == 1 ? playTimes[middle] : (playTimes[middle - 1] + playTimes[middle]) / 2;
    }
    // Half the divisor is added to round to the nearest: 1001 ms over 2 games gives 501, not 500.
    if (reactionGames > 0)
        figures.MeanReactionMs = (reactionSum + reactionGames / 2) / reactionGames;
    // The presses of all games are pooled, so longer games weigh more. The division truncates: 2
    // hits of 3 give 66.
    if (clicks > 0)
        figures.HitRate = static_cast<int>(hits * 100 / clicks);
    return figures;
}
