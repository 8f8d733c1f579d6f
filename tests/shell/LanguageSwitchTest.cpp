// Switching the language of the running main window: what a re-read changes,
// what the switch puts back together, and how a bad or missing module ends.
#include "LanguageSourceFiles.h"
#include "ShellFixture.h"

#include "ModalBoxDriver.h"
#include "PauseHolds.h"
#include "StatusPanels.h"
#include "platform/widgets/ErrorBox.h"
#include "settings/widgets/Moznosti.h"
#include "shell/ReInit.h"
#include "shell/widgets/BoardImage.h"
#include "shell/widgets/PanelStatusBar.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSlider>
#include <QTest>

namespace {

class LanguageSwitchTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        AddPicture("board.jpg", 200, 150);
        // A speed no definition stores, so its survival shows.
        WriteSettingsFile("[Options]\nExternalOnly=1\nLanguage=0\nSpeed=640\n");
        englishModule_ = ReadSourceFile(QStringLiteral("lang/mirvala.ENU"));
        // ReadSourceFile gives empty bytes for an unreadable file. Stopping here keeps the test
        // body from running and failing later on captions that seem unrelated.
        ASSERT_FALSE(englishModule_.isEmpty());
    }

    // The module file of an extension beside the program; in tests the
    // program is this test binary, so it is "<dir>/test_shell_language.ENU".
    QString ModuleName(const QString& extension) const
    {
        return QLatin1String(ProgramFileName) + QLatin1Char('.') + extension;
    }
    void AddModule(const QString& extension, const QByteArray& bytes) { AddFile(ModuleName(extension), bytes); }
    void AddEnglish() { AddModule(QStringLiteral("ENU"), englishModule_); }
    // The English module with one line replaced (or removed, when to is empty).
    QByteArray EnglishWith(const QByteArray& from, const QByteArray& to) const
    {
        QByteArray bytes = englishModule_;
        const qsizetype at = bytes.indexOf(from);
        EXPECT_GE(at, 0) << from.toStdString();
        return bytes.replace(at, from.size(), to);
    }

    // Makes one counted hit, so every status panel has a known text.
    void HitTheLitCell()
    {
        GameSession& session = Session();
        session.Engine().TimerTimer();
        const Board& board = session.Engine().GameBoard();
        ASSERT_TRUE(board.CellLit);
        session.Engine().ImageMouseDown(board.LitCol, board.LitRow);
        ASSERT_EQ(board.RevealedCount(), 1);
    }

    QString HelpFile() { return ShownHelpFile(); }

    // Filled in SetUp and left unchanged afterwards; EnglishWith depends on that.
    QByteArray englishModule_;
};

// Component is the Qt object name used for the lookup. The captions are UTF-8 bytes and must be
// decoded as such, or the Czech letters won't match.
struct CaptionCase {
    const char* component;
    const char* czech;
    const char* english;
};

const CaptionCase MainWindowCaptions[] = {
    {"HraM", "&Hra", "&Game"},
    {"NovaHraMn", "&Nová hra", "&New game"},
    {"PausaMn", "Pausa", "&Pause"},
    {"MoznostiMn", "&Možnosti", "&Options…"},
    {"JednaKlavesaMn", "Hrát &jednou klávesou", "Play with one &key"},
    {"NejlepsiCasyMn", "Nejlepší časy…", "&Best times…"},
    {"KonecMn", "&Konec", "E&xit"},
    {"JazykM", "&Jazyk", "&Language"},
    {"CeskyMn", "&Česky", "&Czech"},
    {"AnglickyMn", "&Anglicky", "&English"},
    {"NemeckyMn", "&Německy", "&German"},
    {"NapovedaM", "&Nápověda", "&Help"},
    {"NapovedaMn", "&Nápověda", "&Help"},
    {"OnLineM", "&Mirvala online", "&Mirvala online"},
    {"Adresa1Mn", "Vuziv si svou Mirvala", "Enjoy your Mirvala"},
    {"Adresa2Mn", "Dopis autorovi", "Write to the authors"},
    {"adal1", "a další...", "and more..."},
    {"OAplikaciMn", "O aplikaci", "&About Mirvala"},
};

