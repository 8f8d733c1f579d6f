// The installed or folder layout of the program's files.
#include "shell/ProgramLocations.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

// The install's folders relative to the prefix, as the build installs them
// (GNUInstallDirs); a build without install rules falls back to the usual ones.
#ifndef MIRVALA_INSTALL_BINDIR
#define MIRVALA_INSTALL_BINDIR "bin"
#endif
#ifndef MIRVALA_INSTALL_DATADIR
#define MIRVALA_INSTALL_DATADIR "share"
#endif
#ifndef MIRVALA_INSTALL_LIBDIR
#define MIRVALA_INSTALL_LIBDIR "lib"
#endif

namespace {

const QLatin1String ProgramName("mirvala");

QString WithSeparator(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// The prefix of `programDir` when it ends with the bin folder; empty otherwise.
QString PrefixOf(const QString& programDir)
{
    const QString dir = QDir::cleanPath(programDir);
    const QString binSuffix = QLatin1Char('/') + QDir::cleanPath(QLatin1String(MIRVALA_INSTALL_BINDIR));
    if (!dir.endsWith(binSuffix))
        return QString();
    const QString prefix = dir.left(dir.size() - binSuffix.size());
    return prefix.isEmpty() ? QStringLiteral("/") : prefix;
}

// The program's own share folder under `prefix`, with a separator.
QString ShareDir(const QString& prefix)
{
    return WithSeparator(QDir(prefix).filePath(QLatin1String(MIRVALA_INSTALL_DATADIR))) + ProgramName
        + QLatin1Char('/');
}

// The prefix when `programDir` lies in an installed layout; empty otherwise.
QString InstalledPrefix(const QString& programDir)
{
    const QString prefix = PrefixOf(programDir);
    if (prefix.isEmpty() || !QFileInfo(ShareDir(prefix)).isDir())
        return QString();
    return prefix;
}

} // namespace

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

ProgramLocations LocateProgramFiles(const QString& programDir, const UserFolders& user)
{
    const QString prefix = InstalledPrefix(programDir);
    // The user's folders must be known too: with no home at all there is no
    // place of the player's own, and the folder beside the program is used.
    if (prefix.isEmpty() || user.ConfigHome.isEmpty() || user.DataHome.isEmpty())
        return ProgramLocations::BesideProgram(programDir);
    ProgramLocations installed;
    installed.Installed = true;
    installed.ModuleDir = ShareDir(prefix);
    installed.HelpDir = installed.ModuleDir + QStringLiteral("Help/");
    installed.SoundModuleDir =
        WithSeparator(WithSeparator(QDir(prefix).filePath(QLatin1String(MIRVALA_INSTALL_LIBDIR))) + ProgramName);
    installed.SettingsDir = WithSeparator(WithSeparator(user.ConfigHome) + ProgramName);
    installed.PlayerDir = WithSeparator(WithSeparator(user.DataHome) + ProgramName);
    return installed;
}

ProgramLocations LocateProgramFiles(const QString& programDir)
{
    // A program folder reads no environment: the user's folders are asked
    // for only when the layout is an install.
    if (InstalledPrefix(programDir).isEmpty())
        return ProgramLocations::BesideProgram(programDir);
    const UserFolders user{QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)};
    return LocateProgramFiles(programDir, user);
}

bool MakeSettingsDir(const ProgramLocations& locations)
{
    if (!locations.Installed)
        return true;
    return QDir().mkpath(locations.SettingsDir);
}
