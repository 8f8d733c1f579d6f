// Reading and writing the best-times section of the settings file.
#include "settings/BestTimesStore.h"

#include "platform/IniFile.h"
#include "settings/Settings.h"

namespace {

IniFile OpenSettingsFile(const QString& iniPath)
{
    return IniFile(iniPath, ValueQuotes::Stripped, SettingsFileSizeLimit);
}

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