// A menu keeps its caption as a title and an item as a text, so the name is looked up first as a
// menu, then as an action.
QString Caption(const TZVRKFm& form, const char* component)
{
    if (const auto* menu = form.findChild<QMenu*>(QLatin1String(component)))
        return menu->title();
    if (const auto* item = form.findChild<QAction*>(QLatin1String(component)))
        return item->text();
    // A missing component yields a text that matches no caption, so the comparison fails with the
    // name in it and no null pointer is used.
    return QStringLiteral("<no component %1>").arg(QLatin1String(component));
}

// The checks don't stop at the first mismatch, so one run shows which captions followed the switch
// and which stayed behind.
void ExpectCaptions(const TZVRKFm& form, bool english)
{
    for (const CaptionCase& c : MainWindowCaptions) {
        SCOPED_TRACE(c.component);
        EXPECT_EQ(Caption(form, c.component), QString::fromUtf8(english ? c.english : c.czech));
    }
}

TEST_F(LanguageSwitchTest, EnglishRereadsTheMenuAndSetsHelpCheckMarkAndBothTimers)
{
    AddEnglish();
    TZVRKFm& form = CreateWindow();
    ExpectCaptions(form, false);
    ASSERT_TRUE(form.CeskyMn->isChecked());

    form.AnglickyMn->trigger();

    ExpectCaptions(form, true);
    EXPECT_EQ(form.NovaHraMn->shortcut().toString(QKeySequence::PortableText), "F2");
    // Our own modules offer German, which the built-in Czech menu hides.
    EXPECT_TRUE(form.NemeckyMn->isVisible());
    EXPECT_EQ(HelpFile(), ProgramDir() + "Help/ZVRKENU.hlp");
    EXPECT_FALSE(form.CeskyMn->isChecked());
    EXPECT_TRUE(form.AnglickyMn->isChecked());
    EXPECT_EQ(CheckedLanguage(form), 1);
    // The re-read switched both timers off; the running game needs them again.
    EXPECT_EQ(Session().Engine().State(), TGameState::Hra);
    EXPECT_TRUE(form.Timer->Enabled());
    EXPECT_TRUE(form.CasTimer->Enabled());
    EXPECT_EQ(form.Timer->Interval(), 640);
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join(';').toStdString();
}

TEST_F(LanguageSwitchTest, StatusPanelsAreWrittenAgainAtOnceInTheNewLanguage)
{
    AddEnglish();
    TZVRKFm& form = CreateWindow();
    HitTheLitCell();
    ASSERT_EQ(PanelShown(*form.StatusBar, 2), QString::fromUtf8("Úspěšnost: 100 %"));

    form.AnglickyMn->trigger();

    ASSERT_EQ(form.StatusBar->findChildren<QLabel*>().size(), 3);
    EXPECT_EQ(PanelShown(*form.StatusBar, 0), "0:00:00");
    EXPECT_EQ(PanelShown(*form.StatusBar, 1), "1/25");
    EXPECT_EQ(PanelShown(*form.StatusBar, 2), "Hit rate: 100 %");
    EXPECT_EQ(Session().Engine().GameBoard().RevealedCount(), 1);
}

TEST_F(LanguageSwitchTest, APausedGameStaysPausedWithTheSuffixInTheNewLanguage)
{
    AddEnglish();
    TZVRKFm& form = CreateWindow();
    form.PausaMn->trigger();
    ASSERT_EQ(Session().Engine().State(), TGameState::Pausa);
    ASSERT_TRUE(form.windowTitle().endsWith(" (pausa)"));

    form.AnglickyMn->trigger();

    EXPECT_EQ(Session().Engine().State(), TGameState::Pausa);
    EXPECT_TRUE(form.windowTitle().startsWith("Mirvala - ")) << form.windowTitle().toStdString();
    EXPECT_TRUE(form.windowTitle().endsWith(" (paused)")) << form.windowTitle().toStdString();
    EXPECT_FALSE(form.Timer->Enabled());
    EXPECT_FALSE(form.CasTimer->Enabled());

    // The switch kept the menu's one hold: one press of the pause command
    // resumes, and no hold is left after it.
    form.PausaMn->trigger();
    EXPECT_EQ(Session().Engine().State(), TGameState::Hra);
    EXPECT_FALSE(form.windowTitle().contains('('));
    EXPECT_EQ(CountPauseHolds(Session().Engine()), 0);
}

