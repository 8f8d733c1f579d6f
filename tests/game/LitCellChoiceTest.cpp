// The draw of the next lit cell: what it rejects, in which order it draws, and
// that every eligible cell is reachable.
#include "game/LitCellChoice.h"

#include "GameFakes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Turns rows of text into a board, where x marks an uncovered cell, and lets ChooseCellToLight
// draw on it from a scripted or a seeded random source. The text is indexed row first but the
// board takes the column first, and the rows must form a square because their number sets the grid
// size. The lit position passed in is the previous one, which the draw avoids unless it is the
// last covered cell.
Board BoardFrom(const std::vector<std::string>& rows, int litCol, int litRow)
{
    Board board;
    board.GridSize = static_cast<int>(rows.size());
    board.ResizeBoard();
    for (int row = 0; row < board.GridSize; ++row)
        for (int column = 0; column < board.GridSize; ++column)
            board.SetUncovered(column, row, rows[row][column] == 'x');
    board.LitCol = litCol;
    board.LitRow = litRow;
    return board;
}

struct DrawCase {
    const char* name;
    std::vector<std::string> rows;
    int litCol, litRow;
    std::vector<int> script; // column, row, column, row, ...
    int expectedColumn, expectedRow;
};

// The expected cell is the last pair of its script, and the pairs before it must be refused. With
// (2,0) and (1,2) covered and (2,0) lit before, (2,0) is refused twice and (1,2) taken; were (2,0)
// the only covered cell, it would be accepted.
const DrawCase kDrawCases[] = {
    {"first covered candidate that is not the previous cell", {"...", "...", "..."}, 0, 0, {2, 1}, 2, 1},
    {"the column is drawn before the row", {"...", "...", "..."}, 0, 0, {0, 2}, 0, 2},
    {"previous position rejected while other cells are covered", {"...", "...", "..."}, 1, 1, {1, 1, 1, 2}, 1, 2},
    {"uncovered candidates rejected", {"xx.", "...", "..."}, 2, 2, {0, 0, 1, 0, 2, 0}, 2, 0},
    {"last covered cell accepted although it was lit before", {"xxx", "xx.", "xxx"}, 2, 1, {0, 0, 2, 1}, 2, 1},
    {"last covered cell that was not lit before", {"xxx", "x.x", "xxx"}, 0, 0, {0, 0, 1, 1}, 1, 1},
    {"two covered: the previous one is still refused", {"xx.", "xxx", "x.x"}, 2, 0, {2, 0, 2, 0, 1, 2}, 1, 2},
    {"previous position outside a shrunken grid never matches", {"..", ".."}, 4, 4, {0, 0}, 0, 0},
};

TEST(LitCellChoiceTest, ScriptedDraws)
{
    for (const DrawCase& c : kDrawCases) {
        SCOPED_TRACE(c.name);
        const Board board = BoardFrom(c.rows, c.litCol, c.litRow);
        ScriptedRandom random;
        random.script.assign(c.script.begin(), c.script.end());
        const auto cell = ChooseCellToLight(board, random);
        ASSERT_TRUE(cell.has_value());
        EXPECT_EQ(cell->column, c.expectedColumn);
        EXPECT_EQ(cell->row, c.expectedRow);
        EXPECT_TRUE(random.script.empty()) << "every scripted draw is used, none more";
    }
}

// A full or empty board must be noticed before drawing, since repeating the draw until a covered
// cell turns up would never end.
TEST(LitCellChoiceTest, NoCoveredCellMeansNoDrawAtAll)
{
    ScriptedRandom random;
    EXPECT_FALSE(ChooseCellToLight(BoardFrom({"xx", "xx"}, 0, 0), random).has_value());
    EXPECT_FALSE(ChooseCellToLight(Board{}, random).has_value());
    EXPECT_EQ(random.draws, 0);
}

TEST(LitCellChoiceTest, EveryEligibleCellIsReachable)
{
    const Board board = BoardFrom({"x..", "...", "..x"}, 1, 1);
    // A fixed seed makes the draws the same in every run.
    SeededRandomSource random(20261216);
    std::set<std::pair<int, int>> seen;
    // With six eligible cells, 2000 draws give each about 333 chances to turn up.
    for (int i = 0; i < 2000; ++i) {
        const auto cell = ChooseCellToLight(board, random);
        ASSERT_TRUE(cell.has_value());
        seen.insert({cell->column, cell->row});
    }
    // 9 cells minus 2 uncovered minus the previous position.
    EXPECT_EQ(seen.size(), 6u);
    // The count of six alone could hide a wrong cell in place of a right one, so the three
    // excluded cells are checked by name.
    EXPECT_EQ(seen.count({1, 1}), 0u);
    EXPECT_EQ(seen.count({0, 0}), 0u);
    EXPECT_EQ(seen.count({2, 2}), 0u);
}

} // namespace
