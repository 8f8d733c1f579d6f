// The texts of the status panels and of the completion message.
#include "game/PlayTimeFormat.h"
#include "game/StatusLine.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <climits>
#include <cstdint>

namespace {

// The milliseconds are signed here, while the formatting reads them as unsigned. Times of 2^31 ms
// and more are therefore written as negative numbers.
struct PlayTimeCase {
    const char* name;
    std::int32_t ms;
    const char* text;
};

// 3725000 ms are 3600 + 120 + 5 seconds, hence 1:02:05. The value -1 stands for 4294967295 ms: 49
// whole days drop out and 61367295 ms remain, which is 17:02:47 and a fraction. INT32_MAX and 2^31
// differ by one millisecond and share the same second.
const PlayTimeCase kPlayTimeCases[] = {
    {"zero", 0, "0:00:00"},
    {"fractions are truncated", 59'999, "0:00:59"},
    {"one minute", 60'000, "0:01:00"},
    {"hours without a leading zero", 3'725'000, "1:02:05"},
    {"exactly one hour", 3'600'000, "1:00:00"},
    {"last millisecond of a day", 86'399'999, "23:59:59"},
    {"whole days drop out", 86'400'000, "0:00:00"},
    {"25 hours", 90'000'000, "1:00:00"},
    {"24 hours and 5 seconds", 86'405'000, "0:00:05"},
    {"largest signed value", INT32_MAX, "20:31:23"},
    {"2^31 ms read as unsigned", INT32_MIN, "20:31:23"},
    {"2^32 - 1 ms read as unsigned", -1, "17:02:47"},
};

TEST(FormatPlayTimeTest, Examples)
{
    for (const PlayTimeCase& c : kPlayTimeCases) {
        SCOPED_TRACE(c.name);
        // The separator is passed in, so the result does not depend on the locale of the machine.
        EXPECT_EQ(FormatPlayTime(c.ms, u':'), QString::fromLatin1(c.text));
    }
}

// The separator is taken from Qt's own data for the locale. Finnish is the case that shows it,
// with a point where the others have a colon.
TEST(FormatPlayTimeTest, SeparatorComesFromTheLocale)
{
    struct Case {
        QLocale::Language language;
        QLocale::Territory territory;
        char separator;
    };
    const Case cases[] = {
        {QLocale::Czech, QLocale::CzechRepublic, ':'},
        {QLocale::English, QLocale::UnitedStates, ':'},
        {QLocale::Finnish, QLocale::Finland, '.'},
        {QLocale::C, QLocale::AnyTerritory, ':'},
    };
    for (const Case& c : cases) {
        const QLocale locale(c.language, c.territory);
        SCOPED_TRACE(locale.name().toStdString());
        EXPECT_EQ(TimeSeparator(locale), QChar::fromLatin1(c.separator));
    }
}

// Unlike the play time, a record keeps its milliseconds and its hours do not start again after a
// day. The locale supplies both the separator and the decimal sign: 3723004 ms are 1 h, 2 min, 3 s
// and 4 ms, in Finnish 1.02.03,004. The largest value gives 1193 hours with 167295 ms left over,
// which is 02:47.295.
TEST(FormatRecordTimeTest, ExactToTheMillisecondInTheLocalesSigns)
{
    struct Case {
        const char* name;
        std::uint32_t ms;
        QLocale locale;
        const char* text;
    };
    const QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale finnish(QLocale::Finnish, QLocale::Finland);
    const Case cases[] = {
        {"zero", 0, english, "0:00:00.000"},
        {"one millisecond", 1, english, "0:00:00.001"},
        {"two records a millisecond apart", 83'412, english, "0:01:23.412"},
        {"... and the other", 83'413, english, "0:01:23.413"},
        {"Czech decimal comma", 83'412, czech, "0:01:23,412"},
        {"Finnish separator and comma", 3'723'004, finnish, "1.02.03,004"},
        {"past a day the hours count on", 90'000'000, english, "25:00:00.000"},
        {"largest time", UINT32_MAX, english, "1193:02:47.295"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatRecordTime(c.ms, c.locale), QString::fromLatin1(c.text));
    }
}

TEST(FormatPlayTimeTest, DefaultFormUsesTheDefaultLocale)
{
    // A QLocale made without arguments is a copy of the current default. That default is shared by
    // the whole process, so it is put back before the results are compared and later tests see it
    // unchanged.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Finnish, QLocale::Finland));
    const QString finnish = FormatPlayTime(3'725'000);
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    const QString czech = FormatPlayTime(3'725'000);
    QLocale::setDefault(saved);
    EXPECT_EQ(finnish, QStringLiteral("1.02.05"));
    EXPECT_EQ(czech, QStringLiteral("1:02:05"));
}

TEST(ScoreTextTest, HitRate)
{
    // The rate is cut, not rounded: 2 of 3 gives 66. No clicks give 0 instead of a division by
    // zero. In the last case hits * 100 does not fit into an int, so the product needs a wider
    // type; the exact rate lies just under 50 and becomes 49.
    const struct {
        int hits, clicks, rate;
    } cases[] = {{0, 0, 0}, {0, 5, 0}, {2, 3, 66}, {1, 3, 33}, {3, 3, 100}, {1, 1, 100}, {INT_MAX / 2, INT_MAX, 49}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.hits) + "/" + std::to_string(c.clicks));
        EXPECT_EQ(HitRate(c.hits, c.clicks), c.rate);
    }
}

TEST(ScoreTextTest, PanelTexts)
{
    EXPECT_EQ(CellCountText(3, 25), QStringLiteral("3/25"));
    EXPECT_EQ(SuccessText(QStringLiteral("Úspěšnost"), 66), QStringLiteral("Úspěšnost: 66 %"));
    EXPECT_EQ(SuccessText(QString(), 0), QStringLiteral(": 0 %")) << "a missing label";
    // The label may contain anything a translation brings along. It has to be copied as it stands,
    // with nothing in it taken for a placeholder.
    EXPECT_EQ(SuccessText(QStringLiteral("%s %d %1"), 5), QStringLiteral("%s %d %1: 5 %"));
}

struct WonCase {
    const char* name;
    const char* format;
    std::uint32_t seconds;
    const char* text;
};

// The format is a text with a single number to fill in, not a full printf format: the first %d is
// replaced, %% becomes one percent sign, and everything else is copied, a second %d and a lone
// percent included. An empty format gives an empty message, with no built-in text in its place.
const WonCase kWonCases[] = {
    {"built-in Czech", "Dostal jsi mě během %d sekund.", 42, "Dostal jsi mě během 42 sekund."},
    {"number first", "%d seconds!", 7, "7 seconds!"},
    {"number last", "Time: %d", 0, "Time: 0"},
    {"empty text stays empty", "", 5, ""},
    {"no placeholder: text as it stands", "Well done.", 5, "Well done."},
    {"only the first %d receives the number", "%d and %d", 3, "3 and %d"},
    {"other placeholders are left alone", "%s took %d s", 9, "%s took 9 s"},
    {"doubled percent is one", "100 %% in %d s", 12, "100 % in 12 s"},
    {"lone percent at the end", "%d %", 1, "1 %"},
    {"seconds beyond the signed range", "%d", 4'294'967u, "4294967"},
};

TEST(WonMessageTest, Formats)
{
    for (const WonCase& c : kWonCases) {
        SCOPED_TRACE(c.name);
        // Read as UTF-8, because the Czech message has letters that Latin-1 lacks.
        EXPECT_EQ(FormatWonMessage(QString::fromUtf8(c.format), c.seconds), QString::fromUtf8(c.text));
    }
}

} // namespace
