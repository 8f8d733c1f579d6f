// Every bound and every default of the game's numbers in one place: the
// densities, the speeds and the speed slider's scale, the colours, the sound
// mode and the hit rate. The settings file, the options dialog, the sound
// cues, the best times and the bounds on what a form definition may set read
// them here.
#pragma once

#include "game/TSoundMode.h"

#include <algorithm>
#include <climits>
#include <cstdint>

// Densities: the grid is N x N cells. The options dialog offers exactly these,
// and anything else that reaches the program is brought into this range.
constexpr int MinGridSize = 2;
constexpr int MaxGridSize = 12;
constexpr int DefaultGridSize = 5;

// Speeds: the game timer's beat in milliseconds. The settings file's speed is
// kept as it is read (see RunnableBeat); each range below holds where it says.
struct SpeedRange {
    int Fastest;
    int Slowest;
    constexpr bool Holds(long long speed) const { return speed >= Fastest && speed <= Slowest; }
};
// The options dialog's slider: 200 ms, a faster beat being unplayable, to 800.
constexpr SpeedRange SliderSpeeds{200, 800};
// A form definition's game timer: up to a minute, a beat slow enough to be a
// pause but never a timer that is off.
constexpr SpeedRange DefinitionSpeeds{SliderSpeeds.Fastest, 60000};
// A beat a timer can keep, and so the speed of a best-times row: any positive one.
constexpr SpeedRange RunnableSpeeds{1, INT_MAX};
constexpr int DefaultSpeed = 500;

// The speed slider: position p stands for a beat of 800 - 60 p ms, so the
// left end (0) is the slowest beat and the right end (10) the fastest.
constexpr int SlowestSpeedPosition = 0;
constexpr int FastestSpeedPosition = 10;
constexpr int SliderSpeedStep = 60; // ms a position

// The position of a beat: integer division truncating toward zero (530 ms
// gives 4), then clamped to the slider's 0..10; wide enough that no interval
// overflows.
constexpr int SpeedPosition(int interval)
{
    const long long position = (SliderSpeeds.Slowest - static_cast<long long>(interval)) / SliderSpeedStep;
    return static_cast<int>(std::clamp<long long>(position, SlowestSpeedPosition, FastestSpeedPosition));
}

// The beat of a position, the position first clamped to 0..10: no position
// gives a beat faster than MinSpeed, slower than 800 ms, or overflows.
constexpr int SpeedInterval(int position)
{
    return SliderSpeeds.Slowest - std::clamp(position, SlowestSpeedPosition, FastestSpeedPosition) * SliderSpeedStep;
}

// The beat the game timer runs for a stored speed: the speed itself, however
// fast or slow, except 0 or below, which no timer can keep (it would never
// fire, or fire at every turn of the event loop): that one runs at the default.
// The stored speed stays as it is, for the options dialog and the exit.
constexpr int RunnableBeat(int speed)
{
    return RunnableSpeeds.Holds(speed) ? speed : DefaultSpeed;
}

static_assert(SpeedInterval(FastestSpeedPosition) == SliderSpeeds.Fastest, "the slider's fastest beat is its range's");
static_assert(SpeedInterval(SlowestSpeedPosition) == SliderSpeeds.Slowest, "the slider's slowest beat is its range's");
static_assert(DefinitionSpeeds.Holds(SliderSpeeds.Slowest), "every slider beat can be read from a definition");
static_assert(SpeedPosition(DefaultSpeed) == 5 && SpeedInterval(5) == DefaultSpeed, "the default beat is on the scale");
static_assert(MinGridSize <= DefaultGridSize && DefaultGridSize <= MaxGridSize, "the default density is playable");

// The hit rate is a whole per cent: hits never outnumber counted presses.
constexpr int MaxHitRate = 100;

// Colours of a first start, 0x00BBGGRR as the settings file stores them.
constexpr std::uint32_t DefaultGridColor = 0xFF0000; // blue
constexpr std::uint32_t DefaultBackColor = 0x808080; // grey
// The sound mode of a first start: the standard cues.
constexpr TSoundMode DefaultSoundMode = TSoundMode::Standard;
