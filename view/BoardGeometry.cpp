// Cell rectangles, grid lines and pixel-to-cell mapping of the board.
#include "view/BoardGeometry.h"

#include <algorithm>

namespace {

// i * extent div n in 64 bits: a large GridSize from a hand-edited settings file must not overflow.
long long Scaled(long long i, int extent, int n)
{
    return i * extent / n;
}

} // namespace

int BoardGeometry::GridLineX(int i) const
{
    return HasCells() ? static_cast<int>(Scaled(i, Width, GridSize)) : 0;
}

int BoardGeometry::GridLineY(int i) const
{
    return HasCells() ? static_cast<int>(Scaled(i, Height, GridSize)) : 0;
}

PixelRect BoardGeometry::CellRect(int column, int row) const
{
    if (!HasCells() || column < 0 || row < 0 || column >= GridSize || row >= GridSize)
        return {};
    const int last = GridSize - 1;
    return PixelRect{
        GridLineX(column),
        GridLineY(row),
        column == last ? Width : GridLineX(column + 1) + 1,
        row == last ? Height : GridLineY(row + 1) + 1,
    };
}

CellIndex BoardGeometry::CellAt(int x, int y) const
{
    if (!HasCells())
        return {};
    const long long last = GridSize - 1;
    return CellIndex{
        static_cast<int>(std::clamp(Scaled(x, GridSize, Width), 0LL, last)),
        static_cast<int>(std::clamp(Scaled(y, GridSize, Height), 0LL, last)),
    };
}

QSize BoardGeometry::PieceSize() const
{
    if (!HasCells())
        return {};
    return QSize(Width / GridSize + 1, Height / GridSize + 1);
}
