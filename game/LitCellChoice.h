// The choice of the cell that the next beat lights: a random draw among the
// covered cells (nothing here paints).
#pragma once

#include "game/Board.h"
#include "game/RandomSource.h"

#include <optional>

struct CellPos {
    int column = 0;
    int row = 0;
};

// Draws a column, then a row, until the cell is covered and differs from the
// previously lit position (LitCol, LitRow); that position is accepted again
// only when it is the last covered cell. Every rejection redraws both, so each
// eligible cell is equally likely. Returns nothing, without drawing, when the
// laid grid has no covered cell (the loop could not end).
std::optional<CellPos> ChooseCellToLight(const Board& board, RandomSource& random);
