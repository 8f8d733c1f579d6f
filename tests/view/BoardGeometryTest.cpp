// Cell rectangles, grid lines, piece sizes and pixel-to-cell mapping.
#include "view/BoardGeometry.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// Readable failures: rectangles and cells print their fields.
void PrintTo(const PixelRect& r, std::ostream* out)
{
    *out << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}
void PrintTo(const CellIndex& c, std::ostream* out)
{
    *out << "[" << c.Column << ", " << c.Row << "]";
}

namespace {

TEST(BoardGeometryGridLines, ThreeHundredByThreeSeventyInFive)
{
    const BoardGeometry geometry{300, 370, 5};
    const std::vector<int> xs{0, 60, 120, 180, 240, 300};
    const std::vector<int> ys{0, 74, 148, 222, 296, 370};
    for (int i = 0; i <= 5; ++i) {
        EXPECT_EQ(geometry.GridLineX(i), xs[i]) << "i=" << i;
        EXPECT_EQ(geometry.GridLineY(i), ys[i]) << "i=" << i;
    }
}

TEST(BoardGeometryGridLines, TwoHundredInTwelveTruncates)
{
    const BoardGeometry geometry{200, 200, 12};
    const std::vector<int> expected{0, 16, 33, 50, 66, 83, 100, 116, 133, 150, 166, 183, 200};
    for (int i = 0; i <= 12; ++i)
        EXPECT_EQ(geometry.GridLineX(i), expected[i]) << "i=" << i;
    EXPECT_EQ(geometry.PieceSize().width(), 17);
}

struct CellRectCase {
    const char* name;
    BoardGeometry geometry;
    int column, row;
    PixelRect expected;
};

class BoardGeometryCellRect : public ::testing::TestWithParam<CellRectCase> {};

TEST_P(BoardGeometryCellRect, ReachesFromGridLineToGridLine)
{
    const CellRectCase& c = GetParam();
    EXPECT_EQ(c.geometry.CellRect(c.column, c.row), c.expected);
}

const CellRectCase cellRectCases[] = {
    {"first", {300, 370, 5}, 0, 0, {0, 0, 61, 75}},
    {"inner", {300, 370, 5}, 1, 1, {60, 74, 121, 149}},
    {"last_row", {300, 370, 5}, 2, 4, {120, 296, 181, 370}},
    {"last_cell", {300, 370, 5}, 4, 4, {240, 296, 300, 370}},
    {"twelve_narrow_cell", {200, 200, 12}, 0, 1, {0, 16, 17, 34}},
    {"twelve_last_column", {200, 200, 12}, 11, 0, {183, 0, 200, 17}},
    {"single_cell", {123, 45, 1}, 0, 0, {0, 0, 123, 45}},
    {"column_past_grid", {300, 370, 5}, 5, 0, {}},
    {"negative_row", {300, 370, 5}, 0, -1, {}},
    {"zero_grid", {300, 370, 0}, 0, 0, {}},
    {"negative_grid", {300, 370, -3}, 0, 0, {}},
    {"zero_width", {0, 370, 5}, 0, 0, {}},
    {"zero_height", {300, 0, 5}, 0, 0, {}},
};

template <typename Case> std::string NameOf(const ::testing::TestParamInfo<Case>& param)
{
    return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, BoardGeometryCellRect, ::testing::ValuesIn(cellRectCases), NameOf<CellRectCase>);

TEST(BoardGeometryPieceSize, OneMoreThanTheWholeCellsWidthAndHeight)
{
    EXPECT_EQ(BoardGeometry({300, 370, 5}).PieceSize(), QSize(61, 75));
}

TEST(BoardGeometryPieceSize, EmptyWithoutCells)
{
    EXPECT_TRUE(BoardGeometry({300, 370, 0}).PieceSize().isEmpty());
    EXPECT_TRUE(BoardGeometry({0, 0, 5}).PieceSize().isEmpty());
}

struct CellAtCase {
    const char* name;
    BoardGeometry geometry;
    int x, y;
    CellIndex expected;
};

class BoardGeometryCellAt : public ::testing::TestWithParam<CellAtCase> {};

TEST_P(BoardGeometryCellAt, MapsPixelToCell)
{
    const CellAtCase& c = GetParam();
    EXPECT_EQ(c.geometry.CellAt(c.x, c.y), c.expected);
}

const CellAtCase cellAtCases[] = {
    {"even_line_goes_right", {300, 370, 5}, 60, 0, {1, 0}},
    {"left_of_even_line", {300, 370, 5}, 59, 0, {0, 0}},
    {"even_line_goes_down", {300, 370, 5}, 0, 74, {0, 1}},
    {"uneven_line_goes_left", {609, 609, 5}, 121, 0, {0, 0}},
    {"right_of_uneven_line", {609, 609, 5}, 122, 0, {1, 0}},
    {"last_pixel", {300, 370, 5}, 299, 369, {4, 4}},
    {"last_pixel_twelve", {200, 200, 12}, 199, 199, {11, 11}},
    {"origin", {300, 370, 5}, 0, 0, {0, 0}},
    {"single_cell", {300, 370, 1}, 299, 369, {0, 0}},
    {"past_right_edge_clamped", {300, 370, 5}, 300, 10, {4, 0}},
    {"far_past_edge_clamped", {300, 370, 5}, 2000000000, 2000000000, {4, 4}},
    {"left_of_board_clamped", {300, 370, 5}, -100, -1, {0, 0}},
    {"zero_grid", {300, 370, 0}, 150, 150, {0, 0}},
    {"negative_grid", {300, 370, -5}, 150, 150, {0, 0}},
    {"zero_width", {0, 370, 5}, 10, 10, {0, 0}},
    {"huge_grid_no_overflow", {300, 370, 2000000000}, 299, 0, {1993333333, 0}},
};

INSTANTIATE_TEST_SUITE_P(Cases, BoardGeometryCellAt, ::testing::ValuesIn(cellAtCases), NameOf<CellAtCase>);

// For every board width and density the game can meet: the piece copied at a
// cell's left grid line reaches at least the last inside column of the cell
// and never past the grid line it shares with the next cell, so painting one
// cell never changes a neighbour's inside. In the last column it may reach one
// past the board (when N divides W), where the copy drops it. Heights follow
// the same formulas, checked through the rows of a square board.
TEST(BoardGeometryPieceCoverage, EveryWidthAndDensity)
{
    for (int width = 24; width <= 700; ++width) {
        for (int n = 2; n <= 12; ++n) {
            const BoardGeometry geometry{width, width, n};
            const int pieceWidth = geometry.PieceSize().width();
            for (int column = 0; column < n; ++column) {
                SCOPED_TRACE(testing::Message() << "W=H=" << width << " N=" << n << " cell " << column);
                const PixelRect cell = geometry.CellRect(column, column);
                const int sharedLimit = column == n - 1 ? width : cell.Right - 1;
                const int pieceRight = cell.Left + pieceWidth - 1; // last column the copy paints
                ASSERT_GE(pieceRight, cell.Right - 2);
                ASSERT_LE(pieceRight, sharedLimit);
                const int pieceBottom = cell.Top + geometry.PieceSize().height() - 1;
                ASSERT_GE(pieceBottom, cell.Bottom - 2);
                ASSERT_LE(pieceBottom, sharedLimit);
            }
        }
    }
}

// Every pixel belongs to a cell whose rectangle contains it, and neighbouring
// cells share exactly one column (their grid line).
TEST(BoardGeometryCellAt, AgreesWithCellRect)
{
    for (int width : {24, 99, 200, 300, 609, 640}) {
        for (int n = 1; n <= 12; ++n) {
            const BoardGeometry geometry{width, 50, n};
            for (int x = 0; x < width; ++x) {
                const CellIndex cell = geometry.CellAt(x, 0);
                const PixelRect rect = geometry.CellRect(cell.Column, 0);
                ASSERT_TRUE(x >= rect.Left && x < rect.Right) << "W=" << width << " N=" << n << " x=" << x;
            }
            for (int column = 0; column + 1 < n; ++column)
                ASSERT_EQ(geometry.CellRect(column, 0).Right - 1, geometry.CellRect(column + 1, 0).Left);
        }
    }
}

} // namespace
