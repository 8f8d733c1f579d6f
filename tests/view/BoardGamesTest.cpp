// Long random games of every painting operation: the board image shows, pixel
// for pixel, what the board's pixel rules give each operation painted in
// turn, and each operation reports every pixel it changed.
#include "view/BoardPainter.h"
#include "view/SunkenEdge.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRandomGenerator>
#include <QRegion>

#include <cstring>

namespace {

// Takes a BoardPainter and a plain model of it, DirectBoard, through the same random operations.
// The model paints each one on its own image with Canvas calls, while the painter's callback
// gathers the areas it reports into a region. Both read one picture object, so new contents reach
// both. After each step the model's changed pixels are looked up in that region, and at intervals
// the two boards are compared whole.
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
    // Null until Covered() makes it, so Covered() must come before Cell() and Picture(), which
    // paint over what the image already holds.
    QImage image;

    void Covered()
    {
        image = QImage(layout_.Size, QImage::Format_RGB32);
        Canvas canvas(image);
        canvas.Rectangle(0, 0, image.width(), image.height(), Grid(), Brush::Solid(Back()));
        // The rectangle has drawn the outer border, so only the lines between cells remain: 1 to 4
        // for a density of 5, none for 1.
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
            // The outline must follow the copy, because the piece also covers the cell's grid
            // lines; the clear brush leaves the copied inside standing.
            canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom, Grid(), Brush::Clear());
            break;
        case 2:
            // The source lies 2 px up and left, so in cell (0, 0) board pixel (2, 2) shows picture
            // pixel (0, 0). The first two columns and rows there would come from outside the
            // picture, and the two edges drawn next cover them.
            canvas.CopyBlock(
                r.Left, r.Top, piece.width(), piece.height(), picture_, r.Left - 2, r.Top - 2, CopyMode::Plain);
            // Right and Bottom are exclusive, the edge's corners inclusive: a cell (0, 0, 61, 75)
            // gets its outer edge from (0, 0) to (60, 74) and its inner one from (1, 1) to (59,
            // 73).
            DrawSunkenEdge(canvas, r.Left, r.Top, r.Right - 1, r.Bottom - 1, qRgb(128, 128, 128), qRgb(255, 255, 255));
            DrawSunkenEdge(
                canvas, r.Left + 1, r.Top + 1, r.Right - 2, r.Bottom - 2, qRgb(0, 0, 0), qRgb(192, 192, 192));
            break;
        case 3:
            // No outline follows, so the grid lines under the piece show inverted picture too. The
            // source is the picture, not the board, so a repeat changes nothing.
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
    // Held by reference: the caller's image must outlive this object.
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

// Whether every pixel that differs between before and after lies in `reported`.
bool ChangesReported(const QImage& before, const QImage& after, const QRegion& reported)
{
    if (before.size() != after.size())
        return reported.contains(after.rect()) || after.isNull();
    const size_t rowBytes = static_cast<size_t>(after.width()) * sizeof(QRgb);
    for (int y = 0; y < after.height(); ++y) {
        const auto* was = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const auto* now = reinterpret_cast<const QRgb*>(after.constScanLine(y));
        if (std::memcmp(was, now, rowBytes) == 0)
            continue;
        for (int x = 0; x < after.width(); ++x)
            if (was[x] != now[x] && !reported.contains(QPoint(x, y)))
                return false;
    }
    return true;
}

class BoardGames : public ::testing::TestWithParam<GameCase> {};

TEST_P(BoardGames, ShowWhatThePixelRulesGiveAndReportEveryChange)
{
    const GameCase& c = GetParam();
    // The board is laid on a picture of its size; then the picture the
    // painter shows may change under it (the catalogue draws the next one
    // into the same image) before the next laying.
    QImage picture = MakePicture(c.board.width(), c.board.height());
    QRegion reported;
    BoardPainter painter(picture, [&reported](const QRect& area) { reported += area; });
    // Must precede LayBoard, since a board keeps the colours set before its laying. The low byte
    // is red: 0xFF0000 gives blue lines, 0x00C0C0 a back of qRgb(192, 192, 0). The layout below
    // has to repeat both values.
    painter.SetColours(0xFF0000, 0x00C0C0);
    painter.LayBoard(c.gridSize);
    picture = MakePicture(c.picture.width(), c.picture.height());
    const BoardLayout layout{c.board, c.gridSize, 0xFF0000, 0x00C0C0};
    DirectBoard direct(picture, layout);
    // The fixed seed repeats the same game on every run, so a failing step can be replayed.
    QRandomGenerator random(12345);

    painter.PaintCoveredBoard();
    direct.Covered();
    ASSERT_EQ(painter.Board(), direct.image);
    for (int step = 0; step < 600; ++step) {
        SCOPED_TRACE(step);
        const QImage before = direct.image;
        // Emptied each step, so that an area reported earlier cannot cover a change left
        // unreported now.
        reported = QRegion();
        const int what = random.bounded(100);
        // The limit is excluded, so the cell is always inside the grid.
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
            // Values 3 to 99 arrive here: 24 each for kinds 0, 1 and 2, and 25 for kind 3. The
            // numbers must match the cases in DirectBoard::Cell.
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
        ASSERT_TRUE(ChangesReported(before, direct.image, reported)) << "operation " << what;
        // Nothing is reported beyond the board.
        ASSERT_TRUE(QRegion(painter.Board().rect()).contains(reported.boundingRect()) || reported.isEmpty());
        // If step 50 fails after step 25 passed, the boards parted in steps 26 to 50.
        if (step % 25 == 0 || step == 599) {
            ASSERT_EQ(painter.Board(), direct.image);
        }
    }
    EXPECT_EQ(painter.Board(), direct.image);
}

// In smaller_picture, cell (5, 5) starts at (200, 150), wholly beyond the 200 x 120 picture, so
// copies leave its earlier pixels standing.
const GameCase kGames[] = {
    {"even_5", QSize(300, 370), QSize(300, 370), 5},
    {"uneven_12", QSize(200, 150), QSize(200, 150), 12},
    {"wide_cells_7", QSize(609, 301), QSize(609, 301), 7},
    {"smaller_picture", QSize(240, 180), QSize(200, 120), 6},
    {"larger_picture", QSize(160, 120), QSize(300, 200), 4},
    {"one_cell", QSize(90, 70), QSize(90, 70), 1},
};

// Names go to GoogleTest unchanged, so each must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Games, BoardGames, ::testing::ValuesIn(kGames),
    [](const ::testing::TestParamInfo<GameCase>& param) { return std::string(param.param.name); });

} // namespace
