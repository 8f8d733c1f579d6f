// Replacing a file in one step: what may be replaced, what a replacement
// keeps, and that nothing is half-done.
#include "platform/AtomicFileWriter.h"
#include "platform/PlatformError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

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

} // namespace
