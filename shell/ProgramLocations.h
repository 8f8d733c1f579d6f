// Where the program finds its modules and help and keeps the player's files:
// beside itself in a program folder, per user when installed under a prefix.
#pragma once

#include "platform/FailureReason.h"

#include <QString>

#include <functional>

// The program's file name as the build makes it.
constexpr const char* ProgramFileName = "mirvala";

struct ProgramLocations {
    // True when the program runs from an installed prefix (its binary in the
    // layout's program folder, its data folder beside); false in a program
    // folder that keeps everything beside the program.
    bool Installed = false;
    // The program's own file name: the language modules are named after it
    // ("mirvala.ENU"), so a renamed copy looks for modules of its new name.
    QString ProgramName = QLatin1String(ProgramFileName);
    // Every folder below ends with a separator.
    // The language modules lie here.
    QString ModuleDir;
    QString HelpDir;
    // The sound output module.
    QString SoundModuleDir;
    // ZVRK.ini lies here; the developer keys' resource scripts are written
    // to the player's data folder below.
    QString SettingsDir;
    // The player's own folder: JPEG/ and WAV/ lie in it.
    QString PlayerDir;
    // An installed program that found no home folder for its account keeps
    // the player's files (settings and player's folder) beside itself, its
    // own files where they were installed; a failure to write says so.
    bool NoHome = false;

    // A program folder: every file beside the program in `programDir`.
    static ProgramLocations BesideProgram(const QString& programDir);
};

// Where an install puts the program's files, each folder relative to the
// prefix: `bin`, `share/mirvala` and `lib/mirvala` by default, `games`,
// `share/games/mirvala` and `lib/games/mirvala` as Debian lays out games.
struct InstallLayout {
    QString ProgramDir;
    // The language modules, with the help in its Help/.
    QString DataDir;
    QString SoundModuleDir;

    // The folders the build was configured with (they are compiled in).
    static InstallLayout Configured();
};

// The per-user base folders an installed program keeps its files under
// (XDG configuration and data homes), passed in so the rule is tested alone.
struct UserFolders {
    QString ConfigHome;
    QString DataHome;
};

// What the base folders are made from: the environment's HOME,
// XDG_CONFIG_HOME and XDG_DATA_HOME, and the account's home folder in the
// password database (read only when HOME is unset or empty).
struct UserEnvironment {
    QString Home;
    QString ConfigHome;
    QString DataHome;
    std::function<QString()> AccountHome;

    // The process's own environment and account.
    static UserEnvironment OfProcess();
};

// The base-directory rules as desktop programs keep them: an XDG_*_HOME that
// is not an absolute path is ignored as if unset; the home is HOME when it is
// an absolute path, else the account's home from the password database; the
// defaults are <home>/.config and <home>/.local/share. Both are empty when no
// home is known.
UserFolders UserFoldersOf(const UserEnvironment& environment);

// Decides from the layout alone, never by trying to write: the program is
// installed when its folder is `<prefix>/<program folder>` and
// `<prefix>/<data folder>` is a folder. Otherwise everything lies beside the
// program, as in the folder the build lays out, or any copy of it.
ProgramLocations LocateProgramFiles(
    const QString& programDir, const UserFolders& user, const InstallLayout& layout = InstallLayout::Configured());
// The same with the user's folders of this process (UserFoldersOf) and the
// running program's own file name.
ProgramLocations LocateProgramFiles(const QString& programDir);

// Creates the settings folder of an installed program and the folders above
// it (a program folder exists already). Returns why it cannot be made (a
// read-only file system, no permission, a file in the way, a link to a
// folder that does not exist: none is made for it); no reason when it is
// there.
FailureReason MakeSettingsDir(const ProgramLocations& locations);
