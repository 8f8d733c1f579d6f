// The program's objects, created in their order: the main window, the game
// session it shows (whose start lays the first game); then, when an event
// first needs them, the options dialog and the best-times window, built in
// the session's language (the built-in definitions with the module's in use
// over them) and editing the session.
#pragma once

#include "settings/Moznosti.h"
#include "shell/BestTimesDialog.h"
#include "shell/GameSession.h"
#include "shell/ZVRK.h"

#include <QString>
#include <memory>

struct ProgramForms {
    // Declared before the window, so it outlives it: the window's destruction
    // writes the settings through the session.
    std::unique_ptr<GameSession> Session;
    std::unique_ptr<TZVRKFm> Main;
    // Children of the main window, which owns them; built at the first call
    // when no event has built them yet.
    TMoznostiFm* Options() const;
    TNejlepsiCasyFm* BestTimes() const;
};

ProgramForms CreateProgramForms(const ProgramLocations& locations);
// Every file beside the program in `programDir`.
ProgramForms CreateProgramForms(const QString& programDir);
