// Writing Windows profile files: untouched lines kept, new keys and sections
// placed, and the file replaced in one step or not at all.
#include "FifoRescue.h"
#include "FileSizeLimit.h"
#include "platform/IniFile.h"
#include "platform/PlatformError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Saves the document and gives the bytes that reached its file.
QByteArray SavedBytes(const IniFile& ini)
{
    // Save comes first, as the bytes are read back from the disk. The file is opened without the
    // Text flag, so CR LF arrives unchanged. The check is EXPECT because ASSERT cannot be used in
    // a function that returns a value.
    ini.Save();
    QFile file(ini.Path());
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << ini.Path().toStdString();
    return file.readAll();
}

// Both before and after are whole files, so a row also fails when a line that should stay
// untouched has changed.
struct WriteCase {
    const char* name;
    QByteArray before;
    const char* section;
    const char* key;
    int32_t value;
    QByteArray after;
};

TEST(IniFileWrite, PlacesValuesAndKeepsEverythingElse)
{
    // A new key goes right after the last key of its section: Language lands below N=3 and above
    // "; about tail", so the comment and the blank line stay next to [Tail]. A new section goes to
    // the end; a last line without an end, as in "[A]\nk=1", gets one first, then a blank line
    // follows. The end of the first line is used for the whole file: "[S]\r\nk=1\nj=2\n" is saved
    // with CR LF throughout, even on the line of j, which was not written.
    const WriteCase cases[] = {
        {"existing key replaced in place",
            "; head\n[Other]\nN=1\n\n[Options]\n; note\nN=3\nfree text\nSpeed=1\n\n[Tail]\ny=2\n", "Options", "N", 9,
            "; head\n[Other]\nN=1\n\n[Options]\n; note\nN=9\nfree text\nSpeed=1\n\n[Tail]\ny=2\n"},
        {"new key after the last key of its section", "[Options]\nN=3\n; about tail\n\n[Tail]\ny=2\n", "Options",
            "Language", 0, "[Options]\nN=3\nLanguage=0\n; about tail\n\n[Tail]\ny=2\n"},
        {"new key in a section without keys", "[Options]\n[Tail]\n", "Options", "N", 5, "[Options]\nN=5\n[Tail]\n"},
        {"new section at the end, after a blank line", "[A]\nk=1", "Options", "N", 5, "[A]\nk=1\n\n[Options]\nN=5\n"},
        {"new section in an empty file", "", "Options", "N", 5, "[Options]\nN=5\n"},
        {"names match without case; an existing key keeps its spelling", "[options]\nn=3\nlanguage=0\n", "Options",
            "Language", 2, "[options]\nn=3\nlanguage=2\n"},
        {"the kept spelling is the name without the blanks around it", "[S]\n  n  =  7  \n", "S", "N", 9, "[S]\nn=9\n"},
        {"only the first of repeated keys changes", "[S]\nk=1\nk=2\n", "S", "k", 3, "[S]\nk=3\nk=2\n"},
        {"negative written with a minus", "[S]\n", "S", "k", -5, "[S]\nk=-5\n"},
        {"CR LF lines stay CR LF", "[S]\r\nk=1\r\nj=2\r\n", "S", "k", 7, "[S]\r\nk=7\r\nj=2\r\n"},
        {"new key in a CR LF file ends in CR LF", "[S]\r\nk=1\r\n; end\r\n", "S", "j", 2,
            "[S]\r\nk=1\r\nj=2\r\n; end\r\n"},
        {"new section in a CR LF file ends in CR LF", "[A]\r\nk=1\r\n", "S", "j", 2,
            "[A]\r\nk=1\r\n\r\n[S]\r\nj=2\r\n"},
        {"mixed ends: the first line's end decides (CR LF)", "[S]\r\nk=1\nj=2\n", "S", "k", 7, "[S]\r\nk=7\r\nj=2\r\n"},
        {"mixed ends: the first line's end decides (LF)", "[S]\nk=1\r\nj=2\r\n", "S", "k", 7, "[S]\nk=7\nj=2\n"},
        {"a lone CR is no line end", "[S]\rk=1\n", "S", "k", 7, "[S]\rk=1\nk=7\n"},
        {"lines that are not UTF-8 stay byte for byte", "[S]\nx=\xFF\xFE\nk=1\n", "S", "k", 2,
            "[S]\nx=\xFF\xFE\nk=2\n"},
        {"BOM kept", "\xEF\xBB\xBF[S]\nk=1\n", "S", "k", 2, "\xEF\xBB\xBF[S]\nk=2\n"},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("case.ini");
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.before);
        // Closing flushes Qt's write buffer; without it IniFile could find the file still empty.
        file.close();

        IniFile ini(path);
        ini.WriteInteger(c.section, c.key, c.value);
        EXPECT_EQ(SavedBytes(ini), c.after);
    }
}

