// Paints the board image and reports what changed.
#include "view/BoardPainter.h"

#include "platform/Canvas.h"
#include "view/SunkenEdge.h"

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

// Every pixel a cell operation may paint: the cell and its piece, which may
// reach one pixel past the cell's own outline.
QRect CellArea(const PixelRect& cell, QSize piece)
{
    return cell.ToQRect() | QRect(QPoint(cell.Left, cell.Top), piece);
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

// The current layout holds its own copies, so cells covered again on the present board keep their
// old colours.
void BoardPainter::SetColours(WinColor gridColor, WinColor backColor)
{
    gridColor_ = gridColor;
    backColor_ = backColor;
}

void BoardPainter::LayBoard(int gridSize)
{
    layout_ = BoardLayout{picture_.size(), gridSize, gridColor_, backColor_};
}

void BoardPainter::Report(const QRect& changed)
{
    // A piece in the last column or row can reach one pixel past the board: with W = 100 and N =
    // 10 it starts at 90 and is 11 wide, ending at 101. Clipping keeps that out of the report.
    const QRect visible = changed & board_.rect();
    if (onChanged_ && !visible.isEmpty())
        onChanged_(visible);
}

void BoardPainter::PaintCoveredBoard()
{
    const BoardGeometry geometry = Geometry();
    if (geometry.Width <= 0 || geometry.Height <= 0) {
        board_ = QImage();
        return;
    }
    const QSize size(geometry.Width, geometry.Height);
    if (board_.size() != size)
        board_ = QImage(size, QImage::Format_RGB32);
    const QRgb grid = WinColorToRgb(layout_.GridColor);
    Canvas canvas(board_);
    canvas.Rectangle(0, 0, size.width(), size.height(), grid, Brush::Solid(WinColorToRgb(layout_.BackColor)));
    // Lines are drawn only between cells, the vertical ones first; with N
    // below 2 there are none.
    for (int i = 1; i < geometry.GridSize; ++i) {
        const int x = geometry.GridLineX(i);
        canvas.Line(QPoint(x, 0), QPoint(x, size.height()), grid);
    }
    for (int i = 1; i < geometry.GridSize; ++i) {
        const int y = geometry.GridLineY(i);
        canvas.Line(QPoint(0, y), QPoint(size.width(), y), grid);
    }
    Report(board_.rect());
}

void BoardPainter::PaintCoveredCell(int column, int row)
{
    const PixelRect cell = Geometry().CellRect(column, row);
    if (cell.IsEmpty() || board_.isNull())
        return;
    Canvas canvas(board_);
    canvas.Rectangle(cell.Left, cell.Top, cell.Right, cell.Bottom, WinColorToRgb(layout_.GridColor),
        Brush::Solid(WinColorToRgb(layout_.BackColor)));
    Report(cell.ToQRect());
}

void BoardPainter::PaintRevealedCell(int column, int row)
{
    const BoardGeometry geometry = Geometry();
    const PixelRect cell = geometry.CellRect(column, row);
    if (cell.IsEmpty() || board_.isNull())
        return;
    const QSize piece = geometry.PieceSize();
    Canvas canvas(board_);
    CopyPiece(canvas, picture_, cell, piece, 0, CopyMode::Plain);
    canvas.Rectangle(cell.Left, cell.Top, cell.Right, cell.Bottom, WinColorToRgb(layout_.GridColor), Brush::Clear());
    Report(CellArea(cell, piece));
}

void BoardPainter::PaintLitCell(int column, int row)
{
    const BoardGeometry geometry = Geometry();
    const PixelRect cell = geometry.CellRect(column, row);
    if (cell.IsEmpty() || board_.isNull())
        return;
    const QSize piece = geometry.PieceSize();
    Canvas canvas(board_);
    // Source pixels left of or above the picture exist only for column or row 0;
    // the edges below paint over exactly the board pixels they would have filled.
    CopyPiece(canvas, picture_, cell, piece, LitShift, CopyMode::Plain);
    DrawSunkenEdge(canvas, cell.Left, cell.Top, cell.Right - 1, cell.Bottom - 1, Grey, White);
    DrawSunkenEdge(canvas, cell.Left + 1, cell.Top + 1, cell.Right - 2, cell.Bottom - 2, Black, Silver);
    Report(CellArea(cell, piece));
}

void BoardPainter::PaintInvertedCell(int column, int row)
{
    const BoardGeometry geometry = Geometry();
    const PixelRect cell = geometry.CellRect(column, row);
    if (cell.IsEmpty() || board_.isNull())
        return;
    const QSize piece = geometry.PieceSize();
    // The piece alone: the outline of a wide cell keeps what lay there.
    Canvas canvas(board_);
    CopyPiece(canvas, picture_, cell, piece, 0, CopyMode::Inverted);
    Report(QRect(QPoint(cell.Left, cell.Top), piece));
}

void BoardPainter::PaintFullPicture()
{
    if (board_.isNull())
        return;
    Canvas canvas(board_);
    canvas.CopyBlock(0, 0, picture_.width(), picture_.height(), picture_, 0, 0, CopyMode::Plain);
    Report(picture_.rect());
}
