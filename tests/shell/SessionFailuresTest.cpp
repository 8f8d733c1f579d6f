// What the session tells when a file or folder fails it, in the language of
// the interface, and what it leaves: the title of the game on the board, no
// temporary file of a killed copy.
#include "GameSessionFixture.h"

#include "OrdinaryUser.h"
#include "platform/AtomicFileWriter.h"
#include "platform/IniFile.h"
#include "platform/PlatformError.h"

#include <csignal>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using SessionFailuresTest = GameSessionFixture;

QString Utf8(const char* text)
{
    return QString::fromUtf8(text);
}

// The exit's error as the error box shows it.
QString ExitError(GameSession& session)
{
    // Only a PlatformError is turned into text; another exception goes on to the test. A write
    // that succeeds gives the placeholder, so a comparison with an expected message fails with
    // something readable.
    try {
        session.WriteSettingsAtExit();
    } catch (const PlatformError& error) {
        return error.FullMessage();
    }
    return QStringLiteral("<no error>");
}

// Each case puts one obstacle where the settings file or its folder should be, then runs a session
// to its exit. The whole message is compared: an English first line with the path, then the Czech
// reason for that obstacle.
TEST_F(SessionFailuresTest, EveryWriteFailureSaysWhy)
{
    struct Case {
        const char* name;
        // A fatal assertion in here returns from the lambda alone, so the case would still go on
        // to its session, though the test is marked as failed.
        std::function<void(const QString& iniPath)> arrange;
        const char* reason;
    };
    const Case cases[] = {
        {"a folder of its name", [](const QString& path) { ASSERT_TRUE(QDir().mkdir(path)); },
            "V cestě je složka stejného jména."},
        {"a named pipe of its name",
            [](const QString& path) { ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0); },
            "Není to obyčejný soubor (je to třeba pojmenovaná roura nebo zařízení)."},
        {"a read-only file",
            [](const QString& path) {
                // The file has to exist before its permissions can be changed, so it is created
                // empty and closed first. ReadOwner alone takes the write bit away.
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.close();
                ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner));
            },
            "Soubor je jen pro čtení."},
        {"a file where its folder should be",
            [](const QString& path) {
                // For ".../config/mirvala/ZVRK.ini" the absolute path is ".../config/mirvala", so
                // an empty file takes the name of the settings folder.
                QFile file(QFileInfo(path).absolutePath());
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            },
            "Část cesty není složka, ale soubor."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder of its own for each case keeps one obstacle from reaching the next. The session
        // is declared later and so is destroyed before the folder goes.
        QTemporaryDir player;
        ASSERT_TRUE(player.isValid());
        // An installed game's folder in the player's configuration home.
        ProgramLocations installed = Here();
        installed.Installed = true;
        // The slash at the end is needed, as file names are appended directly to this string.
        installed.SettingsDir = player.path() + QStringLiteral("/config/mirvala/");
        ASSERT_TRUE(QDir().mkpath(player.path() + QStringLiteral("/config")));
        const QString iniPath = installed.SettingsDir + QStringLiteral("ZVRK.ini");
        // The view compares characters, where two plain char pointers would compare addresses. In
        // this one case the folder must stay unmade, or the arrangement could not create a file of
        // that name.
        if (QByteArrayView(c.name) != "a file where its folder should be") {
            ASSERT_TRUE(QDir().mkpath(installed.SettingsDir));
        }
        // The obstacle is in place before the session is made, so the start meets it as well as
        // the exit.
        c.arrange(iniPath);
        GameSession session(installed, window_, clock_);
        session.Start();
        EXPECT_EQ(ExitError(session), "Unable to write to " + iniPath + "\n" + Utf8(c.reason));
    }
}

// One session fails twice on the same obstacle, with a switch of language between. The reason must
// follow the language in use at the failure, while the first line stays English.
TEST_F(SessionFailuresTest, TheReasonIsInTheLanguageOfTheInterface)
{
    AddEnglishModule();
    WriteIni("[Options]\nLanguage=1\n");
    GameSession session(Here(), window_, clock_);
    session.Start();
    ASSERT_EQ(window_.ShownLanguage(), 1);
    ASSERT_TRUE(QFile::remove(IniPath()));
    ASSERT_TRUE(QDir().mkdir(IniPath()));
    EXPECT_EQ(ExitError(session), "Unable to write to " + IniPath() + "\nA folder of that name is in the way.");
    // Removing the folder works only while it is empty, so the failed write must have left nothing
    // inside. Likewise the mkdir after the switch needs the path to be free.
    ASSERT_TRUE(QDir().rmdir(IniPath()));
    ASSERT_TRUE(session.SwitchLanguage(0));
    ASSERT_TRUE(QDir().mkdir(IniPath()));
    EXPECT_EQ(ExitError(session), "Unable to write to " + IniPath() + "\n" + Utf8("V cestě je složka stejného jména."));
}

