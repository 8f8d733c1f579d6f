// States and pause holds: titles, timers, nesting of holds, the options
// command's hold, focus holds and the close question.
#include "GameFakes.h"
#include "PauseHolds.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using GameStateTest = GameFixture;

// Drives the engine through the fixture's fakes and reads back its state, the window's title, the
// timer switch and the count of pause holds. SetState forces a state directly, while HoldGame,
// TogglePause and RunUnderPauseHold reach the pause by taking and releasing holds. The call log is
// cleared after each setup where a test has to prove that nothing happened, and the holds are
// counted last, once the other checks are done.
TEST_F(GameStateTest, SetStateSetsTitleAndTimers)
{
    struct Case {
        TGameState state;
        const char* title;
        bool timers;
    };
    // Only the running state has its timers on, and only the pause adds a suffix. The finished and
    // starting states keep the picture name, because a game has been laid before the loop.
    const Case cases[] = {
        {TGameState::Hra, "Mirvala - ZVRK0000", true},
        {TGameState::Pausa, "Mirvala - ZVRK0000 (pausa)", false},
        {TGameState::Hotovo, "Mirvala - ZVRK0000", false},
        {TGameState::Spustim, "Mirvala - ZVRK0000", false},
    };
    StartGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        engine.SetState(c.state);
        EXPECT_EQ(engine.State(), c.state);
        EXPECT_EQ(window.title, QString::fromUtf8(c.title));
        EXPECT_EQ(window.timersEnabled, c.timers);
    }
}

TEST_F(GameStateTest, StartingStateHasNoPictureNameYet)
{
    // No StartGame comes first, so nothing has supplied a picture name and the title stops after
    // the dash and its space.
    engine.SetState(TGameState::Spustim);
    EXPECT_EQ(window.title, QStringLiteral("Mirvala - "));
    EXPECT_FALSE(window.timersEnabled);
}

TEST_F(GameStateTest, PauseSuffixIsInsertedAsItStands)
{
    // The suffix is made of placeholders on purpose. A title that passed this text through another
    // round of formatting would replace %1 or trip over %s and %d instead of showing them.
    texts.texts[TextId::SPauseSuffix] = QStringLiteral("%s %d %1");
    StartGame();
    engine.TogglePause();
    EXPECT_EQ(window.title, QStringLiteral("Mirvala - ZVRK0000 (%s %d %1)"));
}

// The count goes 1 for the menu, 2 with the added hold, 1 after its release and 0 after the second
// menu command. Only the step to 0 brings back the running state and the timers.
TEST_F(GameStateTest, HoldsNest)
{
    StartGame();
    engine.TogglePause();
    EXPECT_EQ(engine.State(), TGameState::Pausa);
    EXPECT_FALSE(window.timersEnabled);
    engine.HoldGame(true);
    EXPECT_EQ(engine.State(), TGameState::Pausa);
    engine.HoldGame(false);
    EXPECT_EQ(engine.State(), TGameState::Pausa) << "the menu pause still holds the game";
    EXPECT_FALSE(window.timersEnabled);
    engine.TogglePause();
    EXPECT_EQ(engine.State(), TGameState::Hra) << "the menu's release was the last hold";
    EXPECT_TRUE(window.timersEnabled);
    EXPECT_EQ(CountPauseHolds(engine), 0);
}

// Each hold counts once, however many are taken: the game runs again at the
// last release and not before.
TEST_F(GameStateTest, TheGameRunsAgainAtTheLastOfItsReleases)
{
    for (int holds = 1; holds <= 4; ++holds) {
        SCOPED_TRACE(holds);
        StartGame();
        for (int k = 0; k < holds; ++k)
            engine.HoldGame(true);
        // The loop takes holds but writes no release, yet the timers must be on one line later:
        // the count gives back the holds it finds. Any check of a paused state therefore has to
        // come before it.
        EXPECT_EQ(CountPauseHolds(engine), holds);
        EXPECT_TRUE(window.timersEnabled);
    }
}

TEST_F(GameStateTest, HoldOutsideAGameIsNotCounted)
{
    for (TGameState state : {TGameState::Hotovo, TGameState::Spustim}) {
        SCOPED_TRACE(static_cast<int>(state));
        engine.SetState(state);
        // SetState itself writes to the log, so it is emptied here to leave only what the two hold
        // calls do.
        log.clear();
        engine.HoldGame(true);
        engine.HoldGame(false);
        EXPECT_EQ(engine.State(), state);
        EXPECT_TRUE(log.empty());
        // The take and release above would cancel out even if both were counted. This take has no
        // release, so a hold wrongly counted would show as 1.
        engine.HoldGame(true);
        EXPECT_EQ(CountPauseHolds(engine), 0) << "the hold was not counted";
    }
}

