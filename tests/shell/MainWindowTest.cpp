// The main window's menu tree, shortcuts, developer keys and board presses.
#include "ShellFixture.h"

#include "ModalBoxDriver.h"
#include "PauseHolds.h"
#include "StatusPanels.h"
#include "shell/widgets/BoardImage.h"
#include "shell/widgets/PanelStatusBar.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

// Runs the real main window over a fixture holding one 200 by 150 picture and a stored settings
// file. Tests act on it by key events, mouse clicks, triggered actions or direct calls to its
// handlers, then read the outcome from the engine's state, the board, the status panels, the
// window title and written files. The engine is reached through Session() and the widgets through
// forms_.Main, both working on the same game. Boxes and dialogs open inside the call that causes
// them, so their answer is set up beforehand. Pauses are judged by state and, where it matters, by
// the number of holds left.
class MainWindowTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        AddPicture("board.jpg", 200, 150);
        // These files come before CreateWindow so that the window starts with them. The stored
        // Language=0 settles the language whatever the system's locale is, which the Czech
        // captions below depend on.
        WriteSettingsFile("[Options]\nExternalOnly=1\nLanguage=0\nSpeed=800\n");
        CreateWindow();
        // The current directory belongs to the whole process, not to this fixture, so the old one
        // is kept for TearDown. The tests look for the scripts of the developer keys by bare name,
        // hence the move into dir_.
        previousDir_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
    }
    void TearDown() override
    {
        // Leaving dir_ comes before the base class tears down: some systems, Windows among them,
        // refuse to remove a folder that is a process's current directory.
        QDir::setCurrent(previousDir_);
        ShellFixture::TearDown();
    }
    QString previousDir_;
};

// One expected menu entry. The index is the position among all actions of the menu, submenus and
// separators included, and an empty caption stands for a separator.
struct MenuItemCase {
    const char* item;
    const char* menu;
    int index;
    const char* caption;
    const char* shortcut;
    bool visible;
};

TEST_F(MainWindowTest, MenuTreeHasItsCaptionsIndexesShortcutsAndHiddenItem)
{
    // Gaps in the indexes are entries not listed here: place 1 of NapovedaM is the OnLineM
    // submenu, which the next test checks, and places 3 to 6 of OnLineM lie between N3 and adal1.
    const MenuItemCase cases[] = {
        {"NovaHraMn", "HraM", 0, "&Nová hra", "F2", true},
        {"PausaMn", "HraM", 1, "Pausa", "Ctrl+P", true},
        {"MoznostiMn", "HraM", 2, "&Možnosti", "Ctrl+M", true},
        {"JednaKlavesaMn", "HraM", 3, "Hrát &jednou klávesou", "", true},
        {"NejlepsiCasyMn", "HraM", 4, "Nejlepší časy…", "Ctrl+T", true},
        {"StatistikaMn", "HraM", 5, "&Statistika…", "Ctrl+S", true},
        {"N1", "HraM", 6, "", "", true},
        {"KonecMn", "HraM", 7, "&Konec", "", true},
        {"CeskyMn", "JazykM", 0, "&Česky", "", true},
        {"AnglickyMn", "JazykM", 1, "&Anglicky", "", true},
        {"NemeckyMn", "JazykM", 2, "&Německy", "", false},
        {"NapovedaMn", "NapovedaM", 0, "&Nápověda", "F1", true},
        {"N2", "NapovedaM", 2, "", "", true},
        {"OAplikaciMn", "NapovedaM", 3, "O aplikaci", "", true},
        {"Adresa1Mn", "OnLineM", 0, "Vuziv si svou Mirvala", "", true},
        {"Adresa2Mn", "OnLineM", 1, "Dopis autorovi", "", true},
        {"N3", "OnLineM", 2, "", "", true},
        {"adal1", "OnLineM", 7, "a další...", "", true},
    };
    TZVRKFm& form = *forms_.Main;
    for (const MenuItemCase& c : cases) {
        SCOPED_TRACE(c.item);
        auto* item = form.findChild<QAction*>(c.item);
        auto* menu = form.findChild<QMenu*>(c.menu);
        ASSERT_NE(item, nullptr);
        ASSERT_NE(menu, nullptr);
        // indexOf gives -1 for an action that is not in the menu, so this also proves that the
        // item belongs to the named menu.
        EXPECT_EQ(menu->actions().indexOf(item), c.index);
        EXPECT_EQ(item->text(), QString::fromUtf8(c.caption));
        // The portable form spells shortcuts as "Ctrl+P" on every platform and in every locale; an
        // item without a shortcut gives an empty text.
        EXPECT_EQ(item->shortcut().toString(QKeySequence::PortableText), c.shortcut);
        EXPECT_EQ(item->isVisible(), c.visible);
        EXPECT_EQ(item->isSeparator(), c.caption[0] == '\0');
    }
}

