// The program's objects, created in their order: the main window and the
// game session it shows (whose start lays the first game). The window builds
// its options dialog and best-times window itself, when an event first needs
// them.
#pragma once

#include "shell/GameSession.h"
#include "shell/SystemTickSource.h"
#include "shell/widgets/ZVRK.h"

#include <QString>
#include <memory>

struct ProgramForms {
    // The play clock: the system's tick count. First, as the session reads it.
    std::unique_ptr<TickSource> Ticks;
    // Declared before the window, so it outlives it: the window's destruction
    // writes the settings through the session.
    std::unique_ptr<GameSession> Session;
    std::unique_ptr<TZVRKFm> Main;
};

ProgramForms CreateProgramForms(const ProgramLocations& locations);
