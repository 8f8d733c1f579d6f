// Reading and writing the best-times section of the settings file.
#include "settings/BestTimesStore.h"

#include "platform/IniFile.h"
#include "settings/Settings.h"

BestTimeTable ReadBestTimes(const QString& iniPath)
{
    const IniFile ini(iniPath, ValueQuotes::Stripped, SettingsFileSizeLimit);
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

void WriteBestTimes(const QString& iniPath, const BestTimeTable& table)
{
    IniFile ini(iniPath, ValueQuotes::Stripped, SettingsFileSizeLimit);
    const QString section = QString::fromLatin1(BestTimesSection);
    // The INI layer replaces values and never removes a line: a cleared row
    // keeps its key with an empty value, which reads as no row. A line that
    // was never a row is left as it is.
    for (const QString& key : ini.SectionKeys(section)) {
        const std::optional<BestTime> stored = ParseBestTime(key, ini.ReadString(section, key, QString()));
        if (stored && !table.Find(stored->Setting))
            ini.WriteString(section, key, QString());
    }
    for (const BestTime& row : table.Rows())
        ini.WriteString(section, BestTimeKey(row.Setting), BestTimeValue(row));
    ini.Save();
}
