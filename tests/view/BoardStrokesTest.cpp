// The painter keeps the board as strokes, not as an image: long random games
// of every operation must show, pixel for pixel, what painting each operation
// straight into one image shows, on the whole board and in any part of it.
#include "view/BoardPainter.h"
#include "view/SunkenEdge.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRandomGenerator>

namespace {

QImage MakePicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb(x % 251, y % 241, 7 + (x * 3 + y * 5) % 200));
    return picture;
}

// Each operation painted straight into one image with the canvas primitives,
// as the board's pixel rules describe them.
class DirectBoard {
public:
    DirectBoard(const QImage& picture, const BoardLayout& layout)
        : picture_(picture)
        , layout_(layout)
        , geometry_{layout.Size.width(), layout.Size.height(), layout.GridSize}
    {
    }
    QImage image;

    void Covered()
    {
        image = QImage(layout_.Size, QImage::Format_RGB32);
        Canvas canvas(image);
        canvas.Rectangle(0, 0, image.width(), image.height(), Grid(), Brush::Solid(Back()));
        for (int i = 1; i < layout_.GridSize; ++i)
            canvas.Line(QPoint(geometry_.GridLineX(i), 0), QPoint(geometry_.GridLineX(i), image.height()), Grid());
        for (int i = 1; i < layout_.GridSize; ++i)
            canvas.Line(QPoint(0, geometry_.GridLineY(i)), QPoint(image.width(), geometry_.GridLineY(i)), Grid());
    }
    void Cell(int kind, int column, int row)
    {
        const PixelRect r = geometry_.CellRect(column, row);
        const QSize piece = geometry_.PieceSize();
        Canvas canvas(image);
        switch (kind) {
        case 0:
            canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom, Grid(), Brush::Solid(Back()));
            break;
        case 1:
            canvas.CopyBlock(r.Left, r.Top, piece.width(), piece.height(), picture_, r.Left, r.Top, CopyMode::Plain);
            canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom, Grid(), Brush::Clear());
            break;
        case 2:
            canvas.CopyBlock(
                r.Left, r.Top, piece.width(), piece.height(), picture_, r.Left - 2, r.Top - 2, CopyMode::Plain);
            DrawSunkenEdge(canvas, r.Left, r.Top, r.Right - 1, r.Bottom - 1, qRgb(128, 128, 128), qRgb(255, 255, 255));
            DrawSunkenEdge(
                canvas, r.Left + 1, r.Top + 1, r.Right - 2, r.Bottom - 2, qRgb(0, 0, 0), qRgb(192, 192, 192));
            break;
        case 3:
            canvas.CopyBlock(r.Left, r.Top, piece.width(), piece.height(), picture_, r.Left, r.Top, CopyMode::Inverted);
            break;
        }
    }
    void Picture()
    {
        Canvas canvas(image);
        canvas.CopyBlock(0, 0, picture_.width(), picture_.height(), picture_, 0, 0, CopyMode::Plain);
    }

private:
    QRgb Grid() const { return WinColorToRgb(layout_.GridColor); }
    QRgb Back() const { return WinColorToRgb(layout_.BackColor); }
    const QImage& picture_;
    BoardLayout layout_;
    BoardGeometry geometry_;
};

struct GameCase {
    const char* name;
    QSize board;
    QSize picture; // the picture may be smaller or larger than the board
    int gridSize;
};

class BoardStrokes : public ::testing::TestWithParam<GameCase> {};

TEST_P(BoardStrokes, ShowWhatPaintingStraightIntoAnImageShows)
{
    const GameCase& c = GetParam();
    const QImage picture = MakePicture(c.picture.width(), c.picture.height());
    const BoardLayout layout{c.board, c.gridSize, 0xFF0000, 0x00C0C0};
    BoardPainter painter(picture);
    painter.Lay(layout);
    DirectBoard direct(picture, layout);
    QRandomGenerator random(12345);

    painter.PaintCoveredBoard();
    direct.Covered();
    for (int step = 0; step < 600; ++step) {
        const int what = random.bounded(100);
        const int column = random.bounded(c.gridSize), row = random.bounded(c.gridSize);
        if (what < 2) {
            painter.PaintFullPicture();
            direct.Picture();
        } else if (what < 3) {
            painter.PaintCoveredBoard();
            direct.Covered();
        } else {
            // Covered, uncovered, lit and inverted, the inverted (partial) ones often.
            const int kind = what % 4;
            if (kind == 0)
                painter.PaintCoveredCell(column, row);
            else if (kind == 1)
                painter.PaintRevealedCell(column, row);
            else if (kind == 2)
                painter.PaintLitCell(column, row);
            else
                painter.PaintInvertedCell(column, row);
            direct.Cell(kind, column, row);
        }
        if (step % 50 == 0 || step == 599) {
            SCOPED_TRACE(step);
            ASSERT_EQ(painter.Board(), direct.image);
            // A part rendered alone is that part of the whole.
            const QRect part(random.bounded(c.board.width()), random.bounded(c.board.height()), 1 + random.bounded(90),
                1 + random.bounded(70));
            const QRect inside = part & QRect(QPoint(0, 0), c.board);
            QImage rendered(inside.size(), QImage::Format_RGB32);
            painter.Render(rendered, inside.topLeft());
            ASSERT_EQ(rendered, direct.image.copy(inside));
            // And every cell alone, as a repaint of the cell renders it.
            for (int cell = 0; cell < c.gridSize * c.gridSize; ++cell) {
                const QRect area = painter.Geometry().CellRect(cell % c.gridSize, cell / c.gridSize).ToQRect()
                    & QRect(QPoint(0, 0), c.board);
                QImage alone(area.size(), QImage::Format_RGB32);
                painter.Render(alone, area.topLeft());
                ASSERT_EQ(alone, direct.image.copy(area)) << "cell " << cell;
            }
        }
    }
}

const GameCase kGames[] = {
    {"even_5", QSize(300, 370), QSize(300, 370), 5},
    {"uneven_12", QSize(200, 150), QSize(200, 150), 12},
    {"wide_cells_7", QSize(609, 301), QSize(609, 301), 7},
    {"smaller_picture", QSize(240, 180), QSize(200, 120), 6},
    {"larger_picture", QSize(160, 120), QSize(300, 200), 4},
    {"one_cell", QSize(90, 70), QSize(90, 70), 1},
};

INSTANTIATE_TEST_SUITE_P(Games, BoardStrokes, ::testing::ValuesIn(kGames),
    [](const ::testing::TestParamInfo<GameCase>& param) { return std::string(param.param.name); });

// The list of strokes does not grow with the length of a game: a cell's new
// stroke hides its earlier ones.
TEST(BoardStrokesBound, AGameOfTicksKeepsAboutOneStrokePerCell)
{
    const QImage picture = MakePicture(320, 240);
    BoardPainter painter(picture);
    painter.Lay(BoardLayout{QSize(320, 240), 5, 0xFF0000, 0x00C0C0});
    painter.PaintCoveredBoard();
    QRandomGenerator random(7);
    for (int beat = 0; beat < 5000; ++beat) {
        const int column = random.bounded(5), row = random.bounded(5);
        painter.PaintLitCell(column, row);
        painter.PaintCoveredCell(column, row);
        if (beat % 7 == 0)
            painter.PaintRevealedCell(column, row);
    }
    // Lit cells of column or row 0 keep what lies under their edges.
    EXPECT_LE(painter.StrokeCount(), 2 * 25);
}

} // namespace
