// The history file: its fields, lines, reading, appending and bound.
#include "settings/HistoryFile.h"

#include "platform/AtomicFileWriter.h"
#include "platform/FolderLock.h"
#include "platform/PlatformError.h"
#include "platform/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A history of 10,000 games is about 1 MB; a file much larger was not made here.
constexpr qint64 kMaxReadBytes = qint64{64} * 1024 * 1024;

// The position of a name here is its ColumnIndex, and HistoryLine and ParseHistory both rely on
// that. A name added, removed or moved needs the same change in the enum, and kColumnCount has to
// follow.
const char* const kColumns[] = {"finished", "n", "speed", "seconds", "play_ms", "hits", "clicks", "reaction_ms",
    "reaction_best_ms", "one_key", "picture"};
enum ColumnIndex { Finished, N, Speed, Seconds, PlayMs, Hits, Clicks, ReactionMs, ReactionBestMs, OneKey, Picture };
constexpr int kColumnCount = 11;

// The length of the valid UTF-8 sequence at bytes[i], or 0 when it is none
// (overlong forms, surrogates and values above U+10FFFF are none).
int Utf8SequenceLength(const QByteArray& bytes, qsizetype i)
{
    // The bytes are read as unsigned because char may be signed, and a lead of 0xC4 would then be
    // negative and pass the ASCII test below.
    const auto byte = [&](qsizetype k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80)
        return 1;
    int length = 0;
    unsigned int value = 0;
    unsigned int least = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
        // The smallest value that needs this length; anything below it is overlong. C0 80 gives
        // value 0, under 0x80, and is refused.
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
        least = 0x10000;
    } else {
        // A continuation byte (0x80 to 0xBF) or 0xF8 and above cannot start a sequence.
        return 0;
    }
    // A sequence cut off by the end of the data is refused here, before the loop would read past
    // it.
    if (i + length > bytes.size())
        return 0;
    for (int k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: C4 8D gives 0x04, then (0x04 << 6) | 0x0D = 0x10D.
        value = (value << 6) | (byte(i + k) & 0x3F);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    return length;
}

// Gives -1 for anything but a hexadecimal digit. Both letter cases are read, though
// EscapeHistoryField writes upper case only.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A value that is not there becomes an empty field, which ParseNumber reads back as no value, so
// it stays distinct from a 0.
QByteArray Number(const std::optional<std::int64_t>& value)
{
    return value ? QByteArray::number(static_cast<qlonglong>(*value)) : QByteArray();
}

// "2027-01-02T23:45:12+01:00": ISO 8601 local time with its offset.
QByteArray IsoWithOffset(const QDateTime& time)
{
    if (!time.isValid())
        return {};
    const int offset = time.offsetFromUtc();
    // The sign is taken off before the division and written once in front: an offset of -12600
    // seconds is 210 minutes and gives "-03:30".
    const int minutes = std::abs(offset) / 60;
    const QString text = time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))
        + (offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        + QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
    return text.toUtf8();
}

// An empty field, text that is no number and a number beyond 64 bits all give no value.
std::optional<std::int64_t> ParseNumber(const QByteArray& field)
{
    if (field.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qlonglong value = field.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

// The column order of a header line; a header naming none of our columns
// counts as ours (the first line was damaged).
QList<QByteArray> ColumnsOf(const QByteArray& header)
{
    QByteArray line = header;
    // In a file with CR LF line ends the last name would otherwise read "picture\r" and match no
    // column.
    if (line.endsWith('\r'))
        line.chop(1);
    QList<QByteArray> columns;
    for (const QByteArray& name : line.split('\t'))
        columns.append(UnescapeHistoryField(name));
    // One known name is enough to accept the header. The names of other columns stay in the list,
    // because their positions count when lines are split and written.
    for (const char* known : kColumns)
        if (columns.contains(QByteArray(known)))
            return columns;
    return HistoryColumns();
}

PlatformError WriteFailure(const QString& path, int error)
{
    return PlatformError(QStringLiteral("Unable to write to %1").arg(QFileInfo(path).absoluteFilePath()),
        FailureReason::FromErrno(error));
}

// The whole file's bytes from an open descriptor.
bool ReadAll(int fd, qint64 size, QByteArray& bytes)
{
    // A size of 0 skips the loop and succeeds with no bytes.
    bytes.resize(static_cast<qsizetype>(size));
    qint64 done = 0;
    while (done < size) {
        // pread may return less than asked for, so the loop goes on from done until size bytes are
        // there.
        const ssize_t got = ::pread(fd, bytes.data() + done, static_cast<size_t>(size - done), done);
        if (got < 0 && errno == EINTR)
            continue;
        // A result of 0 means the file ended before the size the caller measured, which counts as
        // a failure.
        if (got <= 0)
            return false;
        done += got;
    }
    return true;
}

} // namespace

QList<QByteArray> HistoryColumns()
{
    QList<QByteArray> columns;
    for (const char* name : kColumns)
        columns.append(QByteArray(name));
    return columns;
}

// The result holds no raw tab or line break and is valid UTF-8, so it fits in one field of one
// line. Since a backslash is doubled, UnescapeHistoryField gives back the exact bytes: the text
// "\x41" is stored as "\\x41" and does not come back as "A".
QByteArray EscapeHistoryField(const QByteArray& bytes)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        const char c = bytes[i];
        if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\\') {
            out += "\\\\";
        } else {
            const int length = Utf8SequenceLength(bytes, i);
            if (length == 0) {
                const auto value = static_cast<unsigned char>(c);
                // A byte that belongs to no valid sequence is written alone, 0xFF as "\xFF", and
                // the scan resumes at the very next byte.
                out += "\\x";
                out += hex[value >> 4];
                out += hex[value & 0x0F];
                ++i;
                continue;
            }
            // A valid sequence is copied whole; the continue skips the single step at the end of
            // the loop, which would pass over one byte too many.
            out.append(bytes.constData() + i, length);
            i += length;
            continue;
        }
        ++i;
    }
    return out;
}

