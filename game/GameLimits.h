// Every bound of the game's numbers in one place: the densities, the speeds,
// the speed slider's scale and the hit rate. The settings file, the options
// dialog, the best times and the bounds on what a form definition may set
// read them here.
#pragma once

#include <algorithm>

// Densities: the grid is N x N cells. The options dialog offers exactly these,
// and anything else that reaches the program is brought into this range.
constexpr int MinGridSize = 2;
constexpr int MaxGridSize = 12;
constexpr int DefaultGridSize = 5;

// Speeds: the game timer's beat in milliseconds. The slider gives 200..800;
// a form's timer accepts up to a minute, a beat slow enough to be a pause but
// never a timer that is off. The settings file's speed is kept as it is read
// (see RunnableBeat), and a best-times row takes any beat a game runs at.
constexpr int DefaultSpeed = 500;
constexpr int MinSpeed = 200; // the fastest beat: a faster one is unplayable
constexpr int MaxSpeed = 60000;

// The speed slider: position p stands for a beat of 800 - 60 p ms, so the
// left end (0) is the slowest beat and the right end (10) the fastest.
constexpr int SlowestSpeedPosition = 0;
constexpr int FastestSpeedPosition = 10;
constexpr int SlowestSliderSpeed = 800;
constexpr int SliderSpeedStep = 60; // ms a position

// The position of a beat: integer division truncating toward zero (530 ms
// gives 4), then clamped to the slider's 0..10; wide enough that no interval
// overflows.
constexpr int SpeedPosition(int interval)
{
    const long long position = (SlowestSliderSpeed - static_cast<long long>(interval)) / SliderSpeedStep;
    return static_cast<int>(std::clamp<long long>(position, SlowestSpeedPosition, FastestSpeedPosition));
}

// The beat of a position, the position first clamped to 0..10: no position
// gives a beat faster than MinSpeed, slower than 800 ms, or overflows.
constexpr int SpeedInterval(int position)
{
    return SlowestSliderSpeed - std::clamp(position, SlowestSpeedPosition, FastestSpeedPosition) * SliderSpeedStep;
}

// The beat the game timer runs for a stored speed: the speed itself, however
// fast or slow, except 0 or below, which no timer can keep (it would never
// fire, or fire at every turn of the event loop): that one runs at the default.
// The stored speed stays as it is, for the options dialog and the exit.
constexpr int RunnableBeat(int speed)
{
    return speed > 0 ? speed : DefaultSpeed;
}

static_assert(SpeedInterval(FastestSpeedPosition) == MinSpeed, "the slider's fastest beat is the game's fastest");
static_assert(SpeedInterval(SlowestSpeedPosition) <= MaxSpeed, "every slider beat can be stored");
static_assert(SpeedPosition(DefaultSpeed) == 5 && SpeedInterval(5) == DefaultSpeed, "the default beat is on the scale");
static_assert(MinGridSize <= DefaultGridSize && DefaultGridSize <= MaxGridSize, "the default density is playable");

// The hit rate is a whole per cent: hits never outnumber counted presses.
constexpr int MaxHitRate = 100;
