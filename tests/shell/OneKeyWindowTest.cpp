// One-key play in the program: the Game menu's switch with the settings
// file, and the play key as the window hears it.
#include "LanguageSourceFiles.h"
#include "ShellFixture.h"

#include "ModalBoxDriver.h"
#include "settings/HistoryFile.h"
#include "shell/GameSession.h"
#include "shell/widgets/BoardImage.h"
#include "shell/widgets/KeyRepeats.h"
#include "shell/widgets/NejlepsiCasy.h"
#include "shell/widgets/PlayKeyGuard.h"
#include "shell/widgets/ZVRK.h"

#include <QAction>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <memory>
#include <thread>

namespace {

// A key event at a time of the window system's clock.
std::unique_ptr<QKeyEvent> KeyAt(QEvent::Type type, Qt::Key key, quint64 at, bool autoRepeat = false)
{
    auto event = std::make_unique<QKeyEvent>(type, key, Qt::NoModifier, QString(), autoRepeat);
    event->setTimestamp(at);
    return event;
}

class OneKeyWindowTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        AddPicture("board.jpg", 200, 150);
    }
    void AddModule(const QString& extension)
    {
        AddFile(QLatin1String(ProgramFileName) + QLatin1Char('.') + extension,
            ReadSourceFile(QStringLiteral("lang/mirvala.") + extension));
    }
    // A shown window of a 4x4 game in one-key play, with a beat's lit cell.
    TZVRKFm& OneKeyWindowWithALitCell()
    {
        WriteSettingsFile("[Options]\nExternalOnly=1\nLanguage=0\nN=4\nSpeed=800\nOneKey=1\n");
        TZVRKFm& form = CreateWindow();
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.activateWindow();
        form.GameTimerTimer();
        EXPECT_TRUE(Session().Engine().GameBoard().CellLit);
        return form;
    }
    const Board& GameBoard() { return Session().Engine().GameBoard(); }
    // A beat and a press of the play key, until every cell is uncovered: the
    // next beat finishes the game.
    void PlayToTheLastHit(TZVRKFm& form)
    {
        const Board& board = GameBoard();
        for (int guard = 0; guard < 1000 && !board.IsComplete(); ++guard) {
            form.GameTimerTimer();
            form.PlayKeyDown();
        }
        ASSERT_TRUE(board.IsComplete());
    }
};

TEST_F(OneKeyWindowTest, SpaceReturnAndEnterHitWithoutCtrlAltOrMeta)
{
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool hit;
    } cases[] = {
        {"Space", Qt::Key_Space, Qt::NoModifier, true},
        {"Return", Qt::Key_Return, Qt::NoModifier, true},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, true},
        {"Shift+Space", Qt::Key_Space, Qt::ShiftModifier, true},
        {"Ctrl+Space", Qt::Key_Space, Qt::ControlModifier, false},
        {"Alt+Return", Qt::Key_Return, Qt::AltModifier, false},
        {"Meta+Enter", Qt::Key_Enter, Qt::MetaModifier, false},
        {"an arrow", Qt::Key_Down, Qt::NoModifier, false},
        {"a letter", Qt::Key_A, Qt::NoModifier, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TZVRKFm& form = OneKeyWindowWithALitCell();
        QTest::keyClick(&form, c.key, c.modifiers);
        EXPECT_EQ(GameBoard().Hits, c.hit ? 1 : 0);
        EXPECT_EQ(GameBoard().Clicks, c.hit ? 1 : 0);
        EXPECT_EQ(GameBoard().RevealedCount(), c.hit ? 1 : 0);
    }
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
}

