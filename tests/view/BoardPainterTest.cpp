// Pixel tests of the board painting: covered grid, covered, uncovered, lit and
// inverted cells, the whole picture, and the areas reported as changed.
#include "view/BoardPainter.h"

#include <gtest/gtest.h>

#include <QImage>

#include <set>
#include <vector>

namespace {

constexpr WinColor GridWin = 0x0000FF; // red in the Windows order
constexpr WinColor BackWin = 0x808000; // teal
const QRgb GridRgb = qRgb(0xFF, 0x00, 0x00);
const QRgb BackRgb = qRgb(0x00, 0x80, 0x80);
const QRgb Grey = qRgb(0x80, 0x80, 0x80);
const QRgb White = qRgb(0xFF, 0xFF, 0xFF);
const QRgb Black = qRgb(0x00, 0x00, 0x00);
const QRgb Silver = qRgb(0xC0, 0xC0, 0xC0);

// Every pixel of the picture differs from its neighbours and from the fixed
// colours above, so a piece copied from the wrong place shows.
QImage MakePicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb(x % 251, y % 241, 7 + (x / 251) * 40 + (y / 241) * 90));
    return picture;
}

QRgb Inverted(QRgb c)
{
    return qRgb(255 - qRed(c), 255 - qGreen(c), 255 - qBlue(c));
}

class BoardPainterTest : public ::testing::Test {
protected:
    QSize size{300, 370};
    int gridSize = 5;
    WinColor gridColor = GridWin;
    WinColor backColor = BackWin;
    QImage picture = MakePicture(300, 370);
    std::vector<QRect> changes;
    BoardPainter painter{picture, [this](const QRect& r) { changes.push_back(r); }};

    // Lays a board of the fixture's size, density and colours as the game
    // lays one (a board of the picture's size, in the colours set last) and
    // paints it covered. A picture of another size is made anew: its pixels
    // are the same function of their place.
    void LayCoveredBoard()
    {
        if (picture.size() != size)
            picture = MakePicture(size.width(), size.height());
        painter.SetColours(gridColor, backColor);
        painter.LayBoard(gridSize);
        painter.PaintCoveredBoard();
    }

    const QImage& Board() const { return painter.Board(); }
    PixelRect Cell(int column, int row) const { return painter.Geometry().CellRect(column, row); }

    // What a lit cell must show at (x, y) inside its rectangle: two sunken
    // frames (top and left dark, bottom and right light; the top-right corner
    // dark, the bottom-left light), and inside them the picture 2 px further on.
    QRgb ExpectedLit(const PixelRect& r, int x, int y) const
    {
        const int right = r.Right - 1, bottom = r.Bottom - 1; // inclusive outer corners
        for (int ring = 0; ring < 2; ++ring) {
            const int l = r.Left + ring, t = r.Top + ring, rr = right - ring, b = bottom - ring;
            const QRgb first = ring == 0 ? Grey : Black;
            const QRgb second = ring == 0 ? White : Silver;
            if (y == t && x >= l && x <= rr)
                return first;
            if (x == l && y > t && y < b)
                return first;
            if (y == b && x >= l && x <= rr)
                return second;
            if (x == rr && y > t && y <= b)
                return second;
        }
        return picture.pixel(x - 2, y - 2);
    }

    // Which pixels differ between two boards of the same size, outside a rectangle.
    static int ChangesOutside(const QImage& before, const QImage& after, const PixelRect& r)
    {
        int count = 0;
        for (int y = 0; y < before.height(); ++y) {
            // Raw rows: this runs over thousands of boards.
            const auto* a = reinterpret_cast<const QRgb*>(before.constScanLine(y));
            const auto* b = reinterpret_cast<const QRgb*>(after.constScanLine(y));
            for (int x = 0; x < before.width(); ++x)
                if (!(x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom))
                    count += a[x] != b[x];
        }
        return count;
    }
};

TEST_F(BoardPainterTest, CoveredBoardShowsBorderAndGridLines)
{
    LayCoveredBoard();
    ASSERT_EQ(Board().size(), QSize(300, 370));
    const std::set<int> columns{0, 60, 120, 180, 240, 299};
    const std::set<int> rows{0, 74, 148, 222, 296, 369};
    for (int y = 0; y < 370; ++y)
        for (int x = 0; x < 300; ++x)
            ASSERT_EQ(Board().pixel(x, y), columns.count(x) || rows.count(y) ? GridRgb : BackRgb)
                << "at " << x << "," << y;
    EXPECT_EQ(changes, std::vector<QRect>{QRect(0, 0, 300, 370)});
}

