// The history file: its fields and escapes, a header in any order, the line a
// game leaves, the bound with its damaged lines kept, the retry of lines not
// written, two processes appending at once and a folder that refuses writes.
#include "settings/HistoryFile.h"

#include "FileSizeLimit.h"
#include "platform/PlatformError.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Checks the history file by what lands on disk, byte for byte, and by what ReadHistory makes of
// it. The tests write into a temporary folder through HistoryFile, whose work is split over
// separate calls: Append writes a game's line, or throws and keeps it, KeepBound trims a file
// grown too long, and WriteUnwritten tries kept lines again. Game supplies a fixed record, so
// expected lines can stand here as literals. Where a second writer or another user is needed, the
// tests start the program HISTORY_APPEND_TOOL. The header below is spelled out by hand, so a
// column renamed or moved in the writer fails here.
const QByteArray kHeader =
    "finished\tn\tspeed\tseconds\tplay_ms\thits\tclicks\treaction_ms\treaction_best_ms\tone_key\tpicture";

// Opened without the Text flag, so "\r\n" arrives unchanged. The check is an EXPECT because
// gtest's ASSERT macros return nothing and cannot stand in a function that returns a value; a file
// that does not open thus yields empty bytes and a failed test.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// The file's inode: a replacement gives a new one, an append keeps it.
ino_t FileNode(const QString& path)
{
    struct stat status = {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    return status.st_ino;
}

// An ASSERT that fails here leaves only this helper, and the test goes on. The QFile closes at the
// end of the scope, so the bytes are in the file before the caller opens it again.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Only the play time and the picture vary. Seconds comes from an integer division, so 61234 ms is
// written as 61.
HistoryGame Game(std::int64_t playMs, const QByteArray& picture = "ZVRK0017")
{
    HistoryGame game;
    // A fixed offset of 3600 seconds makes the line read "+01:00" whatever the time zone of the
    // machine.
    game.Finished = QDateTime(QDate(2027, 1, 2), QTime(23, 45, 12), QTimeZone(3600));
    game.GridSize = 5;
    game.Speed = 500;
    game.Seconds = playMs / 1000;
    game.PlayMs = playMs;
    game.Hits = 25;
    game.Clicks = 27;
    game.ReactionMs = 402;
    game.ReactionBestMs = 251;
    game.Picture = picture;
    return game;
}

TEST(HistoryField, EscapesWhatWouldBreakALineAndEveryByteThatIsNotUtf8)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QByteArray written;
    };
    // Each byte that is not part of valid UTF-8 is escaped by itself, as \x and two capital hex
    // digits. F4 90 80 80 would decode to U+110000, one past the last code point, so all four
    // bytes are escaped. In the last case the backslash is doubled, which lets a name that really
    // holds the characters \x41 come back as those four and not as "A".
    const Case cases[] = {
        {"plain", "ZVRK0017", "ZVRK0017"},
        {"tab, CR, LF, backslash", "a\tb\rc\nd\\e", "a\\tb\\rc\\nd\\\\e"},
        {"UTF-8 kept", "Ch\xC3\xA2teau \xF0\x9F\x8C\xB8.jpg", "Ch\xC3\xA2teau \xF0\x9F\x8C\xB8.jpg"},
        {"a Latin-1 byte", "caf\xE9.jpg", "caf\\xE9.jpg"},
        {"a lone continuation byte", "\x80", "\\x80"},
        {"an overlong slash", "\xC0\xAF", "\\xC0\\xAF"},
        {"an encoded surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        {"cut short at the end", "a\xE2\x82", "a\\xE2\\x82"},
        {"a backslash before x", "\\x41", "\\\\x41"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both directions are checked, so an escape that cannot be undone fails as well.
        EXPECT_EQ(EscapeHistoryField(c.bytes), c.written);
        EXPECT_EQ(UnescapeHistoryField(c.written), c.bytes);
    }
    // What the writer never makes stands as it is.
    EXPECT_EQ(UnescapeHistoryField("a\\qb\\x4"), QByteArray("a\\qb\\x4"));
}

TEST(HistoryFile, ANewFileGetsTheHeaderThenOneLineAGame)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QLatin1String(HistoryFileName));
    HistoryFile history(path);
    history.Append(Game(61234, "tab\there.jpg"));
    HistoryGame noReaction = Game(70000);
    // A game without reaction times leaves both fields empty but keeps their tabs: "25", "27", two
    // empty fields, then the "1" of OneKey.
    noReaction.ReactionMs.reset();
    noReaction.ReactionBestMs.reset();
    noReaction.OneKey = true;
    // The offset is negative and not a whole hour: -(4 * 3600 + 30 * 60) is -16200 seconds,
    // written "-04:30".
    noReaction.Finished = QDateTime(QDate(2027, 7, 1), QTime(8, 0, 5), QTimeZone(-(4 * 3600 + 30 * 60)));
    history.Append(noReaction);
    EXPECT_EQ(FileBytes(path),
        kHeader + "\n" + "2027-01-02T23:45:12+01:00\t5\t500\t61\t61234\t25\t27\t402\t251\t0\ttab\\there.jpg\n"
            + "2027-07-01T08:00:05-04:30\t5\t500\t70\t70000\t25\t27\t\t\t1\tZVRK0017\n");

    const HistoryRead read = ReadHistory(path);
    // An ASSERT, since the lines below index into the games and must not run with fewer than two.
    ASSERT_EQ(read.Games.size(), 2u);
    EXPECT_EQ(read.DamagedLines, 0);
    EXPECT_EQ(read.Games[0].Picture, QByteArray("tab\there.jpg"));
    EXPECT_EQ(read.Games[0].PlayMs, 61234);
    EXPECT_EQ(read.Games[0].ReactionMs, 402);
    // The offset has to survive the reading: 23:45:12 at +01:00 is 22:45:12 UTC.
    EXPECT_EQ(read.Games[0].Finished.toUTC(), QDateTime(QDate(2027, 1, 2), QTime(22, 45, 12), QTimeZone::utc()));
    EXPECT_FALSE(read.Games[1].ReactionMs);
    EXPECT_TRUE(read.Games[1].OneKey);
}

