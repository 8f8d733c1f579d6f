// Qt's own texts follow the game's language: the colour dialog's title, a
// standard button and a key name, compared with what Qt's installed
// translation file says for each.
#include "LanguageSourceFiles.h"
#include "ShellFixture.h"

#include "shell/widgets/ZVRK.h"

#include <QAction>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QKeySequence>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTranslator>

#include <functional>

namespace {

// One of Qt's texts: where it comes from and how the test reads it from Qt.
struct QtText {
    const char* name;
    const char* context;
    const char* source;
    std::function<QString()> shown;
};

const QtText QtTexts[] = {
    {"colour dialog title", "QColorDialog", "Select Color", [] { return QColorDialog().windowTitle(); }},
    {"Cancel button", "QPlatformTheme", "Cancel",
        [] { return QDialogButtonBox(QDialogButtonBox::Cancel).button(QDialogButtonBox::Cancel)->text(); }},
    {"Ctrl key name", "QShortcut", "Ctrl",
        [] {
            return QKeySequence(Qt::CTRL | Qt::Key_P)
                .toString(QKeySequence::NativeText)
                .section(QLatin1Char('+'), 0, 0);
        }},
};

// One step of the player's language changes; qmFile is empty for English.
struct LanguageStep {
    int languageIndex;
    const char* qmFile;
};

const LanguageStep Steps[] = {
    {2, "qtbase_de.qm"},
    {1, ""},
    {0, "qtbase_cs.qm"},
    {2, "qtbase_de.qm"},
    {1, ""},
};

class QtTranslationsTest : public ShellFixture {};

TEST_F(QtTranslationsTest, QtsOwnTextsFollowEachLanguageSwitch)
{
    AddPicture("board.jpg", 200, 150);
    WriteSettingsFile("[Options]\nExternalOnly=1\nLanguage=1\n");
    for (const char* extension : {"ENU", "DEU"})
        AddFile(QLatin1String(ProgramFileName) + QLatin1Char('.') + extension,
            ReadSourceFile(QStringLiteral("lang/mirvala.") + extension));
    CreateWindow();

    for (const LanguageStep& step : Steps) {
        SCOPED_TRACE(step.languageIndex);
        ASSERT_TRUE(Session().SwitchLanguage(step.languageIndex));
        QTranslator reference;
        const bool translated = *step.qmFile != '\0';
        if (translated) {
            ASSERT_TRUE(reference.load(
                QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QLatin1Char('/') + QLatin1String(step.qmFile)))
                << step.qmFile << ": scripts/install-deps installs qt6-translations-l10n";
        }
        // Some texts may read the same in a language (Czech keeps "Ctrl");
        // at least one must differ, or the step could not tell the files apart.
        int differing = 0;
        for (const QtText& text : QtTexts) {
            SCOPED_TRACE(text.name);
            QString expected = QString::fromLatin1(text.source);
            if (translated) {
                expected = reference.translate(text.context, text.source);
                ASSERT_FALSE(expected.isEmpty());
                differing += expected != QString::fromLatin1(text.source) ? 1 : 0;
            }
            EXPECT_EQ(text.shown().remove(QLatin1Char('&')).toStdString(),
                QString(expected).remove(QLatin1Char('&')).toStdString());
        }
        if (translated) {
            EXPECT_GT(differing, 0);
        }
    }
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join(';').toStdString();
}

} // namespace

namespace {

struct HelpCase {
    int languageIndex;
    const char* helpFile;
};

class MenuShortcutWordsTest : public ShellFixture, public ::testing::WithParamInterface<HelpCase> {};

// The menus name their keys in the language's own words (Qt's translation
// gives German "Strg"), and the help page names them the same way.
TEST_P(MenuShortcutWordsTest, TheHelpPageNamesEachMenuShortcutAsTheMenuShowsIt)
{
    AddPicture("board.jpg", 200, 150);
    WriteSettingsFile("[Options]\nExternalOnly=1\nLanguage=0\n");
    for (const char* extension : {"ENU", "DEU"})
        AddFile(QLatin1String(ProgramFileName) + QLatin1Char('.') + extension,
            ReadSourceFile(QStringLiteral("lang/mirvala.") + extension));
    TZVRKFm& form = CreateWindow();
    ASSERT_TRUE(Session().SwitchLanguage(GetParam().languageIndex));
    const QString help =
        QString::fromUtf8(ReadSourceFile(QStringLiteral("help/") + QLatin1String(GetParam().helpFile)));
    ASSERT_FALSE(help.isEmpty());

    const struct {
        QAction* item;
        QKeySequence keys;
    } items[] = {
        {form.PausaMn, QKeySequence(Qt::CTRL | Qt::Key_P)}, {form.MoznostiMn, QKeySequence(Qt::CTRL | Qt::Key_M)}};
    for (const auto& entry : items) {
        SCOPED_TRACE(entry.item->objectName().toStdString());
        EXPECT_EQ(entry.item->shortcut(), entry.keys);
        const QString shown = entry.item->shortcut().toString(QKeySequence::NativeText);
        EXPECT_TRUE(help.contains(QLatin1Char('(') + shown + QLatin1Char(')'))) << shown.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, MenuShortcutWordsTest,
    ::testing::Values(HelpCase{0, "ZVRKCSY.hlp"}, HelpCase{1, "ZVRKENU.hlp"}, HelpCase{2, "ZVRKDEU.hlp"}));

} // namespace
