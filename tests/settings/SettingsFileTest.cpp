// Reading and writing ZVRK.ini: defaults, value forms, ranges, the keys the
// exit writes, and a write that fails without touching the file.
#include "FileSizeLimit.h"
#include "RowName.h"
#include "SettingsFileFixture.h"
#include "platform/PlatformError.h"
#include "settings/Settings.h"
#include "settings/SettingsTable.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Drives ReadSettings and WriteSettings against a real file in a temporary folder, which
// GoogleTest's fresh fixture object gives each test anew. Reading tests put lines in through
// ReadOptions and compare the filled TSettings; writing tests compare the resulting bytes, so key
// order, spelling and line ends count as much as values. The language travels apart from
// TSettings: it is the return value of a read and the last argument of a write. Derived fixtures
// add a table of value cases, the capture of write errors, and files around the size bound. The
// last test needs no file and pins the table of keys itself.
class SettingsFileTest : public SettingsFileFixture {
protected:
    // Reads a file that holds only the given lines in [Options].
    TSettings ReadOptions(const QByteArray& lines, int* language = nullptr)
    {
        // WriteFile truncates, so each call replaces the whole file and a test may call
        // ReadOptions repeatedly. A failed ASSERT in WriteFile returns from that helper only; the
        // lines below still run.
        WriteFile("[Options]\n" + lines);
        TSettings settings;
        settings.GridSize = -99; // proves that every field is filled
        // The result is the language as read, or -1 when the file is missing or the value is not a
        // number.
        const int read = ReadSettings(path_, settings);
        if (language)
            *language = read;
        return settings;
    }
};

TEST_F(SettingsFileTest, MissingFileGivesEveryDefault)
{
    TSettings settings;
    // These three start away from their defaults, so a reader that returned early for a missing
    // file and left them untouched would fail below.
    settings.GridSize = 9;
    settings.SoundMode = TSoundMode::Silent;
    settings.ExternalOnly = true;
    EXPECT_EQ(ReadSettings(path_, settings), -1);
    EXPECT_EQ(settings.GridSize, 5);
    EXPECT_EQ(settings.Speed, 500);
    EXPECT_EQ(settings.GridColor, 0xFF0000u);
    EXPECT_EQ(settings.BackColor, 0x808080u);
    EXPECT_EQ(settings.SoundMode, TSoundMode::Standard);
    EXPECT_FALSE(settings.ExternalOnly);
    EXPECT_FALSE(QFile::exists(path_)) << "reading creates nothing";
}

TEST_F(SettingsFileTest, FirstExitWithDefaultsWritesExactlyTheseBytes)
{
    // Colours are written in decimal: 16711680 is 0xFF0000 and 8421504 is 0x808080. ExternalOnly
    // and OneKey stay out, since neither is in the file and one-key play is off.
    WriteSettings(path_, TSettings{}, 0);
    EXPECT_EQ(
        FileBytes(), QByteArray("[Options]\nN=5\nSpeed=500\nGrid=16711680\nBackground=8421504\nSound=1\nLanguage=0\n"));
}

// Member pointers through names: clang-format's versions lay "T C::*name" out differently.
using IntField = int TSettings::*;
using ColourField = uint32_t TSettings::*;

// Exactly one of the two member pointers is set in a row and the other is null; that choice tells
// FieldOf which field to compare. The expected value is 64 bits wide so that it holds both
// negative ints and colours above 0x7FFFFFFF.
struct ValueCase {
    const char* name;
    const char* lines;
    IntField intField;
    ColourField colourField;
    int64_t expected;
};

// Reads one field of a case, whichever kind it is.
int64_t FieldOf(const TSettings& s, const ValueCase& c)
{
    // A colour widens from unsigned, so 0xFF123456 compares as 4279383126 and not as a negative
    // number. A row with both pointers null would be undefined behaviour here.
    return c.intField ? s.*c.intField : static_cast<int64_t>(s.*c.colourField);
}

