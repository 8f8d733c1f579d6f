// The settings file's keys in one table: name, how a read value is taken,
// default, and whether the exit writes the key.
#pragma once

#include "game/GameLimits.h"
#include "settings/Settings.h"

#include <cstdint>

// How a value read from the file is brought into what the program uses.
enum class SettingRule {
    LowByte, // the low 8 bits
    Boolean, // non-zero is true
    AsIs, // kept as read; its users protect what must be (the timer, the painting, the language step)
};

struct SettingsRecord {
    TSettings Values;
    int32_t Language = -1;
};

struct SettingEntry {
    const char* Key;
    SettingRule Rule;
    int32_t Default;
    bool Written;
    void (*Store)(SettingsRecord& record, int32_t value);
    int32_t (*Load)(const SettingsRecord& record);
};

constexpr const char* SettingsSection = "Options";

// In the order the keys are read; the exit writes the Written ones in this order.
inline constexpr SettingEntry SettingsTable[] = {
    // Kept as read: the game clamps the density it plays (GameEngine::SetGridSize).
    {"N", SettingRule::AsIs, DefaultGridSize, true, [](SettingsRecord& r, int32_t v) { r.Values.GridSize = v; },
        [](const SettingsRecord& r) { return static_cast<int32_t>(r.Values.GridSize); }},
    {"Speed", SettingRule::AsIs, DefaultSpeed, true, [](SettingsRecord& r, int32_t v) { r.Values.Speed = v; },
        [](const SettingsRecord& r) { return static_cast<int32_t>(r.Values.Speed); }},
    {"Grid", SettingRule::AsIs, static_cast<int32_t>(DefaultGridColor), true,
        [](SettingsRecord& r, int32_t v) { r.Values.GridColor = static_cast<uint32_t>(v); },
        [](const SettingsRecord& r) { return static_cast<int32_t>(r.Values.GridColor); }},
    {"Background", SettingRule::AsIs, static_cast<int32_t>(DefaultBackColor), true,
        [](SettingsRecord& r, int32_t v) { r.Values.BackColor = static_cast<uint32_t>(v); },
        [](const SettingsRecord& r) { return static_cast<int32_t>(r.Values.BackColor); }},
    {"Sound", SettingRule::LowByte, static_cast<int32_t>(DefaultSoundMode), true,
        [](SettingsRecord& r, int32_t v) { r.Values.SoundMode = static_cast<TSoundMode>(static_cast<uint8_t>(v)); },
        [](const SettingsRecord& r) { return static_cast<int32_t>(r.Values.SoundMode); }},
    // Only ever put in by hand; the program never writes or removes it.
    {"ExternalOnly", SettingRule::Boolean, 0, false,
        [](SettingsRecord& r, int32_t v) { r.Values.ExternalOnly = v != 0; },
        [](const SettingsRecord& r) { return static_cast<int32_t>(r.Values.ExternalOnly); }},
    // Validated by the language start-up step, which knows the menu.
    {"Language", SettingRule::AsIs, -1, true, [](SettingsRecord& r, int32_t v) { r.Language = v; },
        [](const SettingsRecord& r) { return r.Language; }},
};

// A value read from the file as the program uses it, by the entry's rule.
int32_t NormaliseSetting(const SettingEntry& entry, int32_t raw);
