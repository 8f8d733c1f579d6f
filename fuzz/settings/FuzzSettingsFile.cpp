// Fuzz entry for the settings file: any bytes in ZVRK.ini are read, written
// back and read again, with the profile reader's every lookup on the way.
#include "FuzzFile.h"
#include "platform/IniFile.h"
#include "platform/PlatformError.h"
#include "settings/Settings.h"
#include "settings/SettingsTable.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

bool SameSettings(const TSettings& a, const TSettings& b)
{
    return a.GridSize == b.GridSize && a.Speed == b.Speed && a.GridColor == b.GridColor && a.BackColor == b.BackColor
        && a.SoundMode == b.SoundMode && a.ExternalOnly == b.ExternalOnly && a.OneKey == b.OneKey;
}

// The section names the bytes themselves declare, so every section of the
// input is looked up, not just the one the program uses.
QStringList DeclaredSections(const QByteArray& bytes)
{
    QStringList names;
    for (const QByteArray& line : bytes.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        const qsizetype close = trimmed.indexOf(']');
        if (trimmed.startsWith('[') && close > 0)
            names << QString::fromUtf8(trimmed.mid(1, close - 1));
        if (names.size() == 8)
            break;
    }
    return names;
}

void ReadEveryWay(const IniFile& ini, const QStringList& sections)
{
    for (const QString& section : sections) {
        ini.SectionExists(section);
        const QStringList keys = ini.SectionKeys(section);
        const IniKeyValues values = ini.SectionValues(section);
        if (keys.size() != values.size())
            std::abort();
        for (qsizetype i = 0; i < keys.size() && i < 16; ++i) {
            const QString text = ini.ReadString(section, keys[i], QString());
            int32_t parsed = 0;
            const bool converts = ParseProfileInteger(text, parsed);
            const int32_t read = ini.ReadInteger(section, keys[i], 12345);
            // ReadInteger is the conversion of ReadString's text, or the default.
            if (converts ? read != parsed : read != 12345)
                std::abort();
            ini.ReadBool(section, keys[i], true);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QStringList sections = DeclaredSections(bytes);
    sections << QString::fromLatin1(SettingsSection);
    for (const ValueQuotes quotes : {ValueQuotes::Kept, ValueQuotes::Stripped})
        ReadEveryWay(IniFile::FromBytes(bytes, quotes), sections);

    // The program's own round: read at start, write at exit, read at the next
    // start. What was written must read back as it was.
    const QString path = FuzzScratchFolder() + QStringLiteral("/ZVRK.ini");
    WriteFuzzFile(path, bytes);
    TSettings first;
    const int language = ReadSettings(path, first);
    try {
        WriteSettings(path, first, language);
    } catch (const PlatformError&) {
        return 0; // a file the program refuses to replace; reading it was the test
    }
    TSettings second;
    if (ReadSettings(path, second) != language || !SameSettings(first, second))
        std::abort();
    return 0;
}
