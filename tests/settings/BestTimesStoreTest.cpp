// The best-times section of ZVRK.ini: the stored form of a row, a round trip
// that keeps every other line, hostile stored values, clearing, and a write
// that fails.
#include "settings/BestTimesStore.h"
#include "SettingsFileFixture.h"
#include "platform/PlatformError.h"
#include "settings/Settings.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using BestTimesStoreTest = SettingsFileFixture;

// Builds a row for a pointer game: the one-key member of PlaySetting is left at its default, so
// one-key rows below are written out in full instead.
BestTime Row(int n, int speed, std::uint32_t ms, int rate, QDate date)
{
    return BestTime{PlaySetting{n, speed}, ms, rate, date};
}

TEST(BestTimeRowFormat, KeyAndValueRoundTrip)
{
    // The values sit at the upper ends: 12 is the largest size that still parses (N13 is refused
    // below), 4294967295 is 2^32 - 1, the most Ms can hold, and 100 is the highest hit rate.
    const BestTime best{PlaySetting{12, 60000}, 4294967295u, 100, QDate(2031, 2, 28)};
    EXPECT_EQ(BestTimeKey(best.Setting), QStringLiteral("N12Speed60000"));
    EXPECT_EQ(BestTimeValue(best), QStringLiteral("4294967295,100,2031-02-28"));
    const std::optional<BestTime> read = ParseBestTime(BestTimeKey(best.Setting), BestTimeValue(best));
    // Stops the test here on a refused row, since reading through an empty optional below would be
    // undefined.
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Setting, best.Setting);
    EXPECT_EQ(read->Ms, best.Ms);
    EXPECT_EQ(read->HitRate, best.HitRate);
    EXPECT_EQ(read->Date, best.Date);
    // INI names are case-insensitive.
    EXPECT_TRUE(ParseBestTime(QStringLiteral("n2speed500"), QStringLiteral("1,0,2026-01-01")).has_value());
}

TEST(BestTimeRowFormat, HostileKeysAndValuesAreNoRow)
{
    // Each pair spoils one half and keeps the other half good, so a pair that parses points at the
    // rule that failed. Some numbers are picked to catch wrapping: 4294967296 would become 0 in 32
    // bits, and 4294967796 is 4294967296 + 500, which would pass as the good speed 500. 0x3E8 is
    // 1000 in hexadecimal, refused for its form and not for its size.
    const struct {
        const char* key;
        const char* value;
    } cases[] = {
        {"N5Speed500", ""},
        {"N5Speed500", "garbage"},
        {"N5Speed500", "00,50,2026-12-16"},
        {"N5Speed500", "-1,50,2026-12-16"},
        {"N5Speed500", "4294967296,50,2026-12-16"}, // past 32 bits
        {"N5Speed500", "99999999999999999999,50,2026-12-16"},
        {"N5Speed500", "1000,101,2026-12-16"},
        {"N5Speed500", "1000,-5,2026-12-16"},
        {"N5Speed500", "1000,50,2026-02-30"},
        {"N5Speed500", "1000,50,16.12.2026"},
        {"N5Speed500", "1000,50"},
        {"N5Speed500", "1000,50,2026-12-16,7"},
        {"N5Speed500", "+1000,50,2026-12-16"},
        {"N5Speed500", "0x3E8,50,2026-12-16"},
        {"N5Speed500", " 1000,50,2026-12-16"},
        {"N1Speed500", "1000,50,2026-12-16"},
        {"N13Speed500", "1000,50,2026-12-16"},
        {"N05Speed500", "1000,50,2026-12-16"},
        {"N5Speed0", "1000,50,2026-12-16"},
        {"N5Speed2147483648", "1000,50,2026-12-16"}, // past an int
        {"N5Speed4294967796", "1000,50,2026-12-16"},
        {"N-5Speed500", "1000,50,2026-12-16"},
        {"N5", "1000,50,2026-12-16"},
        {"Speed500", "1000,50,2026-12-16"},
        {"N5Speed500x", "1000,50,2026-12-16"},
        {"N5Speed500Keys", "1000,50,2026-12-16"},
        {"N5Speed500KeyKey", "1000,50,2026-12-16"},
        {"N5KeySpeed500", "1000,50,2026-12-16"},
        {"N5Speed500 Key", "1000,50,2026-12-16"},
        {"N5Speed500Key", "garbage"},
    };
    for (const auto& c : cases) {
        // The first operand has to be a std::string, because two plain character pointers cannot
        // be added.
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        EXPECT_FALSE(ParseBestTime(QString::fromLatin1(c.key), QString::fromLatin1(c.value)).has_value());
    }
}

