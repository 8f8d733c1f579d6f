// Where the program's files lie: beside the program in a program folder, per
// user in an installed prefix, decided from the layout alone.
#include "shell/ProgramLocations.h"
#include "support/OrdinaryUser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The folders of an install under the usual prefix layout and as Debian lays
// out games, each relative to the prefix.
const InstallLayout usualLayout{QStringLiteral("bin"), QStringLiteral("share/mirvala"), QStringLiteral("lib/mirvala")};
const InstallLayout gamesLayout{
    QStringLiteral("games"), QStringLiteral("share/games/mirvala"), QStringLiteral("lib/games/mirvala")};

struct LayoutCase {
    const char* name;
    const InstallLayout* layout;
    // Folders made under the temporary root before the rule runs.
    std::vector<const char*> folders;
    // An empty file made under the root, if any.
    const char* file;
    // The program's folder, relative to the root.
    const char* programDir;
    bool installed;
};

const LayoutCase layoutCases[] = {
    {"build's program folder", &usualLayout, {"build/app"}, nullptr, "build/app", false},
    {"copied program folder", &usualLayout, {"games/mirvala"}, nullptr, "games/mirvala", false},
    {"installed prefix", &usualLayout, {"usr/bin", "usr/share/mirvala"}, nullptr, "usr/bin", true},
    {"installed games", &gamesLayout, {"usr/games", "usr/share/games/mirvala"}, nullptr, "usr/games", true},
    {"games under another prefix", &gamesLayout, {"opt/m/games", "opt/m/share/games/mirvala"}, nullptr, "opt/m/games",
        true},
    // The folder names come from the layout the program was built for.
    {"usual install read as games", &gamesLayout, {"usr/bin", "usr/share/mirvala"}, nullptr, "usr/bin", false},
    {"games install read as usual", &usualLayout, {"usr/games", "usr/share/games/mirvala"}, nullptr, "usr/games",
        false},
    {"games without share/games/mirvala", &gamesLayout, {"usr/games", "usr/share/mirvala"}, nullptr, "usr/games",
        false},
    // A folder named bin alone is no install: its modules would be missing.
    {"bin without share/mirvala", &usualLayout, {"opt/bin", "opt/share"}, nullptr, "opt/bin", false},
    {"share/mirvala beside another folder", &usualLayout, {"p/app", "p/share/mirvala"}, nullptr, "p/app", false},
    // A file where the share folder should be is no install either.
    {"share/mirvala is a file", &usualLayout, {"q/bin", "q/share"}, "q/share/mirvala", "q/bin", false},
};

class ProgramLocationsTest : public ::testing::TestWithParam<LayoutCase> {
protected:
    QString Root() const { return dir_.path() + QLatin1Char('/'); }
    QTemporaryDir dir_;
};

