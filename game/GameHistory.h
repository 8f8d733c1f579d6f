// The games the player finished by play, as the history keeps them, and the
// figures the statistics window shows for one density, speed and mode.
#pragma once

#include "game/GamePorts.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

struct HistoryGame {
    // Local time with its offset from UTC; invalid when the line had none.
    QDateTime Finished;
    int GridSize = 0;
    // The beat the game timer ran, in ms.
    int Speed = 0;
    // Whole seconds, as the completion message said them.
    std::optional<std::int64_t> Seconds;
    std::optional<std::int64_t> PlayMs;
    std::optional<std::int64_t> Hits;
    std::optional<std::int64_t> Clicks;
    // The mean and the best reaction of the game's timed hits.
    std::optional<std::int64_t> ReactionMs;
    std::optional<std::int64_t> ReactionBestMs;
    bool OneKey = false;
    // The picture's name as its bytes (a file name need not be UTF-8).
    QByteArray Picture;
};

// Which games the figures and the plot speak of: one density, one beat, one mode.
struct HistoryFilter {
    PlaySetting Setting;
    bool OneKey = false;
    bool Matches(const HistoryGame& game) const
    {
        return game.GridSize == Setting.GridSize && game.Speed == Setting.Speed && game.OneKey == OneKey;
    }
};

struct HistoryFigures {
    int Games = 0;
    std::optional<std::int64_t> BestPlayMs;
    std::optional<std::int64_t> MedianPlayMs;
    // The mean of the games' mean reactions, and the best single reaction.
    std::optional<std::int64_t> MeanReactionMs;
    std::optional<std::int64_t> BestReactionMs;
    // Per cent of all counted presses that were hits.
    std::optional<int> HitRate;
};

// The games that match, in the history's order (oldest first); a game with
// no play time is left out.
std::vector<HistoryGame> MatchingGames(const std::vector<HistoryGame>& games, const HistoryFilter& filter);
// The figures of games already filtered.
HistoryFigures FiguresOf(const std::vector<HistoryGame>& games);
