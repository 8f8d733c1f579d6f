// Tests of the resource scripts written by the developer keys: exact bytes,
// numbering, the fixed sound lines, quoting and write failures.
#include "media/ResourceScriptExport.h"
#include "FileSizeLimit.h"
#include "MediaTestFiles.h"
#include "media/ResourceScriptText.h"
#include "platform/PlatformError.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A program folder with JPEG/ and WAV/ beside it, and a separate folder the
// scripts are written to, as the working folder would be.
class ExportFixture : public ::testing::Test {
protected:
    // Only the two temporary folders exist after this. JPEG/ and WAV/ are just paths until a test
    // creates them, so a test can also run with either one missing. The folder strings end in a
    // slash because names are appended to them directly; outputDir has none, so each use adds its
    // own.
    void SetUp() override
    {
        ASSERT_TRUE(program_.isValid() && output_.isValid());
        programDir = program_.path() + QLatin1Char('/');
        pictureDir = programDir + QStringLiteral("JPEG/");
        soundDir = programDir + QStringLiteral("WAV/");
        outputDir = output_.path();
    }
    QByteArray PictureScript() { return ReadTestFile(outputDir + QStringLiteral("/ZVRK.RC")); }
    QByteArray SoundScript() { return ReadTestFile(outputDir + QStringLiteral("/Zvuky.RC")); }
    // Expected start of a sound script, as exact bytes: the WAVE define, then three sounds that
    // lie in the program folder itself, not in WAV/. Tests that add sound files append their
    // numbered lines to this.
    QByteArray FixedSoundLines()
    {
        const QByteArray dir = programDir.toUtf8();
        return "#define WAVE WAVEFILE\r\n"
               "Odkryt WAVE \""
            + dir
            + "Odkryt.wav\"\r\n"
              "Zakryt WAVE \""
            + dir
            + "Zakryt.wav\"\r\n"
              "Hotovo WAVE \""
            + dir + "Hotovo.wav\"\r\n";
    }

    QString programDir, pictureDir, soundDir, outputDir;

private:
    // Removed with their contents when the fixture is destroyed, so each test starts with empty
    // folders.
    QTemporaryDir program_, output_;
};

TEST_F(ExportFixture, PictureScriptHasOneLinePerCataloguedPicture)
{
    ASSERT_TRUE(QDir().mkdir(pictureDir));
    WriteTestFile(pictureDir + QStringLiteral("a.jpg"));
    WriteTestFile(pictureDir + QStringLiteral("B.JPEG"));
    ExportPictureScript(pictureDir, {QStringLiteral("a.jpg"), QStringLiteral("B.JPEG")}, outputDir);
    const QByteArray dir = pictureDir.toUtf8();
    // Numbering starts at 0 and follows the order of the list passed in; the spelling and
    // extension of each name are kept, so B.JPEG stays in capitals.
    EXPECT_EQ(PictureScript(),
        "ZVRK0000 JPEG \"" + dir
            + "a.jpg\"\r\n"
              "ZVRK0001 JPEG \""
            + dir + "B.JPEG\"\r\n");
}

TEST_F(ExportFixture, EmptyCatalogueGivesEmptyFileReplacingTheOldOne)
{
    WriteTestFile(outputDir + QStringLiteral("/ZVRK.RC"), "old content\r\n");
    ExportPictureScript(pictureDir, {}, outputDir);
    EXPECT_EQ(PictureScript(), QByteArray());
    // Keeps a mere deletion of the old script from passing for an empty one.
    EXPECT_TRUE(QFileInfo::exists(outputDir + QStringLiteral("/ZVRK.RC")));
}

// A missing file must not shift the numbers: kept.jpg is second in the list and stays ZVRK0001
// although nothing precedes it on disk.
TEST_F(ExportFixture, DeletedPictureKeepsItsLineWithEmptyQuotes)
{
    ASSERT_TRUE(QDir().mkdir(pictureDir));
    WriteTestFile(pictureDir + QStringLiteral("kept.jpg"));
    ExportPictureScript(pictureDir, {QStringLiteral("gone.jpg"), QStringLiteral("kept.jpg")}, outputDir);
    EXPECT_EQ(PictureScript(),
        "ZVRK0000 JPEG \"\"\r\n"
        "ZVRK0001 JPEG \""
            + pictureDir.toUtf8() + "kept.jpg\"\r\n");
}