QByteArray UnescapeHistoryField(const QByteArray& field)
{
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const char c = field[i];
        // A backslash that ends the field has nothing to escape and stays as it is.
        if (c != '\\' || i + 1 >= field.size()) {
            out += c;
            continue;
        }
        const char next = field[i + 1];
        if (next == 't' || next == 'r' || next == 'n' || next == '\\') {
            out += next == 't' ? '\t' : next == 'r' ? '\r' : next == 'n' ? '\n' : '\\';
            ++i;
        } else if (next == 'x' && i + 3 < field.size() && HexValue(field[i + 2]) >= 0 && HexValue(field[i + 3]) >= 0) {
            out += static_cast<char>(HexValue(field[i + 2]) * 16 + HexValue(field[i + 3]));
            // Three here and one from the loop pass the four characters of "\x41".
            i += 3;
        } else {
            // An unknown or incomplete escape keeps its backslash, and the characters after it are
            // then read as ordinary text.
            out += c;
        }
    }
    return out;
}

// Fields follow the order of the given columns, not of kColumns, so a line fits the header its
// file already has. The line end is left to the caller.
QByteArray HistoryLine(const HistoryGame& game, const QList<QByteArray>& columns)
{
    static const QHash<QByteArray, int> indexOf = [] {
        QHash<QByteArray, int> index;
        for (int k = 0; k < kColumnCount; ++k)
            index.insert(QByteArray(kColumns[k]), k);
        return index;
    }();
    QByteArray line;
    for (int k = 0; k < columns.size(); ++k) {
        // The separator is written even around empty fields, because ParseHistory refuses a line
        // whose field count differs from the header's.
        if (k > 0)
            line += '\t';
        switch (indexOf.value(columns[k], -1)) {
        case Finished:
            line += IsoWithOffset(game.Finished);
            break;
        case N:
            line += QByteArray::number(game.GridSize);
            break;
        case Speed:
            line += QByteArray::number(game.Speed);
            break;
        case Seconds:
            line += Number(game.Seconds);
            break;
        case PlayMs:
            line += Number(game.PlayMs);
            break;
        case Hits:
            line += Number(game.Hits);
            break;
        case Clicks:
            line += Number(game.Clicks);
            break;
        case ReactionMs:
            line += Number(game.ReactionMs);
            break;
        case ReactionBestMs:
            line += Number(game.ReactionBestMs);
            break;
        case OneKey:
            line += game.OneKey ? '1' : '0';
            break;
        case Picture:
            line += EscapeHistoryField(game.Picture);
            break;
        default:
            break; // a column of another program's: empty
        }
    }
    return line;
}