TEST(HistoryFile, ColumnsAreFoundByTheHeadersNamesAndTheFilesOrderIsWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QLatin1String(HistoryFileName));
    // The columns stand in another order, one of them is unknown to the game and several are left
    // out.
    WriteBytes(path, "picture\tmood\tplay_ms\tspeed\tn\nZVRK0001\thappy\t9000\t300\t7\n");
    HistoryFile history(path);
    history.Append(Game(8000));
    // The new line follows the header already in the file: picture first, an empty field under
    // "mood", then 8000, 500 and 5. The older line and its unknown value stay untouched.
    EXPECT_EQ(FileBytes(path),
        QByteArray("picture\tmood\tplay_ms\tspeed\tn\nZVRK0001\thappy\t9000\t300\t7\nZVRK0017\t\t8000\t500\t5\n"));
    const HistoryRead read = ReadHistory(path);
    ASSERT_EQ(read.Games.size(), 2u);
    EXPECT_EQ(read.Games[0].GridSize, 7);
    EXPECT_EQ(read.Games[0].Speed, 300);
    EXPECT_EQ(read.Games[0].PlayMs, 9000);
    EXPECT_EQ(read.Games[0].Picture, QByteArray("ZVRK0001"));
    // A value whose column is not in the header reads as unset, not as zero.
    EXPECT_FALSE(read.Games[0].Hits);
}

TEST(HistoryFile, AFileWithoutItsLastLineEndGetsOneBeforeTheGame)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QLatin1String(HistoryFileName));
    // The last line breaks off in its third field and has no line end, as after a write cut short.
    WriteBytes(path, kHeader + "\n2027-01-01T10:00:00+01:00\t5\t50");
    HistoryFile(path).Append(Game(5000));
    const QByteArray bytes = FileBytes(path);
    // Without the added line end the game would be glued to the fragment and both would be lost.
    // The fragment is not completed or removed; it is counted as damaged below.
    EXPECT_TRUE(
        bytes.startsWith(kHeader + "\n2027-01-01T10:00:00+01:00\t5\t50\n2027-01-02T23:45:12+01:00\t5\t500\t5\t"))
        << bytes.toStdString();
    const HistoryRead read = ReadHistory(path);
    EXPECT_EQ(read.Games.size(), 1u);
    EXPECT_EQ(read.DamagedLines, 1);
}

// A file of the header and `lines` lines, every seventh one damaged in its
// own way, so the rewrite must keep bytes it cannot read.
QByteArray FileOfLines(int lines)
{
    QByteArray bytes = kHeader + "\n";
    for (int k = 0; k < lines; ++k) {
        // Remainder 3 gives bytes that are not UTF-8 and a "\r" before the line end, remainder 5
        // an empty line, and the other five a readable game whose play_ms is k, so that a line can
        // be told from its neighbours.
        switch (k % 7) {
        case 3:
            bytes += "damaged \xFF\xFE line " + QByteArray::number(k) + "\r\n";
            break;
        case 5:
            bytes += "\n";
            break;
        default:
            bytes += "2027-01-01T10:00:00+01:00\t5\t500\t1\t" + QByteArray::number(k) + "\t\t\t\t\t0\tZVRK0000\n";
        }
    }
    return bytes;
}

