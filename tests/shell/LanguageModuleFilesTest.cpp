// The English and German modules against the built-in Czech file: every key
// translated, texts usable as the program uses them, and installed beside the
// program with their help files.
#include "LanguageSourceFiles.h"

#include "platform/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

struct ModuleCase {
    const char* file;
    const char* helpFile;
};

const ModuleCase Modules[] = {
    {"mirvala.ENU", "ZVRKENU.hlp"},
    {"mirvala.DEU", "ZVRKDEU.hlp"},
};

IniFile BuiltInCzech()
{
    QFile file(QStringLiteral(":/lang/Czech.ini"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return IniFile::FromBytes(file.readAll());
}

class ModuleFileTest : public ::testing::TestWithParam<ModuleCase> {
protected:
    void SetUp() override
    {
        bytes_ = ReadSourceFile(QStringLiteral("lang/") + QLatin1String(GetParam().file));
        ASSERT_FALSE(bytes_.isEmpty()) << "missing lang/" << GetParam().file;
    }
    QByteArray bytes_;
};

TEST_P(ModuleFileTest, DefinesEveryKeyOfTheBuiltInFormsAndStringTable)
{
    const IniFile czech = BuiltInCzech();
    const IniFile module = IniFile::FromBytes(bytes_);
    for (const char* section : {"TZVRKFm", "TMoznostiFm", "TNejlepsiCasyFm", "Strings"}) {
        const QStringList czechKeys = czech.SectionKeys(QLatin1String(section));
        ASSERT_FALSE(czechKeys.isEmpty()) << section;
        const QStringList moduleKeys = module.SectionKeys(QLatin1String(section));
        for (const QString& key : czechKeys) {
            SCOPED_TRACE(QStringLiteral("[%1] %2").arg(QLatin1String(section), key).toStdString());
            EXPECT_TRUE(moduleKeys.contains(key));
            EXPECT_FALSE(module.ReadString(QLatin1String(section), key, QString()).isEmpty());
        }
        // A key the built-in file lacks would be a typo: the program rejects
        // an unknown component or property when it reads the module.
        for (const QString& key : moduleKeys) {
            SCOPED_TRACE(QStringLiteral("[%1] %2").arg(QLatin1String(section), key).toStdString());
            EXPECT_TRUE(czechKeys.contains(key));
            EXPECT_EQ(moduleKeys.count(key), 1);
        }
    }
}

TEST_P(ModuleFileTest, KeepsShortcutsLayoutAndTimersOfTheBuiltInForm)
{
    // Only texts are translated (and German is offered); what a key press or
    // the game's pace does stays the same in every language.
    const IniFile czech = BuiltInCzech();
    const IniFile module = IniFile::FromBytes(bytes_);
    static const QRegularExpression captionKey(QStringLiteral("(^windowTitle|\\.(text|title))$"));
    for (const char* form : {"TZVRKFm", "TMoznostiFm"}) {
        const QString section = QLatin1String(form);
        for (const QString& key : czech.SectionKeys(section)) {
            if (captionKey.match(key).hasMatch())
                continue;
            SCOPED_TRACE(QStringLiteral("[%1] %2").arg(section, key).toStdString());
            // Our modules show the German item, which the built-in menu hides.
            if (key == QLatin1String("NemeckyMn.visible")) {
                EXPECT_EQ(module.ReadString(section, key, QString()), QLatin1String("true"));
                continue;
            }
            EXPECT_EQ(module.ReadString(section, key, QString()), czech.ReadString(section, key, QString()));
        }
    }
}

TEST_P(ModuleFileTest, TextsFitTheirUse)
{
    const IniFile module = IniFile::FromBytes(bytes_);
    const auto text = [&](int id) {
        return module.ReadString(QStringLiteral("Strings"), QString::number(id), QString());
    };
    // The completion message is a format with exactly one number.
    const QString won = text(65341);
    EXPECT_EQ(won.count(QStringLiteral("%d")), 1) << won.toStdString();
    EXPECT_EQ(won.count(QLatin1Char('%')), 1) << won.toStdString();
    EXPECT_EQ(text(65314), QLatin1String(GetParam().helpFile));
    // The about text: three lines, an ampersand shown only when doubled.
    const QString about = text(65339);
    EXPECT_EQ(about.count(QStringLiteral("\\r")), 2) << about.toStdString();
    EXPECT_EQ(QString(about).remove(QStringLiteral("&&")).count(QLatin1Char('&')), 0) << about.toStdString();
    // The three buttons carry an accelerator at most once.
    for (int id : {65363, 65361, 65362}) {
        SCOPED_TRACE(id);
        EXPECT_LE(text(id).count(QLatin1Char('&')), 1);
    }
    // The addresses are the program's, the same in every language.
    const IniFile czech = BuiltInCzech();
    for (int id : {65312, 65313})
        EXPECT_EQ(text(id), czech.ReadString(QStringLiteral("Strings"), QString::number(id), QString()));
}

TEST_P(ModuleFileTest, ItsHelpFileExistsAsAnHtmlPageInTheLanguage)
{
    const QByteArray help = ReadSourceFile(QStringLiteral("help/") + QLatin1String(GetParam().helpFile));
    ASSERT_FALSE(help.isEmpty());
    EXPECT_TRUE(help.startsWith("<!DOCTYPE html>"));
    EXPECT_TRUE(help.contains("<meta charset=\"utf-8\">"));
}

TEST_P(ModuleFileTest, TheBuildInstallsItAndItsHelpBesideTheProgram)
{
    // Tests run from <build>/tests/shell/, the program folder is <build>/app/.
    const QString appDir = QCoreApplication::applicationDirPath() + QStringLiteral("/../../app/");
    QFile installed(appDir + QLatin1String(GetParam().file));
    ASSERT_TRUE(installed.open(QIODevice::ReadOnly)) << installed.fileName().toStdString();
    EXPECT_EQ(installed.readAll(), bytes_);
    QFile help(appDir + QStringLiteral("Help/") + QLatin1String(GetParam().helpFile));
    ASSERT_TRUE(help.open(QIODevice::ReadOnly)) << help.fileName().toStdString();
    EXPECT_EQ(help.readAll(), ReadSourceFile(QStringLiteral("help/") + QLatin1String(GetParam().helpFile)));
}

INSTANTIATE_TEST_SUITE_P(
    Modules, ModuleFileTest, ::testing::ValuesIn(Modules), [](const ::testing::TestParamInfo<ModuleCase>& module) {
        return QString::fromLatin1(module.param.file).section(QLatin1Char('.'), 1).toStdString();
    });

} // namespace