// A module that lacks a reason's text shows the program's English one, not
// the text of the language before it.
TEST_F(SessionFailuresTest, AModuleWithoutAReasonsTextShowsItInEnglish)
{
    QByteArray german = ReadSourceFile(QStringLiteral("lang/mirvala.DEU"));
    // The search includes the newline before the key, so it matches only at the start of a line,
    // and `line` is the offset of that newline.
    const qsizetype line = german.indexOf("\n65420=");
    ASSERT_GT(line, 0);
    // Removes the entry with its own newline and keeps the one before it. With newlines at 10 and
    // 40, 30 bytes go, from 11 to 40, and the neighbouring lines stay apart.
    german.remove(line + 1, german.indexOf('\n', line + 1) - line);
    ASSERT_FALSE(german.contains("65420="));
    Write(QLatin1String(ProgramFileName) + QStringLiteral(".DEU"), german);
    // The session starts in Czech so that a text left over from the language before would show up
    // as Czech instead of the expected English.
    WriteIni("[Options]\nLanguage=0\n");
    GameSession session(Here(), window_, clock_);
    session.Start();
    ASSERT_EQ(window_.ShownLanguage(), 0);
    ASSERT_TRUE(session.SwitchLanguage(2));
    ASSERT_TRUE(QFile::remove(IniPath()));
    ASSERT_TRUE(QDir().mkdir(IniPath()));
    EXPECT_EQ(ExitError(session), "Unable to write to " + IniPath() + "\nA folder of that name is in the way.");
    // The module's own reasons still come from it.
    ASSERT_TRUE(QDir().rmdir(IniPath()));
    // The link points to its own name, which makes a loop. That fails for another reason than the
    // folder did, one whose text is still in the module.
    ASSERT_TRUE(QFile::link(QStringLiteral("ZVRK.ini"), IniPath()));
    EXPECT_EQ(ExitError(session),
        "Unable to write to " + IniPath() + "\n" + Utf8("Die symbolischen Links im Pfad bilden eine Schleife."));
}

// The program's own English texts of the reasons are the English module's.
TEST_F(SessionFailuresTest, TheBuiltInEnglishReasonsAreTheEnglishModules)
{
    const IniFile english = IniFile::FromBytes(ReadSourceFile(QStringLiteral("lang/mirvala.ENU")));
    // Both ends of the range are checked. A key the module lacks reads as an empty string and so
    // differs from any built-in text that is not empty.
    for (int id = FirstReasonTextId; id <= LastReasonTextId; ++id)
        EXPECT_EQ(EnglishReasonText(id).toStdString(),
            english.ReadString(QStringLiteral("Strings"), QString::number(id), QString()).toStdString());
}

// The settings folder of an installed game that cannot be made says why,
// not that it does not exist. Run as an ordinary user: the superuser's test
// drops to one in a process of its own.
TEST_F(SessionFailuresTest, ASettingsFolderThatCannotBeMadeSaysWhy)
{
    WriteIni("[Options]\nExternalOnly=1\nLanguage=0\n");
    ASSERT_TRUE(QDir().mkpath(ProgramDir() + QStringLiteral("closed")));
    // Mode 0555 lets a user list and enter the folder but not create anything in it, so "mirvala"
    // below it cannot be made.
    ASSERT_EQ(::chmod(QFile::encodeName(ProgramDir() + QStringLiteral("closed")).constData(), 0555), 0);
    // A temporary directory is open to its owner alone. Another user needs to pass through it to
    // get as far as the closed folder.
    ASSERT_EQ(::chmod(QFile::encodeName(dir_.path()).constData(), 0755), 0);
    ProgramLocations installed = Here();
    installed.Installed = true;
    installed.SettingsDir = ProgramDir() + QStringLiteral("closed/mirvala/");
    const QString expected = "Unable to write to " + installed.SettingsDir + "ZVRK.ini\n" + Utf8("Chybí oprávnění.");
    const auto exitMessage = [&] {
        GameSession session(installed, window_, clock_);
        session.Start();
        return ExitError(session);
    };
    // The check may run in another process, where a failed expectation would not count in this
    // one. The verdict therefore comes back as a number, 0 for a match, and the differing message
    // goes to stderr.
    const int result = AsOrdinaryUser([&] {
        const QString message = exitMessage();
        if (message == expected)
            return 0;
        std::fprintf(stderr, "the exit said: %s\n", qPrintable(message));
        return 1;
    });
    EXPECT_EQ(result, 0);
}

