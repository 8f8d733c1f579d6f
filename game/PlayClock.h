// The play clock: active play time in 32-bit tick-count milliseconds, every
// sum and difference taken modulo 2^32 so it survives the wrap of the count.
#pragma once

#include <cstdint>

struct PlayClock {
    // Tick count at which the current running stretch began.
    std::uint32_t StartTick = 0;
    // Active time of the earlier stretches of the current game.
    std::uint32_t PlayedMs = 0;

    void Start(std::uint32_t now)
    {
        StartTick = now;
        PlayedMs = 0;
    }
    void Pause(std::uint32_t now) { PlayedMs = RunningMs(now); }
    void Resume(std::uint32_t now) { StartTick = now; }
    // Active time while the game runs: the earlier stretches plus this one.
    std::uint32_t RunningMs(std::uint32_t now) const
    {
        return static_cast<std::uint32_t>(PlayedMs + static_cast<std::uint32_t>(now - StartTick));
    }
};
