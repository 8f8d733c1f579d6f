// The figures of one game's reaction times.
#include "game/GameReactions.h"

#include <algorithm>
#include <numeric>

// Finds a cell's time in the column-by-column Cells array and reduces the timed hits to their mean
// and best.
std::size_t GameReactions::CellIndex(int gridSize, int column, int row)
{
    return (static_cast<std::size_t>(column) * static_cast<std::size_t>(gridSize)) + static_cast<std::size_t>(row);
}

int GameReactions::CellMs(int column, int row) const
{
    // CellIndex checks nothing: with GridSize 5, column 0, row 5 would read index 5, which is
    // column 1, row 0.
    if (column < 0 || row < 0 || column >= GridSize || row >= GridSize)
        return NeverHit;
    return Cells[CellIndex(GridSize, column, row)];
}

std::optional<std::uint32_t> GameReactions::MeanMs() const
{
    if (Times.empty())
        return std::nullopt;
    // The 64-bit start value keeps the sum from wrapping at 2^32.
    const std::uint64_t sum = std::accumulate(Times.begin(), Times.end(), std::uint64_t{0});
    // Rounded to the nearest millisecond.
    return static_cast<std::uint32_t>((sum + Times.size() / 2) / Times.size());
}

std::optional<std::uint32_t> GameReactions::BestMs() const
{
    if (Times.empty())
        return std::nullopt;
    return *std::min_element(Times.begin(), Times.end());
}