// Two rules run through the rows. Text that is no 32-bit number gives the field's default:
// 99999999999 gives N=5, and a colour word gives 0xFF0000. A number that can be read is kept even
// outside the useful range, so $FFFFFFFF becomes a speed of -1. Only one matching pair of quotes
// is removed: ""7"" leaves "7", still quoted, which is no number and gives 5.
const ValueCase ValueCases[] = {
    {"grid as dollar hex", "Grid=$FF\n", nullptr, &TSettings::GridColor, 255},
    {"grid as 0x hex", "Grid=0xFF\n", nullptr, &TSettings::GridColor, 255},
    {"grid as decimal", "Grid=255\n", nullptr, &TSettings::GridColor, 255},
    {"grid as a word gives blue", "Grid=red\n", nullptr, &TSettings::GridColor, 0xFF0000},
    {"colour bits above 24 kept as read", "Background=$FF123456\n", nullptr, &TSettings::BackColor, 0xFF123456},
    {"negative colour kept as read", "Background=-1\n", nullptr, &TSettings::BackColor, 0xFFFFFFFF},
    {"grid of a system colour number kept as read", "Grid=$80000005\n", nullptr, &TSettings::GridColor, 0x80000005},
    {"N read", "N=12\n", &TSettings::GridSize, nullptr, 12},
    {"N below 2 kept as read", "N=1\n", &TSettings::GridSize, nullptr, 1},
    {"N negative kept as read", "N=-7\n", &TSettings::GridSize, nullptr, -7},
    {"N above 12 kept as read", "N=40\n", &TSettings::GridSize, nullptr, 40},
    {"N out of 32 bits gives default", "N=99999999999\n", &TSettings::GridSize, nullptr, 5},
    {"speed read", "Speed=740\n", &TSettings::Speed, nullptr, 740},
    {"speed 0 kept as read", "Speed=0\n", &TSettings::Speed, nullptr, 0},
    {"negative speed kept as read", "Speed=-200\n", &TSettings::Speed, nullptr, -200},
    {"speed with all bits set kept as read", "Speed=$FFFFFFFF\n", &TSettings::Speed, nullptr, -1},
    {"huge speed kept as read", "Speed=9000000\n", &TSettings::Speed, nullptr, 9000000},
    {"speed faster than the slider's kept as read", "Speed=100\n", &TSettings::Speed, nullptr, 100},
    {"key names ignore case", "speed=260\n", &TSettings::Speed, nullptr, 260},
    {"N in double quotes", "N=\"7\"\n", &TSettings::GridSize, nullptr, 7},
    {"speed in single quotes", "Speed='740'\n", &TSettings::Speed, nullptr, 740},
    {"hex grid in quotes", "Grid=\"$FF\"\n", nullptr, &TSettings::GridColor, 255},
    {"blanks around the quotes", "N= \"7\" \n", &TSettings::GridSize, nullptr, 7},
    {"mismatched quotes: default", "N=\"7'\n", &TSettings::GridSize, nullptr, 5},
    {"only one pair of quotes goes", "N=\"\"7\"\"\n", &TSettings::GridSize, nullptr, 5},
    {"empty quotes: default", "N=\"\"\n", &TSettings::GridSize, nullptr, 5},
};

// WithParamInterface adds only GetParam. TestWithParam would bring in a second ::testing::Test
// base beside the one SettingsFileTest already has.
class SettingsValue : public SettingsFileTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(SettingsValue, ReadsAsTheProgramUsesIt)
{
    const TSettings settings = ReadOptions(GetParam().lines);
    EXPECT_EQ(FieldOf(settings, GetParam()), GetParam().expected);
}

// The last argument makes the name of each case's test; GoogleTest requires those names to be
// unique within the suite.
INSTANTIATE_TEST_SUITE_P(Keys, SettingsValue, ::testing::ValuesIn(ValueCases), RowName);

TEST_F(SettingsFileTest, SoundKeepsItsLowByteAndIsWrittenBackSo)
{
    // 258 is 0x102, so its low byte is 2, the value of RandomVoices. The same cut turns -1 into
    // 255, which is kept although it matches none of the modes used here.
    TSettings settings = ReadOptions("Sound=258\n");
    EXPECT_EQ(settings.SoundMode, TSoundMode::RandomVoices);
    WriteSettings(path_, settings, 0);
    // The line breaks on both sides make this match a whole line, so neither Sound=258 nor
    // Sound=25 could pass for it.
    EXPECT_TRUE(FileBytes().contains("\nSound=2\n"));
    EXPECT_EQ(static_cast<int>(ReadOptions("Sound=-1\n").SoundMode), 255) << "the low byte, kept as read";
}

