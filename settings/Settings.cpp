// Reading and writing the settings file through the settings table.
#include "settings/Settings.h"

#include "platform/IniFile.h"
#include "settings/SettingsTable.h"

int32_t NormaliseSetting(const SettingEntry& entry, int32_t raw)
{
    switch (entry.Rule) {
    case SettingRule::LowByte:
        // Only the low 8 bits survive, so 257 becomes 1 and -1 becomes 255; the result is in
        // 0..255 but need not be a known sound mode.
        return static_cast<int32_t>(static_cast<uint32_t>(raw) & 0xFFu);
    case SettingRule::Boolean:
        return raw != 0 ? 1 : 0;
    case SettingRule::AsIs:
        break;
    }
    return raw;
}

int ReadSettings(const QString& IniPath, TSettings& settings)
{
    const IniFile ini(IniPath, ValueQuotes::Stripped, SettingsFileSizeLimit);
    const QString section = QString::fromLatin1(SettingsSection);
    SettingsRecord record;
    for (const SettingEntry& entry : SettingsTable) {
        const QString key = QString::fromLatin1(entry.Key);
        // A Boolean entry is already 0 or 1 here, so NormaliseSetting leaves it unchanged; the
        // other rules get the integer as read.
        const int32_t raw = entry.Rule == SettingRule::Boolean
            ? (ini.ReadBool(section, key, entry.Default != 0) ? 1 : 0)
            : ini.ReadInteger(section, key, entry.Default);
        entry.Store(record, NormaliseSetting(entry, raw));
    }
    // Replaces the caller's whole struct, so nothing it held before the call survives; the
    // language travels separately, as the return value.
    settings = record.Values;
    return record.Language;
}

void WriteSettings(const QString& IniPath, const TSettings& settings, int Language)
{
    IniFile ini(IniPath, ValueQuotes::Stripped, SettingsFileSizeLimit);
    const QString section = QString::fromLatin1(SettingsSection);
    const SettingsRecord record{settings, Language};
    for (const SettingEntry& entry : SettingsTable) {
        const QString key = QString::fromLatin1(entry.Key);
        const int32_t value = entry.Load(record);
        // With OneKey off (0, its default), a file without the key stays without it, while a file
        // holding 1 gets 0; skipping that write would turn the switch on again at the next start.
        const bool written = entry.Written == SettingWrite::Always
            || (entry.Written == SettingWrite::WhenOnOrPresent && (value != entry.Default || ini.HasKey(section, key)));
        if (written)
            ini.WriteInteger(section, key, value);
    }
    ini.Save();
}
