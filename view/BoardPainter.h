// Paints the board image: the covered grid, covered, uncovered, lit and
// inverted cells, and the whole picture, each operation reporting the area it
// changed. It is the game's board view.
#pragma once

#include "game/GamePorts.h"
#include "platform/Canvas.h"
#include "platform/WinColor.h"
#include "view/BoardGeometry.h"

#include <QImage>
#include <QRect>
#include <QSize>

#include <functional>

// Everything a laid board is painted with, fixed until the next laying.
struct BoardLayout {
    QSize Size; // W x H
    int GridSize = 0; // N
    WinColor GridColor = 0; // grid lines and cell outlines
    WinColor BackColor = 0; // inside of covered cells
};

class BoardPainter final : public BoardView {
public:
    // picture: the whole current picture, owned by the caller and outliving the painter.
    // onChanged: told each changed area (never empty); the window calls update() with it.
    explicit BoardPainter(const QImage& picture, std::function<void(const QRect&)> onChanged = {});

    // The board image itself, W x H, as the operations below have painted it
    // (null before the first board with pixels). The window draws from it.
    const QImage& Board() const { return board_; }

    // The geometry of the laid board; presses are mapped to cells with it.
    BoardGeometry Geometry() const;

    // The colours of the boards that LayBoard lays from now on; the painter
    // is their one keeper.
    void SetColours(WinColor gridColor, WinColor backColor);
    WinColor GridColor() const { return gridColor_; }
    WinColor BackColor() const { return backColor_; }

    // BoardView. LayBoard lays a board of the picture's own size in the
    // colours set last; nothing is painted until PaintCoveredBoard.
    void LayBoard(int gridSize) override;
    // Makes the board W x H, filled with the back colour, with its border and
    // the inner grid lines, vertical lines first.
    void PaintCoveredBoard() override;
    // The cell returns exactly to the look PaintCoveredBoard gave it.
    void PaintCoveredCell(int column, int row) override;
    // The cell's own piece in place, framed by its outline.
    void PaintRevealedCell(int column, int row) override;
    // The piece moved 2 px right and down inside a double sunken edge.
    void PaintLitCell(int column, int row) override;
    // The cell's own piece in place with inverted colours: the visible half
    // of the penalty blink (the window repaints, waits and covers the cell).
    void PaintInvertedCell(int column, int row) override;
    // The whole picture at its own size from the board's top-left corner, over the grid.
    void PaintFullPicture() override;

private:
    // Reports the part of `changed` that lies on the board.
    void Report(const QRect& changed);

    const QImage& picture_;
    std::function<void(const QRect&)> onChanged_;
    BoardLayout layout_;
    WinColor gridColor_ = 0;
    WinColor backColor_ = 0;
    // What the board shows: one image of the board's size, one logical pixel
    // a pixel (also on scaled screens, where the window scales it whole).
    QImage board_;
};