// Without a home the message has three lines: the path, the reason for the failure, and why the
// settings are kept beside the program.
TEST_F(SessionFailuresTest, AnInstalledGameWithoutAHomeSaysWhyItWritesBesideItself)
{
    ProgramLocations noHome = Here();
    noHome.NoHome = true;
    GameSession session(noHome, window_, clock_);
    session.Start();
    ASSERT_TRUE(QDir().mkdir(IniPath()));
    const QString message = ExitError(session);
    EXPECT_EQ(message,
        "Unable to write to " + IniPath() + "\n" + Utf8("V cestě je složka stejného jména.") + "\n"
            + Utf8("Pro tento účet není známa domovská složka (HOME není nastavena a databáze účtů žádnou "
                   "neuvádí), proto hra ukládá nastavení vedle programu."));
}

// SIGKILL cannot be caught, so the writer's destructor never runs and its temporary file stays. If
// Open fails, the child exits with 1 and the expectation fails too.
TEST_F(SessionFailuresTest, AStartRemovesTheSaveThatAKilledCopyLeft)
{
    WriteIni("[Options]\nN=3\n");
    // A copy killed after writing its temporary file, before the rename.
    EXPECT_EXIT(
        {
            AtomicFileWriter writer(IniPath());
            if (writer.Open())
                std::raise(SIGKILL);
            std::exit(1);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    // Hidden and System make the listing show files a plain one may skip. Two are expected: the
    // settings and the leftover.
    const QDir::Filters files = QDir::Files | QDir::Hidden | QDir::System;
    ASSERT_EQ(QDir(ProgramDir()).entryList(files).size(), 2)
        << QDir(ProgramDir()).entryList(files).join(' ').toStdString();

    // The folder is listed while the session still lives, so the removal has to happen by the end
    // of Start and not at the exit.
    GameSession session(Here(), window_, clock_);
    session.Start();
    EXPECT_EQ(QDir(ProgramDir()).entryList(files), QStringList({"ZVRK.ini"}));
    EXPECT_EQ(session.Options().GridSize, 3);
}

TEST_F(SessionFailuresTest, APictureFolderThatCannotBeReadSaysSoAndWhy)
{
    WriteIni("[Options]\nExternalOnly=1\nLanguage=0\n");
    // JPEG/ a link to itself: a loop of symbolic links.
    ASSERT_TRUE(QDir(ProgramDir() + QStringLiteral("JPEG")).removeRecursively());
    // The relative target is resolved in the link's own folder, so it names the link itself. The
    // real folder had to go first, because a link cannot replace it.
    ASSERT_TRUE(QFile::link(QStringLiteral("JPEG"), ProgramDir() + QStringLiteral("JPEG")));
    GameSession session(Here(), window_, clock_);
    try {
        session.Start();
        ADD_FAILURE() << "a game began without a picture";
    } catch (const PlatformError& error) {
        EXPECT_EQ(error.FullMessage(),
            "The folder \"" + ProgramDir() + "JPEG/\" could not be read.\n"
                + Utf8("Symbolické odkazy v cestě tvoří smyčku."));
    }
    // The failed start must leave the engine in this state, with no game running.
    EXPECT_EQ(session.Engine().State(), TGameState::Spustim);
}

TEST_F(SessionFailuresTest, TheTitleNamesThePictureOnTheBoardAfterAFailedNewGame)
{
    WriteIni("[Options]\nExternalOnly=1\nLanguage=0\n");
    Write(QStringLiteral("JPEG/broken.jpg"), "not a picture");
    GameSession session(Here(), window_, clock_);
    // Until a game runs on the good picture.
    for (int attempt = 0; attempt < 64 && session.Engine().State() != TGameState::Hra; ++attempt) {
        // The first attempt starts the session; later ones lay a new game on that same session,
        // even if Start threw.
        try {
            attempt == 0 ? session.Start() : session.Engine().PrepareBoard(true);
        } catch (const PlatformError&) {
        }
    }
    ASSERT_EQ(session.Engine().State(), TGameState::Hra);
    ASSERT_EQ(window_.title, QStringLiteral("Mirvala - only.jpg"));
    // New games until one picks the broken file and fails.
    bool failed = false;
    for (int attempt = 0; attempt < 64 && !failed; ++attempt) {
        try {
            session.Engine().PrepareBoard(true);
        } catch (const PlatformError&) {
            failed = true;
        }
    }
    ASSERT_TRUE(failed);
    // Pausing makes the session set the title again. Had the failed game already replaced the
    // picture's name, "broken.jpg" would appear here.
    session.Engine().TogglePause();
    EXPECT_EQ(window_.title, QStringLiteral("Mirvala - only.jpg (pausa)"));
}

} // namespace
