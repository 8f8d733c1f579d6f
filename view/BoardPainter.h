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
#include <vector>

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

    // The board's size: W x H at the last PaintCoveredBoard (empty before, or
    // when that board had no pixels).
    QSize BoardSize() const { return size_; }
    // Paints the board's pixels into target, whose pixel (0, 0) is the
    // board's pixel `origin`; target pixels beyond the board keep theirs.
    // Exactly what painting a board image with the operations below, in
    // their order, would show there.
    void Render(QImage& target, QPoint origin) const;
    // The whole board as an image, rendered at the first call after an
    // operation (for tools and tests; the window renders what it repaints).
    // A reference to it shows the board as it was at that call.
    const QImage& Board() const;

    // How many strokes the board is kept as (see below).
    std::size_t StrokeCount() const { return strokes_.size(); }

    // The geometry of the laid board; presses are mapped to cells with it.
    BoardGeometry Geometry() const;
    const BoardLayout& Layout() const { return layout_; }

    // Lays a board explicitly; nothing is painted until PaintCoveredBoard.
    void Lay(const BoardLayout& layout);
    // The colours of the boards that LayBoard lays from now on; the painter
    // is their one keeper.
    void SetColours(WinColor gridColor, WinColor backColor);
    WinColor GridColor() const { return gridColor_; }
    WinColor BackColor() const { return backColor_; }

    // BoardView. LayBoard lays a board of the picture's own size in the colours set last.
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
    // One painting operation on part of the board, with everything it paints with.
    struct Stroke {
        enum class Kind { CoveredCell, RevealedCell, LitCell, InvertedCell, Picture } What;
        PixelRect Cell; // the cell's rectangle (the picture's, for Picture)
        QSize Piece; // the piece copied into the cell
        QRgb Grid = 0;
        QRgb Back = 0;
        QRect Bounds; // every pixel it may paint
        bool CoversBounds = false; // it paints every one of them
    };
    // The covered board every later stroke is painted over.
    struct Ground {
        BoardGeometry Geometry;
        QRgb Grid = 0;
        QRgb Back = 0;
    };

    void Add(Stroke stroke, bool coversBounds);
    void Draw(Canvas& canvas, const Stroke& stroke) const;
    void Report(const QRect& changed);

    const QImage& picture_;
    std::function<void(const QRect&)> onChanged_;
    BoardLayout layout_;
    WinColor gridColor_ = 0;
    WinColor backColor_ = 0;
    // What the board shows, kept as the strokes that made it rather than as a
    // second full-size image beside the picture: the ground, then each stroke
    // not wholly painted over by a later one, oldest first. A tick adds two,
    // and each replaces the earlier strokes of its cell, so the list stays
    // about one stroke per cell.
    QSize size_{0, 0};
    Ground ground_;
    std::vector<Stroke> strokes_;
    // Board()'s image and whether it is out of date.
    mutable QImage whole_;
    mutable bool wholeStale_ = true;
};
