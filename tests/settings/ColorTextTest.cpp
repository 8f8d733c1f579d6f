// The colour texts: names for the 16 standard colours, "$" and 8 hex digits
// for any other value, and back.
#include "RowName.h"
#include "platform/PlatformError.h"
#include "settings/widgets/Drobnosti.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// One row serves both directions: color must give text, and text must give color back. The text is
// held as UTF-8 and has to be decoded as such, because the names have accents.
struct ColorTextCase {
    const char* name;
    WinColor color;
    const char* text;
};

// Red is in the lowest byte and blue in the third, so 0x0000FF is "Červená" and 0xFF0000 is
// "Modrá".
const ColorTextCase ColorTexts[] = {
    {"red has its name", 0x0000FF, "Červená"},
    {"blue has its name", 0xFF0000, "Modrá"},
    {"grey has its name", 0x808080, "Šedá"},
    {"black has its name", 0x000000, "Černá"},
    {"navy has its two-word name", 0x800000, "Námořnická modř"},
    {"unnamed colour as 8 hex digits", 0x123456, "$00123456"},
    {"hex letters upper case", 0xABCDEF, "$00ABCDEF"},
    {"system colour keeps its top bits", 0x80000005, "$80000005"},
    {"a named colour with a high bit is no longer named", 0x01FF0000, "$01FF0000"},
};

class ColorTextTest : public ::testing::TestWithParam<ColorTextCase> {};

TEST_P(ColorTextTest, ConvertsBothWays)
{
    // Checking each direction against the table catches paired mistakes that would cancel out in a
    // plain round trip.
    const ColorTextCase& c = GetParam();
    EXPECT_EQ(ColorToText(c.color), QString::fromUtf8(c.text));
    EXPECT_EQ(TextToColor(QString::fromUtf8(c.text)), c.color);
}

INSTANTIATE_TEST_SUITE_P(Table, ColorTextTest, ::testing::ValuesIn(ColorTexts), RowName);

TEST(ColorTables, EveryStandardColourHasADistinctNameThatRoundTrips)
{
    std::set<QString> names;
    for (WinColor color : StandardColors) {
        const QString text = ColorToText(color);
        // An unnamed colour would also survive the round trip below as "$" and digits, so the
        // missing name has to be caught here.
        EXPECT_FALSE(text.startsWith(QLatin1Char('$'))) << color;
        names.insert(text);
        EXPECT_EQ(TextToColor(text), color);
    }
    // The set drops duplicates, so two colours sharing a name would leave fewer than 16.
    EXPECT_EQ(names.size(), 16u);
}

TEST(ColorTables, NamesAndValuesStayPaired)
{
    // The two tables are matched by index alone, so an entry inserted or moved in one needs the
    // same change in the other.
    for (std::size_t i = 0; i < ColorNames.size(); ++i) {
        SCOPED_TRACE(ColorNames[i]);
        EXPECT_EQ(ColorToText(ColorValues[i]), QString::fromUtf8(ColorNames[i]));
    }
}

TEST(ColorTables, RoundTripHoldsAcrossThe32BitRange)
{
    // 0x7FFFFFFF and 0x80000000 lie on either side of the sign bit.
    for (WinColor color : {0x00000000u, 0x00000001u, 0x00FFFFFEu, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 0xFF00FF00u})
        EXPECT_EQ(TextToColor(ColorToText(color)), color) << color;
}

struct NumberCase {
    const char* text;
    WinColor color;
};

TEST(TextToColor, TakesDecimalAndDollarHexadecimal)
{
    // Input is looser than what ColorToText writes: "$ff" is short and lower case, and "-1" wraps
    // to 0xFFFFFFFF.
    const NumberCase cases[] = {
        {"255", 0x0000FF},
        {"16711680", 0xFF0000},
        {"-1", 0xFFFFFFFF},
        {"$ff", 0x0000FF},
        {"$FFFFFFFF", 0xFFFFFFFF},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextToColor(QString::fromLatin1(c.text)), c.color);
    }
}

TEST(TextToColor, RejectsWhatIsNeitherANameNorANumber)
{
    // A name in another letter case is no name; nor is a number too wide
    // for 32 bits.
    for (const char* text : {"modrá", "MODRÁ", "", "$", "$123456789", "4294967296", "0x10", "12a", "Jiná..."}) {
        SCOPED_TRACE(text);
        try {
            // Returning normally is the failure; it is recorded without ending the loop, so the
            // remaining texts still run.
            TextToColor(QString::fromUtf8(text));
            ADD_FAILURE() << "no error";
        } catch (const PlatformError& error) {
            // The message quotes the input unchanged, so the empty text gives a pair of quotes
            // with nothing between.
            EXPECT_EQ(
                error.Message(), QStringLiteral("'%1' is not a valid integer value").arg(QString::fromUtf8(text)));
        }
    }
}

} // namespace