// The index of sections and keys must follow every change made in memory.
TEST(IniFileWrite, ReadsSeeEveryEarlierWrite)
{
    QTemporaryDir dir;
    // The file does not exist yet, so the document starts empty. All reads below come before the
    // first Save and are answered from memory.
    IniFile ini(dir.filePath("new.ini"));
    ini.WriteInteger("A", "one", 1);
    ini.WriteInteger("B", "two", 2);
    // This adds a line to [A] when [B] already stands below it, so the lines of [B] move down. The
    // later write of "four" and the read of "two" would go wrong if the index still held the old
    // places.
    ini.WriteInteger("a", "three", 3);
    ini.WriteInteger("A", "ONE", 11);
    ini.WriteInteger("b", "four", 4);
    EXPECT_EQ(ini.ReadInteger("a", "one", 0), 11);
    EXPECT_EQ(ini.ReadInteger("A", "Three", 0), 3);
    EXPECT_EQ(ini.ReadInteger("B", "TWO", 0), 2);
    EXPECT_EQ(ini.ReadInteger("B", "four", 0), 4);
    EXPECT_EQ(ini.SectionKeys("A"), QStringList({"one", "three"}));
    EXPECT_EQ(SavedBytes(ini), QByteArray("[A]\none=11\nthree=3\n\n[B]\ntwo=2\nfour=4\n")); // "one" keeps its spelling
}

TEST(IniFileWrite, LineBreaksInAValueCannotMakeNewLines)
{
    QTemporaryDir dir;
    IniFile writable(dir.filePath("new.ini"));
    // Each break becomes one blank, so the value stays on the line of its key: "a\nb\r[Evil]" is
    // saved as "a b [Evil]".
    writable.WriteString("S", "k", "a\nb\r[Evil]");
    const QByteArray saved = SavedBytes(writable);
    EXPECT_EQ(saved, QByteArray("[S]\nk=a b [Evil]\n"));
    EXPECT_FALSE(IniFile::FromBytes(saved).SectionExists("Evil"));
}

TEST(IniFileWrite, ReadOnlyDocumentRefusesWrites)
{
    IniFile ini = IniFile::FromBytes("[S]\nk=1\n");
    // A document made from bytes refuses both the change and the saving. The read below shows that
    // the refused write did not alter the value in memory either.
    EXPECT_THROW(ini.WriteInteger("S", "k", 2), PlatformError);
    EXPECT_THROW(ini.Save(), PlatformError);
    EXPECT_EQ(ini.ReadInteger("S", "k", 0), 1);
}

// Each test gets a new temporary folder, so Entries can compare the whole folder content after a
// failed save. The folder goes away with the fixture.
class IniFileSaveFailure : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without its
    // folder.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    // Save must raise the platform's message with the full path.
    static void ExpectUnableToWrite(const IniFile& ini, const QString& fullPath)
    {
        // EXPECT_THROW would check only the type; the message is needed here too. The checks are
        // non-fatal, so the caller carries on after a failure.
        try {
            ini.Save();
            ADD_FAILURE() << "Save did not fail";
        } catch (const PlatformError& error) {
            EXPECT_EQ(error.Message(), "Unable to write to " + fullPath);
        }
    }

    QStringList Entries() const
    {
        // Hidden entries are listed as well, so a leftover temporary file whose name starts with a
        // dot would be noticed.
        return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    QTemporaryDir dir_;
};

// Qt buffers file writes 16 KiB at a time: a smaller file fails only when the
// buffer is flushed, a larger one already while it is written.
constexpr int FileBufferBytes = 16 * 1024;