TEST_F(LanguageSwitchTest, TheSpeedSurvivesAModuleThatStoresAnotherInterval)
{
    // 300 differs both from the shipped 500 and from the stored 640, so the interval read below
    // tells which source won.
    AddModule(QStringLiteral("ENU"), EnglishWith("\nTimer.interval=500", "\nTimer.interval=300"));
    TZVRKFm& form = CreateWindow();
    ASSERT_EQ(form.Timer->Interval(), 640);

    form.AnglickyMn->trigger();

    EXPECT_EQ(form.Timer->Interval(), 640);
    EXPECT_EQ(form.CasTimer->Interval(), 900);
    // Proves that the module was read; without this, an unchanged 640 could also mean that the
    // switch did nothing.
    EXPECT_EQ(form.NovaHraMn->text(), "&New game");
}

TEST_F(LanguageSwitchTest, AFinishedGameKeepsTheWholePicture)
{
    AddEnglish();
    TZVRKFm& form = CreateWindow();
    SeenBox won;
    AnswerNextBox(won, Click("OK"));
    form.FormShortCut(Qt::Key_F9, Qt::ControlModifier);
    ASSERT_TRUE(won.shown);
    ASSERT_EQ(Session().Engine().State(), TGameState::Hotovo);

    form.AnglickyMn->trigger();

    EXPECT_EQ(Session().Engine().State(), TGameState::Hotovo);
    EXPECT_EQ(Session().BoardPicture().Board(), PictureFile("board.jpg"));
    EXPECT_FALSE(form.Timer->Enabled());
    EXPECT_FALSE(form.CasTimer->Enabled());
}

TEST_F(LanguageSwitchTest, TheNextMessagesComeInTheNewLanguage)
{
    AddEnglish();
    TZVRKFm& form = CreateWindow();
    form.AnglickyMn->trigger();
    SeenBox won;
    AnswerNextBox(won, Click("OK"));
    form.FormShortCut(Qt::Key_F9, Qt::ControlModifier);
    ASSERT_TRUE(won.shown);
    // The box is built after the switch, so its title, text and button come from the module and
    // not from texts fetched at start.
    EXPECT_EQ(won.title, "Information");
    EXPECT_TRUE(won.text.startsWith("You got me in ")) << won.text.toStdString();
    EXPECT_EQ(won.buttons, QStringList{"OK"});
}

TEST_F(LanguageSwitchTest, ChoosingTheLanguageInUseReadsItsModuleAgain)
{
    AddEnglish();
    TZVRKFm& form = CreateWindow();
    form.AnglickyMn->trigger();
    ASSERT_EQ(form.KonecMn->text(), "E&xit");
    // A changed file shows that the module is read once more, not kept.
    AddModule(QStringLiteral("ENU"), EnglishWith("KonecMn.text=E&xit", "KonecMn.text=&Quit"));
    form.StatusBar->SetPanelText(1, QString());

    form.AnglickyMn->trigger();

    EXPECT_EQ(form.KonecMn->text(), "&Quit");
    EXPECT_EQ(PanelShown(*form.StatusBar, 1), "0/25");
    EXPECT_TRUE(form.AnglickyMn->isChecked());
    EXPECT_EQ(CheckedLanguage(form), 1);
}

TEST_F(LanguageSwitchTest, AMissingModuleChangesNothing)
{
    TZVRKFm& form = CreateWindow();
    const QString help = HelpFile();
    ASSERT_EQ(help, ProgramDir() + "Help/ZVRKCSY.hlp");
    QAction* items[] = {form.AnglickyMn, form.NemeckyMn};
    for (QAction* item : items) {
        SCOPED_TRACE(item->objectName().toStdString());
        item->trigger();
        ExpectCaptions(form, false);
        EXPECT_TRUE(form.CeskyMn->isChecked());
        EXPECT_FALSE(item->isChecked());
        EXPECT_EQ(HelpFile(), help);
        EXPECT_TRUE(Session().BoxTexts().IsBuiltIn());
    }
    EXPECT_TRUE(errors_.isEmpty());
    // The exit stores the language in use, not the one that failed.
    DestroyWindow();
    EXPECT_TRUE(ReadFile("ZVRK.ini").contains("Language=0\n"));
}