// With no hold counted beforehand, the command must leave the state, the log and the count as they
// were, both after a finish and before a start.
TEST_F(GameStateTest, TogglePauseDoesNothingOutsideAGame)
{
    for (TGameState state : {TGameState::Hotovo, TGameState::Spustim}) {
        SCOPED_TRACE(static_cast<int>(state));
        engine.SetState(state);
        log.clear();
        engine.TogglePause();
        EXPECT_EQ(engine.State(), state);
        EXPECT_TRUE(log.empty());
        EXPECT_EQ(CountPauseHolds(engine), 0);
    }
}

// With a hold already counted, any further hold would be counted too: a
// pause command outside a game must neither take one nor release the one
// counted.
TEST_F(GameStateTest, TogglePauseOutsideAGameTakesNoHoldWhileOneIsCounted)
{
    for (TGameState state : {TGameState::Hotovo, TGameState::Spustim}) {
        // One press shows a wrong take as 2 holds or a wrong release as 0. Two presses also cover
        // a command that acts only on a repeat.
        for (int presses : {1, 2}) {
            SCOPED_TRACE(static_cast<int>(state));
            SCOPED_TRACE(presses);
            StartGame();
            engine.TogglePause();
            // Laying a new game returns to the running state without dropping the menu's hold, so
            // the finish that follows happens with exactly one hold counted.
            engine.PrepareBoard(true); // the new game runs, the menu's hold stays
            engine.RevealAll();
            ASSERT_EQ(engine.State(), TGameState::Hotovo);
            engine.SetState(state);
            // The setup has paused, laid and finished a game, all of which may log, so the log has
            // to start empty before the presses.
            log.clear();
            for (int k = 0; k < presses; ++k)
                engine.TogglePause();
            EXPECT_EQ(engine.State(), state);
            EXPECT_TRUE(log.empty());
            EXPECT_EQ(CountPauseHolds(engine), 1);
        }
    }
}

// A running state does not prove that no holds are left. The menu's hold survives the new laying
// as 1, the next hold makes 2, its release returns to 1 and the game stays paused; the pause
// command then takes off the last one.
TEST_F(GameStateTest, NewGameKeepsTheHolds)
{
    StartGame();
    engine.TogglePause();
    engine.PrepareBoard(true);
    EXPECT_EQ(engine.State(), TGameState::Hra) << "the new game runs at once";
    EXPECT_TRUE(window.timersEnabled);
    engine.HoldGame(true);
    EXPECT_EQ(engine.State(), TGameState::Pausa);
    engine.HoldGame(false);
    EXPECT_EQ(engine.State(), TGameState::Pausa) << "one hold is still counted";
    engine.TogglePause();
    EXPECT_EQ(engine.State(), TGameState::Hra);
    EXPECT_EQ(CountPauseHolds(engine), 0);
}