TEST_F(SettingsFileTest, ExternalOnlyIsReadAndSurvivesEveryWrite)
{
    // True means a readable number other than zero: $10 is 16 and counts, while "yes" is no number
    // and falls back to false.
    const struct {
        const char* value;
        bool expected;
    } cases[] = {{"5", true}, {"1", true}, {"0", false}, {"yes", false}, {"$10", true}, {"\"1\"", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const QByteArray line = QByteArray("ExternalOnly=") + c.value;
        TSettings settings = ReadOptions("N=4\n" + line + "\n");
        EXPECT_EQ(settings.ExternalOnly, c.expected);
        // The language differs between the two writes, so the file is really rewritten each time.
        // The ExternalOnly line must come through as typed, $10 and quotes included, and must not
        // be doubled; a writer that normalised it to 0 or 1 would fail.
        WriteSettings(path_, settings, 1);
        WriteSettings(path_, settings, 2);
        EXPECT_TRUE(FileBytes().contains("\n" + line + "\n"));
        EXPECT_EQ(FileBytes().count("ExternalOnly"), 1);
    }
}

TEST_F(SettingsFileTest, OneKeyReadsAsTheOtherBooleansDo)
{
    // An absent key, an empty value, a word and a number beyond 32 bits all read as off. $FFFFFFFF
    // fits in 32 bits and is not zero, so it reads as on.
    const struct {
        const char* lines;
        bool expected;
    } cases[] = {{"", false}, {"OneKey=1\n", true}, {"onekey=7\n", true}, {"OneKey=0\n", false},
        {"OneKey=yes\n", false}, {"OneKey=99999999999\n", false}, {"OneKey=$FFFFFFFF\n", true}, {"OneKey=\n", false},
        {"OneKey=\"1\"\n", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        EXPECT_EQ(ReadOptions(c.lines).OneKey, c.expected);
    }
}

// A player who never turned one-key play on keeps the first exit's file;
// once the key is there, it follows the switch.
TEST_F(SettingsFileTest, OneKeyIsWrittenWhenOnOrAlreadyThere)
{
    TSettings settings;
    WriteSettings(path_, settings, 0);
    EXPECT_FALSE(FileBytes().contains("OneKey"));

    // Switching it on appends the key after Language, the last line of the file written just
    // before.
    settings.OneKey = true;
    WriteSettings(path_, settings, 0);
    EXPECT_EQ(FileBytes(),
        QByteArray("[Options]\nN=5\nSpeed=500\nGrid=16711680\nBackground=8421504\nSound=1\nLanguage=0\nOneKey=1\n"));
    TSettings read;
    ReadSettings(path_, read);
    EXPECT_TRUE(read.OneKey);

    // Switching it off writes 0 and keeps the line, because the key is already in the file.
    settings.OneKey = false;
    WriteSettings(path_, settings, 0);
    EXPECT_TRUE(FileBytes().endsWith("\nLanguage=0\nOneKey=0\n"));
    // The variable still holds true from the earlier read, so this passes only if the reader sets
    // the field again.
    ReadSettings(path_, read);
    EXPECT_FALSE(read.OneKey);

    // A value that reads as off is written back as a number, in its place.
    WriteFile("[Options]\nonekey=yes\nN=4\n");
    // The key keeps its own spelling and its place before N. N changes from 4 to 5 because the
    // settings object still has the default grid size.
    WriteSettings(path_, settings, 0);
    EXPECT_TRUE(FileBytes().startsWith("[Options]\nonekey=0\nN=5\n")) << FileBytes().toStdString();
}

TEST_F(SettingsFileTest, ExternalOnlyIsNeverAdded)
{
    // Even when the setting is on, the writer does not add this key to a file without it. This
    // differs from OneKey, which is added once it is on.
    TSettings settings;
    settings.ExternalOnly = true;
    WriteSettings(path_, settings, 0);
    EXPECT_FALSE(FileBytes().contains("ExternalOnly"));
}

TEST_F(SettingsFileTest, LanguageIsReturnedUnvalidated)
{
    // Numbers come back without a range check, so it falls to the caller to refuse 7 or -5. Each
    // expected result differs from the one before, so a stale value cannot pass.
    int language = 0;
    ReadOptions("Language=7\n", &language);
    EXPECT_EQ(language, 7);
    ReadOptions("Language=-5\n", &language);
    EXPECT_EQ(language, -5);
    ReadOptions("Language=cs\n", &language);
    EXPECT_EQ(language, -1);
}

TEST_F(SettingsFileTest, WriteKeepsOtherSectionsAndKeysAndUpdatesInPlace)
{
    // The section and its keys are found whatever their case. Existing keys change where they
    // stand, so sound stays ahead of N, and the unknown Favourite stays too. Missing keys go in
    // after the section's last key and before the blank line, in table order: Speed, Grid,
    // Background, Language.
    WriteFile("; my notes\n[Window]\nLeft=10\n\n[options]\nsound=0\nN=3\nFavourite=blue\n\n[Later]\nx=1\n");
    TSettings settings;
    settings.GridSize = 7;
    settings.Speed = 260;
    settings.GridColor = 0x0000FF;
    settings.BackColor = 0;
    settings.SoundMode = TSoundMode::RandomVoices;
    WriteSettings(path_, settings, -1);
    EXPECT_EQ(FileBytes(),
        QByteArray("; my notes\n[Window]\nLeft=10\n\n[options]\nsound=2\nN=7\nFavourite=blue\n"
                   "Speed=260\nGrid=255\nBackground=0\nLanguage=-1\n\n[Later]\nx=1\n"));
}

TEST_F(SettingsFileTest, WrittenValuesReadBackUnchanged)
{
    TSettings settings;
    settings.GridSize = 12;
    settings.Speed = 800;
    settings.GridColor = 0xFFFFFF;
    settings.BackColor = 0x123456;
    settings.SoundMode = TSoundMode::Silent;
    WriteSettings(path_, settings, 2);
    TSettings read;
    EXPECT_EQ(ReadSettings(path_, read), 2);
    EXPECT_EQ(read.GridSize, 12);
    EXPECT_EQ(read.Speed, 800);
    EXPECT_EQ(read.GridColor, 0xFFFFFFu);
    EXPECT_EQ(read.BackColor, 0x123456u);
    EXPECT_EQ(read.SoundMode, TSoundMode::Silent);
}

TEST_F(SettingsFileTest, ValuesOutsideTheProducedRangesAreWrittenBackAsRead)
{
    // Colours are held unsigned but written as signed 32-bit decimals: 0x80000005 is 2147483653,
    // and less 4294967296 that gives -2147483643. The spelling in hex is not kept, only the value.
    TSettings settings = ReadOptions("Speed=100\nGrid=$80000005\nBackground=-1\nN=7\n");
    WriteSettings(path_, settings, 0);
    EXPECT_EQ(
        FileBytes(), QByteArray("[Options]\nSpeed=100\nGrid=-2147483643\nBackground=-1\nN=7\nSound=1\nLanguage=0\n"));
}

TEST_F(SettingsFileTest, ExistingKeysKeepTheirSpellingWhenWritten)
{
    // Only the letters of a key survive a rewrite: the blanks around "n" and its value are
    // dropped, giving "n=7", while "sPeEd" stays as typed.
    WriteFile("[OPTIONS]\nlanguage=0\n  n  =  7  \nsPeEd=300\n");
    TSettings settings;
    EXPECT_EQ(ReadSettings(path_, settings), 0);
    EXPECT_EQ(settings.GridSize, 7);
    WriteSettings(path_, settings, 1);
    EXPECT_EQ(
        FileBytes(), QByteArray("[OPTIONS]\nlanguage=1\nn=7\nsPeEd=300\nGrid=16711680\nBackground=8421504\nSound=1\n"));
}

TEST_F(SettingsFileTest, HandEditedCrLfFileKeepsItsLineEnds)
{
    // Added lines must take the file's CR LF endings as well, or the file would end up with mixed
    // ones. They go before the blank line that parts the sections.
    WriteFile("[Options]\r\nN=3\r\n\r\n[Other]\r\nk=v\r\n");
    WriteSettings(path_, TSettings{}, 0);
    EXPECT_EQ(FileBytes(),
        QByteArray("[Options]\r\nN=5\r\nSpeed=500\r\nGrid=16711680\r\nBackground=8421504\r\n"
                   "Sound=1\r\nLanguage=0\r\n\r\n[Other]\r\nk=v\r\n"));
}

class SettingsWriteFailure : public SettingsFileTest {
protected:
    // The message of the error WriteSettings raises, or "<no error>".
    QString WriteError(const TSettings& settings = TSettings{})
    {
        // Only PlatformError is caught; any other exception leaves the helper and fails the test.
        try {
            WriteSettings(path_, settings, 0);
        } catch (const PlatformError& error) {
            return error.Message();
        }
        return QStringLiteral("<no error>");
    }

    void ExpectUnableToWrite(const QString& path)
    {
        try {
            WriteSettings(path, TSettings{}, 0);
            // Reached only when the write returns normally. Without it, a write that wrongly
            // succeeded would pass unnoticed.
            ADD_FAILURE() << "WriteSettings did not fail";
        } catch (const PlatformError& error) {
            EXPECT_EQ(error.Message(), "Unable to write to " + QFileInfo(path).absoluteFilePath());
        }
    }
};

TEST_F(SettingsWriteFailure, ReadOnlyFileIsLeftByteForByte)
{
    const QByteArray original("[Options]\r\nN=9\r\nSpeed=740\r\n[Other]\r\nk=v\r\n");
    WriteFile(original);
    // The folder itself stays writable, and on POSIX systems a rename can replace a read-only file
    // there. The writer therefore has to respect the file's own permissions.
    ASSERT_TRUE(QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    ExpectUnableToWrite(path_);
    EXPECT_EQ(FileBytes(), original);
    // The listing includes hidden files, so a temporary file left by the failed write would show
    // up, even under a dotted name.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList({SettingsFileName}));
}

// Qt buffers file writes 16 KiB at a time: a smaller file fails only when the
// buffer is flushed, a larger one already while it is written.
TEST_F(SettingsWriteFailure, FullDiskLeavesTheOldFile)
{
    const struct {
        const char* name;
        int notesBytes;
    } cases[] = {
        {"smaller than the file buffer", 10},
        {"larger than the file buffer", 64 * 1024},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray original = "[Options]\nN=9\n[Notes]\nk=" + QByteArray(c.notesBytes, 'x') + "\n";
        WriteFile(original);
        QString message;
        {
            // The limit object lives only in this block, so the checks below and the next case's
            // WriteFile run after it is gone. The message is declared outside the block to outlast
            // it.
            FileSizeLimit fullDisk(8);
            message = WriteError();
        }
        EXPECT_EQ(message, "Unable to write to " + path_);
        EXPECT_EQ(FileBytes(), original);
        EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList({SettingsFileName}));
    }
}

TEST_F(SettingsWriteFailure, MissingFolder)
{
    ExpectUnableToWrite(dir_.filePath("gone/ZVRK.ini"));
    // The writer must not create the folder on its way to failing.
    EXPECT_FALSE(QFileInfo::exists(dir_.filePath("gone")));
}

TEST_F(SettingsWriteFailure, FolderWhereTheFileShouldBe)
{
    ASSERT_TRUE(QDir(dir_.path()).mkdir(SettingsFileName));
    ExpectUnableToWrite(path_);
    // The folder must still be there: a writer that removed or renamed it to make room would fail
    // here.
    EXPECT_TRUE(QFileInfo(path_).isDir());
}

// A settings file larger than any the program writes is not read (every
// value is its default) and is left as it is at exit.
class OversizedSettingsFile : public SettingsWriteFailure {
protected:
    // "[Options]" with N=7, then short keys of another section up to `size`
    // bytes, every line ended.
    static QByteArray FileOfSize(qint64 size)
    {
        // These three lines take 22 bytes, which is the smallest size that can be asked for. For
        // 1048576 bytes, 262138 lines of 4 bytes follow, and the 2 bytes left over become ";" and
        // a line break. One byte more leaves 3, giving ";;" and a line break.
        QByteArray bytes = "[Options]\nN=7\n[Notes]\n";
        bytes += QByteArray("k=1\n").repeated(static_cast<qsizetype>((size - bytes.size()) / 4));
        const qsizetype rest = static_cast<qsizetype>(size - bytes.size());
        if (rest > 0)
            bytes += QByteArray(rest - 1, ';') + "\n";
        return bytes;
    }

    QByteArray FileHash() const
    {
        QFile file(path_);
        QCryptographicHash hash(QCryptographicHash::Sha256);
        // The hash reads the open file to its end, which avoids holding 32 MiB in a QByteArray and
        // keeps a failed comparison short to print.
        return file.open(QIODevice::ReadOnly) && hash.addData(&file) ? hash.result() : QByteArray("<unreadable>");
    }
};

TEST_F(OversizedSettingsFile, UpToTheBoundIsReadAndRewritten)
{
    const QByteArray bytes = FileOfSize(SettingsFileSizeLimit);
    // Checks the helper first: a file one byte off would test the wrong side of the bound. The
    // bound itself still counts as readable.
    ASSERT_EQ(bytes.size(), SettingsFileSizeLimit);
    WriteFile(bytes);
    TSettings settings;
    ReadSettings(path_, settings);
    EXPECT_EQ(settings.GridSize, 7);
    settings.GridSize = 4;
    EXPECT_EQ(WriteError(settings), "<no error>");
    EXPECT_TRUE(FileBytes().startsWith("[Options]\nN=4\nSpeed=500\n"));
}

TEST_F(OversizedSettingsFile, OverTheBoundCountsAsMissingAndIsNeverReplaced)
{
    const struct {
        const char* name;
        qint64 size;
        bool sparse; // the size comes from a hole, so nothing of it should be read
    } cases[] = {
        {"one byte over the bound", SettingsFileSizeLimit + 1, false},
        {"32 MiB", qint64(32) * 1024 * 1024, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.sparse) {
            // The start of the file is valid and says N=7, so a reader that took only the first
            // part would give 7 and not the default 5.
            WriteFile("[Options]\nN=7\n");
            ASSERT_TRUE(QFile::resize(path_, c.size));
        } else {
            WriteFile(FileOfSize(c.size));
        }
        ASSERT_EQ(QFileInfo(path_).size(), c.size);
        const QByteArray before = FileHash();

        TSettings settings;
        // Neither the default 5 nor the 7 in the file, so the check below tells a reset field from
        // an untouched one.
        settings.GridSize = 9;
        EXPECT_EQ(ReadSettings(path_, settings), -1);
        EXPECT_EQ(settings.GridSize, 5);
        settings.GridSize = 4;
        // The reason is on a line of its own, as every reason is.
        try {
            WriteSettings(path_, settings, 0);
            ADD_FAILURE() << "an oversized file was replaced";
        } catch (const PlatformError& error) {
            EXPECT_EQ(error.Message(), "Unable to write to " + path_);
            // Fatal on purpose, because the next line indexes the first reason.
            ASSERT_EQ(error.Reasons().size(), 1);
            EXPECT_EQ(error.Reasons()[0].Kind, FailureKind::FileTooLarge);
            // No string table is linked here: the program's own English text.
            const QString expected = "Unable to write to " + path_
                + "\nThe file is larger than 1048576 bytes, so it was not read and is left as it is.";
            // The full message is the short one, a line break and then the reason.
            EXPECT_EQ(error.FullMessage().toStdString(), expected.toStdString());
        }
        // Size, hash and folder listing together show that the refused write neither changed the
        // file nor left another beside it.
        EXPECT_EQ(QFileInfo(path_).size(), c.size);
        EXPECT_EQ(FileHash(), before);
        EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList({SettingsFileName}));
    }
}

TEST(SettingsTable, KeysInReadOrderAndTheSixWrittenOnes)
{
    QStringList read;
    QStringList written;
    for (const SettingEntry& entry : SettingsTable) {
        read << entry.Key;
        if (entry.Written == SettingWrite::Always)
            written << entry.Key;
        // Every default is already inside the range the program uses.
        EXPECT_EQ(NormaliseSetting(entry, entry.Default), entry.Default) << entry.Key;
    }
    // The order matters beyond reading: the byte comparisons above expect missing keys to be
    // appended in this sequence, with OneKey after Language.
    EXPECT_EQ(read, QStringList({"N", "Speed", "Grid", "Background", "Sound", "ExternalOnly", "Language", "OneKey"}));
    // ExternalOnly and OneKey are absent because their writing depends on the file or the switch,
    // as the tests above show. A new key marked Always would also change every exact-bytes
    // expectation in which it is missing from the file.
    EXPECT_EQ(written, QStringList({"N", "Speed", "Grid", "Background", "Sound", "Language"}));
}

} // namespace