TEST_F(LanguageSwitchTest, AMissingModuleKeepsTheModuleInUse)
{
    AddEnglish();
    TZVRKFm& form = CreateWindow();
    form.AnglickyMn->trigger();
    // German has no module here. The fallback is the language in use, English, and not the
    // built-in Czech.
    form.NemeckyMn->trigger();
    ExpectCaptions(form, true);
    EXPECT_TRUE(form.AnglickyMn->isChecked());
    EXPECT_FALSE(form.NemeckyMn->isChecked());
    EXPECT_EQ(HelpFile(), ProgramDir() + "Help/ZVRKENU.hlp");
}

TEST_F(LanguageSwitchTest, TheTwoLetterNameServesWhenTheThreeLetterOneIsMissing)
{
    AddModule(QStringLiteral("EN"), englishModule_);
    TZVRKFm& form = CreateWindow();
    form.AnglickyMn->trigger();
    ExpectCaptions(form, true);
    EXPECT_TRUE(form.AnglickyMn->isChecked());
    EXPECT_TRUE(Session().BoxTexts().Name().endsWith(ModuleName(QStringLiteral("EN"))));
}

TEST_F(LanguageSwitchTest, TheThreeLetterNameWinsOverTheTwoLetterOne)
{
    AddEnglish();
    // The two files differ in one caption, so KonecMn tells which was read: E&xit from .ENU, &Quit
    // from .EN.
    AddModule(QStringLiteral("EN"), EnglishWith("KonecMn.text=E&xit", "KonecMn.text=&Quit"));
    TZVRKFm& form = CreateWindow();
    form.AnglickyMn->trigger();
    EXPECT_EQ(form.KonecMn->text(), "E&xit");
}

TEST_F(LanguageSwitchTest, AModuleLackingOneTextKeepsTheTextInUseForThatEntryOnly)
{
    AddModule(QStringLiteral("ENU"), EnglishWith("65340=Hit rate\n", ""));
    TZVRKFm& form = CreateWindow();
    HitTheLitCell();
    form.AnglickyMn->trigger();
    // The label is never blank: the text in use stays; the others switch.
    EXPECT_EQ(PanelShown(*form.StatusBar, 2), QString::fromUtf8("Úspěšnost: 100 %"));
    form.PausaMn->trigger();
    EXPECT_TRUE(form.windowTitle().endsWith(" (paused)"));
    EXPECT_EQ(HelpFile(), ProgramDir() + "Help/ZVRKENU.hlp");
}

TEST_F(LanguageSwitchTest, AModuleWithoutAFormsDefinitionLeavesThatFormAsItIs)
{
    // Two texts and no [TZVRKFm] section. The switch still counts as done: the captions stay,
    // while the check mark and the help file change.
    AddModule(QStringLiteral("ENU"), "[Strings]\n65343=paused\n65314=ZVRKENU.hlp\n");
    TZVRKFm& form = CreateWindow();
    form.AnglickyMn->trigger();
    ExpectCaptions(form, false);
    EXPECT_TRUE(form.AnglickyMn->isChecked());
    EXPECT_EQ(HelpFile(), ProgramDir() + "Help/ZVRKENU.hlp");
    EXPECT_TRUE(form.Timer->Enabled());
}

