// The best-times table in a section of its own in the settings file, read and
// written through the same INI layer, so no other section or key changes.
#pragma once

#include "game/BestTimes.h"

#include <QString>

constexpr const char* BestTimesSection = "BestTimes";

// The rows of the section in the file at iniPath; a key or value the program
// would not write is left out (and left in the file as it is). A missing,
// unreadable or oversized file gives an empty table. Never fails.
BestTimeTable ReadBestTimes(const QString& iniPath);

// Writes every row of the table in one replacement of the file; a stored row
// that the table no longer holds (it was cleared) is emptied, and every
// other line stays. Raises PlatformError("Unable to write to <full path>")
// on failure, and then the file on disk is exactly as it was.
void WriteBestTimes(const QString& iniPath, const BestTimeTable& table);
