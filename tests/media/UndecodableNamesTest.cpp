// Tests of file names that are not UTF-8: kept byte for byte, listed in the
// catalogue, opened when chosen, shown with U+FFFD and written to the
// resource scripts with "?" where a byte does not decode.
#include "JpegFixtures.h"
#include "MediaTestFiles.h"
#include "media/FileNameBytes.h"
#include "media/ListFiles.h"
#include "media/PictureCatalogue.h"
#include "media/ResourceScriptExport.h"
#include "media/ResourceScriptText.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

// One file name in four forms: a label for failure traces, its bytes on disk, the text a player
// sees, and the text between quotes in a resource script.
struct NameCase {
    const char* name;
    QByteArray bytes;
    QString shown;
    QString quoted;
};

// Each case goes from bytes to a QString once, and that one string must give back the same bytes,
// the shown text and the quoted text. Marks count bytes, not characters: the three bytes ED A0 80
// give three marks. In "a\xC5.jpg" only C5 is replaced, since the dot after it is no continuation
// byte and must survive.
TEST(FileNameBytes, KeepsEveryByteAndShowsWhatDecodes)
{
    const QString replacement(QChar::ReplacementCharacter);
    // A \x escape takes in every hex digit after it, so a new case with a letter a to f or a digit
    // right after an escaped byte needs its literal split there.
    const NameCase cases[] = {
        {"ascii", "a.jpg", "a.jpg", "\"a.jpg\""},
        {"czech_utf8", "k\xC5\xAF\xC5\x88.jpg", QString::fromUtf8("kůň.jpg"), QString::fromUtf8("\"kůň.jpg\"")},
        {"four_byte_utf8", "\xF0\x9F\x90\xB4.jpg", QString::fromUtf8("🐴.jpg"), QString::fromUtf8("\"🐴.jpg\"")},
        // U+10080 ends in the low surrogate DC80, as a stand-in would.
        {"pair_ending_like_a_stand_in", "\xF0\x90\x82\x80\xE9", QString::fromUcs4(U"\U00010080") + replacement,
            QString::fromUcs4(U"\"\U00010080?\"")},
        {"latin1_e_acute", "caf\xE9.jpg", "caf" + replacement + ".jpg", "\"caf?.jpg\""},
        {"cut_sequence", "a\xC5.jpg", "a" + replacement + ".jpg", "\"a?.jpg\""},
        {"overlong_slash", "\xC0\xAF", replacement + replacement, "\"??\""},
        {"encoded_surrogate", "\xED\xA0\x80", replacement + replacement + replacement, "\"???\""},
        {"above_unicode", "\xF4\x90\x80\x80", QString(4, QChar::ReplacementCharacter), "\"????\""},
        {"lone_continuation", "\x80x", replacement + "x", "\"?x\""},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = FileNameFromBytes(c.bytes);
        EXPECT_EQ(FileNameToBytes(name), c.bytes);
        EXPECT_EQ(ShownFileName(name), c.shown);
        EXPECT_EQ(QuotedScriptString(name), c.quoted);
    }
}

// A program folder whose JPEG/ and WAV/ hold files named with the Latin-1
// byte E9 (é), which is no UTF-8, beside ordinary ones. Qt cannot remove
// such files itself, so they are removed here by their bytes.
class UndecodableNames : public ::testing::Test {
protected:
    // A fatal failure here, also one inside WriteByName, keeps the test body from running, so
    // tests may rely on the three files.
    void SetUp() override
    {
        ASSERT_TRUE(program_.isValid() && output_.isValid());
        // The folders end in a slash because names are appended to them directly.
        programDir = program_.path() + QLatin1Char('/');
        pictureDir = programDir + QStringLiteral("JPEG/");
        soundDir = programDir + QStringLiteral("WAV/");
        ASSERT_TRUE(QDir().mkdir(pictureDir) && QDir().mkdir(soundDir));
        WriteTestFile(pictureDir + QStringLiteral("plain.jpg"), EncodeWithQt(QuadrantImage(16, 16)));
        // 40 by 30 against 16 by 16 for plain.jpg, so a decoded picture's size tells which file it
        // came from.
        WriteByName(pictureDir, "caf\xE9.jpg", EncodeWithQt(QuadrantImage(40, 30)));
        WriteByName(soundDir, "b\xE9l.wav", "RIFF");
    }
    // Runs before the members are destroyed, so these files are gone by the time program_ deletes
    // its folder.
    void TearDown() override
    {
        for (const QByteArray& path : made_)
            unlink(path.constData());
    }

