// The record rule and the table's order.
#include "game/BestTimes.h"

#include <algorithm>
#include <utility>

namespace {

// Pointer games first, then the games played with one key.
bool RowBefore(const BestTime& a, const BestTime& b)
{
    // One-key play outweighs density, and density outweighs speed: a pointer game at density 20
    // comes before a one-key game at density 10.
    if (a.Setting.OneKey != b.Setting.OneKey)
        return !a.Setting.OneKey;
    if (a.Setting.GridSize != b.Setting.GridSize)
        return a.Setting.GridSize < b.Setting.GridSize;
    return a.Setting.Speed < b.Setting.Speed;
}

} // namespace

bool IsRecord(const FinishedGame& game, const std::optional<BestTime>& stored)
{
    if (game.Route != FinishRoute::PlayerHit || game.FinishedFrom != TGameState::Hra || game.SettingChanged)
        return false;
    // Strict, so a tie keeps the older row: against 60000 ms stored, 60000 is no record and 59999
    // is.
    return !stored || game.Result.Ms < stored->Ms;
}

std::optional<BestTime> BestTimeTable::Find(const PlaySetting& setting) const
{
    for (const BestTime& row : rows_)
        if (row.Setting == setting)
            return row;
    return std::nullopt;
}

void BestTimeTable::Set(const BestTime& best)
{
    // Erasing first keeps one row a setting; the rest stays sorted, as the binary search below
    // needs.
    rows_.erase(
        std::remove_if(rows_.begin(), rows_.end(), [&](const BestTime& row) { return row.Setting == best.Setting; }),
        rows_.end());
    rows_.insert(std::upper_bound(rows_.begin(), rows_.end(), best, RowBefore), best);
}

RecordWatch::RecordWatch(BestTimeTable& table, std::function<QDate()> today, StoredBestTime storedNow)
    : table_(table)
    , today_(std::move(today))
    , storedNow_(std::move(storedNow))
{
}

void RecordWatch::GameBegun(const PlaySetting& setting)
{
    hasGame_ = true;
    setting_ = setting;
    changed_ = false;
}

void RecordWatch::SettingNow(const PlaySetting& setting)
{
    // The mark stays until the next GameBegun: density 10 to 12 and back to 10 still counts as
    // changed.
    if (hasGame_ && setting != setting_)
        changed_ = true;
}

void RecordWatch::GameFinished(const GameFinish& finish)
{
    if (!hasGame_)
        return;
    // Must run while hasGame_ is still true and before changed_ is copied into game, so that a
    // difference first seen at the finish counts too.
    SettingNow(finish.Setting);
    const FinishedGame game{
        finish.Route, finish.From, changed_, BestTime{setting_, finish.ActiveMs, finish.HitRate, today_()}};
    // One finish a game: whatever comes later belongs to the next laying.
    hasGame_ = false;
    std::optional<BestTime> best = table_.Find(game.Result.Setting);
    if (storedNow_ && game.Route == FinishRoute::PlayerHit) {
        // A faster row stored meanwhile is the one to beat, and the table
        // shows it from now on.
        const std::optional<BestTime> stored = storedNow_(game.Result.Setting);
        // With 50000 ms in the table, 45000 stored and a game of 47000, the table takes 45000 and
        // the game is no record.
        if (stored && (!best || stored->Ms < best->Ms)) {
            best = stored;
            table_.Set(*stored);
        }
    }
    if (!IsRecord(game, best))
        return;
    table_.Set(game.Result);
    record_ = game.Result.Setting;
}

std::optional<PlaySetting> RecordWatch::TakeRecord()
{
    // Empties record_ as it returns it, so a second call gives nothing until another record is
    // set.
    return std::exchange(record_, std::nullopt);
}
