// The program's objects, created in their order: the main window, the game
// session it shows (whose start lays the first game), then the options dialog
// and the best-times window, built in the session's language (the built-in
// definitions with the module's in use over them) and editing the session.
#pragma once

#include "settings/Moznosti.h"
#include "shell/BestTimesDialog.h"
#include "shell/GameSession.h"
#include "shell/ZVRK.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

struct ProgramForms {
    // Declared before the window, so it outlives it: the window's destruction
    // writes the settings through the session.
    std::unique_ptr<GameSession> Session;
    std::unique_ptr<TZVRKFm> Main;
    // A child of the main window, which owns it.
    QPointer<TMoznostiFm> Options;
    QPointer<TNejlepsiCasyFm> BestTimes;
};

// afterMainForm, when given, runs after the first game is laid and before the
// options dialog is created.
ProgramForms CreateProgramForms(const ProgramLocations& locations, const std::function<void()>& afterMainForm = {});
// Every file beside the program in `programDir`.
ProgramForms CreateProgramForms(const QString& programDir, const std::function<void()>& afterMainForm = {});