TEST_F(BoardPainterTest, CoveredBoardTwelveOnTwoHundredUsesTruncatedLines)
{
    size = QSize(200, 200);
    gridSize = 12;
    LayCoveredBoard();
    const std::set<int> lines{0, 16, 33, 50, 66, 83, 100, 116, 133, 150, 166, 183, 199};
    for (int x = 0; x < 200; ++x)
        EXPECT_EQ(Board().pixel(x, 5), lines.count(x) ? GridRgb : BackRgb) << "x=" << x;
}

TEST_F(BoardPainterTest, SingleCellBoardHasOnlyTheBorder)
{
    gridSize = 1;
    LayCoveredBoard();
    for (int x = 1; x < 299; ++x)
        ASSERT_EQ(Board().pixel(x, 185), BackRgb) << "x=" << x;
    for (int y = 1; y < 369; ++y)
        ASSERT_EQ(Board().pixel(150, y), BackRgb) << "y=" << y;
    EXPECT_EQ(Board().pixel(299, 185), GridRgb);
    EXPECT_EQ(Cell(0, 0), (PixelRect{0, 0, 300, 370}));
}

TEST_F(BoardPainterTest, BoardFollowsTheImageSize)
{
    LayCoveredBoard();
    size = QSize(120, 90);
    LayCoveredBoard();
    EXPECT_EQ(Board().size(), QSize(120, 90));
    EXPECT_EQ(Board().pixel(119, 89), GridRgb);
    EXPECT_EQ(Board().pixel(118, 88), BackRgb);
}

TEST_F(BoardPainterTest, NoCellsPaintsNoLinesAndNeverCrashes)
{
    for (int n : {0, -4}) {
        SCOPED_TRACE(n);
        gridSize = n;
        LayCoveredBoard();
        EXPECT_EQ(Board().pixel(60, 10), BackRgb);
        EXPECT_EQ(Board().pixel(0, 10), GridRgb);
        const QImage before = Board().copy();
        changes.clear();
        painter.PaintCoveredCell(0, 0);
        painter.PaintRevealedCell(0, 0);
        painter.PaintLitCell(0, 0);
        painter.PaintInvertedCell(0, 0);
        EXPECT_EQ(Board(), before);
        EXPECT_TRUE(changes.empty());
    }
}

TEST_F(BoardPainterTest, EmptyImageGivesEmptyBoard)
{
    size = QSize(0, 0);
    LayCoveredBoard();
    painter.PaintLitCell(0, 0);
    painter.PaintRevealedCell(1, 1);
    painter.PaintFullPicture();
    EXPECT_TRUE(Board().isNull());
    EXPECT_TRUE(changes.empty());
}

TEST_F(BoardPainterTest, LitCellAtOriginShowsPictureMovedAndBothEdges)
{
    LayCoveredBoard();
    painter.PaintLitCell(0, 0);
    EXPECT_EQ(Board().pixel(2, 2), picture.pixel(0, 0));
    EXPECT_EQ(Board().pixel(58, 72), picture.pixel(56, 70));
    // Outer edge on the cell's grid lines, (0, 0) to (60, 74).
    EXPECT_EQ(Board().pixel(0, 0), Grey);
    EXPECT_EQ(Board().pixel(0, 73), Grey);
    EXPECT_EQ(Board().pixel(60, 0), Grey) << "top-right corner takes the first colour";
    EXPECT_EQ(Board().pixel(0, 74), White) << "bottom-left corner takes the second colour";
    EXPECT_EQ(Board().pixel(60, 74), White);
    EXPECT_EQ(Board().pixel(60, 1), White);
    // Inner edge, (1, 1) to (59, 73).
    EXPECT_EQ(Board().pixel(1, 1), Black);
    EXPECT_EQ(Board().pixel(1, 72), Black);
    EXPECT_EQ(Board().pixel(59, 1), Black);
    EXPECT_EQ(Board().pixel(1, 73), Silver);
    EXPECT_EQ(Board().pixel(59, 73), Silver);
    EXPECT_EQ(Board().pixel(59, 2), Silver);
    // The neighbours keep their own look.
    EXPECT_EQ(Board().pixel(61, 10), BackRgb);
    EXPECT_EQ(Board().pixel(10, 75), BackRgb);
}

