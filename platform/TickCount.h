// The system's tick count: milliseconds of a monotonic clock since an
// arbitrary start, truncated to 32 bits so that it wraps to 0.
#pragma once

#include <cstdint>

uint32_t SystemTickCount();
