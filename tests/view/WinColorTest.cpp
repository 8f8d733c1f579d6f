// Conversion between the program's 0x00BBGGRR colours and Qt's colours.
#include "platform/WinColor.h"

#include <gtest/gtest.h>

namespace {

// The table pairs each 0x00BBGGRR value with its Qt colour, and one parameterised test converts
// every pair in both directions, through QRgb and through QColor. The single tests after it cover
// what the table cannot: values beyond 24 bits, alpha, and an invalid QColor.
struct ColorCase {
    const char* name;
    WinColor win;
    QRgb rgb;
};

class WinColorConversion : public ::testing::TestWithParam<ColorCase> {};

TEST_P(WinColorConversion, BothWays)
{
    const ColorCase& c = GetParam();
    EXPECT_EQ(WinColorToRgb(c.win), c.rgb);
    EXPECT_EQ(WinColorToQColor(c.win), QColor::fromRgb(c.rgb));
    EXPECT_EQ(RgbToWinColor(c.rgb), c.win & 0xFFFFFFu);
    EXPECT_EQ(QColorToWinColor(QColor::fromRgb(c.rgb)), c.win & 0xFFFFFFu);
}

// Grey and black read the same in either byte order; the other rows would expose swapped channels.
// In 0x123456 the low byte 0x56 is red and 0x12 is blue.
const ColorCase colorCases[] = {
    {"blue_in_high_byte", 0xFF0000, qRgb(0, 0, 0xFF)},
    {"red_in_low_byte", 0x0000FF, qRgb(0xFF, 0, 0)},
    {"grey", 0x808080, qRgb(0x80, 0x80, 0x80)},
    {"mixed", 0x123456, qRgb(0x56, 0x34, 0x12)},
    {"black", 0x000000, qRgb(0, 0, 0)},
};

INSTANTIATE_TEST_SUITE_P(Cases, WinColorConversion, ::testing::ValuesIn(colorCases),
    [](const ::testing::TestParamInfo<ColorCase>& param) { return std::string(param.param.name); });

// A value above 0xFFFFFF is no colour the program makes; it paints clamped
// to the colours' range, as white, whatever its low bits.
TEST(WinColor, AValueAboveTheColoursPaintsClampedToWhite)
{
    // Masking off the high byte would turn 0x01000000 black, so these values tell clamping from
    // masking.
    for (const WinColor value : {0x01000000u, 0x7F00FF00u, 0x80000005u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(WinColorToRgb(value), qRgb(0xFF, 0xFF, 0xFF));
        EXPECT_EQ(WinColorToQColor(value), QColor(Qt::white));
    }
    EXPECT_EQ(WinColorToRgb(0xFFFFFF), qRgb(0xFF, 0xFF, 0xFF));
    // One below the limit is still an ordinary colour, with red at 0xFE.
    EXPECT_EQ(WinColorToRgb(0xFFFFFE), qRgb(0xFE, 0xFF, 0xFF));
}

TEST(WinColor, AlphaOfQtColourIsIgnored)
{
    EXPECT_EQ(RgbToWinColor(qRgba(0x11, 0x22, 0x33, 0x00)), 0x332211u);
}

TEST(WinColor, InvalidQColorReadsAsBlack)
{
    EXPECT_EQ(QColorToWinColor(QColor()), 0u);
}

} // namespace
