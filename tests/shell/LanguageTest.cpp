// Which language applies at start and where a language module lies.
#include "shell/ReInit.h"

#include <gtest/gtest.h>

namespace {

TEST(StartupLanguage, StoredIndexWinsWhenItNamesAnItemOtherwiseTheLocaleDecides)
{
    struct Case {
        int stored;
        int primaryLanguage;
        int expected;
    };
    const Case cases[] = {
        {0, 9, 0}, {1, 5, 1}, {2, 9, 2},  // the hidden German item counts
        {-1, 5, 0}, {-1, 27, 0}, {-1, 9, 1}, {-1, 7, 1},
        {3, 5, 0}, {3, 9, 1}, {-7, 27, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stored " << c.stored << ", language " << c.primaryLanguage);
        EXPECT_EQ(StartupLanguageIndex(c.stored, 3, c.primaryLanguage), c.expected);
    }
}

TEST(LanguageModule, NameIsTheProgramPathWithTheAbbreviationAsExtension)
{
    struct Case {
        const char* program;
        const char* abbreviation;
        const char* expected;
    };
    const Case cases[] = {
        {"/opt/mirvala/mirvala", "ENU", "/opt/mirvala/mirvala.ENU"},
        {"/opt/mirvala/mirvala", "EN", "/opt/mirvala/mirvala.EN"},
        {"/opt/mirvala.d/mirvala", "DEU", "/opt/mirvala.d/mirvala.DEU"},
        {"/opt/hry/ZVRK.exe", "DEU", "/opt/hry/ZVRK.DEU"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        EXPECT_EQ(LanguageModulePath(c.program, c.abbreviation), c.expected);
    }
}

TEST(LanguageModule, AbbreviationsOfTheThreeLocales)
{
    EXPECT_EQ(LanguageAbbreviation(1029), "CSY");
    EXPECT_EQ(LanguageAbbreviation(1033), "ENU");
    EXPECT_EQ(LanguageAbbreviation(1031), "DEU");
    EXPECT_EQ(LanguageAbbreviation(1036), "");
}

} // namespace
