// The board on a screen of two device pixels to a logical one (the test runs
// with QT_SCALE_FACTOR=2): the board image is shown pixel-exact, each of its
// pixels a 2 x 2 block, so every grid line lies where the board's geometry
// puts it, two device pixels wide, and the picture is never blurred.
#include "shell/widgets/BoardImage.h"
#include "view/BoardPainter.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

constexpr int Ratio = 2;
constexpr WinColor GridWin = 0x0000FF; // red in the Windows order
constexpr WinColor BackWin = 0x808000; // teal
const QRgb GridRgb = qRgb(0xFF, 0x00, 0x00);

// Neighbouring pixels differ, so any blending between them shows.
QImage MakePicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb((x * 37) % 256, (y * 53) % 256, ((x + y) * 11) % 256));
    return picture;
}

struct BoardCase {
    const char* name;
    int width;
    int height;
    int gridSize;
};

const BoardCase Boards[] = {
    {"300x370, 5 cells", 300, 370, 5},
    {"97x61, 7 cells (uneven cells)", 97, 61, 7},
    {"120x90, 12 cells", 120, 90, 12},
};

class BoardScaleTest : public ::testing::TestWithParam<BoardCase> {
protected:
    void SetUp() override
    {
        const BoardCase& c = GetParam();
        picture_ = MakePicture(c.width, c.height);
        painter_.SetColours(GridWin, BackWin);
        painter_.LayBoard(c.gridSize);
        widget_.SetBoard(&painter_);
        widget_.setFixedWidth(c.width);
        widget_.setFixedHeight(c.height);
    }

    // What the screen shows of the board, in device pixels.
    QImage Shown()
    {
        const QPixmap grabbed = widget_.grab();
        EXPECT_EQ(grabbed.devicePixelRatio(), Ratio);
        return grabbed.toImage().convertToFormat(QImage::Format_RGB32);
    }

    QImage picture_;
    BoardPainter painter_{picture_};
    BoardImage widget_;
};

TEST_P(BoardScaleTest, GridLinesLieOnTheGeometrysDevicePixelsTwoWide)
{
    painter_.PaintCoveredBoard();
    const QImage shown = Shown();
    const BoardGeometry geometry = painter_.Geometry();
    ASSERT_EQ(shown.size(), QSize(geometry.Width, geometry.Height) * Ratio);
    // Along a device row through the middle of the first row of cells: the
    // inner vertical lines, each exactly two device pixels wide.
    const int y = (geometry.GridLineY(0) + geometry.GridLineY(1)) / 2 * Ratio + 1;
    for (int i = 1; i < geometry.GridSize; ++i) {
        SCOPED_TRACE(i);
        const int x = geometry.GridLineX(i) * Ratio;
        EXPECT_EQ(shown.pixel(x, y), GridRgb);
        EXPECT_EQ(shown.pixel(x + 1, y), GridRgb);
        EXPECT_NE(shown.pixel(x - 1, y), GridRgb);
        EXPECT_NE(shown.pixel(x + 2, y), GridRgb);
    }
    // Down a device column through the middle of the first column of cells.
    const int x = (geometry.GridLineX(0) + geometry.GridLineX(1)) / 2 * Ratio + 1;
    for (int i = 1; i < geometry.GridSize; ++i) {
        SCOPED_TRACE(i);
        const int lineY = geometry.GridLineY(i) * Ratio;
        EXPECT_EQ(shown.pixel(x, lineY), GridRgb);
        EXPECT_EQ(shown.pixel(x, lineY + 1), GridRgb);
        EXPECT_NE(shown.pixel(x, lineY - 1), GridRgb);
        EXPECT_NE(shown.pixel(x, lineY + 2), GridRgb);
    }
}

TEST_P(BoardScaleTest, EveryDevicePixelIsTheBoardPixelItLiesIn)
{
    painter_.PaintCoveredBoard();
    painter_.PaintRevealedCell(1, 1);
    painter_.PaintLitCell(0, 1);
    const QImage shown = Shown();
    const QImage& board = painter_.Board();
    ASSERT_EQ(shown.size(), board.size() * Ratio);
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            ASSERT_EQ(shown.pixel(x, y), board.pixel(x / Ratio, y / Ratio)) << x << "," << y;
}

TEST_P(BoardScaleTest, TheWholePictureIsShownWithoutBlending)
{
    painter_.PaintCoveredBoard();
    painter_.PaintFullPicture();
    const QImage shown = Shown();
    ASSERT_EQ(shown.size(), picture_.size() * Ratio);
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            ASSERT_EQ(shown.pixel(x, y), picture_.pixel(x / Ratio, y / Ratio)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Boards, BoardScaleTest, ::testing::ValuesIn(Boards));

} // namespace
