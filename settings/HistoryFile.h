// The history of games, `history.tsv` in the player's folder: UTF-8,
// tab-separated, a header line naming the columns, then one line a game.
// A field's tab, CR, LF and backslash are written \t \r \n \\, and each byte
// that is not UTF-8 \xNN. Readers find the columns by the header's names and
// ignore the ones they do not know. A game is appended with one O_APPEND
// write under the lock of the file's folder; once it has passed MaxLines
// lines, KeepBound replaces it, in one step, by its header and its newest
// KeptLines lines, each kept byte for byte, damaged ones included.
#pragma once

#include "game/GameHistory.h"
#include "platform/FolderLock.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QList>
#include <QString>

#include <vector>

inline constexpr char HistoryFileName[] = "history.tsv";

// The columns this program writes, in the order of a new file's header.
QList<QByteArray> HistoryColumns();

QByteArray EscapeHistoryField(const QByteArray& bytes);
// The bytes a field stands for; an escape the writer never makes (a lone
// backslash, "\q", "\x4") is kept as it stands.
QByteArray UnescapeHistoryField(const QByteArray& field);

// The game's line, without its line end, with its fields in the order of
// `columns` (a column this program does not know stays empty).
QByteArray HistoryLine(const HistoryGame& game, const QList<QByteArray>& columns);

struct HistoryRead {
    std::vector<HistoryGame> Games;
    // Lines that are not a game (too few fields, no density, speed or play
    // time): left out here and kept in the file.
    int DamagedLines = 0;
    // Why the file could not be read; empty when it was read or is missing.
    QString Error;
};

// Reads the whole history; a missing file has no games.
HistoryRead ReadHistory(const QString& path);
// Reads it from bytes (the file's whole content).
HistoryRead ParseHistory(const QByteArray& bytes);

class HistoryFile {
public:
    static constexpr int MaxLines = 11000;
    static constexpr int KeptLines = 10000;

    explicit HistoryFile(const QString& path);
    const QString& Path() const { return path_; }

    // Appends the game's line, after the lines earlier writes could not
    // write, in one write, under the folder lock (waiting PlayLockWait for
    // another copy). Raises PlatformError("Unable to write to <path>") with
    // the reason (FileBusyError when another copy held the lock) and keeps
    // every line not written for the next try.
    void Append(const HistoryGame& game);
    // Tries the lines not written again, waiting for another copy's lock
    // until `deadline`; raises as Append.
    void WriteUnwritten(QDeadlineTimer deadline);
    int UnwrittenCount() const { return static_cast<int>(unwritten_.size()); }
    // Past MaxLines lines (counted again under the lock), the file becomes
    // its header and its newest KeptLines lines. Apart from Append, so the
    // end of a game never waits for the disk's sync; a replacement that
    // fails is tried again after the next write.
    void KeepBound();
    // Leaves the header alone in the file, and forgets the lines not written.
    void Clear();

private:
    void WriteKept(QDeadlineTimer deadline);

    QString path_;
    std::vector<HistoryGame> unwritten_;
    bool boundDue_ = false; // the last write left the file past MaxLines lines
};
