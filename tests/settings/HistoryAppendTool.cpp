// Appends games to a history file from a process of its own, as a second copy
// of the game does: history_append_tool <file> <count> <tag>. Each game's
// picture is "<tag>-<k>". Ends with status 1 and the error on the first
// failure.
#include "settings/HistoryFile.h"

#include "platform/PlatformError.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: history_append_tool <file> <count> <tag>\n");
        return 2;
    }
    HistoryFile file(QString::fromLocal8Bit(argv[1]));
    const int count = QByteArray(argv[2]).toInt();
    for (int k = 0; k < count; ++k) {
        HistoryGame game;
        game.Finished = QDateTime::currentDateTime();
        game.GridSize = 5;
        game.Speed = 500;
        game.PlayMs = 10000 + k;
        game.Seconds = 10;
        game.Picture = QByteArray(argv[3]) + "-" + QByteArray::number(k);
        try {
            file.Append(game);
        } catch (const PlatformError& error) {
            std::fprintf(stderr, "%s\n", error.FullMessage().toLocal8Bit().constData());
            return 1;
        }
    }
    return 0;
}
