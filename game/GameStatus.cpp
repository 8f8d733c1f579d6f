// The three status panels: play time, uncovered cells, hit rate.
#include "game/GameEngine.h"

#include "game/PlayTimeFormat.h"
#include "game/StatusLine.h"

void GameEngine::ShowScore()
{
    // The total follows the requested density while the count scans the laid cells; the two sizes
    // agree once ResizeBoard has run.
    const int n = board_.GridSize;
    ports_.window.SetStatusText(1, CellCountText(board_.RevealedCount(), n * n));
    ports_.window.SetStatusText(
        2, SuccessText(ports_.texts.Text(TextId::SSuccessLabel), HitRate(board_.Hits, board_.Clicks)));
}

void GameEngine::ShowPlayTime()
{
    ports_.window.SetStatusText(0, FormatPlayTime(static_cast<std::int32_t>(ActivePlayMs())));
}

std::uint32_t GameEngine::ActivePlayMs()
{
    return ActivePlayMsIn(state_, ports_.ticks.Now());
}

// FinishGame passes the state it has just left, since state_ already reads Hotovo while
// finishedMs_ is not yet updated.
std::uint32_t GameEngine::ActivePlayMsIn(TGameState state, std::uint32_t now) const
{
    switch (state) {
    case TGameState::Hra:
        return clock_.RunningMs(now);
    case TGameState::Pausa:
        // SetState has already folded the last stretch in through Pause, so now plays no part.
        return clock_.PlayedMs;
    case TGameState::Hotovo:
        return finishedMs_;
    case TGameState::Spustim:
        break;
    }
    return clock_.PlayedMs; // 0: no game has started
}
