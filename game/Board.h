// The board of one game: the cell flags laid over the picture, the lit cell
// and the press counters, with the operations that lay it out and count it.
#pragma once

#include "game/GameLimits.h"

#include <cstdint>
#include <vector>

struct Board {
    // Cells per side that the next laying uses; the engine keeps it in range.
    int GridSize = DefaultGridSize;
    // [column][row]; 0 covered, anything else uncovered. Sized only by ResizeBoard,
    // so until the first laying it is empty.
    std::vector<std::vector<std::uint8_t>> Cells;
    int LitCol = 0;
    int LitRow = 0;
    bool CellLit = false;
    int Hits = 0;
    int Clicks = 0;

    // Columns (and rows) that Cells really holds: GridSize once laid.
    int LaidSize() const { return static_cast<int>(Cells.size()); }
    bool Contains(int column, int row) const;
    // False for a cell outside the laid grid.
    bool IsUncovered(int column, int row) const;
    // Writes 1 or 0; a cell outside the laid grid is left alone.
    void SetUncovered(int column, int row, bool uncovered);
    void UncoverAll();

    // Scans the laid grid afresh at every call: no running total can drift.
    int RevealedCount() const;
    // Every laid cell uncovered (true for a grid that was never laid).
    bool IsComplete() const;
    // Gives Cells GridSize x GridSize flags, keeping the block the old and the
    // new size share; new cells are covered. A negative size lays nothing.
    void ResizeBoard();
    // Covers every cell and zeroes the counters; the lit cell stays as it is.
    void ClearBoard();
};
