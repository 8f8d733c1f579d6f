// The tick rule and the click rule with the cell operations they use.
#include "game/GameEngine.h"

#include "game/LitCellChoice.h"
#include "game/PlayKeyRule.h"

void GameEngine::TimerTimer()
{
    if (board_.IsComplete()) {
        FinishGame();
        return;
    }
    // The player missed the lit cell. A lit position left outside a shrunken
    // grid has no pixels, so there is nothing to paint.
    if (board_.CellLit && board_.Contains(board_.LitCol, board_.LitRow))
        ports_.view.PaintCoveredCell(board_.LitCol, board_.LitRow);
    const std::optional<CellPos> next = ChooseCellToLight(board_, ports_.random);
    if (!next)
        return; // unreachable: a board that is not complete has a covered cell
    board_.LitCol = next->column;
    board_.LitRow = next->row;
    ports_.view.PaintLitCell(board_.LitCol, board_.LitRow);
    board_.CellLit = true;
    ports_.reports.CellLit(board_.LitCol, board_.LitRow);
    litShown_ = true;
}

void GameEngine::ImageMouseDown(int column, int row)
{
    if (!board_.CellLit || state_ != TGameState::Hra)
        return;
    PressCell(column, row);
}

void GameEngine::PlayKeyDown()
{
    const PlayKeyFacts facts{oneKey_ && state_ == TGameState::Hra, litShown_ && board_.CellLit,
        lastHit_ && board_.IsUncovered(lastHit_->column, lastHit_->row)};
    switch (DecidePlayKey(facts)) {
    case PlayKeyAction::Ignore:
        return;
    case PlayKeyAction::HitLitCell:
        PressCell(board_.LitCol, board_.LitRow);
        return;
    case PlayKeyAction::CoverLastHit:
        // An uncovered cell is never the lit one: a penalty.
        PressCell(lastHit_->column, lastHit_->row);
        return;
    }
}

void GameEngine::PressCell(int column, int row)
{
    ++board_.Clicks;
    // The play key's penalty comes with no cell lit, on the very cell that
    // the last hit left at the lit position.
    const bool onLitCell = board_.CellLit && column == board_.LitCol && row == board_.LitRow;
    if (onLitCell && board_.Contains(column, row)) {
        // RevealCell's own score comes before the hit is counted; the score
        // at the end shows the press's final figures.
        RevealCell(board_.LitCol, board_.LitRow, false);
        board_.CellLit = false;
        litShown_ = false;
        lastHit_ = CellPos{column, row};
        ++board_.Hits;
        ports_.reports.CellHit(column, row);
        if (board_.IsComplete())
            completedBy_ = FinishRoute::PlayerHit;
    } else if (board_.IsUncovered(column, row)) {
        CoverCell(column, row);
    }
    ShowScore();
}

void GameEngine::RevealCell(int column, int row, bool repaintOnly)
{
    if (!board_.Contains(column, row))
        return;
    ports_.view.PaintRevealedCell(column, row);
    if (repaintOnly)
        return;
    board_.SetUncovered(column, row, true);
    ShowScore();
    ports_.sounds.PlayCue(SoundCue::Reveal);
}

void GameEngine::CoverCell(int column, int row)
{
    if (!board_.Contains(column, row))
        return;
    board_.SetUncovered(column, row, false);
    ShowScore();
    ports_.sounds.PlayCue(SoundCue::Cover);
    // Last: the blink lets waiting events run, which may tick, press or even
    // lay a new board before it returns.
    ports_.view.PaintInvertedCell(column, row);
    ports_.window.BlinkWait();
    ports_.view.PaintCoveredCell(column, row);
    // A beat inside the blink may have lit this very cell, which now looks
    // covered: the play key cannot take it (the pointer still can).
    if (board_.CellLit && board_.LitCol == column && board_.LitRow == row) {
        litShown_ = false;
        ports_.reports.LitCellCovered();
    }
}

void GameEngine::RevealAll()
{
    if (state_ == TGameState::Hotovo || state_ == TGameState::Spustim)
        PrepareBoard(true);
    board_.UncoverAll();
    completedBy_ = FinishRoute::DeveloperKey;
    TimerTimer();
}
