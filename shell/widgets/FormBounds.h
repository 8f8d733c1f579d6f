// What a form definition (built in or from a language module) may set, where
// a property's own range is narrower than the reader's general one. Each
// limit is the game's or the component's own constant, written once.
#pragma once

#include "game/GameLimits.h"
#include "platform/FormDefinitionReader.h"
#include "shell/widgets/PanelStatusBar.h"

inline const DefinitionBounds& FormBounds()
{
    static const DefinitionBounds bounds = {
        // Never faster than the game's fastest beat, never slower than the
        // slowest speed the settings file accepts (the clock timer too).
        {"Timer", "interval", DefinitionBound::Number, DefinitionSpeeds.Fastest, DefinitionSpeeds.Slowest},
        {"PanelStatusBar", "panels", DefinitionBound::ListLength, 0, PanelStatusBar::MaxPanels},
    };
    return bounds;
}
