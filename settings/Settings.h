// The player's choices kept in "ZVRK.ini" beside the program: read once at
// start-up, written once at exit.
#pragma once

#include "game/GameLimits.h"

#include <QString>

#include <cstdint>

// The settings file's name; it lies in the program's folder.
constexpr const char* SettingsFileName = "ZVRK.ini";

// The program writes under 200 bytes there; a larger file than this was not
// made by it and is neither read nor replaced.
constexpr int64_t SettingsFileSizeLimit = int64_t{1024} * 1024;

// The values of a first start are GameLimits.h's defaults; the settings table
// reads a missing or unconvertible key as them.
struct TSettings {
    int GridSize = DefaultGridSize;
    int Speed = DefaultSpeed;
    uint32_t GridColor = DefaultGridColor;
    uint32_t BackColor = DefaultBackColor;
    TSoundMode SoundMode = DefaultSoundMode;
    bool ExternalOnly = false;
    bool OneKey = false; // one-key play: the play key in place of the pointer
};

// Fills settings from the section "Options" of the file at IniPath (missing
// file, key or unconvertible value: the default) and returns the stored
// language index (-1 when none), unvalidated. A value between one pair of
// matching quotes is read without them. A file over SettingsFileSizeLimit
// counts as missing. Never fails.
int ReadSettings(const QString& IniPath, TSettings& settings);

// Writes N, Speed, Grid, Background, Sound and Language, in that order, and
// OneKey when it is on or the file has it already, in one replacement of the
// file that keeps every other section and key and the file's own line ends.
// Raises PlatformError("Unable to write to <full path>") on failure (a file
// over SettingsFileSizeLimit among them, with the reason added), and then
// the file on disk is exactly as it was.
void WriteSettings(const QString& IniPath, const TSettings& settings, int Language);