TEST_F(BoardPainterTest, LitCellMatchesThePixelRuleInEveryCell)
{
    for (const auto& [width, height, n] :
        {std::tuple{300, 370, 5}, std::tuple{300, 370, 12}, std::tuple{299, 211, 7}}) {
        size = QSize(width, height);
        gridSize = n;
        for (int column = 0; column < n; ++column) {
            for (int row = 0; row < n; ++row) {
                SCOPED_TRACE(testing::Message() << "N=" << n << " cell " << column << "," << row);
                LayCoveredBoard();
                const QImage before = Board().copy();
                painter.PaintLitCell(column, row);
                const PixelRect r = Cell(column, row);
                for (int y = r.Top; y < r.Bottom; ++y)
                    for (int x = r.Left; x < r.Right; ++x)
                        ASSERT_EQ(Board().pixel(x, y), ExpectedLit(r, x, y)) << "at " << x << "," << y;
                ASSERT_EQ(ChangesOutside(before, Board(), r), 0);
            }
        }
    }
}

TEST_F(BoardPainterTest, LitThenCoveredIsTheCoveredBoardAgain)
{
    for (const auto& [width, height, n] :
        {std::tuple{300, 370, 5}, std::tuple{300, 370, 12}, std::tuple{211, 300, 9}}) {
        size = QSize(width, height);
        gridSize = n;
        LayCoveredBoard();
        const QImage covered = Board().copy();
        for (int column = 0; column < n; ++column) {
            for (int row = 0; row < n; ++row) {
                SCOPED_TRACE(testing::Message() << "N=" << n << " cell " << column << "," << row);
                painter.PaintLitCell(column, row);
                painter.PaintCoveredCell(column, row);
                ASSERT_EQ(Board(), covered);
            }
        }
    }
}

TEST_F(BoardPainterTest, RevealedCellShowsItsPieceInPlaceWithOutline)
{
    LayCoveredBoard();
    const QImage before = Board().copy();
    painter.PaintRevealedCell(1, 1);
    const PixelRect r{60, 74, 121, 149};
    for (int y = r.Top; y < r.Bottom; ++y) {
        for (int x = r.Left; x < r.Right; ++x) {
            const bool outline = x == r.Left || x == r.Right - 1 || y == r.Top || y == r.Bottom - 1;
            ASSERT_EQ(Board().pixel(x, y), outline ? GridRgb : picture.pixel(x, y)) << "at " << x << "," << y;
        }
    }
    EXPECT_EQ(ChangesOutside(before, Board(), r), 0);
    EXPECT_EQ(changes.back(), QRect(60, 74, 61, 75));
}

// For every width the game can meet, painting a cell changes nothing outside
// its rectangle, and an uncovered cell shows the picture over its whole inside.
TEST_F(BoardPainterTest, PaintingOneCellNeverChangesANeighbour)
{
    picture = MakePicture(160, 60);
    for (int width = 24; width <= 160; ++width) {
        for (int n = 2; n <= 12; ++n) {
            size = QSize(width, 24 + width % 37);
            gridSize = n;
            LayCoveredBoard();
            const QImage covered = Board().copy();
            for (int i = 0; i < n; ++i) {
                const int column = i, row = n - 1 - i;
                SCOPED_TRACE(testing::Message()
                    << "W=" << width << " H=" << size.height() << " N=" << n << " cell " << column << "," << row);
                const PixelRect r = Cell(column, row);
                painter.PaintRevealedCell(column, row);
                ASSERT_EQ(ChangesOutside(covered, Board(), r), 0);
                for (int y = r.Top + 1; y < r.Bottom - 1; ++y)
                    for (int x = r.Left + 1; x < r.Right - 1; ++x)
                        ASSERT_EQ(Board().pixel(x, y), picture.pixel(x, y)) << "at " << x << "," << y;
                painter.PaintLitCell(column, row);
                ASSERT_EQ(ChangesOutside(covered, Board(), r), 0);
                painter.PaintCoveredCell(column, row);
            }
        }
    }
}

