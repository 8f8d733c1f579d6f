// How fast the player reacts: for each hit, the time from the moment the lit
// cell was first on the screen to the moment the press reached the game.
// The window tells the two moments (after the board's first paint that shows
// the lit cell, and on entry to the press handler); the engine's reports tell
// the rest. A hit has no time when its cell stayed lit through a pause, was
// painted covered since it was lit (a re-laid board, a blink ending on it),
// or was lit in an earlier game.
#pragma once

#include "game/GamePorts.h"
#include "game/LitCellChoice.h"

#include <cstdint>
#include <optional>
#include <vector>

// The reaction times of one game.
struct GameReactions {
    // The density the game was laid at; Cells holds GridSize x GridSize.
    int GridSize = 0;
    // The density changed during the game: its cells no longer match.
    bool DensityChanged = false;
    // Per cell, [column * GridSize + row]: the time of the cell's last hit,
    // NoTime when that hit had none, NeverHit when it was never hit.
    static constexpr int NeverHit = -1;
    static constexpr int NoTime = -2;
    std::vector<int> Cells;
    // Every hit's time, in the order of the hits (hits without one left out).
    std::vector<std::uint32_t> Times;

    bool HasMap() const { return !DensityChanged && GridSize > 0; }
    int CellMs(int column, int row) const;
    std::optional<std::uint32_t> MeanMs() const;
    std::optional<std::uint32_t> BestMs() const;
};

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
