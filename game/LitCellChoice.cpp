// Rejection sampling over the laid grid, counting the covered cells once per beat.
#include "game/LitCellChoice.h"

std::optional<CellPos> ChooseCellToLight(const Board& board, RandomSource& random)
{
    const int n = board.LaidSize();
    const int covered = n * n - board.RevealedCount();
    if (covered <= 0)
        return std::nullopt;
    const bool onlyOneLeft = covered == 1;
    for (;;) {
        const int column = random.Below(n);
        const int row = random.Below(n);
        if (board.IsUncovered(column, row))
            continue;
        const bool samePlace = column == board.LitCol && row == board.LitRow;
        if (samePlace && !onlyOneLeft)
            continue;
        return CellPos{column, row};
    }
}
