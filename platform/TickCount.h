// Milliseconds of a monotonic clock as a 32-bit count that wraps to 0, the
// unit of every play-clock sum and difference. Tests replace the source.
#pragma once

#include <cstdint>

class TickSource {
public:
    virtual ~TickSource() = default;
    virtual uint32_t Now() = 0;
};

// The real clock: milliseconds since an arbitrary start, truncated to 32 bits.
class SystemTickSource final : public TickSource {
public:
    uint32_t Now() override;
};
