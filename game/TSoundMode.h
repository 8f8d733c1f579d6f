// The sound mode, one byte as the settings file stores it. The values the
// program sets are named; any other byte read from the file is kept as read
// and plays the cover and completion cues but nothing for a hit.
#pragma once

#include <cstdint>

enum class TSoundMode : std::uint8_t {
    Silent = 0, // no sound at any event
    Standard = 1, // the standard cues
    RandomVoices = 2, // a random one of the voices for each hit, else as Standard
};