// A one-key game's row: the pointer's key with "Key" after it, any letter case.
TEST(BestTimeRowFormat, OneKeyRowsHaveAKeyOfTheirOwn)
{
    const PlaySetting oneKey{5, 500, true};
    EXPECT_EQ(BestTimeKey(oneKey), QStringLiteral("N5Speed500Key"));
    EXPECT_EQ(BestTimeKey(PlaySetting{5, 500}), QStringLiteral("N5Speed500"));
    // All three spellings must give the same setting, so a file edited by hand in another letter
    // case still names the same row.
    for (const char* key : {"N5Speed500Key", "n5speed500KEY", "N5SPEED500key"}) {
        SCOPED_TRACE(key);
        const std::optional<BestTime> row = ParseBestTime(QString::fromLatin1(key), QStringLiteral("1,0,2026-01-01"));
        ASSERT_TRUE(row.has_value());
        EXPECT_EQ(row->Setting, oneKey);
    }
    // The bare key has to come back as a pointer row; otherwise the two kinds of game would share
    // one record.
    EXPECT_FALSE(ParseBestTime(QStringLiteral("N5Speed500"), QStringLiteral("1,0,2026-01-01"))->Setting.OneKey);
}

// A settings file's speed is played as it stands, 100 ms or a minute and a
// half: the records of such games are rows like any other.
TEST(BestTimeRowFormat, AnyBeatAGameRunsIsARowsSpeed)
{
    // 1 and 2147483647 (2^31 - 1, the largest int) are the two ends of the accepted range. Their
    // neighbours 0 and 2147483648 are refused among the hostile keys above.
    for (const int speed : {1, 100, 199, 60001, 2147483647}) {
        SCOPED_TRACE(speed);
        // The key is put together by hand and not with BestTimeKey, so the parser is checked
        // against the text itself and a mistake shared by both functions could not hide.
        const QString key = QStringLiteral("N5Speed%1").arg(speed);
        const std::optional<BestTime> row = ParseBestTime(key, QStringLiteral("1000,50,2026-12-16"));
        ASSERT_TRUE(row.has_value());
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(row->Setting, (PlaySetting{5, speed}));
    }
}

TEST_F(BestTimesStoreTest, RoundTripKeepsOptionsForeignSectionsAndComments)
{
    // The file uses CRLF line ends throughout, and the section added later is expected to use them
    // too.
    const QByteArray before = "; kept by hand\r\n"
                              "[Options]\r\n"
                              "N=7\r\n"
                              "Speed=440\r\n"
                              "\r\n"
                              "[Foreign]\r\n"
                              "; a comment of another program\r\n"
                              "Key=Value\r\n";
    WriteFile(before);
    BestTimeTable table;
    // The larger size is set first on purpose: the file and Rows() are both expected to give size
    // 2 before size 7, whatever the order of the calls.
    table.Set(Row(7, 440, 83412, 87, QDate(2026, 12, 16)));
    table.Set(Row(2, 500, 5120, 100, QDate(2026, 11, 2)));
    WriteBestTimes(path_, table);

    // The old bytes must come first and unchanged; the new section goes to the end, after one
    // blank line.
    EXPECT_EQ(FileBytes(),
        before
            + "\r\n[BestTimes]\r\n"
              "N2Speed500=5120,100,2026-11-02\r\n"
              "N7Speed440=83412,87,2026-12-16\r\n");
    TSettings settings;
    ReadSettings(path_, settings);
    EXPECT_EQ(settings.GridSize, 7);
    EXPECT_EQ(settings.Speed, 440);

    const BestTimeTable read = ReadBestTimes(path_);
    // The count is asserted, not just expected, because the lines below index into the rows.
    ASSERT_EQ(read.Rows().size(), 2u);
    EXPECT_EQ(read.Rows()[0].Setting, (PlaySetting{2, 500}));
    EXPECT_EQ(read.Rows()[0].Ms, 5120u);
    EXPECT_EQ(read.Rows()[1].Setting, (PlaySetting{7, 440}));
    EXPECT_EQ(read.Rows()[1].HitRate, 87);
    EXPECT_EQ(read.Rows()[1].Date, QDate(2026, 12, 16));
}

TEST_F(BestTimesStoreTest, SettingsWrittenAfterwardsKeepTheSection)
{
    BestTimeTable table;
    table.Set(Row(3, 260, 9000, 75, QDate(2026, 1, 5)));
    // No file has been written at this point, so this call also has to create it with the section
    // in it.
    WriteBestTimes(path_, table);
    TSettings settings;
    settings.GridSize = 4;
    WriteSettings(path_, settings, 1);
    EXPECT_EQ(ReadBestTimes(path_).Find(PlaySetting{3, 260})->Ms, 9000u);
}

