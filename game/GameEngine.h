// The game core: board, play rules, states, pause holds, play clock and status
// texts. The game session owns one engine and wires the ports through which
// every effect goes; the window's handlers call the rules below directly. The
// reports port hears of each game laid and each finish.
#pragma once

#include "game/Board.h"
#include "game/GameLimits.h"
#include "game/GamePorts.h"
#include "game/LitCellChoice.h"
#include "game/PlayClock.h"
#include "game/TGameState.h"

#include <cstdint>
#include <functional>
#include <optional>

class GameEngine {
public:
    // The ports must outlive the engine. Construction has no effect on them:
    // the window calls SetState(TGameState::Spustim) when it is ready.
    explicit GameEngine(const GamePorts& ports);

    TGameState State() const { return state_; }
    const Board& GameBoard() const { return board_; }
    int GridSize() const { return board_.GridSize; }
    // Clamps into MinGridSize..MaxGridSize: the settings file may carry any
    // integer, and a negative, zero or huge density must not reach the board.
    // Takes effect at the next laying (PrepareBoard).
    void SetGridSize(int n);
    // The speed: the game timer's interval in milliseconds (the name the
    // settings file and the options dialog give it). The engine keeps it and
    // reports it with each game; the session hands it to the window's timer.
    int Speed() const { return speed_; }
    void SetSpeed(int ms);
    // One-key play: the play key (PlayKeyDown) in place of the pointer.
    // Takes effect at once; switching it during a game changes the game's
    // setting as a change of density or speed does.
    bool OneKey() const { return oneKey_; }
    void SetOneKey(bool on);
    // The setting a game is played at: its density, the beat the timer
    // really runs and one-key play, which the best times are filed under.
    PlaySetting Setting() const { return PlaySetting{board_.GridSize, RunnableBeat(speed_), oneKey_}; }

    // --- Board and play rules ---
    // A beat of the game timer: finishes a complete game, otherwise covers the
    // previously lit cell and lights a new covered one.
    void TimerTimer();
    // A press of any mouse button on the board, already mapped to a cell. A
    // cell outside the laid grid counts as a press that matches no cell.
    void ImageMouseDown(int column, int row);
    // A press of the play key in one-key play (see PlayKeyRule.h): a hit on
    // the lit cell, the last hit taken back, or nothing. Does nothing while
    // one-key play is off.
    void PlayKeyDown();
    // Developer key: uncovers everything and finishes at once; in a state with
    // no game (finished or starting) it starts one first.
    void RevealAll();

    // --- States, holds, laying ---
    void SetState(TGameState newState);
    // take = true takes a pause hold, false releases one; holds nest. The
    // program losing the focus takes one, getting it back releases one.
    void HoldGame(bool take);
    void TogglePause();
    // Holds the game while dialog runs (a modal dialog of the program) and
    // releases the hold even if it throws.
    void RunUnderPauseHold(const std::function<void()>& dialog);
    // Lays the board: a new game (newGame true) or the same game again after a
    // change of density, colours or language. Raises PlatformError, having
    // changed nothing, when the picture of a new game cannot be loaded.
    void PrepareBoard(bool newGame);
    // Whether the window may close; asks the player unless the game is finished.
    bool FormCloseQuery();

    // --- Status line ---
    // Also the clock timer's beat: the play time shown again.
    void ShowPlayTime();
    // The active play time as it stands in the current state: running, the
    // time up to the pause, the time at the finish, or 0 before the first game.
    std::uint32_t ActivePlayMs();

private:
    // A counted press on the cell: a hit, a penalty or a miss.
    void PressCell(int column, int row);
    // Paints the cell uncovered; unless repaintOnly, also uncovers it, shows
    // the score and plays the reveal cue. Cells outside the grid are ignored.
    void RevealCell(int column, int row, bool repaintOnly);
    // The penalty: covers the cell, shows the score, plays the cover cue and
    // blinks it. The blink may run a nested tick or press, so nothing here
    // relies on the board after it.
    void CoverCell(int column, int row);
    void FinishGame();
    // The uncovered cells and the hit rate.
    void ShowScore();
    std::uint32_t ActivePlayMsIn(TGameState state, std::uint32_t now) const;
    void ReportSetting();

    GamePorts ports_;
    Board board_;
    PlayClock clock_;
    TGameState state_ = TGameState::Spustim;
    int holdCount_ = 0;
    // Active play time of the last finished game, shown while finished.
    std::uint32_t finishedMs_ = 0;
    int speed_ = 0;
    // How the board turned complete, told with the finish.
    FinishRoute completedBy_ = FinishRoute::Other;
    bool oneKey_ = false;
    // The lit cell as the player sees it: lit by a beat since the board was
    // last laid, and neither hit nor painted covered since.
    bool litShown_ = false;
    // The cell that this game's last hit uncovered.
    std::optional<CellPos> lastHit_;
};