TEST_F(MainWindowTest, TopMenusAndOnlineSubmenuSitInTheirPlaces)
{
    TZVRKFm& form = *forms_.Main;
    const QList<QAction*> top = form.menuBar()->actions();
    // Stops the test on a wrong count, since the lines below index the list directly.
    ASSERT_EQ(top.size(), 3);
    EXPECT_EQ(top[0]->menu(), form.HraM);
    EXPECT_EQ(top[1]->menu(), form.JazykM);
    EXPECT_EQ(top[2]->menu(), form.NapovedaM);
    EXPECT_EQ(form.HraM->title(), "&Hra");
    EXPECT_EQ(form.JazykM->title(), "&Jazyk");
    EXPECT_EQ(form.NapovedaM->title(), QString::fromUtf8("&Nápověda"));
    EXPECT_EQ(form.NapovedaM->actions().at(1)->menu(), form.OnLineM);
    EXPECT_EQ(form.OnLineM->title(), "&Mirvala online");
}

TEST_F(MainWindowTest, SiteItemsShowTheirAddressesWithoutSchemeAndFinalSlash)
{
    TZVRKFm& form = *forms_.Main;
    // The order matters: the item at place k is compared with OnlineLinks[k], so Adresa3Mn goes
    // with link 0 and Adresa6Mn with link 3.
    QAction* sites[] = {form.Adresa3Mn, form.Adresa4Mn, form.Adresa5Mn, form.Adresa6Mn};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const QString caption = sites[k]->text();
        // Needed for the last check of the loop, because every string contains the empty string
        // and a blank caption would pass there.
        EXPECT_FALSE(caption.isEmpty());
        EXPECT_FALSE(caption.contains("://"));
        EXPECT_FALSE(caption.endsWith('/'));
        EXPECT_TRUE(OnlineLinks[k].contains(caption));
    }
}

TEST_F(MainWindowTest, StatusBarHasThreePanelsOfTheirWidths)
{
    EXPECT_EQ(forms_.Main->StatusBar->Panels(), "50,60,100");
    EXPECT_EQ(forms_.Main->StatusBar->height(), 19);
}

// The player races the game timer's beat; the clock only shows seconds.
TEST_F(MainWindowTest, TheGameTimerIsPreciseAndTheClockCoarse)
{
    // Searched by type alone, so this takes the first QTimer found beneath the component.
    const QTimer* beat = forms_.Main->Timer->findChild<QTimer*>();
    const QTimer* clock = forms_.Main->CasTimer->findChild<QTimer*>();
    ASSERT_TRUE(beat && clock);
    EXPECT_EQ(beat->timerType(), Qt::PreciseTimer);
    EXPECT_EQ(clock->timerType(), Qt::CoarseTimer);
}

TEST_F(MainWindowTest, BoardShowsAHandCursor)
{
    EXPECT_EQ(forms_.Main->Image->cursor().shape(), Qt::PointingHandCursor);
}

// A key press and its three possible effects. A false flag is checked too: that effect must not
// happen.
struct KeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    bool picturesScript;
    bool soundScript;
    bool finishes;
};

