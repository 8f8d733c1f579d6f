// Where the cells of an N x N grid lie on a W x H board image, and which cell
// a pixel belongs to: pure functions of (W, H, N).
#pragma once

#include "view/PixelRect.h"

#include <QSize>

struct CellIndex {
    int Column = 0;
    int Row = 0;

    friend bool operator==(const CellIndex& a, const CellIndex& b) { return a.Column == b.Column && a.Row == b.Row; }
    friend bool operator!=(const CellIndex& a, const CellIndex& b) { return !(a == b); }
};

struct BoardGeometry {
    int Width = 0; // W, the board image's width in pixels
    int Height = 0; // H
    int GridSize = 0; // N, cells per side

    // W, H and N all positive; otherwise there are no cells and nothing to paint.
    bool HasCells() const { return Width > 0 && Height > 0 && GridSize > 0; }

    // The i-th vertical grid line for i in 0 .. N, x(i) = i * W div N (0 when
    // there are no cells).
    int GridLineX(int i) const;
    // The i-th horizontal grid line, y(i) = i * H div N.
    int GridLineY(int i) const;

    // From the cell's left grid line to its right one, both included, so
    // neighbours share their outline; the last column and row end at the
    // board's edge. Empty for a cell outside the grid or a board without cells.
    PixelRect CellRect(int column, int row) const;

    // column = X * N div W, row = Y * N div H. Positions outside the board are
    // brought to the nearest cell, so the result is always a valid index;
    // (0, 0) for a board without cells.
    CellIndex CellAt(int x, int y) const;

    // Every picture piece is (W div N + 1) x (H div N + 1): enough to cover
    // the widest cell's inside, never past the grid line it shares with the
    // next cell. Empty for a board without cells.
    QSize PieceSize() const;
};