TEST(HistoryFile, PastElevenThousandLinesTheNewestTenThousandAreKeptByteForByte)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QLatin1String(HistoryFileName));
    // 11,000 lines with the header and the game: no rewrite yet.
    WriteBytes(path, FileOfLines(HistoryFile::MaxLines - 2));
    HistoryFile history(path);
    history.Append(Game(1));
    // Taken after the append, as the baseline: as long as the inode stays the same, the file was
    // not replaced.
    const ino_t appendedTo = FileNode(path);
    history.KeepBound();
    const QByteArray full = FileBytes(path);
    EXPECT_EQ(full.count('\n'), HistoryFile::MaxLines);
    EXPECT_EQ(FileNode(path), appendedTo) << "a file within the bound was replaced";

    // One more passes the bound: the header and the newest 10,000 stay.
    history.Append(Game(2));
    // Append may leave the file one line over the bound; only KeepBound trims it.
    EXPECT_EQ(FileBytes(path).count('\n'), HistoryFile::MaxLines + 1) << "the game itself waits for no rewrite";
    EXPECT_EQ(FileNode(path), appendedTo);
    history.KeepBound();
    const ino_t rewritten = FileNode(path);
    EXPECT_NE(rewritten, appendedTo) << "the bound was not kept by a replacement";
    const QByteArray bound = FileBytes(path);
    // Kept once, the bound is not kept again until a game passes it anew.
    history.KeepBound();
    EXPECT_EQ(FileNode(path), rewritten);
    EXPECT_TRUE(FileBytes(path) == bound);
    // What the file held before the trim, rebuilt from the earlier bytes and the second game's
    // line, because the trimmed file no longer has it.
    const QByteArray before = full + HistoryLine(Game(2), HistoryColumns()) + "\n";
    QByteArray expected = kHeader + "\n";
    // The 11,001 line ends give 11,002 parts, the header being part 0. The loop runs from 11002 -
    // 1 - 10000 = 1001 to 11000, so parts 1 to 1000, the oldest lines, are the ones dropped.
    const QList<QByteArray> lines = before.split('\n');
    // split leaves an empty part after the last line end.
    for (qsizetype k = lines.size() - 1 - HistoryFile::KeptLines; k < lines.size() - 1; ++k)
        expected += lines[k] + "\n";
    EXPECT_EQ(bound.count('\n'), HistoryFile::KeptLines + 1);
    // Compared inside EXPECT_TRUE, so that a failure does not print both files in full.
    EXPECT_TRUE(bound == expected) << "the rewrite changed a kept line";
    // 10993 is 7 * 1570 + 3, so this is a damaged line among those kept; its odd bytes and its
    // "\r" must come through the rewrite.
    EXPECT_TRUE(bound.contains("damaged \xFF\xFE line 10993\r\n"));
    EXPECT_TRUE(bound.endsWith(HistoryLine(Game(2), HistoryColumns()) + "\n"));
    // No temporary file is left.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(HistoryFile, LinesNotWrittenAreKeptAndWrittenWithTheNextGame)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QLatin1String(HistoryFileName));
    HistoryFile history(path);
    history.Append(Game(1000));
    // The size with one whole line in the file, from which the limit below is counted.
    const qint64 size = QFileInfo(path).size();
    {
        // The disk fills after ten more bytes: a part of the line is written.
        const FileSizeLimit full(static_cast<rlim_t>(size + 10));
        // The line that failed is queued in the object, although its first bytes are already in
        // the file.
        EXPECT_THROW(history.Append(Game(2000)), PlatformError);
        EXPECT_EQ(history.UnwrittenCount(), 1);
        try {
            // The file already stands at the limit, so this game joins the queue behind the first.
            // A try block replaces EXPECT_THROW because the message is examined too.
            history.Append(Game(3000));
            ADD_FAILURE() << "the write should fail";
        } catch (const PlatformError& error) {
            EXPECT_TRUE(error.Message().startsWith(QStringLiteral("Unable to write to ")));
            EXPECT_TRUE(error.Message().endsWith(path));
            ASSERT_EQ(error.Reasons().size(), 1);
        }
        EXPECT_EQ(history.UnwrittenCount(), 2);
    }
    // The limit's scope has ended, so the queue can now be written, and in the order the games
    // were played: 2000 before 3000.
    history.WriteUnwritten(QDeadlineTimer(ExitLockWait));
    EXPECT_EQ(history.UnwrittenCount(), 0);
    const HistoryRead read = ReadHistory(path);
    ASSERT_EQ(read.Games.size(), 3u);
    EXPECT_EQ(read.Games[1].PlayMs, 2000);
    EXPECT_EQ(read.Games[2].PlayMs, 3000);
    // The part written stays as a damaged line of its own.
    EXPECT_EQ(read.DamagedLines, 1);
}

