// The speed slider's scale: each position's beat, the position an arbitrary
// stored beat opens at, and positions outside the slider.
#include "game/GameLimits.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// The slider's whole scale as the options dialog shows it: 800 ms at the
// left end down to 200 ms at the right, 60 ms a position.
constexpr int ScaleBeats[] = {800, 740, 680, 620, 560, 500, 440, 380, 320, 260, 200};

TEST(SpeedScale, EachPositionStandsForItsBeatAndOpensAtItself)
{
    ASSERT_EQ(std::size(ScaleBeats), static_cast<size_t>(FastestSpeedPosition - SlowestSpeedPosition + 1));
    for (int position = SlowestSpeedPosition; position <= FastestSpeedPosition; ++position) {
        SCOPED_TRACE(position);
        EXPECT_EQ(SpeedInterval(position), ScaleBeats[position]);
        EXPECT_EQ(SpeedPosition(ScaleBeats[position]), position);
    }
}

struct BeatCase {
    int interval;
    int position;
};

class BeatOffTheScale : public ::testing::TestWithParam<BeatCase> {};

// A beat between two positions opens at the one toward 800 ms (truncation
// toward zero); beyond either end, at that end; no value overflows.
TEST_P(BeatOffTheScale, OpensAtThePositionTruncationGives)
{
    EXPECT_EQ(SpeedPosition(GetParam().interval), GetParam().position);
}

INSTANTIATE_TEST_SUITE_P(Table, BeatOffTheScale,
    ::testing::Values(BeatCase{530, 4}, BeatCase{501, 4}, BeatCase{499, 5}, BeatCase{801, 0}, BeatCase{1000, 0},
        BeatCase{DefinitionSpeeds.Slowest, 0}, BeatCase{199, 10}, BeatCase{100, 10}, BeatCase{0, 10},
        BeatCase{-5000, 10}, BeatCase{INT_MAX, 0}, BeatCase{INT_MIN, 10}));

class PositionOffTheSlider : public ::testing::TestWithParam<BeatCase> {};

TEST_P(PositionOffTheSlider, GivesTheBeatOfTheNearestEnd)
{
    EXPECT_EQ(SpeedInterval(GetParam().position), GetParam().interval);
}

INSTANTIATE_TEST_SUITE_P(Table, PositionOffTheSlider,
    ::testing::Values(BeatCase{800, -1}, BeatCase{800, INT_MIN}, BeatCase{200, 11}, BeatCase{200, INT_MAX}));

} // namespace
