// The reaction watch: which hits have a time.
#include "game/ReactionWatch.h"

#include <algorithm>

void ReactionWatch::LitCellShown(std::uint32_t now)
{
    if (AwaitingPaint())
        shownAt_ = now;
}

void ReactionWatch::PressEntered(std::uint32_t now)
{
    // A press that began before the lit cell was on the screen is no reaction
    // to it, even when the window paints the cell while it handles the press.
    if (AwaitingPaint())
        pressAt_.reset();
    else
        pressAt_ = now;
}

std::optional<CellPos> ReactionWatch::AwaitingPaint() const
{
    if (lit_ && !shownAt_)
        return lit_;
    return std::nullopt;
}

void ReactionWatch::GameBegun(const PlaySetting& setting)
{
    current_ = GameReactions{};
    current_.GridSize = std::max(0, setting.GridSize);
    current_.Cells.assign(static_cast<std::size_t>(current_.GridSize) * static_cast<std::size_t>(current_.GridSize),
        GameReactions::NeverHit);
    // A cell still lit belongs to the earlier game: its hit has no time.
    lit_.reset();
    shownAt_.reset();
}

void ReactionWatch::SettingNow(const PlaySetting& setting)
{
    if (current_.GridSize > 0 && setting.GridSize != current_.GridSize)
        current_.DensityChanged = true;
}

void ReactionWatch::GameFinished(const GameFinish& finish)
{
    SettingNow(finish.Setting);
    if (finish.Route == FinishRoute::PlayerHit)
        lastFinished_ = current_;
}

void ReactionWatch::CellLit(int column, int row)
{
    lit_ = CellPos{column, row};
    shownAt_.reset();
}

void ReactionWatch::CellHit(int column, int row)
{
    int ms = GameReactions::NoTime;
    if (lit_ && shownAt_ && pressAt_ && lit_->column == column && lit_->row == row) {
        // Modulo 2^32, as every difference of the tick count.
        const std::uint32_t time = *pressAt_ - *shownAt_;
        current_.Times.push_back(time);
        ms = static_cast<int>(std::min<std::uint32_t>(time, 0x7fffffff));
    }
    if (!current_.DensityChanged && column >= 0 && row >= 0 && column < current_.GridSize && row < current_.GridSize)
        current_.Cells[GameReactions::CellIndex(current_.GridSize, column, row)] = ms;
    lit_.reset();
    shownAt_.reset();
    pressAt_.reset();
}

void ReactionWatch::LitCellCovered()
{
    lit_.reset();
    shownAt_.reset();
}

void ReactionWatch::GamePaused()
{
    lit_.reset();
    shownAt_.reset();
}
