// The installed or folder layout of the program's files.
#include "shell/ProgramLocations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

// The install's folders relative to the prefix, fixed when the build is
// configured (shell/CMakeLists.txt); a build without them uses the usual ones.
#ifndef MIRVALA_INSTALL_PROGRAM_DIR
#define MIRVALA_INSTALL_PROGRAM_DIR "bin"
#endif
#ifndef MIRVALA_INSTALL_DATA_DIR
#define MIRVALA_INSTALL_DATA_DIR "share/mirvala"
#endif
#ifndef MIRVALA_INSTALL_SOUND_MODULE_DIR
#define MIRVALA_INSTALL_SOUND_MODULE_DIR "lib/mirvala"
#endif

namespace {

QString WithSeparator(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// `relative` under `prefix`, with a separator.
QString Under(const QString& prefix, const QString& relative)
{
    return WithSeparator(QDir::cleanPath(QDir(prefix).filePath(relative)));
}

// The prefix of `programDir` when it ends with the layout's program folder;
// empty otherwise.
QString PrefixOf(const QString& programDir, const InstallLayout& layout)
{
    const QString dir = QDir::cleanPath(programDir);
    const QString programSuffix = QLatin1Char('/') + QDir::cleanPath(layout.ProgramDir);
    if (!dir.endsWith(programSuffix))
        return QString();
    const QString prefix = dir.left(dir.size() - programSuffix.size());
    return prefix.isEmpty() ? QStringLiteral("/") : prefix;
}

// The prefix when `programDir` lies in an installed layout; empty otherwise.
QString InstalledPrefix(const QString& programDir, const InstallLayout& layout)
{
    const QString prefix = PrefixOf(programDir, layout);
    if (prefix.isEmpty() || !QFileInfo(Under(prefix, layout.DataDir)).isDir())
        return QString();
    return prefix;
}

// The per-user folders' name, the same whatever the program file is called.
const QLatin1String UserFolderName("mirvala");

} // namespace

InstallLayout InstallLayout::Configured()
{
    return InstallLayout{QStringLiteral(MIRVALA_INSTALL_PROGRAM_DIR), QStringLiteral(MIRVALA_INSTALL_DATA_DIR),
        QStringLiteral(MIRVALA_INSTALL_SOUND_MODULE_DIR)};
}

ProgramLocations ProgramLocations::BesideProgram(const QString& programDir)
{
    const QString dir = WithSeparator(programDir);
    ProgramLocations beside;
    beside.ModuleDir = dir;
    beside.HelpDir = dir + QStringLiteral("Help/");
    beside.SoundModuleDir = dir;
    beside.SettingsDir = dir;
    beside.PlayerDir = dir;
    return beside;
}

ProgramLocations LocateProgramFiles(const QString& programDir, const UserFolders& user, const InstallLayout& layout)
{
    const QString prefix = InstalledPrefix(programDir, layout);
    // The user's folders must be known too: with no home at all there is no
    // place of the player's own, and the folder beside the program is used.
    if (prefix.isEmpty() || user.ConfigHome.isEmpty() || user.DataHome.isEmpty())
        return ProgramLocations::BesideProgram(programDir);
    ProgramLocations installed;
    installed.Installed = true;
    installed.ModuleDir = Under(prefix, layout.DataDir);
    installed.HelpDir = installed.ModuleDir + QStringLiteral("Help/");
    installed.SoundModuleDir = Under(prefix, layout.SoundModuleDir);
    installed.SettingsDir = WithSeparator(WithSeparator(user.ConfigHome) + UserFolderName);
    installed.PlayerDir = WithSeparator(WithSeparator(user.DataHome) + UserFolderName);
    return installed;
}

ProgramLocations LocateProgramFiles(const QString& programDir)
{
    // A program folder reads no environment: the user's folders are asked
    // for only when the layout is an install.
    ProgramLocations found;
    if (InstalledPrefix(programDir, InstallLayout::Configured()).isEmpty()) {
        found = ProgramLocations::BesideProgram(programDir);
    } else {
        const UserFolders user{QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)};
        found = LocateProgramFiles(programDir, user);
    }
    found.ProgramName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    return found;
}

bool MakeSettingsDir(const ProgramLocations& locations)
{
    if (!locations.Installed)
        return true;
    return QDir().mkpath(locations.SettingsDir);
}
