// The play clock: paused time excluded, the 2^32 wrap of the tick count, and
// what the finish and the play-time panel report in each state.
#include "GameFakes.h"

#include "game/PlayClock.h"

#include <gtest/gtest.h>

namespace {

// The clock counts in unsigned 32-bit arithmetic, where a difference of two ticks stays right
// across one wrap. Each step below puts the wrap inside the interval being measured.
TEST(PlayClockTest, RunningTimeAcrossTheWrap)
{
    PlayClock clock;
    clock.Start(0xFFFFF000u);
    EXPECT_EQ(clock.RunningMs(0xFFFFF000u), 0u);
    // 0x1000 ms before the wrap and 0x1000 after it: 0x00001000 - 0xFFFFF000 is 0x2000 modulo
    // 2^32.
    EXPECT_EQ(clock.RunningMs(0x00001000u), 0x2000u);
    clock.Pause(0x00000800u);
    // The pause stores what has run so far, 0x1000 up to the wrap plus 0x800.
    EXPECT_EQ(clock.PlayedMs, 0x1800u);
    clock.Resume(0xFFFFFF00u); // a long pause, then the count wraps again while running
    // The resume begins a new interval: 0x100 up to the wrap and 0x100 after it, added to the
    // 0x1800 stored by the pause.
    EXPECT_EQ(clock.RunningMs(0x00000100u), 0x1800u + 0x200u);
}

using PlayTimeTest = GameFixture;

TEST_F(PlayTimeTest, PausedTimeIsNotCounted)
{
    clock.now = 1000;
    StartGame();
    clock.now = 5000;
    engine.TogglePause();
    clock.now = 65000; // a minute paused
    engine.TogglePause();
    clock.now = 67500;
    engine.ShowPlayTime();
    EXPECT_EQ(window.panels[0], QStringLiteral("0:00:06"));
    engine.RevealAll();
    EXPECT_EQ(window.informations.back(), QStringLiteral("Dostal jsi mě během 6 sekund."));
}

// The language switch re-applies the current state: title and timers only.
// Running, the time still counts from the laying; paused, it stays at the
// pause and goes on from there after the resume.
TEST_F(PlayTimeTest, RepeatingTheCurrentStateLeavesTheClockAlone)
{
    clock.now = 1000;
    StartGame();
    clock.now = 4000;
    engine.SetState(TGameState::Hra);
    clock.now = 5000;
    engine.ShowPlayTime();
    EXPECT_EQ(window.panels[0], QStringLiteral("0:00:04"));
    engine.TogglePause();
    clock.now = 9000;
    engine.SetState(TGameState::Pausa);
    EXPECT_EQ(window.title, QStringLiteral("Mirvala - ZVRK0000 (pausa)"));
    EXPECT_FALSE(window.timersEnabled);
    clock.now = 20'000;
    engine.ShowPlayTime();
    EXPECT_EQ(window.panels[0], QStringLiteral("0:00:04"));
    engine.TogglePause();
    clock.now = 20'000 + 1'999;
    engine.ShowPlayTime();
    EXPECT_EQ(window.panels[0], QStringLiteral("0:00:05"));
    clock.now = 20'000 + 2'000;
    engine.ShowPlayTime();
    EXPECT_EQ(window.panels[0], QStringLiteral("0:00:06"));
}

TEST_F(PlayTimeTest, ResumeSwitchesTheTimersOnAgainAndPauseOff)
{
    StartGame();
    engine.TogglePause();
    EXPECT_EQ(log.back(), "SetTimersEnabled(0)");
    log.clear();
    engine.TogglePause();
    EXPECT_EQ(log.back(), "SetTimersEnabled(1)");
}

TEST_F(PlayTimeTest, FinishFromARunningGameReportsTheExactFormulaAcrossTheWrap)
{
    clock.now = 0xFFFF0000u;
    StartGame();
    clock.now = 0x00010000u + 999; // 131072 ms + 999 later, past the wrap
    engine.TogglePause();
    clock.Advance(30000);
    engine.TogglePause();
    clock.Advance(1000);
    engine.RevealAll();
    // (now - StartTick + PlayedMs) / 1000 = (1000 + 132071) / 1000
    EXPECT_EQ(window.informations.back(), QStringLiteral("Dostal jsi mě během 133 sekund."));
}

TEST_F(PlayTimeTest, FinishFromThePauseReportsThePlayedTimeOnce)
{
    clock.now = 0;
    StartGame();
    clock.now = 42'700;
    engine.TogglePause();
    clock.now = 500'000; // long after the pause
    engine.RevealAll();
    EXPECT_EQ(engine.State(), TGameState::Hotovo);
    EXPECT_EQ(window.informations.back(), QStringLiteral("Dostal jsi mě během 42 sekund."));
}

TEST_F(PlayTimeTest, FinishIncludesTheWaitFromTheLastHitToTheDetectingTick)
{
    clock.now = 0;
    StartGame(2);
    // The first beat after a start never lights (0,0), so another cell has to be uncovered first.
    Uncover(1, 0);
    Uncover(0, 0);
    Uncover(0, 1);
    Uncover(1, 1);
    // The board has been complete since time 0, but the finish is noticed only by the next beat.
    // The time is therefore 9999 ms, cut to 9 seconds.
    clock.now = 9'999;
    engine.TimerTimer();
    EXPECT_EQ(window.informations.back(), QStringLiteral("Dostal jsi mě během 9 sekund."));
    // Measured afresh, this would be 10 seconds, so the second message shows that the time of the
    // finish is kept.
    clock.now = 10'400;
    engine.TimerTimer();
    EXPECT_EQ(window.informations.back(), QStringLiteral("Dostal jsi mě během 9 sekund."))
        << "a stray beat after the finish repeats the time of the finish";
}

TEST_F(PlayTimeTest, FinishSequenceOrder)
{
    StartGame();
    engine.TogglePause();
    log.clear();
    engine.RevealAll();
    EXPECT_EQ(log,
        (CallLog{"SetTitle(Mirvala - ZVRK0000)", "SetTimersEnabled(0)", "PaintFullPicture", "PlayCue(Complete)",
            "ShowInformation(Dostal jsi mě během 0 sekund.)"}));
}

// Panel 0 after a refresh outside a running game: the active time, never the
// time spent paused or since the finish.
TEST_F(PlayTimeTest, PlayTimePanelInEachState)
{
    clock.now = 0;
    engine.SetState(TGameState::Spustim);
    clock.now = 123'456'789;
    engine.ShowPlayTime();
    EXPECT_EQ(window.panels[0], QStringLiteral("0:00:00")) << "starting: no game yet";

    StartGame();
    EXPECT_EQ(window.panels[0], QStringLiteral("0:00:00")) << "a new game starts at zero";
    clock.Advance(61'000);
    engine.ShowPlayTime();
    EXPECT_EQ(window.panels[0], QStringLiteral("0:01:01")) << "running";

    engine.TogglePause();
    clock.Advance(3'600'000);
    engine.ShowPlayTime();
    EXPECT_EQ(window.panels[0], QStringLiteral("0:01:01")) << "paused";

    engine.TogglePause();
    clock.Advance(2'000);
    engine.RevealAll();
    clock.Advance(7'200'000);
    engine.ShowPlayTime();
    EXPECT_EQ(window.panels[0], QStringLiteral("0:01:03")) << "finished";
}

TEST_F(PlayTimeTest, PlayTimeOf2To31MsAndMoreContinuesTheDayCycle)
{
    clock.now = 0;
    StartGame();
    // Read as a signed number this value would be negative. The panel has to treat it as unsigned,
    // drop the 24 whole days and cut off the fraction.
    clock.now = 0x80000000u; // 2^31 ms: 24 days and 20:31:23.648
    engine.ShowPlayTime();
    EXPECT_EQ(window.panels[0], QStringLiteral("20:31:23"));
}

} // namespace