    // Only the folder goes through Qt's encoding; the name is joined as raw bytes. O_EXCL makes a
    // name that already exists a failure instead of an overwrite.
    void WriteByName(const QString& folder, const QByteArray& name, const QByteArray& bytes)
    {
        const QByteArray path = QFile::encodeName(folder) + name;
        const int descriptor = open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        ASSERT_GE(descriptor, 0) << path.toStdString();
        // Noted before the write, so TearDown removes the file even if the write falls short.
        made_.append(path);
        ASSERT_EQ(write(descriptor, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
        close(descriptor);
    }

    QString programDir, pictureDir, soundDir;
    // Must stay the same bytes as the picture name SetUp writes.
    const QByteArray latinName = "caf\xE9.jpg";
    QTemporaryDir output_;

private:
    QTemporaryDir program_;
    QList<QByteArray> made_;
};

// The expected order is whatever readdir gives, so sorting in ListFiles would break this wherever
// the two orders differ.
TEST_F(UndecodableNames, EveryPictureIsListedInTheFoldersOrder)
{
    QList<QByteArray> expected;
    DIR* folder = opendir(QFile::encodeName(pictureDir).constData());
    ASSERT_NE(folder, nullptr);
    while (const dirent* entry = readdir(folder)) {
        // Copies the name, as the entry may be overwritten by the next readdir.
        const QByteArray name(entry->d_name);
        if (name.endsWith(".jpg"))
            expected.append(name);
    }
    closedir(folder);
    // Keeps two empty lists from passing as equal.
    ASSERT_EQ(expected.size(), 2);

    QList<QByteArray> listed;
    for (const QString& name : ListFiles(pictureDir, {QStringLiteral(".jpg"), QStringLiteral(".jpeg")}))
        listed.append(FileNameToBytes(name));
    EXPECT_EQ(listed, expected);
}

TEST_F(UndecodableNames, ChosenPictureDecodesAndShowsItsNameAsBestItCan)
{
    SeededRandomSource random(3);
    PictureCatalogue catalogue(random);
    catalogue.PictureDir = pictureDir;
    catalogue.ExternalOnly = true;
    catalogue.ListExternalPictures();
    // One entry is left, so the result does not hang on the random seed.
    catalogue.ExternalPictures.removeAll(QStringLiteral("plain.jpg"));
    ASSERT_EQ(catalogue.ExternalPictures.size(), 1);

    catalogue.ChoosePicture();
    EXPECT_EQ(catalogue.Picture().size(), QSize(40, 30));
    EXPECT_EQ(
        catalogue.PictureName(), QStringLiteral("caf") + QChar(QChar::ReplacementCharacter) + QStringLiteral(".jpg"));
}

TEST_F(UndecodableNames, ScriptLinesShowAQuestionMarkForTheByte)
{
    ExportPictureScript(pictureDir, {FileNameFromBytes(latinName)}, output_.path());
    // The whole file is compared: one line, numbered from 0000, ending in CR LF, with a single "?"
    // for E9.
    EXPECT_EQ(ReadTestFile(output_.filePath(QStringLiteral("ZVRK.RC"))),
        "ZVRK0000 JPEG \"" + pictureDir.toUtf8() + "caf?.jpg\"\r\n");

    ExportSoundScript(programDir, soundDir, output_.path());
    const QByteArray sounds = ReadTestFile(output_.filePath(QStringLiteral("Zvuky.RC")));
    // Only the ending is checked, so lines before the folder's sound are left open.
    EXPECT_TRUE(sounds.endsWith("WAV0000 WAVE \"" + soundDir.toUtf8() + "b?l.wav\"\r\n")) << sounds.toStdString();
}

} // namespace
