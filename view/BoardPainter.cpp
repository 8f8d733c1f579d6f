// Paints the board image and reports what changed.
#include "view/BoardPainter.h"

#include "platform/Canvas.h"
#include "view/SunkenEdge.h"

#include <algorithm>

namespace {

constexpr QRgb Grey = WinColorToRgb(0x808080);
constexpr QRgb White = WinColorToRgb(0xFFFFFF);
constexpr QRgb Black = WinColorToRgb(0x000000);
constexpr QRgb Silver = WinColorToRgb(0xC0C0C0);

// How far a lit cell's piece lies right of and below its place.
constexpr int LitShift = 2;

// Copies a cell's piece to the cell's top-left grid corner from the picture
// `shift` pixels further up and left.
void CopyPiece(Canvas& canvas, const QImage& picture, const PixelRect& cell, QSize piece, int shift, CopyMode mode)
{
    canvas.CopyBlock(
        cell.Left, cell.Top, piece.width(), piece.height(), picture, cell.Left - shift, cell.Top - shift, mode);
}

// Whether the piece's source, `shift` pixels up and left of the cell, lies
// wholly in the picture: then the copy paints every pixel of the piece.
bool PieceInPicture(const QImage& picture, const PixelRect& cell, QSize piece, int shift)
{
    return picture.rect().contains(QRect(QPoint(cell.Left - shift, cell.Top - shift), piece));
}

} // namespace

BoardPainter::BoardPainter(const QImage& picture, std::function<void(const QRect&)> onChanged)
    : picture_(picture)
    , onChanged_(std::move(onChanged))
{
}

BoardGeometry BoardPainter::Geometry() const
{
    return BoardGeometry{layout_.Size.width(), layout_.Size.height(), layout_.GridSize};
}

void BoardPainter::Lay(const BoardLayout& layout)
{
    layout_ = layout;
}

void BoardPainter::SetColours(WinColor gridColor, WinColor backColor)
{
    gridColor_ = gridColor;
    backColor_ = backColor;
}

void BoardPainter::LayBoard(int gridSize)
{
    Lay(BoardLayout{picture_.size(), gridSize, gridColor_, backColor_});
}

void BoardPainter::Report(const QRect& changed)
{
    if (size_.isEmpty())
        return;
    const QRect visible = changed & QRect(QPoint(0, 0), size_);
    if (onChanged_ && !visible.isEmpty())
        onChanged_(visible);
}

void BoardPainter::Render(QImage& target, QPoint origin) const
{
    const QRect board(QPoint(0, 0), size_);
    const QRect visible = QRect(origin, target.size()) & board;
    if (visible.isEmpty())
        return;
    Canvas canvas(target, origin);
    // The last stroke that paints the whole area hides everything before it:
    // a cell's repaint starts from the cell's own last stroke.
    std::size_t first = strokes_.size();
    while (first > 0 && !(strokes_[first - 1].CoversBounds && strokes_[first - 1].Bounds.contains(visible)))
        --first;
    if (first == 0) {
        const BoardGeometry& geometry = ground_.Geometry;
        canvas.Rectangle(0, 0, size_.width(), size_.height(), ground_.Grid, Brush::Solid(ground_.Back));
        // Lines are drawn only between cells; with N below 2 there are none.
        for (int i = 1; i < geometry.GridSize; ++i) {
            const int x = geometry.GridLineX(i);
            canvas.Line(QPoint(x, 0), QPoint(x, size_.height()), ground_.Grid);
        }
        for (int i = 1; i < geometry.GridSize; ++i) {
            const int y = geometry.GridLineY(i);
            canvas.Line(QPoint(0, y), QPoint(size_.width(), y), ground_.Grid);
        }
    } else {
        --first;
    }
    for (std::size_t i = first; i < strokes_.size(); ++i)
        if (strokes_[i].Bounds.intersects(visible))
            Draw(canvas, strokes_[i]);
}

const QImage& BoardPainter::Board() const
{
    if (wholeStale_) {
        if (size_.isEmpty()) {
            whole_ = QImage();
        } else {
            if (whole_.size() != size_)
                whole_ = QImage(size_, QImage::Format_RGB32);
            Render(whole_, QPoint(0, 0));
        }
        wholeStale_ = false;
    }
    return whole_;
}

