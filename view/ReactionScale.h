// The one colour scale of reaction times: 150 ms to 1000 ms, times outside
// clamped to its ends, along the viridis ramp (ordered in lightness and told
// apart with every common form of colour blindness): fast is light yellow,
// slow dark violet.
#pragma once

#include <QColor>

inline constexpr int ReactionScaleFastMs = 150;
inline constexpr int ReactionScaleSlowMs = 1000;

QColor ReactionColour(int ms);
