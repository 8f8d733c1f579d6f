// Board layout and counting: resizing keeps the shared block, clearing keeps the lit cell.
#include "game/Board.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Rows of a board written top row first, 'x' uncovered, '.' covered.
Board BoardFrom(const std::vector<std::string>& rows)
{
    // The rows must form a square: their number sets both sides of the grid, and each string is
    // indexed up to that number.
    Board board;
    // GridSize is only the size asked for; the cells change when ResizeBoard lays them, so it has
    // to be set first.
    board.GridSize = static_cast<int>(rows.size());
    board.ResizeBoard();
    for (int row = 0; row < board.GridSize; ++row)
        for (int column = 0; column < board.GridSize; ++column)
            board.SetUncovered(column, row, rows[row][column] == 'x');
    return board;
}

// The reverse of BoardFrom. It goes by LaidSize, the grid that really exists, so an empty grid
// gives no rows.
std::vector<std::string> RowsOf(const Board& board)
{
    std::vector<std::string> rows(board.LaidSize(), std::string(board.LaidSize(), '.'));
    for (int column = 0; column < board.LaidSize(); ++column)
        for (int row = 0; row < board.LaidSize(); ++row)
            if (board.IsUncovered(column, row))
                rows[row][column] = 'x';
    return rows;
}

// Both pictures are read as BoardFrom reads them, top row first.
struct ResizeCase {
    const char* name;
    std::vector<std::string> before;
    int newSize;
    std::vector<std::string> after;
};

// A cell keeps its column and row through a resize. From 7 to 5, (4,4) survives while (6,0), (0,6)
// and (6,6) go, leaving four of seven uncovered.
const ResizeCase kResizeCases[] = {
    {"grow 5 to 7 keeps the 5x5 block, new cells covered", {"x...x", ".x...", "..x..", "...x.", "x...x"}, 7,
        {"x...x..", ".x.....", "..x....", "...x...", "x...x..", ".......", "......."}},
    {"shrink 7 to 5 drops everything outside the 5x5 block",
        {"x.....x", ".x.....", "..x....", ".......", "....x..", ".......", "x.....x"}, 5,
        {"x....", ".x...", "..x..", ".....", "....x"}},
    {"same size changes nothing", {"x.", ".x"}, 2, {"x.", ".x"}},
    {"fully uncovered 3 to 2", {"xxx", "xxx", "xxx"}, 2, {"xx", "xx"}},
};

TEST(BoardTest, ResizeKeepsTheSharedBlock)
{
    for (const ResizeCase& c : kResizeCases) {
        SCOPED_TRACE(c.name);
        Board board = BoardFrom(c.before);
        board.GridSize = c.newSize;
        board.ResizeBoard();
        ASSERT_EQ(board.LaidSize(), c.newSize);
        // Cells is a vector of columns, so a resize has to change the outer vector and also each
        // column inside it.
        for (const auto& column : board.Cells)
            ASSERT_EQ(static_cast<int>(column.size()), c.newSize);
        EXPECT_EQ(RowsOf(board), c.after);
        // The count scans only the new grid.
        EXPECT_EQ(board.RevealedCount(), BoardFrom(c.after).RevealedCount());
    }
}

TEST(BoardTest, EachCellIsStoredAtItsColumnThenItsRow)
{
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            SCOPED_TRACE(std::to_string(column) + "," + std::to_string(row));
            // A fresh board for each cell, so that a count of 1 proves the write touched nothing
            // else.
            Board board = BoardFrom({"...", "...", "..."});
            board.SetUncovered(column, row, true);
            EXPECT_EQ(board.Cells[column][row], 1);
            EXPECT_EQ(board.RevealedCount(), 1) << "no other flag was touched";
            EXPECT_TRUE(board.IsUncovered(column, row));
            // On the diagonal the swapped position is the same cell, so there is nothing to tell
            // apart.
            if (column != row) {
                EXPECT_FALSE(board.IsUncovered(row, column));
            }
        }
    }
}

