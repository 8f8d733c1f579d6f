// The board's description for a screen reader.
#include "shell/ScreenReaderTexts.h"

#include "game/GameEngine.h"
#include "game/GamePorts.h"

namespace {

// Each placeholder once, in one pass over the translation, so a number put in
// is never read as a placeholder itself.
QString FillCount(const QString& format, int uncovered, int all)
{
    QString text;
    bool uncoveredDone = false, allDone = false;
    for (int i = 0; i < format.size(); ++i) {
        if (format[i] == u'%' && i + 1 < format.size()) {
            if (format[i + 1] == u'1' && !uncoveredDone) {
                text += QString::number(uncovered);
                uncoveredDone = true;
                ++i;
                continue;
            }
            if (format[i + 1] == u'2' && !allDone) {
                text += QString::number(all);
                allDone = true;
                ++i;
                continue;
            }
        }
        text += format[i];
    }
    return text;
}

} // namespace

QString BoardDescription(const GameEngine& engine, TextCatalogue& texts)
{
    const Board& board = engine.GameBoard();
    const int side = board.LaidSize();
    QString description = FillCount(texts.Text(TextId::SBoardUncovered), board.RevealedCount(), side * side);
    QString state;
    if (engine.State() == TGameState::Pausa)
        state = texts.Text(TextId::SBoardPaused);
    else if (engine.State() == TGameState::Hotovo)
        state = texts.Text(TextId::SBoardFinished);
    if (!state.isEmpty())
        description += QStringLiteral(", ") + state;
    return description;
}