void BoardPainter::Draw(Canvas& canvas, const Stroke& stroke) const
{
    const PixelRect& cell = stroke.Cell;
    switch (stroke.What) {
    case Stroke::Kind::CoveredCell:
        canvas.Rectangle(cell.Left, cell.Top, cell.Right, cell.Bottom, stroke.Grid, Brush::Solid(stroke.Back));
        break;
    case Stroke::Kind::RevealedCell:
        CopyPiece(canvas, picture_, cell, stroke.Piece, 0, CopyMode::Plain);
        canvas.Rectangle(cell.Left, cell.Top, cell.Right, cell.Bottom, stroke.Grid, Brush::Clear());
        break;
    case Stroke::Kind::LitCell:
        // Source pixels left of or above the picture exist only for column or row 0;
        // the edges below paint over exactly the board pixels they would have filled.
        CopyPiece(canvas, picture_, cell, stroke.Piece, LitShift, CopyMode::Plain);
        DrawSunkenEdge(canvas, cell.Left, cell.Top, cell.Right - 1, cell.Bottom - 1, Grey, White);
        DrawSunkenEdge(canvas, cell.Left + 1, cell.Top + 1, cell.Right - 2, cell.Bottom - 2, Black, Silver);
        break;
    case Stroke::Kind::InvertedCell:
        CopyPiece(canvas, picture_, cell, stroke.Piece, 0, CopyMode::Inverted);
        break;
    case Stroke::Kind::Picture:
        canvas.CopyBlock(0, 0, picture_.width(), picture_.height(), picture_, 0, 0, CopyMode::Plain);
        break;
    }
}

void BoardPainter::Add(Stroke stroke, bool coversBounds)
{
    if (size_.isEmpty())
        return;
    // Pixels beyond the board do not exist: a piece of the last column or row
    // may reach one past it.
    stroke.Bounds &= QRect(QPoint(0, 0), size_);
    stroke.CoversBounds = coversBounds;
    // A stroke that paints every pixel of its bounds hides every earlier one
    // that lies inside them.
    if (coversBounds)
        strokes_.erase(std::remove_if(strokes_.begin(), strokes_.end(),
                           [&stroke](const Stroke& earlier) { return stroke.Bounds.contains(earlier.Bounds); }),
            strokes_.end());
    strokes_.push_back(stroke);
    wholeStale_ = true;
    Report(stroke.Bounds);
}

void BoardPainter::PaintCoveredBoard()
{
    const BoardGeometry geometry = Geometry();
    const int width = std::max(geometry.Width, 0);
    const int height = std::max(geometry.Height, 0);
    size_ = (width > 0 && height > 0) ? QSize(width, height) : QSize(0, 0);
    ground_ = Ground{geometry, WinColorToRgb(layout_.GridColor), WinColorToRgb(layout_.BackColor)};
    strokes_.clear();
    wholeStale_ = true;
    Report(QRect(QPoint(0, 0), size_));
}

void BoardPainter::PaintCoveredCell(int column, int row)
{
    const PixelRect cell = Geometry().CellRect(column, row);
    if (cell.IsEmpty())
        return;
    Add(Stroke{Stroke::Kind::CoveredCell, cell, QSize(), WinColorToRgb(layout_.GridColor),
            WinColorToRgb(layout_.BackColor), cell.ToQRect()},
        true);
}

void BoardPainter::PaintRevealedCell(int column, int row)
{
    const BoardGeometry geometry = Geometry();
    const PixelRect cell = geometry.CellRect(column, row);
    if (cell.IsEmpty())
        return;
    const QSize piece = geometry.PieceSize();
    // The piece covers the cell's inside and the outline its border.
    Add(Stroke{Stroke::Kind::RevealedCell, cell, piece, WinColorToRgb(layout_.GridColor), 0,
            cell.ToQRect() | QRect(QPoint(cell.Left, cell.Top), piece)},
        PieceInPicture(picture_, cell, piece, 0));
}

void BoardPainter::PaintLitCell(int column, int row)
{
    const BoardGeometry geometry = Geometry();
    const PixelRect cell = geometry.CellRect(column, row);
    if (cell.IsEmpty())
        return;
    const QSize piece = geometry.PieceSize();
    Add(Stroke{Stroke::Kind::LitCell, cell, piece, 0, 0, cell.ToQRect() | QRect(QPoint(cell.Left, cell.Top), piece)},
        PieceInPicture(picture_, cell, piece, LitShift));
}

void BoardPainter::PaintInvertedCell(int column, int row)
{
    const BoardGeometry geometry = Geometry();
    const PixelRect cell = geometry.CellRect(column, row);
    if (cell.IsEmpty())
        return;
    const QSize piece = geometry.PieceSize();
    // The piece alone: the outline of a wide cell keeps what lay there.
    Add(Stroke{Stroke::Kind::InvertedCell, cell, piece, 0, 0, QRect(QPoint(cell.Left, cell.Top), piece)}, false);
}

void BoardPainter::PaintFullPicture()
{
    Add(Stroke{Stroke::Kind::Picture, PixelRect{0, 0, picture_.width(), picture_.height()}, picture_.size(), 0, 0,
            picture_.rect()},
        true);
}
