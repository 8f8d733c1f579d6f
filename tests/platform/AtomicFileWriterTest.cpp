// Replacing a file in one step: what may be replaced, what a replacement
// keeps, and that nothing is half-done.
#include "LockHolder.h"
#include "OrdinaryUser.h"

#include "platform/AtomicFileWriter.h"
#include "platform/PlatformError.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Tests a writer that is made for a path, asked through Open whether the file there may be
// replaced, and then given all the new bytes in one Commit. The fixture supplies a fresh temporary
// folder and the path of one file in it. Listing the whole folder afterwards shows leftovers as
// well as the result. A Commit after a failed Open must throw and change nothing.
class AtomicFileWriterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        path_ = dir_.filePath("kept.txt");
    }

    void WriteFile(const QByteArray& bytes)
    {
        QFile file(path_);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QByteArray FileBytes() const
    {
        QFile file(path_);
        // The marker keeps a file that can't be opened from passing as an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

    QStringList Entries() const
    {
        // Hidden is needed to see temporary files whose names start with a dot, and System to see
        // the named pipe, which is neither a file nor a folder to QDir.
        return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    }

    QTemporaryDir dir_;
    QString path_;
};

TEST_F(AtomicFileWriterTest, ReplacesTheBytesAndKeepsThePermissions)
{
    // Longer than the new content, so a tail of old bytes would show if the file were overwritten
    // in place without being cut.
    WriteFile("old bytes, longer than the new ones");
    const QFileDevice::Permissions mine = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path_, mine));
    AtomicFileWriter writer(path_);
    ASSERT_TRUE(writer.Open()) << writer.ErrorString().toStdString();
    writer.Commit("new");
    EXPECT_EQ(FileBytes(), QByteArray("new"));
    EXPECT_EQ(
        QFile::permissions(path_) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser), mine);
    EXPECT_EQ(Entries(), QStringList({"kept.txt"}));
}

TEST_F(AtomicFileWriterTest, RefusesWhatIsNotAWritableFileAndChangesNothing)
{
    const struct {
        const char* name;
        // Returns nothing because ASSERT needs a void function; a failure inside ends only this
        // step.
        std::function<void()> arrange; // puts something at path_
        const char* reasonPart;
    } cases[] = {
        {"read-only file",
            [this] {
                WriteFile("mine");
                ASSERT_TRUE(QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
            },
            "read-only"},
        {"folder", [this] { ASSERT_TRUE(QDir(dir_.path()).mkdir("kept.txt")); }, "folder"},
        {"named pipe", [this] { ASSERT_EQ(mkfifo(QFile::encodeName(path_).constData(), 0600), 0); },
            "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        const QFileInfo before(path_);
        AtomicFileWriter writer(path_);
        EXPECT_FALSE(writer.Open());
        EXPECT_TRUE(writer.ErrorString().contains(QLatin1String(c.reasonPart))) << writer.ErrorString().toStdString();
        // Open's refusal must also bind a caller who ignores its result.
        EXPECT_THROW(writer.Commit("x"), PlatformError) << "a refused file must not be written";
        const QFileInfo after(path_);
        EXPECT_EQ(after.isDir(), before.isDir());
        EXPECT_EQ(after.isFile(), before.isFile());
        EXPECT_EQ(after.size(), before.size());
        EXPECT_EQ(Entries(), QStringList({"kept.txt"})) << "no temporary file left behind";
        ASSERT_TRUE(QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        // Frees the name for the next row, since neither mkdir nor mkfifo accepts one that exists.
        // A folder needs rmdir because QFile::remove takes only files.
        ASSERT_TRUE(after.isDir() ? QDir(dir_.path()).rmdir("kept.txt") : QFile::remove(path_));
    }
}

// The relative path is given while the temporary folder is the current one, and that is changed
// back before anything is asked. The full path must therefore be fixed in the constructor; worked
// out later, it would point into the previous folder.
TEST_F(AtomicFileWriterTest, MissingFolderCannotBeCreatedAndMessagesNameTheFullPath)
{
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir_.path()));
    AtomicFileWriter writer("missing/file.txt");
    QDir::setCurrent(previous);
    EXPECT_EQ(writer.FullPath(), QDir::toNativeSeparators(dir_.filePath("missing/file.txt")));
    EXPECT_FALSE(writer.Open());
    EXPECT_FALSE(writer.ErrorString().isEmpty());
    try {
        writer.Commit("x");
        // Reached only if Commit returned normally; without it a missing exception would go
        // unnoticed.
        ADD_FAILURE() << "Commit did not fail";
    } catch (const PlatformError& error) {
        EXPECT_EQ(error.Message(), "Unable to write to " + writer.FullPath());
    }
    // The missing parent folder must not be created along the way.
    EXPECT_TRUE(Entries().isEmpty());
}

// A process id that no process has now: a child's that has ended.
pid_t EndedProcess()
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return child;
}

