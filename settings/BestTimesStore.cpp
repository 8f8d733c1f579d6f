// The stored form of a best-times row, and the reading and writing of the
// best-times section of the settings file.
#include "settings/BestTimesStore.h"

#include "platform/IniFile.h"
#include "settings/Settings.h"

#include <QRegularExpression>
#include <QStringList>

#include <cstdint>

namespace {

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

IniFile OpenSettingsFile(const QString& iniPath)
{
    return IniFile(iniPath, ValueQuotes::Stripped, SettingsFileSizeLimit);
}

} // namespace

QString BestTimeKey(const PlaySetting& setting)
{
    const QString key = QStringLiteral("N%1Speed%2").arg(setting.GridSize).arg(setting.Speed);
    return setting.OneKey ? key + QLatin1String(OneKeyRowSuffix) : key;
}

std::optional<PlaySetting> ParseBestTimeKey(const QString& key)
{
    static const QRegularExpression form(
        QStringLiteral("^N([0-9]+)Speed([0-9]+)(%1)?$").arg(QLatin1String(OneKeyRowSuffix)),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = form.match(key);
    if (!match.hasMatch())
        return std::nullopt;
    const std::optional<std::uint32_t> n = PlainNumber(match.captured(1));
    const std::optional<std::uint32_t> speed = PlainNumber(match.captured(2));
    // Any beat a game can be played at is a row's speed: the settings file's
    // speed is kept as read, however fast or slow, and so is its record.
    if (!n || !speed || *n < MinGridSize || *n > MaxGridSize || !RunnableSpeeds.Holds(*speed))
        return std::nullopt;
    return PlaySetting{static_cast<int>(*n), static_cast<int>(*speed), match.hasCaptured(3)};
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

namespace {

BestTimeTable RowsOf(const IniFile& ini)
{
    BestTimeTable table;
    const QString section = QString::fromLatin1(BestTimesSection);
    for (const auto& [key, value] : ini.SectionValues(section)) {
        const std::optional<BestTime> best = ParseBestTime(key, value);
        // Only a key's first occurrence is its value, as everywhere in the file.
        if (best && !table.Find(best->Setting) && ini.ReadString(section, key, QString()) == value)
            table.Set(*best);
    }
    return table;
}

} // namespace

BestTimeTable ReadBestTimes(const QString& iniPath)
{
    return RowsOf(OpenSettingsFile(iniPath));
}

std::optional<BestTimeTable> ReadStoredBestTimes(const QString& iniPath)
{
    const IniFile ini = OpenSettingsFile(iniPath);
    if (!ini.WasRead())
        return std::nullopt;
    return RowsOf(ini);
}

const BestTime& FasterRow(const BestTime& stored, const BestTime& other)
{
    return other.Ms < stored.Ms ? other : stored;
}

BestTimeTable WriteBestTimes(const QString& iniPath, const BestTimeTable& table)
{
    IniFile ini = OpenSettingsFile(iniPath);
    // What the file holds now, which another copy may have changed since
    // this one started, is the base; this copy's rows go over it only where
    // they are faster.
    BestTimeTable merged = RowsOf(ini);
    for (const BestTime& row : table.Rows()) {
        const std::optional<BestTime> stored = merged.Find(row.Setting);
        merged.Set(stored ? FasterRow(*stored, row) : row);
    }
    const QString section = QString::fromLatin1(BestTimesSection);
    for (const BestTime& row : merged.Rows())
        ini.WriteString(section, BestTimeKey(row.Setting), BestTimeValue(row));
    ini.Save();
    return merged;
}

void EmptyStoredBestTimes(const QString& iniPath)
{
    IniFile ini = OpenSettingsFile(iniPath);
    const QString section = QString::fromLatin1(BestTimesSection);
    // The INI layer replaces values and never removes a line: a cleared row
    // keeps its key with an empty value, which reads as no row. A line that
    // was never a row is left as it is.
    for (const QString& key : ini.SectionKeys(section)) {
        if (ParseBestTime(key, ini.ReadString(section, key, QString())))
            ini.WriteString(section, key, QString());
    }
    ini.Save();
}
