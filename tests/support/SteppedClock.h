// The tick clock of the tests: it stands still until a test moves it, so
// play times and sound lengths are exact.
#pragma once

#include "game/TickSource.h"

#include <cstdint>

class SteppedClock final : public TickSource {
public:
    explicit SteppedClock(std::uint32_t start = 100000)
        : now(start)
    {
    }
    std::uint32_t Now() override { return now; }
    void Advance(std::uint32_t ms) { now += ms; }
    std::uint32_t now;
};
