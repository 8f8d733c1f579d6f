// The play clock's real time source: the system's tick count.
#pragma once

#include "game/TickSource.h"
#include "platform/TickCount.h"

class SystemTickSource final : public TickSource {
public:
    uint32_t Now() override { return SystemTickCount(); }
};