TEST_F(ExportFixture, NamesFromTenThousandOnHaveFiveDigits)
{
    // None of these files exists, so each line has empty quotes and the expected text does not
    // depend on the temporary folder's path.
    QStringList names;
    for (int i = 0; i <= 10000; ++i)
        names.append(QStringLiteral("p%1.jpg").arg(i));
    ExportPictureScript(pictureDir, names, outputDir);
    // Splitting at LF leaves the CR at the end of each piece. Numbers 0 to 10000 make 10001 lines,
    // and the empty piece after the last LF brings the list to 10002.
    const QList<QByteArray> lines = PictureScript().split('\n');
    ASSERT_EQ(lines.size(), 10002); // the last CR LF leaves an empty piece
    EXPECT_EQ(lines[9999], "ZVRK9999 JPEG \"\"\r");
    EXPECT_EQ(lines[10000], "ZVRK10000 JPEG \"\"\r");
    EXPECT_EQ(lines[10001], "");
}

TEST_F(ExportFixture, SecondExportReplacesTheFirst)
{
    ASSERT_TRUE(QDir().mkdir(pictureDir));
    WriteTestFile(pictureDir + QStringLiteral("a.jpg"));
    // The same name twice gives two lines, so the first script is longer than the second; anything
    // left of it after the second export would show in the comparison.
    ExportPictureScript(pictureDir, {QStringLiteral("a.jpg"), QStringLiteral("a.jpg")}, outputDir);
    ExportPictureScript(pictureDir, {QStringLiteral("a.jpg")}, outputDir);
    EXPECT_EQ(PictureScript(), "ZVRK0000 JPEG \"" + pictureDir.toUtf8() + "a.jpg\"\r\n");
}

TEST_F(ExportFixture, NoSoundFolderGivesTheFourFixedLines)
{
    ExportSoundScript(programDir, soundDir, outputDir);
    EXPECT_EQ(SoundScript(), FixedSoundLines());
}

TEST_F(ExportFixture, SoundFolderIsListedAnewAtEachExport)
{
    ASSERT_TRUE(QDir().mkdir(soundDir));
    WriteTestFile(soundDir + QStringLiteral("one.wav"));
    // Must not appear in the script, nor use up a number.
    WriteTestFile(soundDir + QStringLiteral("notes.txt"));
    ExportSoundScript(programDir, soundDir, outputDir);
    EXPECT_EQ(SoundScript(), FixedSoundLines() + "WAV0000 WAVE \"" + soundDir.toUtf8() + "one.wav\"\r\n");

    WriteTestFile(soundDir + QStringLiteral("TWO.WAV"));
    ExportSoundScript(programDir, soundDir, outputDir);
    const QByteArray script = SoundScript();
    ASSERT_TRUE(script.startsWith(FixedSoundLines()));
    // With the fixed lines cut off, two sounds leave three pieces: two lines and the empty one
    // after the last LF.
    const QList<QByteArray> tail = script.mid(FixedSoundLines().size()).split('\n');
    ASSERT_EQ(tail.size(), 3);
    EXPECT_TRUE(tail[0].startsWith("WAV0000 WAVE \"" + soundDir.toUtf8()));
    EXPECT_TRUE(tail[1].startsWith("WAV0001 WAVE \"" + soundDir.toUtf8()));
    // Both pieces are searched together, so the test does not depend on which of the two sounds is
    // listed first.
    EXPECT_TRUE((tail[0] + tail[1]).contains("one.wav") && (tail[0] + tail[1]).contains("TWO.WAV"));
}

TEST_F(ExportFixture, QuotesAreDoubledAndLineBreaksCannotInjectLines)
{
    ASSERT_TRUE(QDir().mkdir(pictureDir));
    const QString quoted = QStringLiteral("say \"hi\".jpg");
    // Written out raw, this name would end its own line after x and start a second, well-formed
    // ZVRK9999 entry. CR and LF each become a question mark and the quote is doubled, so it stays
    // inside the quotes of ZVRK0001.
    const QString injected = QStringLiteral("x\r\nZVRK9999 JPEG \"evil.jpg");
    WriteTestFile(pictureDir + quoted);
    WriteTestFile(pictureDir + injected);
    ExportPictureScript(pictureDir, {quoted, injected}, outputDir);
    const QByteArray dir = pictureDir.toUtf8();
    EXPECT_EQ(PictureScript(),
        "ZVRK0000 JPEG \"" + dir
            + "say \"\"hi\"\".jpg\"\r\n"
              "ZVRK0001 JPEG \""
            + dir + "x??ZVRK9999 JPEG \"\"evil.jpg\"\r\n");
}

