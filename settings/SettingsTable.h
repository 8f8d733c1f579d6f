// The settings file's keys in one table: name, how a read value is taken,
// default, and when the exit writes the key.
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

// Whether the exit writes a key.
enum class SettingWrite {
    Always,
    Never, // only ever put in by hand
    // An opt-in switch: written when on, or when the file has the key
    // already, so a player who never turned it on keeps a file without it.
    WhenOnOrPresent,
};

struct SettingsRecord {
    TSettings Values;
    int32_t Language = -1;
};

struct SettingEntry {
    const char* Key;
    SettingRule Rule;
    int32_t Default;
    SettingWrite Written;
    void (*Store)(SettingsRecord& record, int32_t value);
    int32_t (*Load)(const SettingsRecord& record);
};

constexpr const char* SettingsSection = "Options";

// In the order the keys are read; the exit writes them in this order.
inline constexpr SettingEntry SettingsTable[] = {
    // Kept as read: the game clamps the density it plays (GameEngine::SetGridSize).
    {"N", SettingRule::AsIs, DefaultGridSize, SettingWrite::Always,
        [](SettingsRecord& r, int32_t v) { r.Values.GridSize = v; },
        [](const SettingsRecord& r) { return static_cast<int32_t>(r.Values.GridSize); }},
    {"Speed", SettingRule::AsIs, DefaultSpeed, SettingWrite::Always,
        [](SettingsRecord& r, int32_t v) { r.Values.Speed = v; },
        [](const SettingsRecord& r) { return static_cast<int32_t>(r.Values.Speed); }},
    {"Grid", SettingRule::AsIs, static_cast<int32_t>(DefaultGridColor), SettingWrite::Always,
        [](SettingsRecord& r, int32_t v) { r.Values.GridColor = static_cast<uint32_t>(v); },
        [](const SettingsRecord& r) { return static_cast<int32_t>(r.Values.GridColor); }},
    {"Background", SettingRule::AsIs, static_cast<int32_t>(DefaultBackColor), SettingWrite::Always,
        [](SettingsRecord& r, int32_t v) { r.Values.BackColor = static_cast<uint32_t>(v); },
        [](const SettingsRecord& r) { return static_cast<int32_t>(r.Values.BackColor); }},
    {"Sound", SettingRule::LowByte, static_cast<int32_t>(DefaultSoundMode), SettingWrite::Always,
        [](SettingsRecord& r, int32_t v) { r.Values.SoundMode = static_cast<TSoundMode>(static_cast<uint8_t>(v)); },
        [](const SettingsRecord& r) { return static_cast<int32_t>(r.Values.SoundMode); }},
    // Only ever put in by hand; the program never writes or removes it.
    {"ExternalOnly", SettingRule::Boolean, 0, SettingWrite::Never,
        [](SettingsRecord& r, int32_t v) { r.Values.ExternalOnly = v != 0; },
        [](const SettingsRecord& r) { return static_cast<int32_t>(r.Values.ExternalOnly); }},
    // Validated by the language start-up step, which knows the menu.
    {"Language", SettingRule::AsIs, -1, SettingWrite::Always, [](SettingsRecord& r, int32_t v) { r.Language = v; },
        [](const SettingsRecord& r) { return r.Language; }},
    // One-key play; last, so a file that gains it keeps the other keys' order.
    {"OneKey", SettingRule::Boolean, 0, SettingWrite::WhenOnOrPresent,
        [](SettingsRecord& r, int32_t v) { r.Values.OneKey = v != 0; },
        [](const SettingsRecord& r) { return static_cast<int32_t>(r.Values.OneKey); }},
};

// A value read from the file as the program uses it, by the entry's rule.
int32_t NormaliseSetting(const SettingEntry& entry, int32_t raw);