TEST_P(ProgramLocationsTest, DecidesFromTheLayout)
{
    const LayoutCase& layout = GetParam();
    ASSERT_TRUE(dir_.isValid());
    for (const char* folder : layout.folders)
        ASSERT_TRUE(QDir().mkpath(Root() + QLatin1String(folder)));
    if (layout.file) {
        QFile file(Root() + QLatin1String(layout.file));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const UserFolders user{Root() + QStringLiteral("config"), Root() + QStringLiteral("data")};
    const QString programDir = Root() + QLatin1String(layout.programDir);

    const ProgramLocations found = LocateProgramFiles(programDir, user, *layout.layout);

    EXPECT_EQ(found.Installed, layout.installed);
    if (layout.installed) {
        const QString prefix = QDir::cleanPath(programDir + QStringLiteral("/..")) + QLatin1Char('/');
        EXPECT_EQ(found.ModuleDir, prefix + layout.layout->DataDir + QLatin1Char('/'));
        EXPECT_EQ(found.HelpDir, prefix + layout.layout->DataDir + QStringLiteral("/Help/"));
        EXPECT_EQ(found.SoundModuleDir, prefix + layout.layout->SoundModuleDir + QLatin1Char('/'));
        EXPECT_EQ(found.SettingsDir, Root() + QStringLiteral("config/mirvala/"));
        EXPECT_EQ(found.PlayerDir, Root() + QStringLiteral("data/mirvala/"));
    } else {
        const QString beside = programDir + QLatin1Char('/');
        for (const QString& folder : {found.ModuleDir, found.SoundModuleDir, found.SettingsDir, found.PlayerDir})
            EXPECT_EQ(folder, beside);
        EXPECT_EQ(found.HelpDir, beside + QStringLiteral("Help/"));
    }
}

std::string CaseName(const ::testing::TestParamInfo<LayoutCase>& layout)
{
    std::string name;
    for (const char* c = layout.param.name; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Layouts, ProgramLocationsTest, ::testing::ValuesIn(layoutCases), CaseName);

// With no home only the player's files go beside the program; the modules,
// the help and the sound module stay where they were installed.
TEST(ProgramLocations, InstalledWithoutAUserFolderKeepsOnlyThePlayersFilesBesideTheProgram)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/bin")));
    ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/share/mirvala")));
    const InstallLayout layout{QStringLiteral("bin"), QStringLiteral("share/mirvala"), QStringLiteral("lib/mirvala")};
    const ProgramLocations found = LocateProgramFiles(dir.path() + QStringLiteral("/bin/"), UserFolders{}, layout);
    EXPECT_TRUE(found.NoHome);
    EXPECT_EQ(found.SettingsDir, dir.path() + QStringLiteral("/bin/"));
    EXPECT_EQ(found.PlayerDir, dir.path() + QStringLiteral("/bin/"));
    EXPECT_EQ(found.ModuleDir, dir.path() + QStringLiteral("/share/mirvala/"));
    EXPECT_EQ(found.HelpDir, dir.path() + QStringLiteral("/share/mirvala/Help/"));
    EXPECT_EQ(found.SoundModuleDir, dir.path() + QStringLiteral("/lib/mirvala/"));
}

TEST(ProgramLocations, MakesTheSettingsFolderOnlyWhenInstalled)
{
    QTemporaryDir dir;
    ProgramLocations installed;
    installed.Installed = true;
    installed.SettingsDir = dir.path() + QStringLiteral("/config/mirvala/");
    EXPECT_FALSE(MakeSettingsDir(installed).IsKnown());
    EXPECT_TRUE(QFileInfo(installed.SettingsDir).isDir());
    EXPECT_FALSE(MakeSettingsDir(installed).IsKnown()) << "a folder that is there is no failure";

    const ProgramLocations beside = ProgramLocations::BesideProgram(dir.path() + QStringLiteral("/missing"));
    EXPECT_FALSE(MakeSettingsDir(beside).IsKnown());
    EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/missing")));
}

// Why the settings folder cannot be made is the system's own reason, not a
// missing folder; a link into a missing folder gets no folder made for it.
TEST(ProgramLocations, ASettingsFolderThatCannotBeMadeSaysWhy)
{
    QTemporaryDir dir;
    QFile blocker(dir.path() + QStringLiteral("/blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    ASSERT_TRUE(QFile::link(dir.path() + QStringLiteral("/nowhere/mirvala"), dir.path() + QStringLiteral("/dangling")));
    ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/closed")));
    const struct {
        const char* name;
        QString settingsDir;
        int error; // 0: only as an ordinary user
    } cases[] = {
        {"a file in the way", dir.path() + QStringLiteral("/blocked/mirvala/"), ENOTDIR},
        {"a link to a folder that is not there", dir.path() + QStringLiteral("/dangling/"), ENOENT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramLocations installed;
        installed.Installed = true;
        installed.SettingsDir = c.settingsDir;
        const FailureReason reason = MakeSettingsDir(installed);
        EXPECT_EQ(reason.Kind, FailureKind::System);
        EXPECT_EQ(reason.SystemError, c.error) << reason.SystemError;
    }
    EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/nowhere")));

    // A folder the player may not write in: as an ordinary user (the
    // superuser's tests drop to one in a process of their own).
    ASSERT_TRUE(QFile::setPermissions(dir.path() + QStringLiteral("/closed"),
        QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther | QFileDevice::ExeOther));
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    ProgramLocations closed;
    closed.Installed = true;
    closed.SettingsDir = dir.path() + QStringLiteral("/closed/mirvala/");
    EXPECT_EQ(AsOrdinaryUser([&] { return MakeSettingsDir(closed).SystemError; }), EACCES);
}

} // namespace

namespace {

// The base folders as desktop programs make them from the environment.
TEST(UserFolders, FollowTheBaseDirectoryRules)
{
    const QString account = QStringLiteral("/home/account");
    struct Case {
        const char* name;
        const char* home;
        const char* configHome;
        const char* dataHome;
        bool hasAccount;
        const char* expectedConfig;
        const char* expectedData;
    } cases[] = {
        {"all given", "/home/ana", "/cfg", "/data", true, "/cfg", "/data"},
        {"only HOME", "/home/ana", "", "", true, "/home/ana/.config", "/home/ana/.local/share"},
        {"HOME unset: the account's home", "", "", "", true, "/home/account/.config", "/home/account/.local/share"},
        {"HOME relative: the account's home", "somewhere", "", "", true, "/home/account/.config",
            "/home/account/.local/share"},
        {"relative XDG folders are ignored", "/home/ana", "relcfg", "rel/data", true, "/home/ana/.config",
            "/home/ana/.local/share"},
        {"no home at all", "", "", "", false, "", ""},
        {"no home, absolute XDG folders", "", "/cfg", "/data", false, "/cfg", "/data"},
        {"no home, one relative XDG folder", "", "/cfg", "data", false, "/cfg", ""},
        {"folders are cleaned", "/home/ana/", "/cfg/", "", true, "/cfg", "/home/ana/.local/share"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int accountAsked = 0;
        UserEnvironment environment{
            QString::fromLatin1(c.home), QString::fromLatin1(c.configHome), QString::fromLatin1(c.dataHome), [&] {
                ++accountAsked;
                return c.hasAccount ? account : QString();
            }};
        const UserFolders folders = UserFoldersOf(environment);
        EXPECT_EQ(folders.ConfigHome.toStdString(), c.expectedConfig);
        EXPECT_EQ(folders.DataHome.toStdString(), c.expectedData);
        if (QDir::isAbsolutePath(QString::fromLatin1(c.home))) {
            EXPECT_EQ(accountAsked, 0) << "a usable HOME is not second-guessed";
        }
    }
}

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value)
        : name_(name)
        , had_(qEnvironmentVariableIsSet(name))
        , old_(qgetenv(name))
    {
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    ~ScopedEnvironment()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

QString AccountHome()
{
    const passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir ? QString::fromLocal8Bit(entry->pw_dir) : QString();
}

// An installed game run by this process's own environment: the folders it
// keeps the player's files in.
class InstalledEnvironment : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        const InstallLayout layout = InstallLayout::Configured();
        programDir_ = dir_.path() + QLatin1Char('/') + layout.ProgramDir + QLatin1Char('/');
        ASSERT_TRUE(QDir().mkpath(programDir_));
        ASSERT_TRUE(QDir().mkpath(dir_.path() + QLatin1Char('/') + layout.DataDir));
    }
    QTemporaryDir dir_;
    QString programDir_;
};

TEST_F(InstalledEnvironment, WithoutHomeTheAccountsHomeFromThePasswordDatabase)
{
    const QString account = AccountHome();
    ASSERT_FALSE(account.isEmpty()) << "this account has no entry in the password database";
    const QString expected = QDir::cleanPath(account) + QStringLiteral("/.config/mirvala/");
    const ScopedEnvironment config("XDG_CONFIG_HOME", nullptr);
    const ScopedEnvironment data("XDG_DATA_HOME", nullptr);
    for (const char* home : {static_cast<const char*>(nullptr), ""}) {
        SCOPED_TRACE(home ? "HOME empty" : "HOME unset");
        const ScopedEnvironment unset("HOME", home);
        const ProgramLocations found = LocateProgramFiles(programDir_);
        EXPECT_TRUE(found.Installed);
        EXPECT_FALSE(found.NoHome);
        EXPECT_EQ(found.SettingsDir, expected);
        EXPECT_EQ(found.PlayerDir, QDir::cleanPath(account) + QStringLiteral("/.local/share/mirvala/"));
    }
}

TEST_F(InstalledEnvironment, RelativeXdgFoldersAreIgnored)
{
    const ScopedEnvironment home("HOME", "/home/somebody");
    const ScopedEnvironment config("XDG_CONFIG_HOME", "relcfg");
    const ScopedEnvironment data("XDG_DATA_HOME", "reldata");
    const ProgramLocations found = LocateProgramFiles(programDir_);
    EXPECT_EQ(found.SettingsDir, QStringLiteral("/home/somebody/.config/mirvala/"));
    EXPECT_EQ(found.PlayerDir, QStringLiteral("/home/somebody/.local/share/mirvala/"));

    const ScopedEnvironment absolute("XDG_CONFIG_HOME", "/elsewhere/cfg");
    EXPECT_EQ(LocateProgramFiles(programDir_).SettingsDir, QStringLiteral("/elsewhere/cfg/mirvala/"));
}

TEST(ProgramLocations, InstalledWithNoHomeSaysSo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/bin")));
    ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/share/mirvala")));
    EXPECT_TRUE(LocateProgramFiles(dir.path() + QStringLiteral("/bin/"), UserFolders{}, usualLayout).NoHome);
    EXPECT_FALSE(LocateProgramFiles(dir.path() + QStringLiteral("/elsewhere/"), UserFolders{}, usualLayout).NoHome)
        << "a program folder keeps its files beside itself by design";
}

} // namespace