TEST_F(OneKeyWindowTest, AHeldKeyIsOnePress)
{
    TZVRKFm& form = OneKeyWindowWithALitCell();
    QTest::keyPress(&form, Qt::Key_Space);
    ASSERT_EQ(GameBoard().Hits, 1);
    // The repeats of the held key reach the window with nothing lit: were
    // they presses, the first would take the hit back. Some are marked as
    // repeats, some come as a release and a press in the same millisecond.
    for (int i = 0; i < 3; ++i) {
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
        QApplication::sendEvent(&form, &repeat);
        QApplication::sendEvent(&form, KeyAt(QEvent::KeyRelease, Qt::Key_Space, 5000 + i).get());
        QApplication::sendEvent(&form, KeyAt(QEvent::KeyPress, Qt::Key_Space, 5000 + i).get());
    }
    form.GameTimerTimer();
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
    QApplication::sendEvent(&form, &repeat);
    QTest::keyRelease(&form, Qt::Key_Space);
    EXPECT_EQ(GameBoard().Clicks, 1);
    EXPECT_EQ(GameBoard().RevealedCount(), 1);
    EXPECT_TRUE(GameBoard().CellLit);
}

// A press waiting when the blink lets events run is handled there, under the
// rules; one that comes during the blink's wait is handled after it.
TEST_F(OneKeyWindowTest, PressesAroundTheBlinkRunUnderTheRules)
{
    TZVRKFm& form = OneKeyWindowWithALitCell();
    form.PlayKeyDown();
    ASSERT_EQ(GameBoard().Hits, 1);
    // Waiting already: runs inside the blink, with nothing lit and the last
    // hit covered by then, so it does nothing.
    QCoreApplication::postEvent(&form, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " "));
    // Coming during the wait, from outside as the window system's would.
    std::thread during([&form] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        QCoreApplication::postEvent(&form, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r"));
    });
    form.PlayKeyDown(); // nothing lit: the hit is taken back with the blink
    during.join();
    EXPECT_EQ(GameBoard().Clicks, 2);
    EXPECT_EQ(GameBoard().RevealedCount(), 0);
    // The later press waits for the events after the blink: a beat comes
    // first, so it is a hit.
    form.GameTimerTimer();
    QCoreApplication::processEvents();
    EXPECT_EQ(GameBoard().Clicks, 3);
    EXPECT_EQ(GameBoard().Hits, 2);
}

TEST_F(OneKeyWindowTest, AnyButtonAnywhereOnTheBoardIsThePlayKey)
{
    TZVRKFm& form = OneKeyWindowWithALitCell();
    const Board& board = GameBoard();
    // The corner cell opposite the lit one: never the lit cell itself.
    const QPoint far(board.LitCol < 2 ? form.Image->width() - 2 : 1, board.LitRow < 2 ? form.Image->height() - 2 : 1);
    const int column = board.LitCol;
    const int row = board.LitRow;
    QTest::mouseClick(form.Image, Qt::RightButton, Qt::NoModifier, far);
    EXPECT_TRUE(board.IsUncovered(column, row));
    EXPECT_EQ(board.Hits, 1);
    // With nothing lit, a press takes that hit back.
    QTest::mouseClick(form.Image, Qt::LeftButton, Qt::NoModifier, far);
    EXPECT_FALSE(board.IsUncovered(column, row));
    EXPECT_EQ(board.Clicks, 2);
}

TEST_F(OneKeyWindowTest, WithOneKeyPlayOffTheKeysDoNothingAndThePointerIsAsEver)
{
    TZVRKFm& form = OneKeyWindowWithALitCell();
    form.JednaKlavesaMn->trigger();
    ASSERT_FALSE(Session().Engine().OneKey());
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(&form, key);
    EXPECT_EQ(GameBoard().Clicks, 0);
    // A press beside the lit cell is a miss again, not a hit.
    const Board& board = GameBoard();
    const QPoint far(board.LitCol < 2 ? form.Image->width() - 2 : 1, board.LitRow < 2 ? form.Image->height() - 2 : 1);
    QTest::mouseClick(form.Image, Qt::LeftButton, Qt::NoModifier, far);
    EXPECT_EQ(board.Clicks, 1);
    EXPECT_EQ(board.Hits, 0);
}

