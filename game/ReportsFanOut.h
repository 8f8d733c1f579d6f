// Hands every report of the engine to several listeners, in the order they
// were added.
#pragma once

#include "game/GamePorts.h"

#include <initializer_list>
#include <vector>

// Each override passes its arguments unchanged to one listener after another and returns once the
// last has returned, so several listeners can stand where one GameReports is expected. A listener
// placed earlier has already handled a report when a later one receives it. The list is fixed at
// construction; an empty one drops reports silently.
class ReportsFanOut final : public GameReports {
public:
    // The listeners must outlive the fan-out.
    ReportsFanOut(std::initializer_list<GameReports*> listeners)
        : listeners_(listeners)
    {
    }

    void GameBegun(const PlaySetting& setting) override
    {
        for (GameReports* listener : listeners_)
            listener->GameBegun(setting);
    }
    void SettingNow(const PlaySetting& setting) override
    {
        for (GameReports* listener : listeners_)
            listener->SettingNow(setting);
    }
    void GameFinished(const GameFinish& finish) override
    {
        for (GameReports* listener : listeners_)
            listener->GameFinished(finish);
    }
    void CellLit(int column, int row) override
    {
        for (GameReports* listener : listeners_)
            listener->CellLit(column, row);
    }
    void CellHit(int column, int row) override
    {
        for (GameReports* listener : listeners_)
            listener->CellHit(column, row);
    }
    void LitCellCovered() override
    {
        for (GameReports* listener : listeners_)
            listener->LitCellCovered();
    }
    void GamePaused() override
    {
        for (GameReports* listener : listeners_)
            listener->GamePaused();
    }

private:
    // Not owned and never deleted here. Entries are called without a null check, so none may be
    // null; one listed twice gets each report twice.
    std::vector<GameReports*> listeners_;
};
