// The best-times table in a section of its own in the settings file, read and
// written through the same INI layer, so no other section or key changes.
#pragma once

#include "game/BestTimes.h"

#include <QString>

#include <optional>

constexpr const char* BestTimesSection = "BestTimes";

// The INI key of a setting, "N<density>Speed<beat>", and its parsing: only a
// key the program would write (no sign, no leading zero, a density and a
// speed within the game's limits) is one.
QString BestTimeKey(const PlaySetting& setting);
std::optional<PlaySetting> ParseBestTimeKey(const QString& key);

// The stored value "<ms>,<hit rate>,<yyyy-MM-dd>" and its parsing; any other
// text, a rate outside 0..100 or an invalid date gives nothing.
QString BestTimeValue(const BestTime& best);
std::optional<BestTime> ParseBestTime(const QString& key, const QString& value);

// The rows of the section in the file at iniPath; a key or value the program
// would not write is left out (and left in the file as it is). A missing,
// unreadable or oversized file gives an empty table. Never fails.
BestTimeTable ReadBestTimes(const QString& iniPath);

// Writes every row of the table in one replacement of the file; a stored row
// that the table no longer holds (it was cleared) is emptied, and every
// other line stays. Raises PlatformError("Unable to write to <full path>")
// on failure, and then the file on disk is exactly as it was.
void WriteBestTimes(const QString& iniPath, const BestTimeTable& table);
