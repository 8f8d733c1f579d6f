// Which language applies at start, where a language module lies, and the
// language object: its source, its forms and how a form is built and re-read.
#include "LanguageSourceFiles.h"

#include "shell/LanguageTable.h"
#include "shell/ReInit.h"

#include "platform/PlatformError.h"
#include "settings/widgets/Moznosti.h"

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

// A caption as the player sees it: the form's title (an empty name), or a
// component's text or title.
QString ShownText(QWidget& form, const char* component)
{
    if (*component == '\0')
        return form.windowTitle();
    const QObject* child = form.findChild<QObject*>(QLatin1String(component));
    if (!child)
        return QStringLiteral("<no component>");
    const QVariant text = child->property("text");
    return text.isValid() ? text.toString() : child->property("title").toString();
}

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

// The table's columns hold one another up: a locale number's primary
// language is its language's, the abbreviation's first two letters (the
// module name's fallback) are the language's ISO code, and every language but
// the built-in one ships a module under its abbreviation.
TEST(LanguageModule, EachRowsLocaleAbbreviationAndModuleAgreeWithItsLanguage)
{
    QStringList abbreviations;
    for (const LanguageEntry& row : Languages) {
        SCOPED_TRACE(row.MenuItem);
        const QString abbreviation = LanguageAbbreviation(row.Locale);
        ASSERT_EQ(abbreviation.size(), 3);
        EXPECT_EQ(abbreviation, QString::fromLatin1(row.Abbreviation));
        EXPECT_EQ(row.Locale & 0x3FF, PrimaryLanguageId(row.Language));
        EXPECT_EQ(abbreviation.left(2), QLocale(row.Language).name().left(2).toUpper());
        abbreviations << abbreviation;
        if (&row != &Languages[BuiltInLanguageIndex]) {
            EXPECT_FALSE(ReadSourceFile(QStringLiteral("lang/mirvala.") + abbreviation).isEmpty())
                << "no module lang/mirvala." << abbreviation.toStdString();
        }
    }
    EXPECT_EQ(abbreviations.removeDuplicates(), 0);
    // Locales without an item: French, and Czech's number with another sublanguage.
    EXPECT_EQ(LanguageAbbreviation(1036), "");
    EXPECT_EQ(LanguageAbbreviation(1029 + 1024), "");
}

TEST(StartupLanguage, PrimaryLanguageIdentifiersOfTheSystemsLanguages)
{
    EXPECT_EQ(PrimaryLanguageId(QLocale::Czech), 5);
    EXPECT_EQ(PrimaryLanguageId(QLocale::Slovak), 27);
    EXPECT_EQ(PrimaryLanguageId(QLocale::German), 7);
    EXPECT_EQ(PrimaryLanguageId(QLocale::English), 9);
    EXPECT_EQ(PrimaryLanguageId(QLocale::French), 9) << "a language without an item counts as English";
    EXPECT_EQ(SystemPrimaryLanguage(), PrimaryLanguageId(QLocale::system().language()));
}

class LanguageSourceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString Program() const { return dir_.path() + QStringLiteral("/pokus"); }
    void WriteModule(const QString& extension, const QByteArray& bytes)
    {
        QFile file(Program() + QLatin1Char('.') + extension);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir dir_;
    InterfaceLanguage language_;
};

TEST_F(LanguageSourceTest, AModuleOpensUnderItsThreeOrTwoLetterName)
{
    WriteModule(QStringLiteral("DE"), "[Strings]\n65343=Pause\n");
    EXPECT_FALSE(language_.OpenLanguageModule(1033, Program()));
    EXPECT_TRUE(language_.Source().IsBuiltIn());
    ASSERT_TRUE(language_.OpenLanguageModule(1031, Program()));
    EXPECT_EQ(language_.Source().Name(), Program() + ".DE");
    EXPECT_EQ(language_.Source().Text(65343), "Pause");

    WriteModule(QStringLiteral("DEU"), "[Strings]\n65343=Pause (DEU)\n");
    ASSERT_TRUE(language_.OpenLanguageModule(1031, Program()));
    EXPECT_EQ(language_.Source().Name(), Program() + ".DEU");
    EXPECT_EQ(language_.Source().Text(65343), "Pause (DEU)");
}