TEST(BoardTest, RevealedCountReadsAnyNonZeroFlagAsUncovered)
{
    Board board = BoardFrom({"...", "...", "..."});
    // Written straight into Cells because SetUncovered takes only a bool. Adding up the flags
    // would give 262; counting the non-zero ones gives 2.
    board.Cells[1][1] = 7;
    board.Cells[0][2] = 255;
    EXPECT_EQ(board.RevealedCount(), 2);
    EXPECT_TRUE(board.IsUncovered(1, 1));
}

TEST(BoardTest, ClearCoversEverythingZeroesCountersAndKeepsTheLitCell)
{
    // Three cells are uncovered and the lit one, (1,1), is covered, so clearing has flags and
    // counters to reset and a lit cell to leave alone.
    Board board = BoardFrom({"xx", "x."});
    board.LitCol = 1;
    board.LitRow = 1;
    board.CellLit = true;
    board.Hits = 3;
    board.Clicks = 5;
    board.ClearBoard();
    EXPECT_EQ(board.RevealedCount(), 0);
    EXPECT_EQ(board.Hits, 0);
    EXPECT_EQ(board.Clicks, 0);
    EXPECT_TRUE(board.CellLit);
    EXPECT_EQ(board.LitCol, 1);
    EXPECT_EQ(board.LitRow, 1);
}

TEST(BoardTest, AccessOutsideTheLaidGridIsHarmless)
{
    Board board = BoardFrom({"xx", "xx"});
    // One step past each edge of a 2x2 grid, then far outside. The first entry names std::pair so
    // that the list's type can be deduced for the others.
    for (auto [column, row] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}, {100, 100}}) {
        SCOPED_TRACE(std::to_string(column) + "," + std::to_string(row));
        EXPECT_FALSE(board.Contains(column, row));
        EXPECT_FALSE(board.IsUncovered(column, row));
        // Every laid cell is uncovered, so a write that landed on a real cell would bring the
        // count below 4.
        board.SetUncovered(column, row, false);
    }
    EXPECT_EQ(board.RevealedCount(), 4);
}

TEST(BoardTest, NegativeOrZeroSizeLaysAnEmptyGrid)
{
    for (int size : {0, -1, -1000}) {
        SCOPED_TRACE(size);
        // Starts from a laid 2x2 grid, so the resize really has cells to drop.
        Board board = BoardFrom({"x.", ".x"});
        board.GridSize = size;
        board.ResizeBoard();
        EXPECT_EQ(board.LaidSize(), 0);
        EXPECT_EQ(board.RevealedCount(), 0);
        EXPECT_TRUE(board.IsComplete());
    }
}

TEST(BoardTest, ABoardNeverLaidHoldsNoCellUntilItsFirstLaying)
{
    Board board;
    EXPECT_FALSE(board.Contains(0, 0));
    // The write is dropped and not kept for later: the first laying below still finds no cell
    // uncovered.
    board.SetUncovered(0, 0, true);
    EXPECT_FALSE(board.IsUncovered(0, 0));
    EXPECT_EQ(board.RevealedCount(), 0);
    EXPECT_TRUE(board.IsComplete()) << "nothing is covered on no grid";
    board.UncoverAll();
    EXPECT_EQ(board.LaidSize(), 0);

    // GridSize was never set here, so the size laid is the one a new board starts with.
    board.ResizeBoard();
    EXPECT_EQ(board.LaidSize(), DefaultGridSize);
    EXPECT_EQ(board.RevealedCount(), 0) << "a first laying covers every cell";
    EXPECT_FALSE(board.IsComplete());
    // Columns and rows run from 0 to the size less one.
    EXPECT_TRUE(board.Contains(DefaultGridSize - 1, DefaultGridSize - 1));
    EXPECT_FALSE(board.Contains(DefaultGridSize, 0));
}

} // namespace