// Calls the handler directly, so no window has to be shown or active. Shift and Alt change
// nothing, while Ctrl selects another command: F9 writes a script but Ctrl+F9 finishes the game,
// and Ctrl+F8 does nothing at all.
TEST_F(MainWindowTest, DeveloperKeysDispatchByCtrlOnly)
{
    const KeyCase cases[] = {
        {"F9", Qt::Key_F9, Qt::NoModifier, true, false, false},
        {"Shift+F9", Qt::Key_F9, Qt::ShiftModifier, true, false, false},
        {"Alt+F9", Qt::Key_F9, Qt::AltModifier, true, false, false},
        {"F8", Qt::Key_F8, Qt::NoModifier, false, true, false},
        {"Ctrl+F8", Qt::Key_F8, Qt::ControlModifier, false, false, false},
        {"F7", Qt::Key_F7, Qt::NoModifier, false, false, false},
        {"Ctrl+F9", Qt::Key_F9, Qt::ControlModifier, false, false, true},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A script left by an earlier row would pass for one written by this row's key. Removing a
        // file that is not there merely returns false.
        QFile::remove("ZVRK.RC");
        QFile::remove("Zvuky.RC");
        Session().Engine().PrepareBoard(true);
        SeenBox won;
        // The answer is arranged before the key is sent, as the box opens within FormShortCut. It
        // is arranged only for the row that expects a box, so none is left waiting for a later
        // one.
        if (c.finishes)
            AnswerNextBox(won, Click("OK"));
        forms_.Main->FormShortCut(c.key, c.modifiers);
        EXPECT_EQ(QFile::exists("ZVRK.RC"), c.picturesScript);
        EXPECT_EQ(QFile::exists("Zvuky.RC"), c.soundScript);
        EXPECT_EQ(Session().Engine().State() == TGameState::Hotovo, c.finishes);
        EXPECT_EQ(won.shown, c.finishes);
    }
}

TEST_F(MainWindowTest, PictureScriptListsThePictureFolder)
{
    forms_.Main->FormShortCut(Qt::Key_F9, Qt::NoModifier);
    // The folder holds a single picture, so the whole file is one line: a name numbered from 0000,
    // the type, the quoted full path and a CRLF ending.
    const QByteArray expected = "ZVRK0000 JPEG \"" + (ProgramDir() + "JPEG/board.jpg").toUtf8() + "\"\r\n";
    EXPECT_EQ(ReadFile("ZVRK.RC"), expected);
}

TEST_F(MainWindowTest, CtrlF9FinishesWithTheCompletionMessageAndThePictureShown)
{
    SeenBox won;
    AnswerNextBox(won, Click("OK"));
    forms_.Main->FormShortCut(Qt::Key_F9, Qt::ControlModifier);
    ASSERT_TRUE(won.shown);
    EXPECT_EQ(won.title, "Informace");
    // Only the fixed beginning is compared; what follows it is left open.
    EXPECT_TRUE(won.text.startsWith(QString::fromUtf8("Dostal jsi mě během ")));
    // Compares the entire image, so a single cell still covered would fail here.
    EXPECT_EQ(Session().BoardPicture().Board(), PictureFile("board.jpg"));
    // The developer key sets the flags without showing the count.
    EXPECT_EQ(PanelShown(*forms_.Main->StatusBar, 1), "0/25");
}

