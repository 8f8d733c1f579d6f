// Placement of the main window in the work area and on the screen.
#include "view/WindowPlacement.h"

#include <gtest/gtest.h>

namespace {

// Checks two placement rules with plain numbers, so no window is opened. The table covers centring
// in a work area, which may be offset and may be smaller than the window; the later tests cover
// the first position on a screen, which does not go below zero.
struct CentredCase {
    const char* name;
    QRect workArea;
    QSize outer;
    QPoint expected;
};

class CentredWindow : public ::testing::TestWithParam<CentredCase> {};

TEST_P(CentredWindow, HalvesTruncatingTowardZero)
{
    const CentredCase& c = GetParam();
    EXPECT_EQ(CentredWindowPosition(c.workArea, c.outer), c.expected);
}

// For a width of 1001 in 800, -201 / 2 gives -100, where rounding down would give -101. The work
// area's offset is added after halving: 60 - 130.
const CentredCase centredCases[] = {
    {"fits", QRect(0, 0, 800, 600), QSize(400, 300), QPoint(200, 150)},
    {"odd_difference_rounds_down", QRect(0, 0, 800, 600), QSize(401, 301), QPoint(199, 149)},
    {"wider_than_work_area", QRect(0, 0, 800, 600), QSize(1001, 300), QPoint(-100, 150)},
    {"taller_than_work_area", QRect(0, 0, 800, 600), QSize(400, 803), QPoint(200, -101)},
    {"work_area_offset_by_task_bar", QRect(60, 30, 740, 570), QSize(400, 300), QPoint(230, 165)},
    {"offset_and_too_wide", QRect(60, 0, 740, 600), QSize(1001, 300), QPoint(60 - 130, 150)},
};

INSTANTIATE_TEST_SUITE_P(Cases, CentredWindow, ::testing::ValuesIn(centredCases),
    [](const ::testing::TestParamInfo<CentredCase>& param) { return std::string(param.param.name); });

TEST(FirstShowPosition, CentredOnScreen)
{
    EXPECT_EQ(FirstShowPosition(QSize(1024, 768), QSize(400, 301)), QPoint(312, 233));
}

TEST(FirstShowPosition, RaisedToZeroWhenLargerThanScreen)
{
    // Centring alone would give (-100, -50).
    EXPECT_EQ(FirstShowPosition(QSize(800, 600), QSize(1001, 700)), QPoint(0, 0));
    // Each axis is limited separately: x is raised to 0, y stays at 150.
    EXPECT_EQ(FirstShowPosition(QSize(800, 600), QSize(1001, 300)), QPoint(0, 150));
}

} // namespace
