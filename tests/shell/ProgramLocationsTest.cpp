// Where the program's files lie: beside the program in a program folder, per
// user in an installed prefix, decided from the layout alone.
#include "shell/ProgramLocations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cctype>
#include <string>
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

TEST(ProgramLocations, InstalledWithoutAUserFolderKeepsFilesBesideTheProgram)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/bin")));
    ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/share/mirvala")));
    const ProgramLocations found = LocateProgramFiles(dir.path() + QStringLiteral("/bin/"), UserFolders{});
    EXPECT_FALSE(found.Installed);
    EXPECT_EQ(found.SettingsDir, dir.path() + QStringLiteral("/bin/"));
}

TEST(ProgramLocations, MakesTheSettingsFolderOnlyWhenInstalled)
{
    QTemporaryDir dir;
    ProgramLocations installed;
    installed.Installed = true;
    installed.SettingsDir = dir.path() + QStringLiteral("/config/mirvala/");
    EXPECT_TRUE(MakeSettingsDir(installed));
    EXPECT_TRUE(QFileInfo(installed.SettingsDir).isDir());

    // A file where the configuration folder should be: the folder cannot be made.
    QFile blocker(dir.path() + QStringLiteral("/blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    installed.SettingsDir = dir.path() + QStringLiteral("/blocked/mirvala/");
    EXPECT_FALSE(MakeSettingsDir(installed));

    const ProgramLocations beside = ProgramLocations::BesideProgram(dir.path() + QStringLiteral("/missing"));
    EXPECT_TRUE(MakeSettingsDir(beside));
    EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/missing")));
}

} // namespace
