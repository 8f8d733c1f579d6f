// Reading Windows profile files: names, values and the integer forms.
#include "RowName.h"
#include "platform/IniFile.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Feeds small profile texts to IniFile::FromBytes and checks what the read methods give back, so
// no file on disk is needed. The integer forms run as a parameterized suite in which each table
// row is a test of its own; the quote and boolean tables are looped inside one test each, with
// SCOPED_TRACE naming the row that failed. Where a value must be found, the default passed in
// differs from it, so a lookup that fell back to the default would fail the check.
struct IntegerCase {
    const char* name;
    const char* text;
    int32_t expected;
};

// No row holds a text that stands for 77, so 77 as a result can only mean that the text was
// refused as a whole.
constexpr int32_t Fallback = 77;

// Hex is read as a 32-bit pattern, decimal as a signed value: $FFFFFFFF gives -1 and 0x80000000
// gives INT32_MIN, while decimal 2147483648 is one too large and gives the default. The hex limit
// is on the value, not on the digits: $000000000FF has eleven digits and gives 255, $100000000 has
// nine and is refused.
const IntegerCase IntegerCases[] = {
    {"decimal", "5", 5},
    {"plus sign", "+5", 5},
    {"minus sign", "-5", -5},
    {"leading zeros", "00012", 12},
    {"minus zero", "-0", 0},
    {"blanks around", "  42\t", 42},
    {"dollar hex", "$FF", 255},
    {"dollar hex lower case", "$ff", 255},
    {"0x hex", "0xFF", 255},
    {"0X hex mixed case", "0XfF", 255},
    {"hex top bit is negative", "$FFFFFFFF", -1},
    {"hex minimum", "0x80000000", INT32_MIN},
    {"hex with leading zeros", "$000000000FF", 255},
    {"hex beyond 32 bits", "$100000000", Fallback},
    {"largest decimal", "2147483647", INT32_MAX},
    {"decimal overflow", "2147483648", Fallback},
    {"smallest decimal", "-2147483648", INT32_MIN},
    {"decimal underflow", "-2147483649", Fallback},
    {"far too long", "99999999999999999999", Fallback},
    {"empty", "", Fallback},
    {"word", "red", Fallback},
    {"trailing letters", "12abc", Fallback},
    {"inner blank", "1 2", Fallback},
    {"dollar alone", "$", Fallback},
    {"0x alone", "0x", Fallback},
    {"bad hex digit", "$G1", Fallback},
    {"sign alone", "-", Fallback},
    {"signed hex is not a form", "-$FF", Fallback},
    {"sign inside hex", "0x-1", Fallback},
    {"decimal point", "1.5", Fallback},
};

