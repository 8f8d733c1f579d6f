// The best-times table in a section of its own in the settings file, read and
// written through the same INI layer, so no other section or key changes.
#pragma once

#include "game/BestTimes.h"

#include <QString>

#include <optional>

constexpr const char* BestTimesSection = "BestTimes";

// The INI key of a setting, "N<density>Speed<beat>", followed by "Key" for a
// game played with one key, and its parsing: only a key the program would
// write (no sign, no leading zero, a density and a speed within the game's
// limits) is one. Letter case does not matter, as in every key of the file.
constexpr const char* OneKeyRowSuffix = "Key";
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
// The same, but nothing when a file is there that cannot be read (over its
// size bound, not a regular file, an input/output error); a missing file
// gives an empty table.
std::optional<BestTimeTable> ReadStoredBestTimes(const QString& iniPath);

// Of two rows of one setting, the one to keep: the faster, and of two equal
// times the one already stored.
const BestTime& FasterRow(const BestTime& stored, const BestTime& other);

// Writes the rows of `table` merged with the rows the file holds now, in one
// replacement of the file: each setting keeps the faster of the two times,
// so a row another copy of the game wrote since this one read the file is
// never emptied or slowed. Every other line stays. Returns the merged table.
// Raises PlatformError("Unable to write to <full path>: <reason>") on
// failure, and then the file on disk is exactly as it was.
BestTimeTable WriteBestTimes(const QString& iniPath, const BestTimeTable& table);

// The player's clear command: empties every row the file holds (the key stays
// with an empty value, which reads as no row). Fails as WriteBestTimes does.
void EmptyStoredBestTimes(const QString& iniPath);