TEST_F(LanguageSwitchTest, AModuleNamingAMissingComponentStopsTheSwitchWithAnErrorBox)
{
    AddModule(QStringLiteral("ENU"),
        "[Strings]\n65314=ZVRKENU.hlp\n"
        "[TZVRKFm]\nNovaHraMn.text=&New game\nZmizelyMn.text=Gone\nKonecMn.text=E&xit\n");
    TZVRKFm& form = CreateWindow();
    const QString help = HelpFile();

    // The item's handler catches its own error and shows it in the error box:
    // nothing escapes into Qt.
    EXPECT_NO_THROW(form.AnglickyMn->trigger());

    EXPECT_EQ(errors_, QStringList{"Ancestor for 'ZmizelyMn' not found"});
    // Read up to the error, the module already current, nothing after it done.
    EXPECT_EQ(form.NovaHraMn->text(), "&New game");
    EXPECT_EQ(form.KonecMn->text(), "&Konec");
    EXPECT_TRUE(Session().BoxTexts().Name().endsWith(ModuleName(QStringLiteral("ENU"))));
    EXPECT_EQ(HelpFile(), help);
    EXPECT_TRUE(form.CeskyMn->isChecked());
    EXPECT_FALSE(form.AnglickyMn->isChecked());

    // Czech, chosen next, puts every caption and text back.
    form.CeskyMn->trigger();
    ExpectCaptions(form, false);
    EXPECT_TRUE(form.Timer->Enabled());
    EXPECT_EQ(errors_.size(), 1);
}

TEST_F(LanguageSwitchTest, BackToCzechRestoresTheBuiltInFormsAndTexts)
{
    AddEnglish();
    TZVRKFm& form = CreateWindow();
    HitTheLitCell();
    form.AnglickyMn->trigger();
    ASSERT_EQ(PanelShown(*form.StatusBar, 2), "Hit rate: 100 %");

    form.CeskyMn->trigger();

    ExpectCaptions(form, false);
    EXPECT_TRUE(Session().BoxTexts().IsBuiltIn());
    EXPECT_EQ(PanelShown(*form.StatusBar, 2), QString::fromUtf8("Úspěšnost: 100 %"));
    EXPECT_EQ(HelpFile(), ProgramDir() + "Help/ZVRKCSY.hlp");
    EXPECT_EQ(CheckedLanguage(form), 0);
    form.PausaMn->trigger();
    EXPECT_TRUE(form.windowTitle().endsWith(" (pausa)"));
}

TEST_F(LanguageSwitchTest, EveryRegisteredFormIsRereadTheOptionsDialogToo)
{
    AddEnglish();
    TZVRKFm& form = CreateWindow();
    TMoznostiFm options(&form);
    Session().FollowLanguage(options);
    const QString czechTitle = options.windowTitle();
    ASSERT_FALSE(czechTitle.isEmpty());

    form.AnglickyMn->trigger();
    EXPECT_EQ(options.windowTitle(), "Mirvala settings");
    form.CeskyMn->trigger();
    EXPECT_EQ(options.windowTitle(), czechTitle);
}

TEST_F(LanguageSwitchTest, StoredGermanAppliesAtStartAndIsStoredAgain)
{
    AddModule(QStringLiteral("DEU"), ReadSourceFile(QStringLiteral("lang/mirvala.DEU")));
    WriteSettingsFile("[Options]\nExternalOnly=1\nLanguage=2\n");
    TZVRKFm& form = CreateWindow();

    EXPECT_TRUE(form.NemeckyMn->isChecked());
    EXPECT_TRUE(form.NemeckyMn->isVisible()) << "the German module shows its own item";
    EXPECT_EQ(form.NovaHraMn->text(), "&Neues Spiel");
    EXPECT_EQ(form.HraM->title(), "&Spiel");
    EXPECT_EQ(HelpFile(), ProgramDir() + "Help/ZVRKDEU.hlp");
    EXPECT_EQ(Session().Engine().State(), TGameState::Hra);
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join(';').toStdString();

    DestroyWindow();
    EXPECT_TRUE(ReadFile("ZVRK.ini").contains("Language=2\n"));
}