class ProfileInteger : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(ProfileInteger, ConvertsWholeTextOrGivesDefault)
{
    const IntegerCase& c = GetParam();
    // The text goes in unchanged between "k=" and the line end, so the blanks and the tab of "
    // 42\t" reach the reader, and the empty row makes a key that exists without a value.
    const IniFile ini = IniFile::FromBytes(QByteArray("[S]\nk=") + c.text + "\n");
    EXPECT_EQ(ini.ReadInteger("S", "k", Fallback), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Forms, ProfileInteger, ::testing::ValuesIn(IntegerCases), RowName);

TEST(IniFileRead, SectionAndKeyNamesIgnoreLetterCase)
{
    const IniFile ini = IniFile::FromBytes("[oPTIONS]\nspeed=740\n");
    EXPECT_EQ(ini.ReadInteger("Options", "Speed", 0), 740);
    EXPECT_EQ(ini.ReadInteger("OPTIONS", "SPEED", 0), 740);
}

TEST(IniFileRead, FirstMatchingKeyWins)
{
    // K repeats k in another case: reading takes the first, yet SectionKeys still lists both, each
    // in its own spelling.
    const IniFile ini = IniFile::FromBytes("[S]\nk=1\nK=2\n");
    EXPECT_EQ(ini.ReadString("S", "k", "-"), "1");
    EXPECT_EQ(ini.SectionKeys("S"), QStringList({"k", "K"}));
}

TEST(IniFileRead, AKeyIsThereWithAnyValueInItsOwnSectionOnly)
{
    // The k=0 line stands before any section and so belongs to none; "empty=" counts as a key
    // although it has no value.
    const IniFile ini = IniFile::FromBytes("k=0\n[A]\nempty=\n; gone=1\n[B]\nKey=x\n");
    EXPECT_TRUE(ini.HasKey("a", "EMPTY"));
    EXPECT_TRUE(ini.HasKey("B", "key"));
    EXPECT_FALSE(ini.HasKey("A", "gone"));
    EXPECT_FALSE(ini.HasKey("A", "Key"));
    EXPECT_FALSE(ini.HasKey("A", "k"));
    EXPECT_FALSE(ini.HasKey("C", "Key"));
}

TEST(IniFileRead, OnlyTheFirstOfRepeatedSectionsIsRead)
{
    // [s] names the same section as [S], but the two are not merged: j stands only in the second
    // one and reads as the default.
    const IniFile ini = IniFile::FromBytes("[S]\nk=1\n[s]\nk=2\nj=3\n");
    EXPECT_EQ(ini.ReadString("S", "k", "-"), "1");
    EXPECT_EQ(ini.ReadString("S", "j", "-"), "-");
}

TEST(IniFileRead, KeysOfOtherSectionsAndBeforeAnySectionAreNotSeen)
{
    const IniFile ini = IniFile::FromBytes("k=0\n[A]\nk=1\n[B]\nother=2\n");
    EXPECT_EQ(ini.ReadString("B", "k", "-"), "-");
    EXPECT_EQ(ini.ReadString("A", "k", "-"), "1");
    EXPECT_EQ(ini.ReadString("C", "k", "-"), "-");
}

TEST(IniFileRead, ValuesAreTrimmedAndKeepLaterEqualsSigns)
{
    // The line is split at its first "=", and the blanks around name and value go: "  name  =  a =
    // b  " gives the key "name" and the value "a = b". Blanks inside the brackets go too.
    const IniFile ini = IniFile::FromBytes("  [ S ]  \n  name  =  a = b  \nempty=\n");
    EXPECT_EQ(ini.ReadString("S", "name", "-"), "a = b");
    EXPECT_EQ(ini.ReadString("S", "empty", "-"), "");
    // An empty value is a found text for ReadString but no number for ReadInteger, which therefore
    // gives the default.
    EXPECT_EQ(ini.ReadInteger("S", "empty", 9), 9);
}

TEST(IniFileRead, CommentsAndOtherLinesAreNotKeys)
{
    const IniFile ini = IniFile::FromBytes("[S]\n; k=1\n# j=2\njust text\n=orphan\nm=3\n");
    EXPECT_EQ(ini.ReadString("S", "k", "-"), "-");
    // Asking for the name "; k" shows that a comment line is not stored as a key that starts with
    // a semicolon.
    EXPECT_EQ(ini.ReadString("S", "; k", "-"), "-");
    EXPECT_EQ(ini.SectionKeys("S"), QStringList({"m"}));
}

TEST(IniFileRead, CrLfAndBomAreRead)
{
    // The three BOM bytes stand right before the first bracket; taken as part of the line, they
    // would hide the section header.
    const IniFile ini = IniFile::FromBytes("\xEF\xBB\xBF[S]\r\nk=5\r\nt=text\r\n");
    EXPECT_EQ(ini.ReadInteger("S", "k", 0), 5);
    EXPECT_EQ(ini.ReadString("S", "t", "-"), "text");
}

TEST(IniFileRead, TextIsUtf8)
{
    const IniFile ini = IniFile::FromBytes("[Strings]\n65340=Úspěšnost\n");
    EXPECT_EQ(ini.ReadString("Strings", "65340", ""), QString::fromUtf8("Úspěšnost"));
}

TEST(IniFileRead, SectionValuesKeepFileOrder)
{
    const IniFile ini =
        IniFile::FromBytes("[TZVRKFm]\nCaption=Hra\nTimer.Interval=500\nNovaHraMn.Caption=&Nová\n[Next]\nx=1\n");
    const IniKeyValues expected = {{"Caption", "Hra"}, {"Timer.Interval", "500"}, {"NovaHraMn.Caption", "&Nová"}};
    EXPECT_EQ(ini.SectionValues("tzvrkfm"), expected);
    EXPECT_TRUE(ini.SectionExists("TZVRKFM"));
    EXPECT_FALSE(ini.SectionExists("TMoznostiFm"));
    // A missing section gives an empty list, not an error; SectionExists answers whether it is
    // there.
    EXPECT_TRUE(ini.SectionValues("TMoznostiFm").isEmpty());
}

// Only the result with stripping is listed; the result without it is the trimmed text, which the
// loop works out itself.
struct QuoteCase {
    const char* name;
    const char* text;
    const char* stripped;
};

// The settings file drops one pair of matching quotes around a value, as the
// Windows profile functions do; language modules keep them (captions may
// hold quotes).
TEST(IniFileRead, OnePairOfMatchingQuotesGoesOnlyWhenAskedFor)
{
    // One pair goes and no more: ""x"" becomes "x" with its inner quotes kept. A lone quote is
    // both first and last character, yet it is no pair and stays.
    const QuoteCase cases[] = {
        {"double quotes", "\"7\"", "7"},
        {"single quotes", "'7'", "7"},
        {"blanks outside trimmed, inside kept", "  \" a b \"  ", " a b "},
        {"only the outer pair", "\"\"x\"\"", "\"x\""},
        {"empty between quotes", "\"\"", ""},
        {"mismatched", "\"7'", "\"7'"},
        {"a lone quote", "\"", "\""},
        {"opening quote only", "\"7", "\"7"},
        {"quotes inside only", "a\"b\"", "a\"b\""},
    };
    for (const QuoteCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = QByteArray("[S]\nk=") + c.text + "\n";
        const QString kept = QString::fromUtf8(QByteArray(c.text).trimmed());
        EXPECT_EQ(IniFile::FromBytes(bytes, ValueQuotes::Stripped).ReadString("S", "k", "-"), c.stripped);
        EXPECT_EQ(IniFile::FromBytes(bytes, ValueQuotes::Stripped).SectionValues("S").value(0).second, c.stripped);
        EXPECT_EQ(IniFile::FromBytes(bytes).ReadString("S", "k", "-"), kept);
        EXPECT_EQ(IniFile::FromBytes(bytes).SectionValues("S").value(0).second, kept);
    }
    // Quotes must go before the number is read: with them kept, "$FF" in quotes is no integer form
    // and the default 0 comes back.
    EXPECT_EQ(IniFile::FromBytes("[S]\nk=\"$FF\"\n", ValueQuotes::Stripped).ReadInteger("S", "k", 0), 255);
    EXPECT_EQ(IniFile::FromBytes("[S]\nk=\"$FF\"\n").ReadInteger("S", "k", 0), 0);
}

struct BoolCase {
    const char* name;
    const char* text;
    bool defaultValue;
    bool expected;
};

TEST(IniFileRead, BooleansAreIntegers)
{
    // Any number but zero is true, also -1. Words are not numbers, so "yes" and "true" both give
    // the row's default.
    const BoolCase cases[] = {
        {"one", "1", false, true},
        {"five", "5", false, true},
        {"zero", "0", true, false},
        {"negative", "-1", false, true},
        {"yes is no number", "yes", false, false},
        {"true is no number", "true", true, true},
        {"empty gives default", "", true, true},
    };
    for (const BoolCase& c : cases) {
        SCOPED_TRACE(c.name);
        const IniFile ini = IniFile::FromBytes(QByteArray("[S]\nb=") + c.text + "\n");
        EXPECT_EQ(ini.ReadBool("S", "b", c.defaultValue), c.expected);
    }
}

} // namespace
