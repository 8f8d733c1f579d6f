// The game's line in the history, and what becomes of a failed write.
#include "shell/HistoryKeeper.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

HistoryKeeper::HistoryKeeper(
    const ReactionWatch& reactions, const PictureCatalogue& pictures, std::function<QDateTime()> now)
    : reactions_(reactions)
    , pictures_(pictures)
    , now_(std::move(now))
{
}

void HistoryKeeper::SetPath(const QString& path)
{
    file_ = std::make_unique<HistoryFile>(path);
}

QString HistoryKeeper::Path() const
{
    return file_ ? file_->Path() : QString();
}

bool HistoryKeeper::OneKeyOf(const PlaySetting& setting)
{
    return setting.OneKey;
}

void HistoryKeeper::GameFinished(const GameFinish& finish)
{
    if (finish.Route != FinishRoute::PlayerHit)
        return;
    // Shared, not copied: the next game's picture is a new image.
    lastPicture_ = pictures_.Picture();
    lastPictureName_ = pictures_.PictureName();
    if (!file_)
        return;
    const GameReactions& reactions = reactions_.Current();
    HistoryGame game;
    game.Finished = now_();
    game.GridSize = finish.Setting.GridSize;
    game.Speed = finish.Setting.Speed;
    game.Seconds = finish.ActiveMs / 1000;
    game.PlayMs = finish.ActiveMs;
    game.Hits = finish.Hits;
    game.Clicks = finish.Clicks;
    if (const std::optional<std::uint32_t> mean = reactions.MeanMs())
        game.ReactionMs = *mean;
    if (const std::optional<std::uint32_t> best = reactions.BestMs())
        game.ReactionBestMs = *best;
    game.OneKey = OneKeyOf(finish.Setting);
    // The name's own bytes: a file name that is not UTF-8 is escaped, not lost.
    game.Picture = pictures_.PictureNameBytes();
    // The finish goes on whatever the disk says: the completion box comes
    // first, the error after it.
    try {
        // An installed game's data folder may not exist yet.
        QDir().mkpath(QFileInfo(file_->Path()).absolutePath());
        file_->Append(game);
        lastFailure_.reset();
    } catch (const FileBusyError&) {
        // Another copy is writing: no failure; the line is tried again once
        // it may have finished, and with the next game and at the exit.
        heldUp_.RetryLater();
    } catch (const PlatformError& error) {
        lastFailure_ = error;
        if (!failedBefore_)
            toShow_ = error;
        failedBefore_ = true;
    }
}

std::optional<PlatformError> HistoryKeeper::TakeFailureToShow()
{
    return std::exchange(toShow_, std::nullopt);
}

std::optional<PlatformError> HistoryKeeper::PendingFailure() const
{
    if (UnwrittenCount() == 0)
        return std::nullopt;
    return lastFailure_;
}

void HistoryKeeper::KeepBound()
{
    if (file_)
        file_->KeepBound();
}

void HistoryKeeper::WriteUnwritten(QDeadlineTimer deadline)
{
    if (!file_)
        return;
    file_->WriteUnwritten(deadline);
    lastFailure_.reset();
    file_->KeepBound();
}

void HistoryKeeper::Clear()
{
    if (!file_)
        return;
    file_->Clear();
    lastFailure_.reset();
}
