// The densities the game is made for: the options dialog offers exactly these,
// and anything else that reaches the program is brought into this range.
#pragma once

constexpr int MinGridSize = 2;
constexpr int MaxGridSize = 12;
constexpr int DefaultGridSize = 5;
