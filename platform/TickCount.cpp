// The system's 32-bit millisecond tick count.
#include "platform/TickCount.h"

#include <QElapsedTimer>

uint32_t SystemTickCount()
{
    // The monotonic clock's reference is the system start on Linux, like the
    // tick count that the game's clock arithmetic was made for.
    QElapsedTimer clock;
    clock.start();
    return static_cast<uint32_t>(static_cast<uint64_t>(clock.msecsSinceReference()));
}