// The first line sets the column order and is never read as a game. A line that cannot be used is
// counted in DamagedLines and the reading goes on.
HistoryRead ParseHistory(const QByteArray& bytes)
{
    HistoryRead read;
    if (bytes.isEmpty())
        return read;
    qsizetype end = bytes.indexOf('\n');
    const QList<QByteArray> columns = ColumnsOf(bytes.left(end < 0 ? bytes.size() : end));
    int where[kColumnCount];
    // The position of each known column in this file, or -1 when the header lacks it.
    for (int k = 0; k < kColumnCount; ++k)
        where[k] = static_cast<int>(columns.indexOf(QByteArray(kColumns[k])));
    if (end < 0)
        return read;
    // Only a guess at the number of lines to save reallocations; a wrong one does no harm.
    read.Games.reserve(static_cast<std::size_t>(bytes.size() / 64));
    qsizetype start = end + 1;
    while (start < bytes.size()) {
        end = bytes.indexOf('\n', start);
        // A last line without a line end is still read; start then lands past the end of the data
        // and the loop stops.
        if (end < 0)
            end = bytes.size();
        QByteArray line = bytes.mid(start, end - start);
        start = end + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        // Splitting comes before unescaping: a tab inside a picture's name is stored as a
        // backslash and a "t", so each raw tab is a separator.
        const QList<QByteArray> fields = line.split('\t');
        // A column the header lacks reads as an empty field, hence as no value.
        const auto field = [&](int column) {
            const int at = where[column];
            return at >= 0 && at < fields.size() ? fields[at] : QByteArray();
        };
        HistoryGame game;
        const std::optional<std::int64_t> n = ParseNumber(field(N));
        const std::optional<std::int64_t> speed = ParseNumber(field(Speed));
        game.PlayMs = ParseNumber(field(PlayMs));
        // Density, speed and play time are required; the other fields may be empty. A blank line
        // fails here too, and under a header without one of the three every line counts as
        // damaged.
        if (fields.size() != columns.size() || !n || !speed || !game.PlayMs) {
            ++read.DamagedLines;
            continue;
        }
        game.GridSize = static_cast<int>(*n);
        game.Speed = static_cast<int>(*speed);
        // A time that does not parse leaves Finished invalid but keeps the game; IsoWithOffset
        // writes such a time as an empty field.
        game.Finished = QDateTime::fromString(QString::fromUtf8(field(Finished)), Qt::ISODate);
        game.Seconds = ParseNumber(field(Seconds));
        game.Hits = ParseNumber(field(Hits));
        game.Clicks = ParseNumber(field(Clicks));
        game.ReactionMs = ParseNumber(field(ReactionMs));
        game.ReactionBestMs = ParseNumber(field(ReactionBestMs));
        game.OneKey = field(OneKey) == "1";
        game.Picture = UnescapeHistoryField(field(Picture));
        read.Games.push_back(std::move(game));
    }
    return read;
}

HistoryRead ReadHistory(const QString& path)
{
    const FileRead file = ReadRegularFile(path, kMaxReadBytes);
    switch (file.Outcome) {
    case FileReadOutcome::Read:
        return ParseHistory(file.Bytes);
    case FileReadOutcome::Missing:
        // No file yet is an empty history, not an error.
        return {};
    case FileReadOutcome::NotRegular:
        return {{}, 0, QStringLiteral("It is not a regular file.")};
    case FileReadOutcome::TooLarge:
        return {{}, 0, QStringLiteral("The file is larger than %1 bytes.").arg(kMaxReadBytes)};
    case FileReadOutcome::Failed:
        break;
    }
    return {{}, 0, file.Reason};
}

HistoryFile::HistoryFile(const QString& path)
    : path_(path)
{
}

void HistoryFile::Append(const HistoryGame& game)
{
    // The game is queued before the write, so when WriteKept throws it stays in unwritten_ and
    // goes out with the next successful write.
    unwritten_.push_back(game);
    WriteKept(QDeadlineTimer(PlayLockWait));
}

void HistoryFile::WriteUnwritten(QDeadlineTimer deadline)
{
    if (!unwritten_.empty())
        WriteKept(deadline);
}

