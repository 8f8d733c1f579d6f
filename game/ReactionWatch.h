// How fast the player reacts: for each hit, the time from the moment the lit
// cell was first on the screen to the moment the press reached the game.
// The window tells the two moments (after the board's first paint that shows
// the lit cell, and on entry to the press handler); the engine's reports tell
// the rest. A hit has no time when it was pressed before its cell was on the
// screen, when its cell stayed lit through a pause, was painted covered since
// it was lit (a re-laid board, a blink ending on it), or was lit in an
// earlier game.
#pragma once

#include "game/GamePorts.h"
#include "game/GameReactions.h"
#include "game/LitCellChoice.h"

#include <cstdint>
#include <optional>

class ReactionWatch final : public GameReports {
public:
    // The board's paint that put the lit cell on the screen has returned;
    // only the first one after the beat counts.
    void LitCellShown(std::uint32_t now);
    // A press reached the game (before its rule runs).
    void PressEntered(std::uint32_t now);
    // The lit cell whose first paint is still awaited, if any: the window
    // asks after each paint whether it showed this cell.
    std::optional<CellPos> AwaitingPaint() const;

    // The game being played, and the last one finished by the player's hit.
    const GameReactions& Current() const { return current_; }
    const std::optional<GameReactions>& LastFinished() const { return lastFinished_; }

    // GameReports
    void GameBegun(const PlaySetting& setting) override;
    void SettingNow(const PlaySetting& setting) override;
    void GameFinished(const GameFinish& finish) override;
    void CellLit(int column, int row) override;
    void CellHit(int column, int row) override;
    void LitCellCovered() override;
    void GamePaused() override;

private:
    GameReactions current_;
    std::optional<GameReactions> lastFinished_;
    // The cell the last beat lit, while it is lit and may still be timed.
    std::optional<CellPos> lit_;
    std::optional<std::uint32_t> shownAt_;
    std::optional<std::uint32_t> pressAt_;
};
