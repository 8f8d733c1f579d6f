// States, pause holds, the laying of a board, the finish and the close question.
#include "game/GameEngine.h"

#include "game/GameLimits.h"
#include "game/StatusLine.h"

#include <QScopeGuard>

#include <algorithm>

GameEngine::GameEngine(const GamePorts& ports)
    : ports_(ports)
{
}

void GameEngine::SetGridSize(int n)
{
    board_.GridSize = std::clamp(n, MinGridSize, MaxGridSize);
    ReportSetting();
}

void GameEngine::SetSpeed(int ms)
{
    speed_ = ms;
    ReportSetting();
}

void GameEngine::SetOneKey(bool on)
{
    oneKey_ = on;
    ReportSetting();
}

void GameEngine::ReportSetting()
{
    ports_.reports.SettingNow(Setting());
}

void GameEngine::SetState(TGameState newState)
{
    const TGameState oldState = state_;
    state_ = newState;

    QString title = QStringLiteral("Mirvala - ") + ports_.pictures.PictureName();
    if (newState == TGameState::Pausa)
        title += QStringLiteral(" (") + ports_.texts.Text(TextId::SPauseSuffix) + u')';
    ports_.window.SetTitle(title);
    ports_.window.SetTimersEnabled(newState == TGameState::Hra);

    if (oldState == TGameState::Hra && newState == TGameState::Pausa) {
        clock_.Pause(ports_.ticks.Now());
        ports_.reports.GamePaused();
    } else if (oldState == TGameState::Pausa && newState == TGameState::Hra)
        clock_.Resume(ports_.ticks.Now());
}

void GameEngine::HoldGame(bool take)
{
    if (take) {
        if (holdCount_ != 0 || state_ == TGameState::Hra)
            ++holdCount_;
        if (state_ == TGameState::Hra)
            SetState(TGameState::Pausa);
        return;
    }
    if (holdCount_ == 0)
        return;
    --holdCount_;
    // Only a paused game resumes: a finished game that still counts holds
    // (finished from the pause) must not get its timers back.
    if (holdCount_ == 0 && state_ == TGameState::Pausa)
        SetState(TGameState::Hra);
}

void GameEngine::TogglePause()
{
    if (state_ == TGameState::Hra)
        HoldGame(true);
    else if (state_ == TGameState::Pausa)
        HoldGame(false);
}

void GameEngine::RunUnderPauseHold(const std::function<void()>& dialog)
{
    HoldGame(true);
    // A failure inside the dialog must not leave the game held for good.
    const auto release = qScopeGuard([this] { HoldGame(false); });
    if (dialog)
        dialog();
}

void GameEngine::PrepareBoard(bool newGame)
{
    if (!newGame && state_ == TGameState::Spustim)
        return;
    // First, before anything changes: a picture that fails to load leaves the
    // window, board, counters, clock and state as they were.
    if (newGame) {
        ports_.pictures.ChoosePicture();
        ports_.reports.GameBegun(Setting());
    }
    ports_.window.FitWindowToPicture(ports_.pictures.PictureSize());
    ports_.view.LayBoard(board_.GridSize);
    if (newGame || state_ != TGameState::Hotovo) {
        ports_.view.PaintCoveredBoard();
        // The lit cell, if any, now looks covered: the play key cannot take it.
        litShown_ = false;
        if (!newGame && board_.CellLit)
            ports_.reports.LitCellCovered();
    }
    const bool wasComplete = board_.IsComplete();
    board_.ResizeBoard();
    // A grid shrunk until nothing stays covered completes the game without a hit.
    if (!wasComplete && board_.IsComplete())
        completedBy_ = FinishRoute::Other;
    if (newGame) {
        completedBy_ = FinishRoute::Other;
        lastHit_.reset();
        board_.ClearBoard();
        clock_.Start(ports_.ticks.Now());
        SetState(TGameState::Hra);
        ShowPlayTime();
    } else if (state_ != TGameState::Hotovo) {
        const int n = board_.LaidSize();
        for (int column = 0; column < n; ++column)
            for (int row = 0; row < n; ++row)
                if (board_.IsUncovered(column, row))
                    RevealCell(column, row, true);
    }
    ShowScore();
}

void GameEngine::FinishGame()
{
    const TGameState from = state_;
    SetState(TGameState::Hotovo);
    ports_.view.PaintFullPicture();
    ports_.sounds.PlayCue(SoundCue::Complete);
    finishedMs_ = ActivePlayMsIn(from, ports_.ticks.Now());
    const GameFinish finish{
        completedBy_, from, finishedMs_, Setting(), HitRate(board_.Hits, board_.Clicks), board_.Hits, board_.Clicks};
    ports_.window.ShowInformation(FormatWonMessage(ports_.texts.Text(TextId::SWonMessage), finishedMs_ / 1000));
    // Told once the player has closed the message: what a listener shows
    // comes after it.
    ports_.reports.GameFinished(finish);
}

bool GameEngine::FormCloseQuery()
{
    if (state_ == TGameState::Hotovo)
        return true;
    return ports_.window.AskYesNo(ports_.texts.Text(TextId::SAbortQuestion));
}