TEST_F(BoardPainterTest, InvertedCellShowsUnmovedPieceInvertedThenCoverRestores)
{
    LayCoveredBoard();
    const QImage covered = Board().copy();
    changes.clear();
    painter.PaintInvertedCell(2, 4);
    const QRect piece(120, 296, 61, 75); // clipped by the board's bottom edge to 74 rows
    for (int y = 0; y < 370; ++y) {
        for (int x = 0; x < 300; ++x) {
            const QRgb expected = piece.contains(x, y) ? Inverted(picture.pixel(x, y)) : covered.pixel(x, y);
            ASSERT_EQ(Board().pixel(x, y), expected) << "at " << x << "," << y;
        }
    }
    EXPECT_EQ(changes, std::vector<QRect>{QRect(120, 296, 61, 74)});
    painter.PaintCoveredCell(2, 4);
    EXPECT_EQ(Board(), covered);
}

TEST_F(BoardPainterTest, FullPictureReplacesTheBoard)
{
    LayCoveredBoard();
    painter.PaintLitCell(3, 2);
    painter.PaintFullPicture();
    EXPECT_EQ(Board(), picture);
}

TEST_F(BoardPainterTest, SmallerPictureLeavesTheRestOfTheBoard)
{
    LayCoveredBoard();
    picture = MakePicture(100, 50);
    changes.clear();
    painter.PaintFullPicture();
    EXPECT_EQ(Board().pixel(99, 49), picture.pixel(99, 49));
    EXPECT_EQ(Board().pixel(100, 49), BackRgb);
    EXPECT_EQ(Board().pixel(99, 50), BackRgb);
    EXPECT_EQ(changes, std::vector<QRect>{QRect(0, 0, 100, 50)});
    // A cell beyond the picture keeps what it had inside its outline.
    painter.PaintRevealedCell(4, 4);
    EXPECT_EQ(Board().pixel(270, 330), BackRgb);
}

// A board paints with what it was laid with; new colours or a new density
// count from the next laying, never half-way through a board.
TEST_F(BoardPainterTest, ALaidBoardKeepsItsColoursAndDensityUntilTheNextLaying)
{
    LayCoveredBoard();
    painter.SetColours(0x00FF00, 0xFF0000);
    painter.PaintCoveredCell(0, 0);
    EXPECT_EQ(Board().pixel(0, 0), GridRgb);
    EXPECT_EQ(Board().pixel(30, 30), BackRgb);

    gridSize = 2; // cell (0, 0) now reaches to x(1) = 150
    painter.LayBoard(gridSize);
    painter.PaintCoveredCell(0, 0);
    EXPECT_EQ(Board().pixel(0, 0), qRgb(0, 0xFF, 0));
    EXPECT_EQ(Board().pixel(150, 30), qRgb(0, 0xFF, 0));
    EXPECT_EQ(Board().pixel(100, 30), qRgb(0, 0, 0xFF));
}

TEST_F(BoardPainterTest, TickReportsTwoCellAreas)
{
    LayCoveredBoard();
    changes.clear();
    painter.PaintCoveredCell(1, 2);
    painter.PaintLitCell(4, 4);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0], Cell(1, 2).ToQRect());
    EXPECT_EQ(changes[1], Cell(4, 4).ToQRect());
}

TEST_F(BoardPainterTest, CellOutsideTheGridPaintsNothing)
{
    LayCoveredBoard();
    const QImage before = Board().copy();
    changes.clear();
    painter.PaintLitCell(5, 0);
    painter.PaintCoveredCell(0, 7);
    painter.PaintRevealedCell(-1, 0);
    EXPECT_EQ(Board(), before);
    EXPECT_TRUE(changes.empty());
}

// The game lays its boards through the board-view port: the picture's own
// size, the density it asks for and the colours set last, until the next laying.
TEST_F(BoardPainterTest, LayBoardTakesThePictureSizeAndTheColoursSetLast)
{
    painter.SetColours(0x00FF00, 0x000080);
    BoardView& view = painter;
    view.LayBoard(4);
    painter.SetColours(GridWin, BackWin); // counts from the next laying only
    view.PaintCoveredBoard();
    EXPECT_EQ(Board().size(), picture.size());
    EXPECT_EQ(painter.Geometry().GridSize, 4);
    EXPECT_EQ(Board().pixel(75, 10), qRgb(0x00, 0xFF, 0x00)) << "the first inner grid line at 300 / 4";
    EXPECT_EQ(Board().pixel(10, 10), qRgb(0x80, 0x00, 0x00));
    view.LayBoard(4);
    view.PaintCoveredBoard();
    EXPECT_EQ(Board().pixel(75, 10), GridRgb);
}

} // namespace
