// The reaction times of one game, as the reaction watch (ReactionWatch.h)
// gathers them: per cell the time of its last hit, and every timed hit in
// order, with the figures the statistics show.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

struct GameReactions {
    // The density the game was laid at; Cells holds GridSize x GridSize.
    int GridSize = 0;
    // The density changed during the game: its cells no longer match.
    bool DensityChanged = false;
    // Per cell, [column * GridSize + row]: the time of the cell's last hit,
    // NoTime when that hit had none, NeverHit when it was never hit.
    static constexpr int NeverHit = -1;
    static constexpr int NoTime = -2;
    std::vector<int> Cells;
    // Every hit's time, in the order of the hits (hits without one left out).
    std::vector<std::uint32_t> Times;

    bool HasMap() const { return !DensityChanged && GridSize > 0; }
    int CellMs(int column, int row) const;
    std::optional<std::uint32_t> MeanMs() const;
    std::optional<std::uint32_t> BestMs() const;

    // The place of a cell inside Cells (column, row); both already checked.
    static std::size_t CellIndex(int gridSize, int column, int row);
};