TEST_F(AtomicFileWriterTest, AWriteKilledBeforeItsRenameLeavesAFileTheNextStartRemoves)
{
    WriteFile("old");
    // The program dies with the temporary file written and not yet renamed.
    EXPECT_EXIT(
        {
            AtomicFileWriter writer(path_);
            if (writer.Open())
                std::raise(SIGKILL);
            std::exit(1);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    ASSERT_EQ(Entries().size(), 2) << Entries().join(' ').toStdString();
    EXPECT_EQ(FileBytes(), QByteArray("old"));

    EXPECT_EQ(RemoveStaleTemporaryFiles(path_), 1);
    EXPECT_EQ(Entries(), QStringList({"kept.txt"}));
    EXPECT_EQ(FileBytes(), QByteArray("old"));
}

TEST_F(AtomicFileWriterTest, OnlyTheWritersOwnStaleFilesAreRemoved)
{
    WriteFile("old");
    const QString ended = QString::number(EndedProcess());
    const QString running = QString::number(getpid());
    auto make = [&](const QString& name) {
        QFile file(dir_.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    };
    // Nobody holds the folder's lock, so no write is under way: the process
    // named in a file's name is no sign (it may run in another namespace).
    const QStringList stale = {
        ".kept.txt." + ended + ".aB3dE9.mirvala-save",
        ".kept.txt." + running + ".aB3dE9.mirvala-save",
    };
    const QStringList kept = {
        "kept.txt.aB3dE9", // not named as this writer names its files
        ".kept.txt." + ended + ".aB3dE9.mirvala-save.bak",
        ".kept.txt." + ended + ".aB3.mirvala-save",
        ".other.txt." + ended + ".aB3dE9.mirvala-save", // another file's
        ".kept.txt.0" + ended + ".aB3dE9.mirvala-save",
    };
    for (const QString& name : stale)
        make(name);
    for (const QString& name : kept)
        make(name);
    // A folder and a link of the writer's own pattern are no file it wrote.
    const QString folder = ".kept.txt." + ended + ".zzzzzz.mirvala-save";
    ASSERT_TRUE(QDir(dir_.path()).mkdir(folder));
    const QString link = ".kept.txt." + ended + ".yyyyyy.mirvala-save";
    ASSERT_TRUE(QFile::link(dir_.filePath("kept.txt"), dir_.filePath(link)));

    // Another user's file of the pattern is not this program's (only the
    // superuser can make one here).
    const QString foreign = ".kept.txt." + ended + ".xxxxxx.mirvala-save";
    const bool asRoot = getuid() == 0;
    if (asRoot) {
        make(foreign);
        ASSERT_EQ(chown(QFile::encodeName(dir_.filePath(foreign)).constData(), 65534, 65534), 0);
    }

    EXPECT_EQ(RemoveStaleTemporaryFiles(path_), 2);
    QStringList expected = kept;
    expected << "kept.txt" << folder << link;
    if (asRoot)
        expected << foreign;
    expected.sort();
    QStringList left = Entries();
    left.sort();
    EXPECT_EQ(left, expected);
    EXPECT_EQ(FileBytes(), QByteArray("old"));
}

// A chain of links, as a dotfile manager makes them: the file at its end is
// written beside itself, even before it exists, and every link stays.
TEST_F(AtomicFileWriterTest, AChainOfLinksIsFollowedToItsEndAndEveryLinkKept)
{
    QDir root(dir_.path());
    ASSERT_TRUE(root.mkpath("dotfiles/mirvala") && root.mkpath("config"));
    // kept.txt -> config/ZVRK.ini (relative to the link's folder), which ->
    // ../dotfiles/mirvala/settings.ini (relative to its own folder).
    ASSERT_EQ(::symlink("config/ZVRK.ini", QFile::encodeName(path_).constData()), 0);
    ASSERT_EQ(
        ::symlink("../dotfiles/mirvala/settings.ini", QFile::encodeName(dir_.filePath("config/ZVRK.ini")).constData()),
        0);
    const QString target = dir_.filePath("dotfiles/mirvala/settings.ini");
    for (const QByteArray& bytes : {QByteArray("first, the target made"), QByteArray("second, replaced")}) {
        SCOPED_TRACE(bytes.constData());
        AtomicFileWriter writer(path_);
        ASSERT_TRUE(writer.Open()) << writer.ErrorString().toStdString();
        // The write under way stands beside the target, not beside the first link.
        const QStringList beside = QDir(dir_.filePath("dotfiles/mirvala")).entryList(QDir::Files | QDir::Hidden);
        EXPECT_EQ(beside.filter(QRegularExpression(R"(^\.settings\.ini\.\d+\.\w{6}\.mirvala-save$)")).size(), 1)
            << beside.join(' ').toStdString();
        EXPECT_TRUE(
            QDir(dir_.filePath("config")).entryList(QDir::Files | QDir::Hidden).filter("mirvala-save").isEmpty());
        EXPECT_TRUE(Entries().filter("mirvala-save").isEmpty());
        writer.Commit(bytes);
        EXPECT_TRUE(QFileInfo(path_).isSymLink());
        EXPECT_TRUE(QFileInfo(dir_.filePath("config/ZVRK.ini")).isSymLink());
        EXPECT_EQ(FileBytes(), bytes);
        EXPECT_FALSE(QFileInfo(target).isSymLink());
        EXPECT_EQ(QDir(dir_.filePath("dotfiles/mirvala")).entryList(QDir::Files | QDir::Hidden),
            QStringList({"settings.ini"}));
    }
}

TEST_F(AtomicFileWriterTest, ALinkIntoAMissingFolderOrALoopIsRefusedAndNothingIsMade)
{
    const struct {
        const char* name;
        const char* linkTarget; // of kept.txt
        const char* second; // a link "other" beside it, to this, or nothing
        int error;
    } cases[] = {
        {"target's folder missing", "missing/ZVRK.ini", nullptr, ENOENT},
        {"a loop of two links", "other", "kept.txt", ELOOP},
        {"a link to itself", "kept.txt", nullptr, ELOOP},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(::symlink(c.linkTarget, QFile::encodeName(path_).constData()), 0);
        if (c.second) {
            ASSERT_EQ(::symlink(c.second, QFile::encodeName(dir_.filePath("other")).constData()), 0);
        }
        const QStringList before = Entries();
        AtomicFileWriter writer(path_);
        EXPECT_FALSE(writer.Open());
        EXPECT_EQ(writer.Reason().Kind, FailureKind::System);
        EXPECT_EQ(writer.Reason().SystemError, c.error) << writer.ErrorString().toStdString();
        EXPECT_THROW(writer.Commit("x"), PlatformError);
        EXPECT_EQ(Entries(), before) << "no folder made, no link replaced";
        EXPECT_TRUE(QFileInfo(path_).isSymLink());
        ASSERT_TRUE(QFile::remove(path_));
        QFile::remove(dir_.filePath("other"));
    }
}

// A file of another user's in the player's own folder: the folder would let
// the rename replace it, the file says no. Only the superuser can set this
// up, and the write runs as an ordinary user in a process of its own.
TEST_F(AtomicFileWriterTest, AFileThePlayerMayNotWriteIsNotReplacedAndItsOwnerIsNamed)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "needs the superuser to give the file to another owner";
    constexpr uid_t player = OrdinaryUserId;
    WriteFile("root's own");
    ASSERT_EQ(::chmod(QFile::encodeName(path_).constData(), 0644), 0);
    // The player's folder, reachable by the player.
    ASSERT_EQ(::chmod(QFile::encodeName(dir_.path()).constData(), 0755), 0);
    ASSERT_EQ(::chown(QFile::encodeName(dir_.path()).constData(), player, player), 0);
    const int result = AsOrdinaryUser([this] {
        AtomicFileWriter writer(path_);
        if (writer.Open())
            return 1;
        if (writer.Reason().Kind != FailureKind::NotThePlayersFile || writer.Reason().Detail != QLatin1String("root"))
            return 2;
        const QString shown = PlatformError("Unable to write", writer.Reason()).FullMessage();
        return shown.contains(QLatin1String("root")) ? 0 : 3;
    });
    EXPECT_EQ(result, 0) << "1 replaced, 2 wrong reason, 3 owner not named";
    EXPECT_EQ(FileBytes(), QByteArray("root's own"));
    EXPECT_EQ(QFileInfo(path_).ownerId(), 0u);
    EXPECT_EQ(Entries(), QStringList({"kept.txt"}));
}

// A copy whose process the name does not show (another PID namespace: a
// sandbox, a container, a home shared between machines) is still writing:
// it holds the folder's lock, and its temporary file stays.
TEST_F(AtomicFileWriterTest, ATemporaryFileOfACopyThatHoldsTheLockIsKeptWhateverItsName)
{
    WriteFile("old");
    const QString live = dir_.filePath(".kept.txt." + QString::number(EndedProcess()) + ".aB3dE9.mirvala-save");
    {
        LockHolder other(path_, [&] {
            QFile file(live);
            if (!file.open(QIODevice::WriteOnly))
                _exit(4);
        });
        EXPECT_EQ(RemoveStaleTemporaryFiles(path_), 0);
        EXPECT_TRUE(QFileInfo::exists(live)) << "a live write's file was removed";
    }
    // Once that copy is gone, the file is stale.
    EXPECT_EQ(RemoveStaleTemporaryFiles(path_), 1);
    EXPECT_FALSE(QFileInfo::exists(live));
}

// A linked file's temporary files lie beside its target, named after it.
TEST_F(AtomicFileWriterTest, ALinkedFilesStaleTemporaryFilesAreRemovedBesideItsTarget)
{
    QDir root(dir_.path());
    ASSERT_TRUE(root.mkpath("dotfiles"));
    ASSERT_EQ(::symlink("dotfiles/mirvala.ini", QFile::encodeName(path_).constData()), 0);
    EXPECT_EXIT(
        {
            AtomicFileWriter writer(path_);
            if (writer.Open())
                std::raise(SIGKILL);
            std::exit(1);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    const QStringList left = QDir(dir_.filePath("dotfiles")).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(left[0].startsWith(".mirvala.ini.")) << left[0].toStdString();
    EXPECT_EQ(RemoveStaleTemporaryFiles(path_), 1);
    EXPECT_TRUE(QDir(dir_.filePath("dotfiles")).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(QFileInfo(path_).isSymLink());
}

} // namespace