TEST_F(BestTimesStoreTest, HostileValuesAreIgnoredAndLeftInTheFile)
{
    // The refused rows fail for different reasons: no number, leading zeros, size 99, rate 150,
    // month 13 and a time of 5000 digits. The second N3Speed500 holds 1 ms, faster than the first
    // one's 2000, so it would win if repeated keys were merged like rows.
    const QByteArray hostile = "[BestTimes]\n"
                               "N5Speed500=garbage\n"
                               "N6Speed500=007,50,2026-12-16\n"
                               "N99Speed500=1000,50,2026-12-16\n"
                               "N4Speed500=1000,150,2026-12-16\n"
                               "N4Speed440=1000,50,2026-13-40\n"
                               "N3Speed500=\"2000,60,2026-12-16\"\n"
                               "N3Speed500=1,60,2026-12-16\n"
                               "Unrelated=1\n"
                               "N2Speed800="
        + QByteArray(5000, '9') + ",1,2026-12-16\n";
    WriteFile(hostile);
    const BestTimeTable read = ReadBestTimes(path_);
    // Only the first N3Speed500 is its value, the quotes dropped as for every
    // settings value; the repeated key is no second row.
    ASSERT_EQ(read.Rows().size(), 1u);
    EXPECT_EQ(read.Rows()[0].Setting, (PlaySetting{3, 500}));
    EXPECT_EQ(read.Rows()[0].Ms, 2000u);

    // A write of the same table changes only the row it holds.
    WriteBestTimes(path_, read);
    QByteArray expected = hostile;
    // The quoted text occurs once, so this changes the first N3Speed500 line alone. The table's
    // row is written back in its plain form, and the refused lines and the repeated key stay as
    // they were.
    expected.replace("N3Speed500=\"2000,60,2026-12-16\"", "N3Speed500=2000,60,2026-12-16");
    EXPECT_EQ(FileBytes(), expected);
}

TEST_F(BestTimesStoreTest, ClearedTableLeavesNoRowAndNoOtherChange)
{
    WriteFile("[Options]\nN=3\n[BestTimes]\nN3Speed500=2000,60,2026-12-16\nNote=mine\n");
    // A table without the row does not empty it; only the clear command does.
    WriteBestTimes(path_, BestTimeTable{});
    // Writing merges row by row, so an empty table has nothing to offer and the stored row
    // survives.
    EXPECT_EQ(ReadBestTimes(path_).Find(PlaySetting{3, 500})->Ms, 2000u);
    EmptyStoredBestTimes(path_);
    // Clearing keeps the key and empties its value. An empty value does not parse as a row, so the
    // table reads as empty while the line keeps its place and Note is left alone.
    EXPECT_EQ(FileBytes(), "[Options]\nN=3\n[BestTimes]\nN3Speed500=\nNote=mine\n");
    EXPECT_TRUE(ReadBestTimes(path_).IsEmpty());
}

// Both kinds of row of one setting are kept, merged and cleared side by
// side, each as the other rows are.
TEST_F(BestTimesStoreTest, OneKeyRowsAreWrittenMergedAndClearedBesideThePointersRows)
{
    WriteFile("[BestTimes]\nN5Speed500=9000,80,2026-12-02\nN5Speed500Key=12000,70,2026-12-03\n");
    BestTimeTable mine;
    mine.Set(BestTime{PlaySetting{5, 500, true}, 11000, 75, QDate(2026, 12, 20)}); // faster one-key game
    mine.Set(BestTime{PlaySetting{5, 500}, 9500, 90, QDate(2026, 12, 20)}); // slower pointer game
    mine.Set(BestTime{PlaySetting{2, 200, true}, 3000, 100, QDate(2026, 12, 20)});
    WriteBestTimes(path_, mine);
    // Each kind is compared with its own stored row: 9000 beats the new 9500 and stays with its
    // old rate and date, while 11000 replaces 12000 in the one-key row. The setting the file
    // lacked is added at the end of the section.
    EXPECT_EQ(FileBytes(),
        "[BestTimes]\nN5Speed500=9000,80,2026-12-02\nN5Speed500Key=11000,75,2026-12-20\n"
        "N2Speed200Key=3000,100,2026-12-20\n");
    const BestTimeTable read = ReadBestTimes(path_);
    ASSERT_EQ(read.Rows().size(), 3u);
    // Rows() has an order of its own: the pointer row comes before both one-key rows, although
    // N2Speed200Key has the smaller size and stands last in the file.
    EXPECT_EQ(read.Rows()[0].Setting, (PlaySetting{5, 500}));
    EXPECT_EQ(read.Rows()[1].Setting, (PlaySetting{2, 200, true}));
    EXPECT_EQ(read.Rows()[2].Setting, (PlaySetting{5, 500, true}));
    EmptyStoredBestTimes(path_);
    EXPECT_EQ(FileBytes(), "[BestTimes]\nN5Speed500=\nN5Speed500Key=\nN2Speed200Key=\n");
    EXPECT_TRUE(ReadBestTimes(path_).IsEmpty());
}