TEST(QuotedScriptString, Table)
{
    // Quotes are added around the text even when it is empty. A tab or line break turns into one
    // question mark each, and so does U+2028, which lies outside ASCII but still separates lines;
    // other non-ASCII letters pass unchanged.
    const struct {
        const char* name;
        QString text;
        QString expected;
    } cases[] = {
        {"plain", QStringLiteral("/a/b.jpg"), QStringLiteral("\"/a/b.jpg\"")},
        {"empty", QString(), QStringLiteral("\"\"")},
        {"quote", QStringLiteral("a\"b"), QStringLiteral("\"a\"\"b\"")},
        {"tab and newline", QStringLiteral("a\tb\nc"), QStringLiteral("\"a?b?c\"")},
        {"unicode line separator", QStringLiteral("a") + QChar(0x2028) + QStringLiteral("b"),
            QStringLiteral("\"a?b\"")},
        {"czech letters kept", QStringLiteral("žluťoučký kůň.jpg"), QStringLiteral("\"žluťoučký kůň.jpg\"")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QuotedScriptString(c.text), c.expected);
    }
}

TEST_F(ExportFixture, ScriptIsUtf8)
{
    ASSERT_TRUE(QDir().mkdir(pictureDir));
    const QString name = QStringLiteral("kůň.jpg");
    WriteTestFile(pictureDir + name);
    ExportPictureScript(pictureDir, {name}, outputDir);
    // The two accented letters take two bytes each in UTF-8: C5 AF and C5 88.
    EXPECT_TRUE(PictureScript().contains("k\xC5\xAF\xC5\x88.jpg"));
}

TEST_F(ExportFixture, FolderThatCannotTakeTheScriptRaisesNamingIt)
{
    // Several levels are missing, so creating the file fails whatever rights the test runs with.
    const QString missing = outputDir + QStringLiteral("/no/such/folder");
    try {
        ExportPictureScript(pictureDir, {}, missing);
        FAIL() << "no error raised";
    } catch (const PlatformError& error) {
        // Only the start is compared, since what follows the path may differ between systems.
        EXPECT_TRUE(error.Message().startsWith(QStringLiteral("Cannot create file \"%1/ZVRK.RC\"").arg(missing)))
            << error.Message().toStdString();
    }
    EXPECT_THROW(ExportSoundScript(programDir, soundDir, missing), PlatformError);
}

// Where a script cannot be written, the export fails with the platform's
// message and whatever stood under the script's name stays as it was.
class ExportFailure : public ExportFixture {
protected:
    enum class Script { Pictures, Sounds };

    QString ScriptFile(Script script) const
    {
        return outputDir + (script == Script::Pictures ? QStringLiteral("/ZVRK.RC") : QStringLiteral("/Zvuky.RC"));
    }

    // The message of the error the export raises, or "<no error>".
    QString ExportError(Script script, const QStringList& pictures = {})
    {
        // Only PlatformError is turned into text; another exception leaves the helper and fails
        // the test. The fallback text matches no message the tests expect, so an export that
        // wrongly succeeds is noticed too.
        try {
            if (script == Script::Pictures)
                ExportPictureScript(pictureDir, pictures, outputDir);
            else
                ExportSoundScript(programDir, soundDir, outputDir);
        } catch (const PlatformError& error) {
            return error.Message();
        }
        return QStringLiteral("<no error>");
    }