TEST_F(OneKeyWindowTest, AKeyThatAModuleBindsToAMenuItemStaysItsShortcut)
{
    QByteArray english = ReadSourceFile(QStringLiteral("lang/mirvala.ENU"));
    english.replace("PausaMn.shortcut=Ctrl+P", "PausaMn.shortcut=Space");
    AddFile(QLatin1String(ProgramFileName) + QStringLiteral(".ENU"), english);
    WriteSettingsFile("[Options]\nExternalOnly=1\nLanguage=1\nN=4\nOneKey=1\n");
    TZVRKFm& form = CreateWindow();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.GameTimerTimer();
    QTest::keyClick(&form, Qt::Key_Space);
    EXPECT_EQ(Session().Engine().State(), TGameState::Pausa);
    EXPECT_EQ(GameBoard().Clicks, 0);
    // Return is still a play key; the pause ignores it.
    QTest::keyClick(&form, Qt::Key_Return);
    EXPECT_EQ(GameBoard().Clicks, 0);
    QTest::keyClick(&form, Qt::Key_Space);
    EXPECT_EQ(Session().Engine().State(), TGameState::Hra);
    QTest::keyClick(&form, Qt::Key_Return);
    EXPECT_EQ(GameBoard().Hits, 1);
}

// A repeat that Qt does not mark: the key let go and pressed again within the
// same millisecond, as an X server sends a held key.
TEST(KeyRepeatsTest, AReleaseAndAPressInOneMillisecondIsARepeat)
{
    KeyRepeats repeats;
    const auto first = KeyAt(QEvent::KeyPress, Qt::Key_Space, 1000);
    EXPECT_FALSE(repeats.IsRepeat(*first));
    repeats.Note(*first);
    repeats.Note(*KeyAt(QEvent::KeyRelease, Qt::Key_Space, 1500));
    EXPECT_TRUE(repeats.IsRepeat(*KeyAt(QEvent::KeyPress, Qt::Key_Space, 1500)));
    EXPECT_FALSE(repeats.IsRepeat(*KeyAt(QEvent::KeyPress, Qt::Key_Space, 1501))) << "let go and pressed again";
    EXPECT_FALSE(repeats.IsRepeat(*KeyAt(QEvent::KeyPress, Qt::Key_Return, 1500))) << "another key";
    EXPECT_TRUE(repeats.IsRepeat(*KeyAt(QEvent::KeyPress, Qt::Key_Return, 1700, true))) << "marked by Qt";
    // Events without a time (made by a program) are never taken for repeats.
    KeyRepeats untimed;
    untimed.Note(*KeyAt(QEvent::KeyRelease, Qt::Key_Space, 0));
    EXPECT_FALSE(untimed.IsRepeat(*KeyAt(QEvent::KeyPress, Qt::Key_Space, 0)));
}

// A box shown under the guard: the play keys do not close it until a
// second (here 200 ms) has passed, and a held key's repeats never do.
TEST(PlayKeyGuardTest, ABoxIgnoresThePlayKeysAtFirstAndTheirRepeatsAlways)
{
    QDialog box;
    auto* ok = new QPushButton(QStringLiteral("OK"), &box);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);
    const PlayKeyGuard guard(true, 200);
    QStringList seen;
    QElapsedTimer shown;
    QTimer press;
    press.setInterval(20);
    QObject::connect(&press, &QTimer::timeout, &box, [&] {
        if (!box.isVisible())
            return;
        if (!shown.isValid())
            shown.start();
        const qint64 at = shown.elapsed();
        if (at < 150) {
            QTest::keyClick(ok, Qt::Key_Space);
            QTest::keyClick(&box, Qt::Key_Return);
            if (box.isVisible())
                seen << QStringLiteral("early ignored");
        } else if (at < 400) {
            // Not yet past the guard's time for sure: wait.
        } else if (!seen.contains(QStringLiteral("repeat ignored"))) {
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(&box, &repeat);
            if (box.isVisible())
                seen << QStringLiteral("repeat ignored");
        } else {
            QTest::keyClick(&box, Qt::Key_Return);
            seen << QStringLiteral("closed");
        }
    });
    press.start();
    // A box that never closes fails the test instead of hanging it.
    QTimer::singleShot(5000, &box, &QDialog::reject);
    EXPECT_EQ(box.exec(), QDialog::Accepted);
    EXPECT_TRUE(seen.contains(QStringLiteral("early ignored")));
    EXPECT_TRUE(seen.contains(QStringLiteral("repeat ignored")));
    EXPECT_EQ(seen.last(), QStringLiteral("closed"));
}