// A game finished from the pause keeps the menu's hold: the finish does not
// touch the holds, a further hold is counted on top, releases take them off
// one by one and never below none, and no release restarts the timers.
TEST_F(GameStateTest, FinishedGameWithAHoldLeftNeverRestartsItsTimers)
{
    // The menu pause always supplies the first hold, so holdsLeft is 1 + takes - releases, but
    // never below 0. One take and two releases give 0, and no takes with three releases also give
    // 0, not -2.
    struct Case {
        const char* name;
        int takes;
        int releases;
        int holdsLeft;
    };
    const Case cases[] = {
        {"finished from the pause", 0, 0, 1},
        {"a further hold", 1, 0, 2},
        {"a further hold given back", 1, 1, 1},
        {"an activation without a matching loss", 1, 2, 0},
        {"more releases than holds", 0, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartGame();
        engine.TogglePause();
        engine.RevealAll();
        ASSERT_EQ(engine.State(), TGameState::Hotovo);
        // Pausing and finishing have already been logged. From here on an empty log proves that
        // neither the title nor the timers were touched by the holds.
        log.clear();
        // All takes come before the releases, so the floor at zero is reached only when the
        // releases outnumber the holds.
        for (int k = 0; k < c.takes; ++k)
            engine.HoldGame(true);
        for (int k = 0; k < c.releases; ++k)
            engine.HoldGame(false);
        EXPECT_EQ(engine.State(), TGameState::Hotovo);
        EXPECT_FALSE(window.timersEnabled);
        EXPECT_TRUE(log.empty()) << "a finished game shows no change";
        EXPECT_EQ(CountPauseHolds(engine), c.holdsLeft);
    }
}

TEST_F(GameStateTest, OptionsCommandHoldsTheGameAroundTheDialog)
{
    StartGame();
    // The starting state is a value the callback must overwrite, so the check below also fails if
    // the callback never runs.
    TGameState inside = TGameState::Spustim;
    QString titleInside;
    engine.RunUnderPauseHold([&] {
        inside = engine.State();
        titleInside = window.title;
    });
    EXPECT_EQ(inside, TGameState::Pausa);
    EXPECT_EQ(titleInside, QStringLiteral("Mirvala - ZVRK0000 (pausa)"));
    EXPECT_EQ(engine.State(), TGameState::Hra);
    EXPECT_EQ(CountPauseHolds(engine), 0);
}

// The dialog's hold is counted on top of the menu's: releasing it after the
// dialog leaves the menu's, and one press of the pause command resumes.
TEST_F(GameStateTest, OptionsCommandWhilePausedLeavesTheGamePaused)
{
    StartGame();
    engine.TogglePause();
    TGameState inside = TGameState::Spustim;
    // The count is 2 while the callback runs and 1 afterwards, so the game must still be paused on
    // return.
    engine.RunUnderPauseHold([&] { inside = engine.State(); });
    EXPECT_EQ(inside, TGameState::Pausa);
    EXPECT_EQ(engine.State(), TGameState::Pausa);
    EXPECT_FALSE(window.timersEnabled);
    EXPECT_EQ(CountPauseHolds(engine), 1);
}

TEST_F(GameStateTest, OptionsCommandReleasesItsHoldWhenTheDialogFails)
{
    StartGame();
    // The error has to reach the caller and the hold has to be released on the way out. Otherwise
    // a failed dialog would leave the game paused with a hold nobody gives back.
    EXPECT_THROW(engine.RunUnderPauseHold([] { throw PlatformError(QStringLiteral("Unable to write to ZVRK.ini")); }),
        PlatformError);
    EXPECT_EQ(engine.State(), TGameState::Hra);
    EXPECT_EQ(CountPauseHolds(engine), 0);
}

TEST_F(GameStateTest, FormCloseQuery)
{
    struct Case {
        const char* name;
        TGameState state;
        bool answerYes;
        bool mayClose;
        bool asked;
    };
    // The finished row has the answer set to No and still may close, so its result cannot come
    // from a question. In the other rows the answer alone decides.
    const Case cases[] = {
        {"finished closes without a question", TGameState::Hotovo, false, true, false},
        {"running, Yes", TGameState::Hra, true, true, true},
        {"running, No", TGameState::Hra, false, false, true},
        {"paused, No", TGameState::Pausa, false, false, true},
        {"starting, Yes", TGameState::Spustim, true, true, true},
    };
    StartGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.SetState(c.state);
        // The fake window keeps the questions it was asked, so they are cleared for each row to
        // make the count 0 or 1.
        window.questions.clear();
        window.answerYes = c.answerYes;
        EXPECT_EQ(engine.FormCloseQuery(), c.mayClose);
        EXPECT_EQ(window.questions.size(), c.asked ? 1 : 0);
        if (c.asked) {
            EXPECT_EQ(window.questions[0], QStringLiteral("Chcete přerušit rozehranou hru?"));
        }
        EXPECT_EQ(engine.State(), c.state) << "the question changes no state";
    }
}

// Unlike the table above, this pause comes from a real hold, so it shows that a refused close
// leaves the count alone as well as the state.
TEST_F(GameStateTest, ClosingWhilePausedAndAnsweringNoKeepsThePause)
{
    StartGame();
    engine.TogglePause();
    window.answerYes = false;
    EXPECT_FALSE(engine.FormCloseQuery());
    EXPECT_EQ(engine.State(), TGameState::Pausa);
    EXPECT_EQ(CountPauseHolds(engine), 1);
}

TEST_F(GameStateTest, GridSizeIsClampedIntoTheOfferedRange)
{
    // The offered range is 2 to 12. Both ends are tried at the limit and one step beyond, so 1
    // becomes 2 and 13 becomes 12, and the extreme int values must clamp in the same way.
    const std::pair<int, int> cases[] = {
        {INT_MIN, 2}, {-5, 2}, {0, 2}, {1, 2}, {2, 2}, {7, 7}, {12, 12}, {13, 12}, {INT_MAX, 12}};
    for (auto [given, kept] : cases) {
        SCOPED_TRACE(given);
        engine.SetGridSize(given);
        EXPECT_EQ(engine.GridSize(), kept);
    }
}

TEST_F(GameStateTest, ClampedHugeGridStillPlaysToTheEnd)
{
    // The largest int is clamped to 12 before the board is laid, which gives 12 x 12 = 144 cells
    // in the panel.
    engine.SetGridSize(INT_MAX);
    engine.SetState(TGameState::Spustim);
    engine.PrepareBoard(true);
    EXPECT_EQ(engine.GameBoard().LaidSize(), 12);
    EXPECT_EQ(window.panels[1], QStringLiteral("0/144"));
}

} // namespace