TEST_F(LanguageSwitchTest, WithoutAStoredLanguageTheSystemsLanguageDecidesAtStart)
{
    AddEnglish();
    const int expected = StartupLanguageIndex(-1, 3, SystemPrimaryLanguage());
    for (const char* stored : {"", "Language=-1\n", "Language=3\n", "Language=12\n"}) {
        SCOPED_TRACE(stored);
        WriteSettingsFile(QStringLiteral("[Options]\nExternalOnly=1\n") + QLatin1String(stored));
        TZVRKFm& form = CreateWindow();
        EXPECT_EQ(CheckedLanguage(form), expected);
        EXPECT_EQ(form.NovaHraMn->text(), expected == 0 ? QString::fromUtf8("&Nová hra") : QStringLiteral("&New game"));
        DestroyWindow();
        EXPECT_TRUE(ReadFile("ZVRK.ini").contains(QStringLiteral("Language=%1\n").arg(expected).toUtf8()));
    }
}

TEST_F(LanguageSwitchTest, WithoutItsModuleTheStartLanguageLeavesCzechWithNoCheckMark)
{
    // English asked for at start (stored, or the default elsewhere than on a
    // Czech or Slovak system) without its module: the built-in Czech interface
    // remains, with no check mark and no help file, and the exit stores -1 so
    // that the next start asks the default rule again.
    WriteSettingsFile("[Options]\nExternalOnly=1\nLanguage=1\n");
    TZVRKFm& form = CreateWindow();
    ExpectCaptions(form, false);
    EXPECT_EQ(CheckedLanguage(form), -1);
    EXPECT_TRUE(HelpFile().isEmpty()) << HelpFile().toStdString();
    EXPECT_EQ(Session().Engine().State(), TGameState::Hra);
    DestroyWindow();
    EXPECT_TRUE(ReadFile("ZVRK.ini").contains("Language=-1\n"));
}

// A failing switch chosen with the mouse through the real menus: the error
// box appears, no error escapes the handler into Qt's frames (with a plain
// QApplication an escaping error would come out of the click here), and the
// menus go on working.
//
// The pointer travels as a player's does, onto the menu's title and then onto
// the item, before each click: a menu ignores a click made where the pointer
// stood when it opened (Qt 6.8 closes it untriggered), and a click sent
// straight to a widget does not move Qt's idea of the pointer.
TEST_F(LanguageSwitchTest, AFailingSwitchThroughTheMenusKeepsItsErrorOutOfQt)
{
    AddModule(QStringLiteral("ENU"), "[Strings]\n65314=ZVRKENU.hlp\n[TZVRKFm]\nZmizelyMn.text=Gone\n");
    TZVRKFm& form = CreateWindow();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    int escaped = 0;
    const auto choose = [&](QAction* item) {
        QMenuBar* bar = form.menuBar();
        try {
            const QPoint title = bar->actionGeometry(form.JazykM->menuAction()).center();
            QTest::mouseMove(bar, title);
            QTest::mouseClick(bar, Qt::LeftButton, {}, title);
            if (!QTest::qWaitForWindowExposed(form.JazykM))
                return false;
            const QPoint place = form.JazykM->actionGeometry(item).center();
            QTest::mouseMove(form.JazykM, place);
            QTest::mouseClick(form.JazykM, Qt::LeftButton, {}, place);
        } catch (...) {
            ++escaped;
        }
        return true;
    };

    ASSERT_TRUE(choose(form.AnglickyMn));
    EXPECT_EQ(escaped, 0);
    EXPECT_EQ(errors_, QStringList{"Ancestor for 'ZmizelyMn' not found"});
    EXPECT_FALSE(form.AnglickyMn->isChecked());

    ASSERT_TRUE(choose(form.CeskyMn));
    EXPECT_EQ(escaped, 0);
    EXPECT_EQ(errors_.size(), 1);
    EXPECT_TRUE(form.CeskyMn->isChecked());
    EXPECT_EQ(form.NovaHraMn->text(), QString::fromUtf8("&Nová hra"));
}

