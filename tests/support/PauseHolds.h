// The pause holds a game waits on, counted as the player finds them: the
// pause command given again and again until the game runs. Counting ends the
// holds, so a test counts last, or starts afresh after it.
#pragma once

#include "game/GameEngine.h"

// The holds counted on the engine's game: the presses of the pause command it
// takes to run again. A game out of play (finished or starting) gets a new
// one first, which keeps the holds; a running game is paused by the first
// press, its own hold, which is not counted. Leaves the game running with no
// hold counted; -1 when the pause command never resumes it.
inline int CountPauseHolds(GameEngine& engine)
{
    if (engine.State() == TGameState::Hotovo || engine.State() == TGameState::Spustim)
        engine.PrepareBoard(true);
    int own = 0;
    if (engine.State() == TGameState::Hra) {
        engine.TogglePause();
        own = 1;
    }
    constexpr int most = 100;
    for (int presses = 1; presses <= most; ++presses) {
        engine.TogglePause();
        if (engine.State() == TGameState::Hra)
            return presses - own;
    }
    return -1;
}