TEST(PlayKeyGuardTest, AnInactiveGuardLetsTheKeysThrough)
{
    QDialog box;
    auto* ok = new QPushButton(QStringLiteral("OK"), &box);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);
    const PlayKeyGuard guard(false);
    QTimer::singleShot(0, &box, [&] { QTest::keyClick(&box, Qt::Key_Return); });
    QTimer::singleShot(5000, &box, &QDialog::reject);
    EXPECT_EQ(box.exec(), QDialog::Accepted);
}

// In one-key play the completion box holds out against the play key for its
// first second (the best-times window after it is shown under the same guard).
TEST_F(OneKeyWindowTest, TheCompletionBoxIgnoresAnEarlyPlayKey)
{
    // A stored time no game can beat: no best-times window follows the box.
    WriteSettingsFile("[Options]\nExternalOnly=1\nLanguage=0\nN=2\nSpeed=800\nOneKey=1\n"
                      "[BestTimes]\nN2Speed800Key=0,100,2026-01-01\n");
    TZVRKFm& form = CreateWindow();
    ASSERT_NO_FATAL_FAILURE(PlayToTheLastHit(form));
    SeenBox completion;
    bool stayedOpen = false;
    AnswerNextBox(completion, [&](QMessageBox& box) {
        QTest::keyClick(&box, Qt::Key_Return);
        QTest::keyClick(&box, Qt::Key_Space);
        stayedOpen = box.isVisible();
        box.done(0);
    });
    form.GameTimerTimer();
    EXPECT_TRUE(completion.shown);
    EXPECT_TRUE(stayedOpen);
}

// The play key pressed at once after each beat reaches the window before the
// lit cell is painted; the window paints the cell while it handles the press,
// but the press was no reaction to it: no time is kept.
TEST_F(OneKeyWindowTest, APressAheadOfTheLitCellsPaintHasNoReactionTime)
{
    WriteSettingsFile("[Options]\nExternalOnly=1\nLanguage=0\nN=2\nSpeed=800\nOneKey=1\n");
    TZVRKFm& form = CreateWindow();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QCoreApplication::processEvents(); // the covered board on the screen
    ASSERT_NO_FATAL_FAILURE(PlayToTheLastHit(form));
    SeenBox completion;
    AnswerNextBox(completion, [](QMessageBox& box) { box.done(0); });
    QTimer closer; // the record's best-times window
    AnswerWhenModal<TNejlepsiCasyFm>(closer, [](TNejlepsiCasyFm& dialog) { dialog.reject(); });
    form.GameTimerTimer();
    ASSERT_TRUE(completion.shown);
    const HistoryRead read = ReadHistory(ProgramDir() + QLatin1String(HistoryFileName));
    ASSERT_EQ(read.Games.size(), 1u);
    EXPECT_EQ(read.Games[0].Hits, 4);
    EXPECT_FALSE(read.Games[0].ReactionMs) << *read.Games[0].ReactionMs;
    EXPECT_FALSE(read.Games[0].ReactionBestMs) << *read.Games[0].ReactionBestMs;
}

