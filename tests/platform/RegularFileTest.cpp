// The one guard for reading files beside the program: regular files only,
// never blocking on a named pipe, and a size bound checked before reading.
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>

namespace {

// Puts one kind of directory entry at a path in a fresh temporary folder, reads it through
// ReadRegularFile and compares outcome and bytes. The enum says what to create, the table pairs it
// with a size and a bound, and the switch in the test builds it. A second test passes the path as
// raw bytes instead of a QString.
enum class Entry { File, Folder, Fifo, Nothing, DanglingLink };

struct RegularFileCase {
    const char* name;
    Entry entry;
    int fileBytes;
    // Largest size still accepted, in bytes: with 1000, a file of 1000 bytes is read and one of
    // 1001 gives TooLarge.
    int64_t bound;
    FileReadOutcome expected;
};

const RegularFileCase kCases[] = {
    {"a small file is read whole", Entry::File, 100, 1000, FileReadOutcome::Read},
    {"a file exactly at the bound is read", Entry::File, 1000, 1000, FileReadOutcome::Read},
    {"one byte over the bound is refused", Entry::File, 1001, 1000, FileReadOutcome::TooLarge},
    {"an empty file is read", Entry::File, 0, 10, FileReadOutcome::Read},
    {"a folder is not a file", Entry::Folder, 0, 1000, FileReadOutcome::NotRegular},
    {"a named pipe is refused without waiting", Entry::Fifo, 0, 1000, FileReadOutcome::NotRegular},
    {"nothing there is missing", Entry::Nothing, 0, 1000, FileReadOutcome::Missing},
    {"a link to nothing is missing", Entry::DanglingLink, 0, 1000, FileReadOutcome::Missing},
};

TEST(RegularFile, ReadsOnlyRegularFilesWithinTheBound)
{
    for (const RegularFileCase& c : kCases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("entry"));
        const QByteArray bytes(c.fileBytes, 'x');
        switch (c.entry) {
        // The braces end the QFile's life before the read below. Its destructor flushes and
        // closes, so the file has its full size by then.
        case Entry::File: {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
            break;
        }
        case Entry::Folder:
            ASSERT_TRUE(QDir().mkpath(path));
            break;
        case Entry::Fifo:
            // Nobody opens this pipe for writing, so a plain blocking open in the read would hang
            // the test instead of failing it.
            ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            break;
        case Entry::DanglingLink:
            // The target comes first and is never created, so the link exists but leads nowhere.
            ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("gone")), path));
            break;
        case Entry::Nothing:
            break;
        }
        const FileRead read = ReadRegularFile(path, c.bound);
        EXPECT_EQ(read.Outcome, c.expected);
        if (c.expected == FileReadOutcome::Read)
            EXPECT_EQ(read.Bytes, bytes);
        else
            EXPECT_TRUE(read.Bytes.isEmpty());
    }
}

TEST(RegularFile, ANameThatIsNotUtf8IsOpenedByItsBytes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The byte E9 followed by a dot is not valid UTF-8, so the path stays a QByteArray all the
    // way; a trip through QString could lose that byte.
    const QByteArray path = QFile::encodeName(dir.path()) + "/caf\xe9.ini";
    FILE* file = std::fopen(path.constData(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("[Options]\n", file);
    std::fclose(file);
    const FileRead read = ReadRegularFile(path, 100);
    EXPECT_EQ(read.Outcome, FileReadOutcome::Read);
    EXPECT_EQ(read.Bytes, QByteArray("[Options]\n"));
    std::remove(path.constData());
}

} // namespace
