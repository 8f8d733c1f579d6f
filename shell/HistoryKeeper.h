// Keeps each game finished by play in the history file: its line is written
// at the finish, and a write that fails keeps the line for the next game and
// the exit; one that another copy holds up is also tried again every
// LockRetryInterval meanwhile. The first failure of a run is for the error box (after the
// completion box); the later ones only for the statistics window's line.
#pragma once

#include "game/GamePorts.h"
#include "game/ReactionWatch.h"
#include "media/PictureCatalogue.h"
#include "platform/PlatformError.h"
#include "platform/RetriedWrite.h"
#include "settings/HistoryFile.h"

#include <QDateTime>

#include <functional>
#include <memory>
#include <optional>

// The local time now. A function of its own, not &QDateTime::currentDateTime:
// Qt 6.8 overloads that, and a std::function cannot take an overload set.
inline QDateTime LocalTimeNow()
{
    return QDateTime::currentDateTime();
}

class HistoryKeeper final : public GameReports {
public:
    // reactions must hear each report before this keeper; both must outlive it.
    HistoryKeeper(const ReactionWatch& reactions, const PictureCatalogue& pictures,
        std::function<QDateTime()> now = LocalTimeNow);
    HistoryKeeper(const HistoryKeeper&) = delete;
    HistoryKeeper& operator=(const HistoryKeeper&) = delete;

    // The file, known once the player's folder is (at the start).
    void SetPath(const QString& path);
    QString Path() const;

    // GameReports
    void GameBegun(const PlaySetting&) override {}
    void SettingNow(const PlaySetting&) override {}
    void GameFinished(const GameFinish& finish) override;

    // The run's first failure, once, for the error box; nothing afterwards.
    std::optional<PlatformError> TakeFailureToShow();
    // The last failure while lines are still unwritten (for the window's line).
    std::optional<PlatformError> PendingFailure() const;
    int UnwrittenCount() const { return file_ ? file_->UnwrittenCount() : 0; }
    // Brings a history past its bound back to its newest games (after the
    // completion box: the end of a game never waits for it).
    void KeepBound();
    // At the exit: the lines not yet written, waiting for another copy's lock
    // until `deadline`; raises as the file does.
    void WriteUnwritten(QDeadlineTimer deadline);
    // Empties the history (its header stays); raises as the file does.
    void Clear();

    // Whether the game was played with one key, as its play setting says.
    static bool OneKeyOf(const PlaySetting& setting);

    // The picture of the last game finished by play in this run, and its name.
    const QImage& LastPicture() const { return lastPicture_; }
    const QString& LastPictureName() const { return lastPictureName_; }

private:
    const ReactionWatch& reactions_;
    const PictureCatalogue& pictures_;
    QImage lastPicture_;
    QString lastPictureName_;
    std::function<QDateTime()> now_;
    std::unique_ptr<HistoryFile> file_;
    // The kept lines' tries while another copy holds the file.
    RetriedWrite heldUp_{[this](QDeadlineTimer deadline) { file_->WriteUnwritten(deadline); }};
    std::optional<PlatformError> lastFailure_;
    std::optional<PlatformError> toShow_;
    bool failedBefore_ = false;
};
