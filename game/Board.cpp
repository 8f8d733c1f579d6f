// Board layout and counting: resizing keeps the shared block, clearing keeps the lit cell.
#include "game/Board.h"

#include <algorithm>

bool Board::Contains(int column, int row) const
{
    const int n = LaidSize();
    return column >= 0 && row >= 0 && column < n && row < n;
}

bool Board::IsUncovered(int column, int row) const
{
    return Contains(column, row) && Cells[column][row] != 0;
}

void Board::SetUncovered(int column, int row, bool uncovered)
{
    if (Contains(column, row))
        Cells[column][row] = uncovered ? 1 : 0;
}

void Board::UncoverAll()
{
    for (auto& column : Cells)
        std::fill(column.begin(), column.end(), std::uint8_t{1});
}

int Board::RevealedCount() const
{
    int count = 0;
    for (const auto& column : Cells)
        for (std::uint8_t flag : column)
            count += flag != 0 ? 1 : 0;
    return count;
}

bool Board::IsComplete() const
{
    const int n = LaidSize();
    return RevealedCount() == n * n;
}

void Board::ResizeBoard()
{
    const auto n = static_cast<std::size_t>(std::max(GridSize, 0));
    // resize() keeps the existing prefix of each column and zero-fills the rest,
    // which is exactly "shared block kept, new cells covered".
    Cells.resize(n);
    for (auto& column : Cells)
        column.resize(n, 0);
}

void Board::ClearBoard()
{
    for (auto& column : Cells)
        std::fill(column.begin(), column.end(), std::uint8_t{0});
    Hits = 0;
    Clicks = 0;
}