// What another copy of the game wrote since this one read the file: each
// setting keeps the faster time, whichever copy has it.
TEST_F(BestTimesStoreTest, AWriteMergesWithWhatTheFileHoldsNow)
{
    WriteFile("[Options]\nN=2\n[BestTimes]\n"
              "N2Speed1500=13501,100,2026-12-01\n"
              "N3Speed500=9000,80,2026-12-02\n"
              "N4Speed500=7000,70,2026-12-03\n");
    BestTimeTable mine;
    mine.Set(Row(2, 1500, 18001, 90, QDate(2026, 12, 20))); // slower than the stored one
    // One millisecond below the stored 9000, the smallest gain that must still replace a row.
    mine.Set(Row(3, 500, 8999, 85, QDate(2026, 12, 20))); // faster
    mine.Set(Row(5, 500, 4000, 60, QDate(2026, 12, 20))); // the file has none
    const BestTimeTable merged = WriteBestTimes(path_, mine);

    const BestTimeTable read = ReadBestTimes(path_);
    // Three stored rows and three of this copy's, two settings shared: 3 + 3 - 2 = 4.
    ASSERT_EQ(read.Rows().size(), 4u);
    EXPECT_EQ(read.Find(PlaySetting{2, 1500})->Ms, 13501u);
    // The date is checked along with the time, since a row is kept or replaced as a whole; the
    // slower game's date must not end up beside the faster time.
    EXPECT_EQ(read.Find(PlaySetting{2, 1500})->Date, QDate(2026, 12, 1));
    EXPECT_EQ(read.Find(PlaySetting{3, 500})->Ms, 8999u);
    EXPECT_EQ(read.Find(PlaySetting{4, 500})->Ms, 7000u) << "a row this copy never had stays";
    EXPECT_EQ(read.Find(PlaySetting{5, 500})->Ms, 4000u);
    // The returned table must match what a fresh read gives, row for row, so a caller can go on
    // with it without reading the file again.
    ASSERT_EQ(merged.Rows().size(), read.Rows().size());
    for (size_t i = 0; i < merged.Rows().size(); ++i) {
        EXPECT_EQ(merged.Rows()[i].Setting, read.Rows()[i].Setting);
        EXPECT_EQ(merged.Rows()[i].Ms, read.Rows()[i].Ms);
    }
    EXPECT_TRUE(FileBytes().startsWith("[Options]\nN=2\n[BestTimes]\n"));
}

TEST_F(BestTimesStoreTest, FailedWriteLeavesTheFileByteForByte)
{
    const QByteArray before = "[Options]\nN=3\n[BestTimes]\nN3Speed500=2000,60,2026-12-16\n";
    BestTimeTable table;
    // Faster than the stored 2000, so the write really has a change to make and cannot succeed by
    // finding nothing to do.
    table.Set(Row(3, 500, 1500, 60, QDate(2026, 12, 16)));
    struct Case {
        const char* name;
        QString path;
        // The preparation is a function run at its case's turn, so a failure inside it is reported
        // under that case's name.
        std::function<void()> arrange;
    } cases[] = {
        {"missing folder", dir_.filePath("gone/ZVRK.ini"), [] {}},
        {"read-only file", path_,
            [&] {
                // The content has to be written before the permissions are taken away, as the file
                // cannot be opened for writing afterwards.
                WriteFile(before);
                QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::ReadUser);
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        try {
            WriteBestTimes(c.path, table);
            // Marks the case as failed but lets the loop go on to the next one.
            ADD_FAILURE() << "the write succeeded";
        } catch (const PlatformError& error) {
            // The message names the absolute path, so the expected text is built from the same
            // path made absolute.
            EXPECT_EQ(error.Message(), "Unable to write to " + QFileInfo(c.path).absoluteFilePath());
        }
    }
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(BestTimesStoreTest, MissingFileReadsAsAnEmptyTable)
{
    EXPECT_TRUE(ReadBestTimes(path_).IsEmpty());
    // Reading must not create the file as a side effect.
    EXPECT_EQ(FileBytes(), "<missing>");
}

} // namespace