// A player who starts in English finds German in the Language menu and
// reaches it by its access key; the built-in Czech menu keeps it hidden.
TEST_F(LanguageSwitchTest, GermanIsChosenFromTheEnglishMenuByItsAccessKey)
{
    AddEnglish();
    AddModule(QStringLiteral("DEU"), ReadSourceFile(QStringLiteral("lang/mirvala.DEU")));
    TZVRKFm& form = CreateWindow();
    EXPECT_FALSE(form.NemeckyMn->isVisible()) << "hidden in the built-in Czech menu";
    form.AnglickyMn->trigger();
    ASSERT_TRUE(form.NemeckyMn->isVisible());

    form.show();
    form.JazykM->popup(form.mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.JazykM));
    QTest::keyClick(form.JazykM, Qt::Key_G); // "&German"
    EXPECT_TRUE(form.NemeckyMn->isChecked());
    EXPECT_EQ(form.HraM->title(), "&Spiel");
    EXPECT_TRUE(form.NemeckyMn->isVisible()) << "and German keeps it";
    EXPECT_EQ(HelpFile(), ProgramDir() + "Help/ZVRKDEU.hlp");
}

// The letter a caption marks with "&", lower case; none when it marks none.
QChar AccessKey(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&'))
            continue;
        if (caption[i + 1] != QLatin1Char('&'))
            return caption[i + 1].toLower();
        ++i;
    }
    return QChar();
}

struct ModuleMenusCase {
    const char* extension;
    const char* source;
    Qt::Key pauseKey;
};

class ModuleMenusTest : public LanguageSwitchTest, public ::testing::WithParamInterface<ModuleMenusCase> {};

// In our modules every item of the game, language and help menus has an
// access key of its own, and the item that opens a dialog says so with "…".
TEST_P(ModuleMenusTest, EveryItemHasItsOwnAccessKeyAndTheOptionsItemSaysItOpensADialog)
{
    AddModule(QString::fromLatin1(GetParam().extension), ReadSourceFile(QString::fromLatin1(GetParam().source)));
    const int language = QByteArray(GetParam().extension) == "ENU" ? 1 : 2;
    WriteSettingsFile(QStringLiteral("[Options]\nExternalOnly=1\nLanguage=%1\n").arg(language));
    TZVRKFm& form = CreateWindow();
    ASSERT_FALSE(Session().BoxTexts().IsBuiltIn());
    for (const QMenu* menu : {form.HraM, form.JazykM, form.NapovedaM}) {
        SCOPED_TRACE(menu->objectName().toStdString());
        QList<QChar> keys;
        for (const QAction* item : menu->actions()) {
            if (item->isSeparator() || !item->isVisible())
                continue;
            const QChar key = AccessKey(item->text());
            EXPECT_FALSE(key.isNull()) << item->text().toStdString();
            EXPECT_FALSE(keys.contains(key)) << item->text().toStdString();
            keys << key;
        }
    }
    EXPECT_TRUE(form.MoznostiMn->text().endsWith(QString::fromUtf8("…")));
    EXPECT_TRUE(form.NejlepsiCasyMn->text().endsWith(QString::fromUtf8("…")));

    // The game menu's access key pauses, as Ctrl+P does.
    form.show();
    form.HraM->popup(form.mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.HraM));
    QTest::keyClick(form.HraM, GetParam().pauseKey);
    EXPECT_EQ(Session().Engine().State(), TGameState::Pausa);
}

INSTANTIATE_TEST_SUITE_P(Modules, ModuleMenusTest,
    ::testing::Values(
        ModuleMenusCase{"ENU", "lang/mirvala.ENU", Qt::Key_P}, ModuleMenusCase{"DEU", "lang/mirvala.DEU", Qt::Key_P}),
    [](const auto& row) { return std::string(row.param.extension); });

// A module's status texts are plain text: markup in one shows as written.
TEST_F(LanguageSwitchTest, AModulesMarkupInTheHitRateShowsAsWritten)
{
    AddModule(QStringLiteral("ENU"), EnglishWith("65340=Hit rate", "65340=<b>Hit</b> rate <i>so far</i>"));
    TZVRKFm& form = CreateWindow();
    form.AnglickyMn->trigger();
    const QString shown = PanelShown(*form.StatusBar, 2);
    ASSERT_EQ(shown, QStringLiteral("<b>Hit</b> rate <i>so far</i>: 0 %"));
    const QList<QLabel*> panels = form.StatusBar->findChildren<QLabel*>();
    ASSERT_EQ(panels.size(), 3);
    EXPECT_GE(panels[2]->sizeHint().width(), QFontMetrics(panels[2]->font()).horizontalAdvance(shown))
        << "every character of the text, its tags among them, has room";
}

} // namespace