TEST_F(IniFileSaveFailure, FullDiskLeavesTheOldFile)
{
    // The second row has 4 * 16384 = 65536 bytes of notes, several times the buffer, so both ways
    // of failing are covered.
    const struct {
        const char* name;
        int notesBytes;
    } cases[] = {
        {"smaller than the file buffer", 100},
        {"larger than the file buffer", 4 * FileBufferBytes},
    };
    const QString path = dir_.filePath("ZVRK.ini");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray original = "[Options]\nN=7\n[Notes]\n" + QByteArray(c.notesBytes, 'x') + "\n";
        {
            // The inner block ends the file's life and so closes and flushes it before IniFile
            // opens the same path.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(original), original.size());
        }
        IniFile ini(path);
        ini.WriteInteger("Options", "N", 9);
        // The message is kept and checked only when the limit object is gone, so the checks and
        // the reading back run outside its scope. If Save does not throw, the message stays empty
        // and the comparison fails.
        QString message;
        {
            FileSizeLimit fullDisk(8);
            try {
                ini.Save();
            } catch (const PlatformError& error) {
                message = error.Message();
            }
        }
        EXPECT_EQ(message, "Unable to write to " + path);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), original);
        EXPECT_EQ(Entries(), QStringList({"ZVRK.ini"})) << "no temporary file left behind";
    }
}

TEST_F(IniFileSaveFailure, MissingFolder)
{
    const QString path = dir_.filePath("missing/ZVRK.ini");
    IniFile ini(path);
    // Neither opening nor changing the document fails when the folder is missing; the error comes
    // only with Save.
    ini.WriteInteger("Options", "N", 5);
    ExpectUnableToWrite(ini, path);
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(IniFileSaveFailure, ReadOnlyFileStaysByteForByte)
{
    const QString path = dir_.filePath("ZVRK.ini");
    const QByteArray original("[Options]\r\nN=7\r\n; mine\r\n");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(original);
    }
    // On Unix, renaming over a file needs write permission on the folder, not on the file. The
    // folder stays writable here, so a save that merely replaced the file would succeed; the
    // file's own permission has to be respected.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    IniFile ini(path);
    ini.WriteInteger("Options", "N", 9);
    ExpectUnableToWrite(ini, path);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), original);
    EXPECT_EQ(Entries(), QStringList({"ZVRK.ini"})) << "no temporary file left behind";
}

TEST_F(IniFileSaveFailure, TargetIsAFolder)
{
    const QString path = dir_.filePath("ZVRK.ini");
    // The folder takes the very name of the settings file; it must neither be read as a document
    // nor be replaced by one.
    ASSERT_TRUE(QDir(dir_.path()).mkdir("ZVRK.ini"));
    IniFile ini(path);
    ini.WriteInteger("Options", "N", 9);
    ExpectUnableToWrite(ini, path);
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_EQ(Entries(), QStringList({"ZVRK.ini"}));
}

// Opening a named pipe would wait for a writer that never comes.
TEST_F(IniFileSaveFailure, NamedPipeIsNeitherReadNorReplaced)
{
    const QString path = dir_.filePath("ZVRK.ini");
    FifoRescue pipe(path);
    IniFile ini(path);
    // The pipe counts as a document without keys, so the default 5 comes back at once.
    EXPECT_EQ(ini.ReadInteger("Options", "N", 5), 5);
    ini.WriteInteger("Options", "N", 9);
    ExpectUnableToWrite(ini, path);
    EXPECT_FALSE(pipe.ReaderWasStuck()) << "the pipe was opened for reading";
    EXPECT_FALSE(QFileInfo(path).isFile()) << "the pipe was replaced";
}

TEST_F(IniFileSaveFailure, RelativePathIsReportedInFull)
{
    // The current folder belongs to the whole process and must be put back for the tests that
    // follow. The relative path is resolved against it, so the restoring comes after Save.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir_.path()));
    IniFile ini("missing/ZVRK.ini");
    ini.WriteInteger("Options", "N", 5);
    ExpectUnableToWrite(ini, QDir(dir_.path()).absoluteFilePath("missing/ZVRK.ini"));
    QDir::setCurrent(previous);
}

} // namespace