// Writes every queued game in one go. Each failure throws before unwritten_ is cleared, so the
// queue survives for another try.
void HistoryFile::WriteKept(QDeadlineTimer deadline)
{
    // Another copy holding the folder longer: the lines are kept for later.
    const FolderLock lock(path_, deadline);
    if (!lock.AllowsWrite())
        throw FileBusyError(path_);
    const QByteArray name = QFile::encodeName(path_);
    // Reading is needed for the header and the last byte, and O_APPEND puts the write at the end
    // of the file. O_NONBLOCK keeps the open from waiting on something like a pipe, which the type
    // check below then refuses.
    const int fd = ::open(name.constData(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0)
        throw WriteFailure(path_, errno);
    // Nothing closes the descriptor by itself: a new exit added below has to call this first.
    const auto closeFile = [fd] { ::close(fd); };
    struct stat status;
    if (::fstat(fd, &status) != 0) {
        // Saved before the close, which may change errno.
        const int error = errno;
        closeFile();
        throw WriteFailure(path_, error);
    }
    const QString failure = QStringLiteral("Unable to write to %1").arg(QFileInfo(path_).absoluteFilePath());
    if (!S_ISREG(status.st_mode)) {
        closeFile();
        throw PlatformError(failure, FailureReason{FailureKind::NotRegularFile});
    }
    // The player's word, even for the superuser.
    if (!(status.st_mode & S_IWUSR)) {
        closeFile();
        throw PlatformError(failure, FailureReason{FailureKind::ReadOnlyFile});
    }

    // Under the lock no other copy appends, so what is read stays true.
    QByteArray existing;
    if (!ReadAll(fd, status.st_size, existing)) {
        const int error = errno;
        closeFile();
        throw WriteFailure(path_, error);
    }
    QByteArray bytes;
    QList<QByteArray> columns;
    // A new or empty file gets its header in the same write as its first games.
    if (existing.isEmpty()) {
        columns = HistoryColumns();
        bytes = columns.join('\t') + '\n';
    } else {
        const qsizetype headerEnd = existing.indexOf('\n');
        columns = ColumnsOf(existing.left(headerEnd < 0 ? existing.size() : headerEnd));
        // An unfinished last line is ended first, or the first new game would be joined to it and
        // both would be lost as one damaged line.
        if (!existing.endsWith('\n'))
            bytes += '\n';
    }
    for (const HistoryGame& kept : unwritten_)
        bytes += HistoryLine(kept, columns) + '\n';

    // One write: a copy that reads the file meanwhile (without the lock)
    // sees the lines whole or not at all.
    const ssize_t written = ::write(fd, bytes.constData(), static_cast<size_t>(bytes.size()));
    // A write that stops short sets no errno, so a full disk is reported for it.
    const int error = written < 0 ? errno : ENOSPC;
    closeFile();
    if (written != bytes.size()) {
        // A part written is a damaged line; the whole lines follow it at the next try.
        throw WriteFailure(path_, error);
    }
    unwritten_.clear();
    existing += bytes;
    // The count includes the header. Only the need is noted here; the file is shortened by
    // KeepBound, which takes the lock itself.
    boundDue_ = existing.count('\n') > MaxLines;
}

// Shortens the file when the last write found it too long. Where the lock, the read or the rewrite
// fails, boundDue_ stays set and the next call tries again.
void HistoryFile::KeepBound()
{
    if (!boundDue_)
        return;
    const FolderLock lock(path_, QDeadlineTimer(PlayLockWait));
    if (!lock.AllowsWrite())
        return; // tried again after the next game
    // Read again under this lock, since another copy may have added lines or shortened the file
    // after the flag was set.
    const FileRead file = ReadRegularFile(path_, kMaxReadBytes);
    if (file.Outcome != FileReadOutcome::Read)
        return;
    const QByteArray& existing = file.Bytes;
    // A last line without a line end counts as a line too.
    const qsizetype lines = existing.count('\n') + (existing.endsWith('\n') || existing.isEmpty() ? 0 : 1);
    if (lines <= MaxLines) {
        boundDue_ = false;
        return;
    }
    // The header and the newest lines, each as it stands.
    const qsizetype headerEnd = existing.indexOf('\n') + 1;
    qsizetype from = existing.size() - 1; // the last line end
    // Each step goes back one line end, and from ends on the one just before the oldest line kept.
    // For "h\na\nb\nc\n" and two kept lines it goes 7, 5, 3, so the text from 4 on, "b\nc\n",
    // stays. Reaching the header stops the walk, so the header is never copied twice.
    for (int kept = 0; kept < KeptLines && from > headerEnd; ++kept)
        from = existing.lastIndexOf('\n', from - 1);
    const QByteArray rewritten = existing.left(headerEnd) + existing.mid(from + 1);
    AtomicFileWriter writer(path_);
    // A bound that cannot be kept now is tried again after the next game;
    // every game is written all the same.
    if (!writer.Open())
        return;
    try {
        writer.Commit(rewritten);
        boundDue_ = false;
    } catch (const PlatformError&) {
    }
}

void HistoryFile::Clear()
{
    // Queued games go as well, or the next write would put games from before the clearing into the
    // emptied file. They are dropped even when the lock is then refused.
    unwritten_.clear();
    const FolderLock lock(path_, QDeadlineTimer(PlayLockWait));
    if (!lock.AllowsWrite())
        throw FileBusyError(path_);
    AtomicFileWriter writer(path_);
    if (!writer.Open())
        throw PlatformError(QStringLiteral("Unable to write to %1").arg(writer.FullPath()), writer.Reason());
    // The file stays, with the standard header alone, even if it had another column order. A
    // boundDue_ still set is dropped by KeepBound when it counts the lines.
    writer.Commit(HistoryColumns().join('\t') + '\n');
}