TEST(HistoryFile, TwoProcessesAppendingAtOnceLoseNoLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QLatin1String(HistoryFileName));
    constexpr int kEach = 300;
    QProcess first;
    QProcess second;
    // start does not wait for the program to end, so both processes run side by side on a file
    // that does not exist yet.
    first.start(QStringLiteral(HISTORY_APPEND_TOOL), {path, QString::number(kEach), QStringLiteral("a")});
    second.start(QStringLiteral(HISTORY_APPEND_TOOL), {path, QString::number(kEach), QStringLiteral("b")});
    ASSERT_TRUE(first.waitForFinished(60000));
    ASSERT_TRUE(second.waitForFinished(60000));
    ASSERT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
    ASSERT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();

    const QByteArray bytes = FileBytes(path);
    // Each process may find the file missing, yet only one may write the header.
    EXPECT_EQ(bytes.count(kHeader), 1) << "one header, at the top";
    EXPECT_TRUE(bytes.startsWith(kHeader + "\n"));
    const HistoryRead read = ReadHistory(path);
    EXPECT_EQ(read.DamagedLines, 0);
    ASSERT_EQ(read.Games.size(), 2u * kEach);
    // The number expected next from each process. The two may interleave in any way, but each
    // one's own lines must come as 0, 1, 2 and so on, so a line lost, doubled or out of order
    // fails.
    int next[2] = {0, 0};
    for (const HistoryGame& game : read.Games) {
        const int who = game.Picture.startsWith('a') ? 0 : 1;
        EXPECT_EQ(game.Picture, QByteArray(who == 0 ? "a-" : "b-") + QByteArray::number(next[who]));
        ++next[who];
    }
}

TEST(HistoryFile, AFolderThatCannotBeWrittenKeepsTheGame)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkdir(folder));
    // The mode is set outright because the one mkdir gives depends on the umask.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    const QString path = folder + QLatin1Char('/') + QLatin1String(HistoryFileName);
    // Root writes anywhere: the writer is then another user, to whom the
    // folder is closed. Otherwise the folder is closed to this user.
    QProcess tool;
    if (::geteuid() == 0) {
        tool.start(QStringLiteral("setpriv"),
            {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
                QStringLiteral(HISTORY_APPEND_TOOL), path, QStringLiteral("1"), QStringLiteral("x")});
    } else {
        // Without the write permission no file can be created in the folder.
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
        tool.start(QStringLiteral(HISTORY_APPEND_TOOL), {path, QStringLiteral("1"), QStringLiteral("x")});
    }
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 1);
    // (A folder the other user cannot even open is written unlocked, which
    // the lock says on a line of its own first.)
    EXPECT_TRUE(tool.readAllStandardError().contains("Unable to write to " + QFile::encodeName(path)));
    EXPECT_FALSE(QFile::exists(path));
    ::chmod(QFile::encodeName(folder).constData(), 0755);

    // In this process: a file where the folder should be.
    const QString file = dir.filePath(QStringLiteral("plain"));
    // A path that leads through a plain file fails for every user, root included, so this part
    // needs no other user.
    WriteBytes(file, "x");
    HistoryFile history(file + QLatin1Char('/') + QLatin1String(HistoryFileName));
    EXPECT_THROW(history.Append(Game(1000)), PlatformError);
    EXPECT_EQ(history.UnwrittenCount(), 1);
}

TEST(HistoryFile, AReadOnlyFileIsNotWrittenEvenByTheSuperuser)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QLatin1String(HistoryFileName));
    WriteBytes(path, kHeader + "\n");
    // Permission bits do not stop root from opening a file for writing, so when the tests run as
    // root this passes only if HistoryFile itself heeds the mode.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    HistoryFile history(path);
    EXPECT_THROW(history.Append(Game(1000)), PlatformError);
    EXPECT_EQ(FileBytes(path), kHeader + "\n");
}

TEST(HistoryFile, ClearLeavesTheHeaderAndForgetsLinesNotWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QLatin1String(HistoryFileName));
    HistoryFile history(path);
    history.Append(Game(1000));
    history.Append(Game(2000));
    history.Clear();
    // Clearing keeps the header line, so the file remains a valid history without games.
    EXPECT_EQ(FileBytes(path), kHeader + "\n");
    EXPECT_TRUE(ReadHistory(path).Games.empty());
}

TEST(HistoryFile, AMissingFileHasNoGamesAndNoError)
{
    const HistoryRead read = ReadHistory(QStringLiteral("/nonexistent-folder-of-mirvala/history.tsv"));
    EXPECT_TRUE(read.Games.empty());
    // A missing file is the normal state before the first game and must not be reported as a
    // failed read.
    EXPECT_TRUE(read.Error.isEmpty());
}

} // namespace
