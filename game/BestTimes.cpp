// The record rule, the table's order and the stored form of a row.
#include "game/BestTimes.h"

#include "game/GameLimits.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace {

bool RowBefore(const BestTime& a, const BestTime& b)
{
    if (a.Setting.GridSize != b.Setting.GridSize)
        return a.Setting.GridSize < b.Setting.GridSize;
    return a.Setting.Speed < b.Setting.Speed;
}

// A decimal number as the program writes it: digits only, no leading zero,
// no more than fits 32 unsigned bits.
std::optional<std::uint32_t> PlainNumber(const QString& text)
{
    static const QRegularExpression plain(QStringLiteral("^(0|[1-9][0-9]{0,9})$"));
    if (!plain.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok);
    if (!ok || value > 0xFFFFFFFFull)
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

} // namespace

bool IsRecord(const FinishedGame& game, const std::optional<BestTime>& stored)
{
    if (game.Route != FinishRoute::PlayerHit || game.FinishedFrom != TGameState::Hra || game.SettingChanged)
        return false;
    return !stored || game.Result.Ms < stored->Ms;
}

QString BestTimeKey(const PlaySetting& setting)
{
    return QStringLiteral("N%1Speed%2").arg(setting.GridSize).arg(setting.Speed);
}

std::optional<PlaySetting> ParseBestTimeKey(const QString& key)
{
    static const QRegularExpression form(
        QStringLiteral("^N([0-9]+)Speed([0-9]+)$"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = form.match(key);
    if (!match.hasMatch())
        return std::nullopt;
    const std::optional<std::uint32_t> n = PlainNumber(match.captured(1));
    const std::optional<std::uint32_t> speed = PlainNumber(match.captured(2));
    if (!n || !speed || *n < MinGridSize || *n > MaxGridSize || *speed < MinSpeed || *speed > MaxSpeed)
        return std::nullopt;
    return PlaySetting{static_cast<int>(*n), static_cast<int>(*speed)};
}

QString BestTimeValue(const BestTime& best)
{
    return QStringLiteral("%1,%2,%3").arg(best.Ms).arg(best.HitRate).arg(best.Date.toString(Qt::ISODate));
}

std::optional<BestTime> ParseBestTime(const QString& key, const QString& value)
{
    const std::optional<PlaySetting> setting = ParseBestTimeKey(key);
    if (!setting)
        return std::nullopt;
    const QStringList parts = value.split(u',');
    if (parts.size() != 3)
        return std::nullopt;
    const std::optional<std::uint32_t> ms = PlainNumber(parts[0]);
    const std::optional<std::uint32_t> rate = PlainNumber(parts[1]);
    static const QRegularExpression isoDate(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
    if (!ms || !rate || *rate > MaxHitRate || !isoDate.match(parts[2]).hasMatch())
        return std::nullopt;
    const QDate date = QDate::fromString(parts[2], Qt::ISODate);
    if (!date.isValid())
        return std::nullopt;
    return BestTime{*setting, *ms, static_cast<int>(*rate), date};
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
    if (hasGame_ && setting != setting_)
        changed_ = true;
}

void RecordWatch::GameFinished(const GameFinish& finish)
{
    if (!hasGame_)
        return;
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
    return std::exchange(record_, std::nullopt);
}