TEST_F(OneKeyWindowTest, TheMenuSwitchIsTheGamesModeAndTheExitKeepsIt)
{
    WriteSettingsFile("[Options]\nExternalOnly=1\nLanguage=0\nN=2\n");
    TZVRKFm& form = CreateWindow();
    ASSERT_TRUE(form.JednaKlavesaMn->isCheckable());
    EXPECT_EQ(form.HraM->actions().indexOf(form.JednaKlavesaMn), form.HraM->actions().indexOf(form.MoznostiMn) + 1);
    EXPECT_FALSE(form.JednaKlavesaMn->isChecked());
    EXPECT_FALSE(Session().Engine().Setting().OneKey);

    form.JednaKlavesaMn->trigger();
    EXPECT_TRUE(form.JednaKlavesaMn->isChecked());
    EXPECT_TRUE(Session().Engine().Setting().OneKey);
    DestroyWindow();
    EXPECT_TRUE(ReadFile(QStringLiteral("ZVRK.ini")).contains("\nOneKey=1\n"));

    // The next start plays with one key and shows it; off again is kept too.
    TZVRKFm& again = CreateWindow();
    EXPECT_TRUE(again.JednaKlavesaMn->isChecked());
    EXPECT_TRUE(Session().Engine().OneKey());
    again.JednaKlavesaMn->trigger();
    EXPECT_FALSE(Session().Engine().OneKey());
    DestroyWindow();
    EXPECT_TRUE(ReadFile(QStringLiteral("ZVRK.ini")).contains("\nOneKey=0\n"));
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
}

TEST_F(OneKeyWindowTest, AFirstExitWritesNoOneKey)
{
    CreateWindow();
    DestroyWindow();
    const QByteArray file = ReadFile(QStringLiteral("ZVRK.ini"));
    EXPECT_TRUE(file.startsWith("[Options]\nN=5\nSpeed=500\n")) << file.toStdString();
    EXPECT_FALSE(file.contains("OneKey"));
}

// The switch's caption in every language, and a switch of language keeps
// its check mark whatever a module's definition holds.
TEST_F(OneKeyWindowTest, TheSwitchSpeaksEachLanguageAndKeepsItsMark)
{
    WriteSettingsFile("[Options]\nExternalOnly=1\nLanguage=0\nOneKey=1\n");
    AddModule(QStringLiteral("ENU"));
    QByteArray german = ReadSourceFile(QStringLiteral("lang/mirvala.DEU"));
    german.replace("[TZVRKFm]\n", "[TZVRKFm]\nJednaKlavesaMn.checked=false\n");
    AddFile(QLatin1String(ProgramFileName) + QStringLiteral(".DEU"), german);
    TZVRKFm& form = CreateWindow();
    const struct {
        int language;
        const char* caption;
    } cases[] = {{1, "Play with one &key"}, {2, "&Mit einer Taste spielen"}, {0, "Hrát &jednou klávesou"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(Session().SwitchLanguage(c.language));
        EXPECT_EQ(form.JednaKlavesaMn->text(), QString::fromUtf8(c.caption));
        EXPECT_TRUE(form.JednaKlavesaMn->isChecked());
        EXPECT_TRUE(Session().Engine().OneKey());
    }
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
}

// The best-times window that a one-key record opens after the box holds out
// against the play key too.
TEST_F(OneKeyWindowTest, TheBestTimesWindowAfterARecordIgnoresAnEarlyPlayKey)
{
    WriteSettingsFile("[Options]\nExternalOnly=1\nLanguage=0\nN=2\nSpeed=800\nOneKey=1\n");
    TZVRKFm& form = CreateWindow();
    ASSERT_NO_FATAL_FAILURE(PlayToTheLastHit(form));
    SeenBox completion;
    bool windowShown = false;
    bool stayedOpen = false;
    QTimer poll;
    AnswerWhenModal<TNejlepsiCasyFm>(poll, [&](TNejlepsiCasyFm& dialog) {
        windowShown = true;
        QTest::keyClick(&dialog, Qt::Key_Return);
        QTest::keyClick(dialog.ZavritBtn, Qt::Key_Space);
        stayedOpen = dialog.isVisible();
        dialog.reject();
    });
    AnswerNextBox(completion, [](QMessageBox& box) { box.done(0); });
    form.GameTimerTimer();
    EXPECT_TRUE(completion.shown);
    EXPECT_TRUE(windowShown);
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(Session().BestTimes().Find(PlaySetting{2, 800, true}).has_value());
}

} // namespace
