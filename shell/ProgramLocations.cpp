// The installed or folder layout of the program's files.
#include "shell/ProgramLocations.h"

#include "platform/Accounts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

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

// A folder named by the environment counts only as an absolute path: a
// relative one would depend on the folder the game was started from.
QString Absolute(const QString& folder)
{
    return QDir::isAbsolutePath(folder) ? QDir::cleanPath(folder) : QString();
}

QString EnvironmentFolder(const char* name)
{
    return QFile::decodeName(qgetenv(name));
}

QString AccountHomeOfProcess()
{
    const std::optional<Account> account = AccountOf(::getuid());
    return account ? account->Home : QString();
}

} // namespace

UserEnvironment UserEnvironment::OfProcess()
{
    return UserEnvironment{EnvironmentFolder("HOME"), EnvironmentFolder("XDG_CONFIG_HOME"),
        EnvironmentFolder("XDG_DATA_HOME"), &AccountHomeOfProcess};
}

UserFolders UserFoldersOf(const UserEnvironment& environment)
{
    QString home = Absolute(environment.Home);
    if (home.isEmpty() && environment.AccountHome)
        home = Absolute(environment.AccountHome());
    UserFolders folders{Absolute(environment.ConfigHome), Absolute(environment.DataHome)};
    if (folders.ConfigHome.isEmpty() && !home.isEmpty())
        folders.ConfigHome = home + QStringLiteral("/.config");
    if (folders.DataHome.isEmpty() && !home.isEmpty())
        folders.DataHome = home + QStringLiteral("/.local/share");
    return folders;
}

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
    if (prefix.isEmpty())
        return ProgramLocations::BesideProgram(programDir);
    // The user's folders must be known too: with no home at all there is no
    // place of the player's own, and the folder beside the program is used.
    ProgramLocations installed;
    installed.Installed = true;
    installed.ModuleDir = Under(prefix, layout.DataDir);
    installed.HelpDir = installed.ModuleDir + QStringLiteral("Help/");
    installed.SoundModuleDir = Under(prefix, layout.SoundModuleDir);
    // The user's folders must be known too: with no home at all there is no
    // place of the player's own, and the player's files go beside the
    // program. The program's own files stay where they were installed.
    if (user.ConfigHome.isEmpty() || user.DataHome.isEmpty()) {
        installed.SettingsDir = WithSeparator(programDir);
        installed.PlayerDir = WithSeparator(programDir);
        installed.NoHome = true;
        return installed;
    }
    installed.SettingsDir = WithSeparator(WithSeparator(user.ConfigHome) + UserFolderName);
    installed.PlayerDir = WithSeparator(WithSeparator(user.DataHome) + UserFolderName);
    return installed;
}

ProgramLocations LocateProgramFiles(const QString& programDir)
{
    // A program folder reads no environment: the user's folders are asked
    // for only when the layout is an install.
    ProgramLocations found = InstalledPrefix(programDir, InstallLayout::Configured()).isEmpty()
        ? ProgramLocations::BesideProgram(programDir)
        : LocateProgramFiles(programDir, UserFoldersOf(UserEnvironment::OfProcess()));
    found.ProgramName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    return found;
}

FailureReason MakeSettingsDir(const ProgramLocations& locations)
{
    if (!locations.Installed)
        return {};
    // Folder by folder, so the reason is the system's own; a folder that is
    // there is used as it is (also through a link), but no folder is made
    // where a link points, nor in its place.
    const QString wanted = QDir::cleanPath(locations.SettingsDir);
    QString made;
    for (const QString& part : wanted.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        made += QLatin1Char('/') + part;
        const QByteArray folder = QFile::encodeName(made);
        if (::mkdir(folder.constData(), 0777) == 0)
            continue;
        const int error = errno;
        struct stat status;
        if (::stat(folder.constData(), &status) == 0) {
            if (S_ISDIR(status.st_mode))
                continue;
            return FailureReason::FromErrno(ENOTDIR);
        }
        // Something is there that leads nowhere: a link to a missing folder.
        if (error == EEXIST)
            return FailureReason::FromErrno(ENOENT);
        return FailureReason::FromErrno(error);
    }
    return {};
}
