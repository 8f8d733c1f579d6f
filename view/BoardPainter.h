// Paints the board image: the covered grid, covered, uncovered, lit and
// inverted cells, and the whole picture, each operation reporting the area it changed.
#pragma once

#include "platform/WinColor.h"
#include "view/BoardGeometry.h"

#include <QImage>
#include <QRect>
#include <QSize>

#include <functional>

// What the painter reads anew at every operation; the window wires these to
// its own fields. All four are required.
struct BoardInputs {
    std::function<QSize()> ImageSize;     // W x H: the image control's current size
    std::function<int()> GridSize;        // N
    std::function<WinColor()> GridColor;  // grid lines and cell outlines
    std::function<WinColor()> BackColor;  // inside of covered cells
};

class BoardPainter {
public:
    // picture: the whole current picture, owned by the caller and outliving the painter.
    // onChanged: told each changed area (may be empty); the window calls update() with it.
    BoardPainter(const QImage& picture, BoardInputs inputs,
                 std::function<void(const QRect&)> onChanged = {});

    // The board image. Read it by reference (do not keep a copy): a copy
    // shares the pixels, and the next operation would have to duplicate them.
    const QImage& Board() const { return board_; }

    // The geometry every operation works with: W x H from the image control, N.
    BoardGeometry Geometry() const;

    // Sizes the board to W x H (reusing its pixels when the size is unchanged),
    // fills it with the back colour, draws its border and the inner grid lines,
    // vertical lines first.
    void PaintCoveredBoard();
    // The cell returns exactly to the look PaintCoveredBoard gave it.
    void PaintCoveredCell(int column, int row);
    // The cell's own piece in place, framed by its outline.
    void PaintRevealedCell(int column, int row);
    // The piece moved 2 px right and down inside a double sunken edge.
    void PaintLitCell(int column, int row);
    // The cell's own piece in place with inverted colours: the visible half
    // of the penalty blink (the window repaints, waits and covers the cell).
    void PaintInvertedCell(int column, int row);
    // The whole picture at its own size from the board's top-left corner, over the grid.
    void PaintFullPicture();

private:
    void Report(const QRect& changed);

    const QImage& picture_;
    BoardInputs inputs_;
    std::function<void(const QRect&)> onChanged_;
    QImage board_;
};
