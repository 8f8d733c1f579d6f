// The four states of a game, kept in one byte with the fixed values 0 to 3.
#pragma once

#include <cstdint>

enum class TGameState : std::uint8_t {
    Hotovo = 0, // finished: every cell uncovered and the result reported
    Hra = 1, // a game is running; both timers beat
    Pausa = 2, // held by one or more pause holds
    Spustim = 3, // starting: no game has begun yet
};
