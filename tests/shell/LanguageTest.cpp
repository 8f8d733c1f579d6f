// Which language applies at start, where a language module lies, and the
// re-reading of registered forms from the current source.
#include "shell/ReInit.h"

#include "platform/PlatformError.h"
#include "platform/ResourceSource.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

// A form with one stored property, standing for any form that follows the
// language.
class TPokusFm : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString caption MEMBER caption)
public:
    QString caption = QStringLiteral("unset");
};

namespace {

TEST(StartupLanguage, StoredIndexWinsWhenItNamesAnItemOtherwiseTheLocaleDecides)
{
    struct Case {
        int stored;
        int primaryLanguage;
        int expected;
    };
    const Case cases[] = {
        {0, 9, 0},
        {1, 5, 1},
        {2, 9, 2}, // the hidden German item counts
        {-1, 5, 0},
        {-1, 27, 0},
        {-1, 9, 1},
        {-1, 7, 1},
        {3, 5, 0},
        {3, 9, 1},
        {-7, 27, 0},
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

class LanguageSourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        ResourceSource::Current().UseBuiltIn();
    }
    void TearDown() override { ResourceSource::Current().UseBuiltIn(); }

    QString Program() const { return dir_.path() + QStringLiteral("/pokus"); }
    void WriteModule(const QString& extension, const QByteArray& bytes)
    {
        QFile file(Program() + QLatin1Char('.') + extension);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir dir_;
};

TEST_F(LanguageSourceTest, AModuleOpensUnderItsThreeOrTwoLetterName)
{
    WriteModule(QStringLiteral("DE"), "[Strings]\n65343=Pause\n");
    EXPECT_FALSE(OpenLanguageModule(1033, Program()));
    EXPECT_TRUE(ResourceSource::Current().IsBuiltIn());
    ASSERT_TRUE(OpenLanguageModule(1031, Program()));
    EXPECT_EQ(ResourceSource::Current().ModulePath(), Program() + ".DE");
    EXPECT_EQ(ResourceSource::Current().Text(65343), "Pause");

    WriteModule(QStringLiteral("DEU"), "[Strings]\n65343=Pause (DEU)\n");
    ASSERT_TRUE(OpenLanguageModule(1031, Program()));
    EXPECT_EQ(ResourceSource::Current().ModulePath(), Program() + ".DEU");
    EXPECT_EQ(ResourceSource::Current().Text(65343), "Pause (DEU)");
}

TEST_F(LanguageSourceTest, AFailedOpeningKeepsTheModuleInUse)
{
    WriteModule(QStringLiteral("ENU"), "[Strings]\n65343=paused\n");
    ASSERT_TRUE(OpenLanguageModule(1033, Program()));
    EXPECT_FALSE(OpenLanguageModule(1031, Program()));
    EXPECT_FALSE(OpenLanguageModule(1036, Program())); // a locale without an item
    EXPECT_EQ(ResourceSource::Current().ModulePath(), Program() + ".ENU");
    EXPECT_EQ(ResourceSource::Current().Text(65343), "paused");
}

TEST_F(LanguageSourceTest, AFolderNamedLikeAModuleIsNoModule)
{
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("pokus.ENU")));
    EXPECT_FALSE(OpenLanguageModule(1033, Program()));
    EXPECT_TRUE(ResourceSource::Current().IsBuiltIn());
}

TEST_F(LanguageSourceTest, RereadingReachesEveryRegisteredFormInOrderAndSkipsDestroyedOnes)
{
    WriteModule(QStringLiteral("ENU"), "[TPokusFm]\ncaption=Hello\n");
    TPokusFm first;
    auto gone = std::make_unique<TPokusFm>();
    TPokusFm last;
    RegisterForm(&first);
    RegisterForm(gone.get());
    RegisterForm(&last);
    gone.reset();
    ASSERT_TRUE(OpenLanguageModule(1033, Program()));

    RereadAllForms();

    EXPECT_EQ(first.caption, "Hello");
    EXPECT_EQ(last.caption, "Hello");
    UnregisterForm(&first);
    UnregisterForm(&last);
}

TEST_F(LanguageSourceTest, AFormWithoutADefinitionInTheSourceKeepsItsProperties)
{
    WriteModule(QStringLiteral("ENU"), "[Strings]\n65343=paused\n");
    TPokusFm form;
    form.caption = QStringLiteral("kept");
    ASSERT_TRUE(OpenLanguageModule(1033, Program()));
    EXPECT_FALSE(RereadForm(form));
    EXPECT_EQ(form.caption, "kept");
}

TEST_F(LanguageSourceTest, ADefinitionThatDoesNotFitRaisesWithTheComponentsName)
{
    WriteModule(QStringLiteral("ENU"), "[TPokusFm]\ncaption=First\nZadnyMn.text=x\n");
    TPokusFm form;
    ASSERT_TRUE(OpenLanguageModule(1033, Program()));
    try {
        RereadForm(form);
        FAIL() << "no error raised";
    } catch (const PlatformError& error) {
        EXPECT_EQ(error.Message(), "Ancestor for 'ZadnyMn' not found");
    }
    EXPECT_EQ(form.caption, "First");
}

} // namespace

#include "LanguageTest.moc"
