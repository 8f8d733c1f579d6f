// What the options dialog edits: the game's speed, density, colours and sound
// mode, read in one call when it opens and applied in one call by "OK".
#pragma once

#include "settings/Settings.h"

class OptionsTarget {
public:
    virtual ~OptionsTarget() = default;

    // The values as the game holds them now.
    virtual TSettings Options() const = 0;
    // Stores the speed, density, colours and sound mode of `options` (a value
    // equal to the one held is no change; ExternalOnly is never changed here),
    // then, when relayBoard is set, re-lays the current game with the new
    // density and colours.
    virtual void ApplyOptions(const TSettings& options, bool relayBoard) = 0;
};