TEST_F(LanguageSourceTest, AFailedOpeningKeepsTheModuleInUse)
{
    WriteModule(QStringLiteral("ENU"), "[Strings]\n65343=paused\n");
    ASSERT_TRUE(language_.OpenLanguageModule(1033, Program()));
    EXPECT_FALSE(language_.OpenLanguageModule(1031, Program()));
    EXPECT_FALSE(language_.OpenLanguageModule(1036, Program())); // a locale without an item
    EXPECT_EQ(language_.Source().Name(), Program() + ".ENU");
    EXPECT_EQ(language_.Source().Text(65343), "paused");
}

TEST_F(LanguageSourceTest, AFolderNamedLikeAModuleIsNoModule)
{
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("pokus.ENU")));
    EXPECT_FALSE(language_.OpenLanguageModule(1033, Program()));
    EXPECT_TRUE(language_.Source().IsBuiltIn());
}

TEST_F(LanguageSourceTest, RereadingReachesEveryRegisteredFormInOrderAndSkipsDestroyedOnes)
{
    WriteModule(QStringLiteral("ENU"), "[TPokusFm]\ncaption=Hello\n");
    TPokusFm first;
    auto gone = std::make_unique<TPokusFm>();
    TPokusFm last;
    language_.AddForm(first);
    language_.AddForm(*gone);
    language_.AddForm(last);
    gone.reset();
    ASSERT_TRUE(language_.OpenLanguageModule(1033, Program()));

    language_.RereadAllForms();

    EXPECT_EQ(first.caption, "Hello");
    EXPECT_EQ(last.caption, "Hello");
}

// A form created while a module is in use is built as a switch to that module
// leaves a form that was there before: the built-in definition, the module's
// over it. A module cut short, lacking the form or some of its keys, leaves
// no caption blank.
TEST_F(LanguageSourceTest, AFormAddedWhileAModuleIsInUseIsBuiltAsASwitchLeavesAnEarlierOne)
{
    const struct {
        const char* name;
        QByteArray module;
    } cases[] = {
        {"the whole dialog", "[TMoznostiFm]\nwindowTitle=Settings\nOKBtn.text=Fine\nStornoBtn.text=Cancel\n"},
        {"cut inside the dialog", "[TMoznostiFm]\nwindowTitle=Settings\nOKBtn.te"},
        {"cut after an equals sign", "[TMoznostiFm]\nwindowTitle=Settings\nOKBtn.text="},
        {"no dialog at all", "[Strings]\n65343=paused\n"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteModule(QStringLiteral("ENU"), c.module);
        InterfaceLanguage language;
        TMoznostiFm before;
        language.AddForm(before);
        ASSERT_TRUE(language.Use(EnglishLanguageIndex, Program()));
        language.RereadAllForms();
        TMoznostiFm after;
        language.AddForm(after);

        for (const char* component :
            {"", "OKBtn", "StornoBtn", "GroupBox1", "Label1", "Label2", "Label3", "Label4", "ZvukyCh"}) {
            SCOPED_TRACE(component);
            const QString shown = ShownText(after, component);
            EXPECT_FALSE(shown.isEmpty());
            EXPECT_EQ(shown, ShownText(before, component));
        }
    }
}

TEST_F(LanguageSourceTest, AFormWithoutADefinitionInTheSourceKeepsItsProperties)
{
    WriteModule(QStringLiteral("ENU"), "[Strings]\n65343=paused\n");
    TPokusFm form;
    form.caption = QStringLiteral("kept");
    ASSERT_TRUE(language_.OpenLanguageModule(1033, Program()));
    EXPECT_FALSE(language_.RereadForm(form));
    EXPECT_EQ(form.caption, "kept");
}

TEST_F(LanguageSourceTest, ADefinitionThatDoesNotFitRaisesWithTheComponentsName)
{
    WriteModule(QStringLiteral("ENU"), "[TPokusFm]\ncaption=First\nZadnyMn.text=x\n");
    TPokusFm form;
    ASSERT_TRUE(language_.OpenLanguageModule(1033, Program()));
    try {
        language_.RereadForm(form);
        FAIL() << "no error raised";
    } catch (const PlatformError& error) {
        EXPECT_EQ(error.Message(), "Ancestor for 'ZadnyMn' not found");
    }
    EXPECT_EQ(form.caption, "First");
}

} // namespace

#include "LanguageTest.moc"