namespace {

QString AccessibleName(QObject* object)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

// What a screen reader is told follows a switch at once, also of a dialog
// that is open while it happens: the sliders take their labels' new captions,
// the board and the panels their new names.
TEST_F(LanguageSwitchTest, ScreenReaderNamesFollowASwitchWhileTheDialogIsOpen)
{
    AddEnglish();
    TZVRKFm& form = CreateWindow();
    WhileOpen<TMoznostiFm>(*form.MoznostiMn, [&](TMoznostiFm& dialog) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_EQ(AccessibleName(dialog.RychlostTB), QStringLiteral("Rychlost"));
        EXPECT_EQ(AccessibleName(dialog.HustotaTB), QString::fromUtf8("Hustota mříže"));
        EXPECT_EQ(AccessibleName(form.Image), QString::fromUtf8("Hrací plocha"));

        ASSERT_TRUE(Session().SwitchLanguage(1));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(AccessibleName(dialog.RychlostTB), QStringLiteral("Speed"));
        EXPECT_EQ(AccessibleName(dialog.HustotaTB), QStringLiteral("Grid density"));
        EXPECT_EQ(AccessibleName(form.Image), QStringLiteral("Board"));
        // The options command holds the game while its dialog is open.
        EXPECT_EQ(form.Image->accessibleDescription(), QStringLiteral("0 of 25 uncovered, paused"));
        QStringList panels;
        for (QLabel* panel : form.StatusBar->findChildren<QLabel*>())
            panels << AccessibleName(panel);
        EXPECT_EQ(panels, (QStringList{"Play time", "Uncovered cells", "Hit rate"}));
    });
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
}

// The status bar is as high as a line of its font needs, and never lower
// than its definition's 19 pixels: the default font keeps the classic bar.
TEST_F(LanguageSwitchTest, TheStatusBarIsAsHighAsItsFontNeeds)
{
    const QFont desktop = QApplication::font();
    QFont large(QStringLiteral("DejaVu Sans"));
    large.setPointSize(18);
    struct Case {
        QFont font;
        bool classic;
    };
    for (const Case& c : {Case{desktop, true}, Case{large, false}}) {
        SCOPED_TRACE(c.font.toString().toStdString());
        QApplication::setFont(c.font);
        TZVRKFm& form = CreateWindow();
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        PanelStatusBar& bar = *form.StatusBar;
        if (c.classic)
            EXPECT_EQ(bar.height(), 19);
        else
            EXPECT_GT(bar.height(), 19);
        const QList<QLabel*> panels = bar.findChildren<QLabel*>();
        ASSERT_EQ(panels.size(), 3);
        const int widths[] = {50, 60, 100};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_GE(panels[i]->height(), panels[i]->sizeHint().height()) << "a line of the font fits";
            EXPECT_LE(panels[i]->geometry().bottom(), bar.height() - 1);
            EXPECT_GE(panels[i]->width(), widths[i]);
            EXPECT_GE(panels[i]->width(), panels[i]->sizeHint().width()) << "the whole text shows";
        }
        DestroyWindow();
    }
    QApplication::setFont(desktop);
}

// A desktop font that changes while the game runs resizes the bar and its
// panels at once.
TEST_F(LanguageSwitchTest, TheStatusBarFollowsAChangeOfTheDesktopFont)
{
    const QFont desktop = QApplication::font();
    TZVRKFm& form = CreateWindow();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    PanelStatusBar& bar = *form.StatusBar;
    ASSERT_EQ(bar.height(), 19);
    QFont large(QStringLiteral("DejaVu Sans"));
    large.setPointSize(18);
    QApplication::setFont(large);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_GT(bar.height(), 19);
    for (QLabel* panel : bar.findChildren<QLabel*>()) {
        SCOPED_TRACE(panel->text().toStdString());
        EXPECT_GE(panel->height(), panel->sizeHint().height());
        EXPECT_GE(panel->width(), panel->sizeHint().width());
    }
    QApplication::setFont(desktop);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(bar.height(), 19) << "back at the classic height";
}

} // namespace
