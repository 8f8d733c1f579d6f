// The play clock's time source: milliseconds as a 32-bit count that wraps to
// 0, the unit of every play-clock sum and difference. Tests replace it.
#pragma once

#include <cstdint>

class TickSource {
public:
    virtual ~TickSource() = default;
    virtual uint32_t Now() = 0;
};