    QStringList OutputEntries() const
    {
        // Hidden entries are included so that a leftover temporary file with a dot name is seen as
        // well.
        return QDir(outputDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
};

// Qt buffers file writes 16 KiB at a time: a smaller script fails only when
// the buffer is flushed, a larger one already while it is written.
TEST_F(ExportFailure, FullDiskLeavesTheOldScript)
{
    // The picture folder is never created here, so each line is the 18 bytes of ZVRK0000 JPEG ""
    // with CR LF. A thousand of them make 18000 bytes, more than the 16384 of the buffer.
    QStringList manyPictures;
    for (int i = 0; i < 1000; ++i)
        manyPictures.append(QStringLiteral("picture %1.jpg").arg(i));
    const struct {
        const char* name;
        Script script;
        QStringList pictures;
        int sounds; // .wav files with long names in the sound folder
    } cases[] = {
        {"picture script smaller than the buffer", Script::Pictures, {QStringLiteral("a.jpg")}, 0},
        {"picture script larger than the buffer", Script::Pictures, manyPictures, 0},
        {"sound script smaller than the buffer", Script::Sounds, {}, 0},
        {"sound script larger than the buffer", Script::Sounds, {}, 100},
    };
    ASSERT_TRUE(QDir().mkpath(soundDir));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each name has over 200 characters, so 100 lines exceed 20000 bytes and overflow the
        // buffer. The files stay in the sound folder, which is why the case that needs them comes
        // last.
        for (int i = 0; i < c.sounds; ++i)
            WriteTestFile(soundDir + QString(200, QLatin1Char('s')) + QString::number(i) + QStringLiteral(".wav"));
        const QByteArray old("old script\r\n");
        WriteTestFile(ScriptFile(c.script), old);
        QString message;
        {
            // The block confines the limit to the export. The old script, at 12 bytes already over
            // the limit of 8, is written before it, and the checks run after it.
            FileSizeLimit fullDisk(8);
            message = ExportError(c.script, c.pictures);
        }
        // The message names the script itself, not a temporary file.
        EXPECT_EQ(message, "Unable to write to " + ScriptFile(c.script));
        EXPECT_EQ(ReadTestFile(ScriptFile(c.script)), old);
        EXPECT_EQ(OutputEntries(), QStringList({QFileInfo(ScriptFile(c.script)).fileName()}))
            << "no temporary file left behind";
        // The next case expects its own script to be the only entry in the folder.
        QFile::remove(ScriptFile(c.script));
    }
}

// The owner-write bit counts even for the superuser, who could replace the
// file anyway; a folder under the script's name is never replaced either.
TEST_F(ExportFailure, ReadOnlyScriptOrFolderInTheWayIsLeftAlone)
{
    const QByteArray old("old\n");
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    const struct {
        const char* name;
        Script script;
        bool folder;
    } cases[] = {
        {"read-only picture script", Script::Pictures, false},
        {"folder named like the picture script", Script::Pictures, true},
        {"read-only sound script", Script::Sounds, false},
        {"folder named like the sound script", Script::Sounds, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = ScriptFile(c.script);
        if (c.folder) {
            ASSERT_TRUE(QDir().mkdir(path));
        } else {
            WriteTestFile(path, old);
            ASSERT_TRUE(QFile::setPermissions(path, readOnly));
        }
        // The picture list matters only to the picture script; the sound export ignores it.
        const QString message = ExportError(c.script, {QStringLiteral("a.jpg")});
        EXPECT_TRUE(message.startsWith(QStringLiteral("Cannot create file \"%1\". ").arg(path)))
            << message.toStdString();
        if (c.folder) {
            EXPECT_TRUE(QFileInfo(path).isDir());
            // Removing a folder this way works only while it is empty, so this also shows that
            // nothing was written into it.
            EXPECT_TRUE(QDir().rmdir(path));
        } else {
            EXPECT_EQ(ReadTestFile(path), old);
            // The permissions must survive as well as the bytes: no write bit may have been
            // switched on to get the script out.
            EXPECT_FALSE(QFile::permissions(path)
                & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther));
            // Some systems refuse to delete a read-only file, so the owner's write bit is put back
            // before the removal.
            QFile::setPermissions(path, readOnly | QFileDevice::WriteOwner);
            EXPECT_TRUE(QFile::remove(path));
        }
        EXPECT_TRUE(OutputEntries().isEmpty()) << "no temporary file left behind";
    }
}

TEST_F(ExportFixture, DefaultsToTheWorkingFolder)
{
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(outputDir));
    ExportSoundScript(programDir, soundDir);
    // The working folder belongs to the whole process, so it is restored before the check, whose
    // outcome then cannot leave later tests in a folder about to be deleted.
    QDir::setCurrent(before);
    EXPECT_EQ(SoundScript(), FixedSoundLines());
}

TEST(ScriptPath, ExistingPathsOnlyAndAbsolute)
{
    QTemporaryDir folder;
    const QString dir = folder.path() + QLatin1Char('/');
    WriteTestFile(dir + QStringLiteral("f.wav"));
    EXPECT_EQ(ScriptPath(dir + QStringLiteral("f.wav")), dir + QStringLiteral("f.wav"));
    // A folder counts as an existing path too, and its trailing slash is kept.
    EXPECT_EQ(ScriptPath(dir), dir);
    // An empty result is what becomes the empty quotes of a deleted picture's line.
    EXPECT_EQ(ScriptPath(dir + QStringLiteral("missing.wav")), QString());
    EXPECT_EQ(ScriptPath(QString()), QString());
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    // Must be resolved while the working folder is still the temporary one; the path is checked
    // only after the old folder is back.
    const QString relative = ScriptPath(QStringLiteral("f.wav"));
    QDir::setCurrent(before);
    // Canonical paths are compared because the temporary folder may be reached through a symbolic
    // link, so that the working folder is spelt differently from folder.path().
    EXPECT_EQ(QFileInfo(relative).canonicalFilePath(), QFileInfo(dir + QStringLiteral("f.wav")).canonicalFilePath());
    EXPECT_TRUE(QDir::isAbsolutePath(relative));
}

} // namespace
