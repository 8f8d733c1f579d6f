// Best times for each density and speed: which finished game is a record, how
// the table is ordered, and how one row is kept as an INI key and value.
#pragma once

#include "game/TGameState.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// The density and the game timer's beat a game is played at: one row of the table.
struct PlaySetting {
    int GridSize = 0;
    int Speed = 0;
    friend bool operator==(const PlaySetting& a, const PlaySetting& b)
    {
        return a.GridSize == b.GridSize && a.Speed == b.Speed;
    }
    friend bool operator!=(const PlaySetting& a, const PlaySetting& b) { return !(a == b); }
};

struct BestTime {
    PlaySetting Setting;
    std::uint32_t Ms = 0; // active play, as the completion message's clock counts it
    int HitRate = 0; // per cent, as the status bar showed it at the finish
    QDate Date;
};

// How the board came to be complete.
enum class FinishRoute {
    PlayerHit, // the player's hit on the last covered cell
    DeveloperKey, // everything uncovered at once by the developer key
    Other, // anything else (a shrunken grid that left no covered cell)
};

struct FinishedGame {
    FinishRoute Route = FinishRoute::Other;
    TGameState FinishedFrom = TGameState::Hra;
    // The density or the speed changed at some moment of the game.
    bool SettingChanged = false;
    BestTime Result;
};

// A record: finished by the player's hit from a running game at one setting,
// and strictly faster, in milliseconds, than the stored time of that setting.
bool IsRecord(const FinishedGame& game, const std::optional<BestTime>& stored);

// The whole seconds the completion message shows for a time.
inline std::uint32_t ShownSeconds(std::uint32_t ms)
{
    return ms / 1000;
}

// The INI key of a setting, "N<density>Speed<beat>", and its parsing: only a
// key the program would write (no sign, no leading zero, a density and a
// speed within the game's limits) is one.
QString BestTimeKey(const PlaySetting& setting);
std::optional<PlaySetting> ParseBestTimeKey(const QString& key);

// The stored value "<ms>,<hit rate>,<yyyy-MM-dd>" and its parsing; any other
// text, a rate outside 0..100 or an invalid date gives nothing.
QString BestTimeValue(const BestTime& best);
std::optional<BestTime> ParseBestTime(const QString& key, const QString& value);

// The rows by density, then speed (fastest beat first); one row a setting.
class BestTimeTable {
public:
    const std::vector<BestTime>& Rows() const { return rows_; }
    bool IsEmpty() const { return rows_.empty(); }
    std::optional<BestTime> Find(const PlaySetting& setting) const;
    // Puts the row in its place, replacing the setting's earlier one.
    void Set(const BestTime& best);
    void Clear() { rows_.clear(); }

private:
    std::vector<BestTime> rows_;
};

// Follows one game from its laying to its finish: the setting it began at,
// whether that setting changed and whether the player's hit completed it.
class RecordWatch {
public:
    void GameBegun(const PlaySetting& setting);
    // The setting as it stands now; any difference marks the game.
    void SettingNow(const PlaySetting& setting);
    // The board turned complete: by a hit (true) or any other way.
    void BoardCompleted(bool byHit) { completedByHit_ = byHit; }

    bool HasGame() const { return hasGame_; }
    const PlaySetting& Setting() const { return setting_; }
    bool SettingChanged() const { return changed_; }
    bool CompletedByHit() const { return completedByHit_; }

private:
    bool hasGame_ = false;
    PlaySetting setting_;
    bool changed_ = false;
    bool completedByHit_ = false;
};
