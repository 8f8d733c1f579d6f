// Where the program finds its modules and help and keeps the player's files:
// beside itself in a program folder, per user when installed under a prefix.
#pragma once

#include <QString>

struct ProgramLocations {
    // True when the program runs from an installed prefix (bin/ beside
    // share/mirvala/); false in a program folder that keeps everything beside
    // the program.
    bool Installed = false;
    // Every folder below ends with a separator.
    // The language modules lie here, named after the program file.
    QString ModuleDir;
    QString HelpDir;
    // The sound output module.
    QString SoundModuleDir;
    // ZVRK.ini lies here; the developer keys' resource scripts are written
    // to the player's data folder below.
    QString SettingsDir;
    // The player's own folder: JPEG/ and WAV/ lie in it.
    QString PlayerDir;

    // A program folder: every file beside the program in `programDir`.
    static ProgramLocations BesideProgram(const QString& programDir);
};

// The per-user base folders an installed program keeps its files under
// (XDG configuration and data homes), passed in so the rule is tested alone.
struct UserFolders {
    QString ConfigHome;
    QString DataHome;
};

// Decides from the layout alone, never by trying to write: the program is
// installed when its folder is `<prefix>/<bin folder>` and
// `<prefix>/<data folder>/mirvala/` is a folder. Otherwise everything lies
// beside the program, as in the folder the build lays out, or any copy of it.
ProgramLocations LocateProgramFiles(const QString& programDir, const UserFolders& user);
// The same with the user's folders as QStandardPaths gives them.
ProgramLocations LocateProgramFiles(const QString& programDir);

// Creates the settings folder of an installed program (a program folder
// exists already); false when it cannot be made. The writer's own error
// names the file then.
bool MakeSettingsDir(const ProgramLocations& locations);
