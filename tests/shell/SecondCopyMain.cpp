// Another copy of the game on the same program folder, in a process of its
// own, driven line by line over its standard input: each command is answered
// with one line on its standard output, so the test and this copy take turns
// without guessing at times. Its play clock moves only when a game is played.
//
//   win <extra ms>  plays the running game to its end (the extra time before
//                   the finishing beat), saves a record as the window does:
//                   "record <ms> saved|unsaved" or "none"
//   speed <ms>      sets the speed and lays a new game: "speed"
//   table           the table the best-times window shows now: "table" and
//                   the rows "N<n>Speed<s>=<ms>", or "table empty"
//   clear           the player's clear: "cleared saved|unsaved"
//   exit            the exit's writes: "exited" or "error <message>"
#include "GameSessionFixture.h"

#include "platform/PlatformError.h"

#include <QApplication>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

constexpr std::uint32_t BeatMs = 500;

void Reply(const QString& line)
{
    std::cout << line.toStdString() << std::endl;
}

// The fixture's way of playing: hits every lit cell of the 160 x 120 board;
// the record the finishing beat set, as the session told the window.
std::optional<PlaySetting> PlayToTheEnd(
    GameSession& session, RecordingWindow& window, SteppedClock& clock, std::uint32_t extraMs)
{
    const Board& board = session.Engine().GameBoard();
    const int n = board.GridSize;
    for (int guard = 0; guard < 10000 && !board.IsComplete(); ++guard) {
        clock.Advance(BeatMs);
        session.Engine().TimerTimer();
        if (board.CellLit)
            PressAt(session, board.LitCol * 160 / n + 160 / n / 2, board.LitRow * 120 / n + 120 / n / 2);
    }
    const std::size_t told = window.records.size();
    clock.Advance(BeatMs + extraMs);
    session.Engine().TimerTimer();
    return window.records.size() == told ? std::nullopt : std::optional<PlaySetting>(window.records.back());
}

QString Saved(const GameSession& session)
{
    return session.BestTimesUnsaved() ? QStringLiteral("unsaved") : QStringLiteral("saved");
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2)
        return 2;
    RecordingWindow window;
    SteppedClock clock{2000000};
    GameSession session(ProgramLocations::BesideProgram(QFile::decodeName(argv[1])), window, clock);
    session.Start();
    Reply(QStringLiteral("started"));
    std::string line;
    while (std::getline(std::cin, line)) {
        const QString command = QString::fromStdString(line).trimmed();
        if (command.startsWith(QLatin1String("win"))) {
            const std::uint32_t extra = command.section(QLatin1Char(' '), 1, 1).toUInt();
            const std::optional<PlaySetting> record = PlayToTheEnd(session, window, clock, extra);
            if (!record) {
                session.Engine().PrepareBoard(true);
                Reply(QStringLiteral("none"));
                continue;
            }
            try {
                session.SaveBestTimes();
            } catch (const PlatformError&) {
            }
            const std::uint32_t ms = session.BestTimes().Find(*record)->Ms;
            session.Engine().PrepareBoard(true);
            Reply(QStringLiteral("record %1 %2").arg(ms).arg(Saved(session)));
        } else if (command.startsWith(QLatin1String("speed"))) {
            session.SetSpeed(command.section(QLatin1Char(' '), 1, 1).toInt());
            session.Engine().PrepareBoard(true);
            Reply(QStringLiteral("speed"));
        } else if (command == QLatin1String("table")) {
            session.ReloadBestTimes();
            QStringList rows;
            for (const BestTime& row : session.BestTimes().Rows())
                rows << QStringLiteral("N%1Speed%2=%3").arg(row.Setting.GridSize).arg(row.Setting.Speed).arg(row.Ms);
            Reply(QStringLiteral("table ") + (rows.isEmpty() ? QStringLiteral("empty") : rows.join(QLatin1Char(' '))));
        } else if (command == QLatin1String("clear")) {
            try {
                session.ClearBestTimes();
            } catch (const PlatformError&) {
            }
            Reply(QStringLiteral("cleared ") + Saved(session));
        } else if (command == QLatin1String("exit")) {
            try {
                session.WriteSettingsAtExit();
                Reply(QStringLiteral("exited"));
            } catch (const PlatformError& error) {
                Reply(QStringLiteral("error ") + error.FullMessage().replace(QLatin1Char('\n'), QLatin1String(" | ")));
            }
            return 0;
        } else {
            Reply(QStringLiteral("unknown ") + command);
        }
    }
    return 0;
}