TEST_F(MainWindowTest, APressOfAnyButtonOnTheLitCellUncoversIt)
{
    const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    for (Qt::MouseButton button : buttons) {
        SCOPED_TRACE(static_cast<int>(button));
        // A fresh board for each button, otherwise the second round would count 2 uncovered cells
        // instead of 1.
        Session().Engine().PrepareBoard(true);
        // The beat is called by hand, so a cell is lit at once without waiting for the real timer.
        Session().Engine().TimerTimer();
        // A reference, not a copy: the count read after the click is the live one.
        const Board& board = Session().Engine().GameBoard();
        ASSERT_TRUE(board.CellLit);
        const PixelRect cell = Session().BoardPicture().Geometry().CellRect(board.LitCol, board.LitRow);
        QTest::mouseClick(forms_.Main->Image, button, Qt::NoModifier,
            QPoint((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2));
        EXPECT_EQ(board.RevealedCount(), 1);
        EXPECT_EQ(PanelShown(*forms_.Main->StatusBar, 1), "1/25");
        // One press and one hit: 1 of 1 is 100 %.
        EXPECT_EQ(PanelShown(*forms_.Main->StatusBar, 2), QString::fromUtf8("Úspěšnost: 100 %"));
    }
}

TEST_F(MainWindowTest, ClosingAnUnfinishedGameAsksAndNoKeepsItOpen)
{
    // Shown first because a window never shown would be invisible at the end whatever the answer
    // was.
    forms_.Main->show();
    SeenBox question;
    // The button is named by its full text, mnemonic ampersand included.
    AnswerNextBox(question, Click("&Ne"));
    EXPECT_FALSE(forms_.Main->close());
    EXPECT_TRUE(question.shown);
    EXPECT_EQ(question.title, QString::fromUtf8("Varování"));
    EXPECT_EQ(question.text, QString::fromUtf8("Chcete přerušit rozehranou hru?"));
    EXPECT_TRUE(forms_.Main->isVisible());
}

TEST_F(MainWindowTest, MenuShortcutsReachTheirCommands)
{
    forms_.Main->show();
    forms_.Main->activateWindow();
    // Activation is asynchronous, and a window shortcut fires only while its window is active;
    // keys sent earlier could be lost.
    ASSERT_TRUE(QTest::qWaitForWindowActive(forms_.Main.get()));
    QTest::keyClick(forms_.Main.get(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(Session().Engine().State(), TGameState::Pausa);
    EXPECT_TRUE(forms_.Main->windowTitle().endsWith(" (pausa)"));
    QTest::keyClick(forms_.Main.get(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(Session().Engine().State(), TGameState::Hra);
}

} // namespace

namespace {

TEST_F(MainWindowTest, LosingTheFocusPausesAndRegainingItResumes)
{
    TZVRKFm& form = *forms_.Main;
    form.SetApplicationActive(true);
    ASSERT_EQ(Session().Engine().State(), TGameState::Hra);
    form.SetApplicationActive(false);
    EXPECT_EQ(Session().Engine().State(), TGameState::Pausa);
    EXPECT_FALSE(form.Timer->Enabled());
    form.SetApplicationActive(false); // no second hold for the same loss
    // A single return has to undo both calls above. Had the repeated loss added a hold of its own,
    // the state would stay Pausa and the count below would be 1.
    form.SetApplicationActive(true);
    EXPECT_EQ(Session().Engine().State(), TGameState::Hra);
    EXPECT_EQ(CountPauseHolds(Session().Engine()), 0);
}

TEST_F(MainWindowTest, AGamePausedFromTheMenuStaysPausedAfterSwitchingAwayAndBack)
{
    TZVRKFm& form = *forms_.Main;
    form.SetApplicationActive(true);
    form.PausaMn->trigger();
    form.SetApplicationActive(false);
    // Coming back may undo only the pause made by leaving; the one chosen from the menu lasts
    // until the menu item is triggered again.
    form.SetApplicationActive(true);
    EXPECT_EQ(Session().Engine().State(), TGameState::Pausa);
    form.PausaMn->trigger();
    EXPECT_EQ(Session().Engine().State(), TGameState::Hra);
}

} // namespace

namespace {

TEST_F(MainWindowTest, APressOnAnUncoveredCellCoversItAgainAfterTheBlink)
{
    TZVRKFm& form = *forms_.Main;
    Session().Engine().TimerTimer();
    const Board& board = Session().Engine().GameBoard();
    // Copied, because board is a live reference and the next beat changes LitCol and LitRow, while
    // the second press must hit the same cell.
    const int column = board.LitCol, row = board.LitRow;
    const PixelRect cell = Session().BoardPicture().Geometry().CellRect(column, row);
    const QPoint middle((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
    QTest::mouseClick(form.Image, Qt::LeftButton, Qt::NoModifier, middle);
    ASSERT_TRUE(board.IsUncovered(column, row));

    Session().Engine().TimerTimer(); // another cell is lit, so presses count again
    QTest::mouseClick(form.Image, Qt::LeftButton, Qt::NoModifier, middle);
    EXPECT_FALSE(board.IsUncovered(column, row));
    EXPECT_EQ(PanelShown(*form.StatusBar, 1), "0/25");
    // Two presses, of which only the first hit a lit cell: 1 of 2 is 50 %.
    EXPECT_EQ(PanelShown(*form.StatusBar, 2), QString::fromUtf8("Úspěšnost: 50 %"));
    // After the blink the cell shows the covered look: back colour inside.
    EXPECT_EQ(Session().BoardPicture().Board().pixel(middle), qRgb(0x80, 0x80, 0x80));
}

} // namespace

#include "settings/widgets/Moznosti.h"

namespace {

TEST_F(MainWindowTest, TheOptionsDialogRunsUnderAPauseHold)
{
    TZVRKFm& form = *forms_.Main;
    // The starting value differs from the expected one, so the check fails if the answer never
    // ran.
    TGameState stateWhileOpen = TGameState::Spustim;
    QString titleWhileOpen;
    const auto openOptions = [&] { form.MoznostiMn->trigger(); };
    const auto answer = [&](TMoznostiFm& dialog) {
        stateWhileOpen = Session().Engine().State();
        titleWhileOpen = form.windowTitle();
        // Closing the dialog lets the trigger in openOptions return; the checks after it see the
        // game once the hold is gone.
        dialog.OKBtn->click();
    };
    ASSERT_TRUE(OpenAndAnswer<TMoznostiFm>(openOptions, answer));
    EXPECT_EQ(stateWhileOpen, TGameState::Pausa);
    EXPECT_TRUE(titleWhileOpen.endsWith(" (pausa)"));
    EXPECT_EQ(Session().Engine().State(), TGameState::Hra);
    EXPECT_EQ(CountPauseHolds(Session().Engine()), 0);
}

TEST_F(MainWindowTest, TheBestTimesCommandShowsTheTableUnderAPauseHoldWithNoRowMarked)
{
    TZVRKFm& form = *forms_.Main;
    TGameState stateWhileOpen = TGameState::Spustim;
    // Starts at 0 because -1 is the expected result, meaning no starred row, and must come from
    // the dialog itself.
    int markedWhileOpen = 0;
    const auto openBestTimes = [&] { form.NejlepsiCasyMn->trigger(); };
    const auto answer = [&](TNejlepsiCasyFm& dialog) {
        stateWhileOpen = Session().Engine().State();
        markedWhileOpen = StarredRow(dialog);
        dialog.ZavritBtn->click();
    };
    ASSERT_TRUE(OpenAndAnswer<TNejlepsiCasyFm>(openBestTimes, answer));
    EXPECT_EQ(stateWhileOpen, TGameState::Pausa);
    EXPECT_EQ(markedWhileOpen, -1);
    EXPECT_EQ(Session().Engine().State(), TGameState::Hra);
    EXPECT_EQ(CountPauseHolds(Session().Engine()), 0);
}

} // namespace

namespace {

// A first activation of the program is no return from another program: it
// must not release a hold that something else holds.
TEST_F(MainWindowTest, TheFirstActivationReleasesNoHold)
{
    TZVRKFm& form = *forms_.Main;
    form.PausaMn->trigger();
    // No loss of focus came before this call, so the one hold counted below is the menu's own.
    form.SetApplicationActive(true);
    EXPECT_EQ(Session().Engine().State(), TGameState::Pausa);
    EXPECT_EQ(CountPauseHolds(Session().Engine()), 1);
}

// A module may bind a developer key to a menu item: the key then does both,
// the developer key's work first, then the item's command.
struct BoundKeyCase {
    const char* name;
    const char* item;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* script; // written by the developer key, or nullptr
    bool finishes; // Ctrl+F9 finishes the game before the item runs
};

const BoundKeyCase BoundKeyCases[] = {
    {"F9 on New game", "NovaHraMn", Qt::Key_F9, Qt::NoModifier, "ZVRK.RC", false},
    {"F8 on Pause", "PausaMn", Qt::Key_F8, Qt::NoModifier, "Zvuky.RC", false},
    {"Ctrl+F9 on New game", "NovaHraMn", Qt::Key_F9, Qt::ControlModifier, nullptr, true},
};

// Sends real key events to an active window, unlike the direct FormShortCut calls above, since the
// menu item's shortcut is reached only through Qt's own dispatch.
TEST_F(MainWindowTest, ADeveloperKeyBoundToAMenuItemDoesBoth)
{
    TZVRKFm& form = *forms_.Main;
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    for (const BoundKeyCase& c : BoundKeyCases) {
        SCOPED_TRACE(c.name);
        QFile::remove("ZVRK.RC");
        QFile::remove("Zvuky.RC");
        Session().Engine().PrepareBoard(true);
        auto* item = form.findChild<QAction*>(QLatin1String(c.item));
        ASSERT_TRUE(item);
        // Kept so that each row starts from the window's own shortcuts and no key stays bound for
        // the next one.
        const QKeySequence before = item->shortcut();
        item->setShortcut(QKeySequence(c.modifiers | c.key));
        // Expects exactly one signal: none would mean that the developer key swallowed the press,
        // two that the command ran twice.
        QSignalSpy triggered(item, &QAction::triggered);
        SeenBox won;
        if (c.finishes)
            AnswerNextBox(won, Click("OK"));
        QTest::keyClick(&form, c.key, c.modifiers);
        item->setShortcut(before);
        EXPECT_EQ(triggered.count(), 1) << "the menu item's shortcut ran";
        // Both names are checked in every row, so the script of the other key must be absent. A
        // null script makes the expectation false for both.
        for (const char* script : {"ZVRK.RC", "Zvuky.RC"})
            EXPECT_EQ(QFile::exists(script), c.script && QByteArray(c.script) == script) << script;
        EXPECT_EQ(won.shown, c.finishes);
        if (QByteArray(c.item) == "PausaMn") {
            EXPECT_EQ(Session().Engine().State(), TGameState::Pausa);
            // Releases the pause that the item has just made, so that the next row does not begin
            // paused.
            Session().Engine().TogglePause();
        } else {
            // For Ctrl+F9 this also proves the order: the key finishes the game first and the item
            // then starts a new one. The other way round the state would end as Hotovo.
            EXPECT_EQ(Session().Engine().State(), TGameState::Hra) << "a new game runs";
        }
    }
}

// Qt reads "[*]" in a window title as its modified mark; the title the
// desktop shows must keep every character of the picture's name.
class BracketedPictureTitleTest : public ShellFixture {};

TEST_F(BracketedPictureTitleTest, APlaceholderLikeNameShowsAsWrittenAlsoWhenPaused)
{
    // The name has a single mark and a double one because Qt treats them differently: it drops a
    // lone "[*]" from an unmodified window's title and shows a pair as one. Passed on as it is,
    // the name would appear as "ab[*]c.jpg".
    AddPicture("a[*]b[*][*]c.jpg", 200, 150);
    WriteSettingsFile("[Options]\nExternalOnly=1\nLanguage=0\nSpeed=800\n");
    TZVRKFm& form = CreateWindow();
    form.show();
    // The native window exists only once the form is shown. Its title is the text after Qt has
    // dealt with the marks, whereas windowTitle() would return the raw one.
    ASSERT_TRUE(form.windowHandle());
    EXPECT_EQ(form.windowHandle()->title(), QStringLiteral("Mirvala - a[*]b[*][*]c.jpg"));
    // In a modified window a lone mark may turn into an asterisk instead of vanishing, so the
    // title is checked in this state as well.
    form.setWindowModified(true);
    EXPECT_EQ(form.windowHandle()->title(), QStringLiteral("Mirvala - a[*]b[*][*]c.jpg"));
    Session().Engine().TogglePause();
    EXPECT_EQ(form.windowHandle()->title(), QStringLiteral("Mirvala - a[*]b[*][*]c.jpg (pausa)"));
}

} // namespace
