// Replacing a file in one step: what may be replaced, what a replacement
// keeps, and that nothing is half-done.
#include "platform/AtomicFileWriter.h"
#include "platform/PlatformError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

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
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

    QStringList Entries() const
    {
        return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    }

    QTemporaryDir dir_;
    QString path_;
};

TEST_F(AtomicFileWriterTest, ReplacesTheBytesAndKeepsThePermissions)
{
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
        EXPECT_THROW(writer.Commit("x"), PlatformError) << "a refused file must not be written";
        const QFileInfo after(path_);
        EXPECT_EQ(after.isDir(), before.isDir());
        EXPECT_EQ(after.isFile(), before.isFile());
        EXPECT_EQ(after.size(), before.size());
        EXPECT_EQ(Entries(), QStringList({"kept.txt"})) << "no temporary file left behind";
        ASSERT_TRUE(QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        ASSERT_TRUE(after.isDir() ? QDir(dir_.path()).rmdir("kept.txt") : QFile::remove(path_));
    }
}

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
        ADD_FAILURE() << "Commit did not fail";
    } catch (const PlatformError& error) {
        EXPECT_EQ(error.Message(), "Unable to write to " + writer.FullPath());
    }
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
    const QString stale = ".kept.txt." + ended + ".aB3dE9.mirvala-save";
    const QStringList kept = {
        ".kept.txt." + running + ".aB3dE9.mirvala-save", // a write under way in a running copy
        "kept.txt.aB3dE9", // not named as this writer names its files
        ".kept.txt." + ended + ".aB3dE9.mirvala-save.bak",
        ".kept.txt." + ended + ".aB3.mirvala-save",
        ".other.txt." + ended + ".aB3dE9.mirvala-save", // another file's
        ".kept.txt.0" + ended + ".aB3dE9.mirvala-save",
    };
    make(stale);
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

    EXPECT_EQ(RemoveStaleTemporaryFiles(path_), 1);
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

} // namespace
