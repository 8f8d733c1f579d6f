// The program's two forms, created in their order: the main window with its
// first game, then the options dialog, read from the current language and
// wired to the main window.
#pragma once

#include "settings/Moznosti.h"
#include "shell/ZVRK.h"

#include <QString>
#include <functional>
#include <memory>

struct ProgramForms {
    // Declared in creation order, so the dialog goes first when both go.
    std::unique_ptr<TZVRKFm> Main;
    std::unique_ptr<TMoznostiFm> Options;
};

// afterMainForm, when given, runs between the two creations.
ProgramForms CreateProgramForms(const QString& programDir, const std::function<void()>& afterMainForm = {});
