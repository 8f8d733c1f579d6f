// Best times for each density and speed: which finished game is a record, how
// the table is ordered, and how one row is kept as an INI key and value.
#pragma once

#include "game/GamePorts.h"
#include "game/TGameState.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

struct BestTime {
    PlaySetting Setting;
    std::uint32_t Ms = 0; // active play, as the completion message's clock counts it
    int HitRate = 0; // per cent, as the status bar showed it at the finish
    QDate Date;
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

// The rows of pointer games, then those of one-key games, each by density,
// then speed (fastest beat first); one row a setting.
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

// The row of a setting as it is kept outside the table now (another copy of
// the game may have set it since the table was read); nothing when none.
using StoredBestTime = std::function<std::optional<BestTime>(const PlaySetting&)>;

// Listens to the engine's reports and keeps each record in the table: follows
// one game from its laying to its finish, the setting it began at and whether
// that setting changed meanwhile. A picture that fails to load begins no game,
// so the watch stays on the game that runs.
class RecordWatch final : public GameReports {
public:
    // table must outlive the watch; today gives the date of a new row;
    // storedNow, when given, is asked at each finish for the stored row,
    // and a finish is judged against the faster of it and the table's.
    explicit RecordWatch(
        BestTimeTable& table, std::function<QDate()> today = &QDate::currentDate, StoredBestTime storedNow = {});

    void GameBegun(const PlaySetting& setting) override;
    // Any difference from the setting the game began at marks the game.
    void SettingNow(const PlaySetting& setting) override;
    // A record goes into the table at once; TakeRecord tells which.
    void GameFinished(const GameFinish& finish) override;

    // The setting of the record the last finish set, if any; told once.
    std::optional<PlaySetting> TakeRecord();

private:
    BestTimeTable& table_;
    std::function<QDate()> today_;
    StoredBestTime storedNow_;
    bool hasGame_ = false;
    PlaySetting setting_;
    bool changed_ = false;
    std::optional<PlaySetting> record_;
};
