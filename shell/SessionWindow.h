// The main window as the game session sees it: the game's window port, plus
// the game timer's speed, the room for the board, the board's repaints,
// a new best time and the language shown in the menu.
#pragma once

#include "game/GamePorts.h"

#include <QRect>
#include <QSize>
#include <QString>

class SessionWindow : public GameWindow {
public:
    // Gives the game timer its speed: its interval in milliseconds.
    virtual void SetGameTimerSpeed(int speed) = 0;
    // Room the desktop leaves the board; larger pictures are scaled to fit it.
    virtual QSize LargestBoardSize() const = 0;
    // The board image changed inside area.
    virtual void BoardChanged(const QRect& area) = 0;
    // A finished game set the best time of `setting`, whose row the session's
    // table now holds: the window has the session write the table, then
    // shows it with that row marked.
    virtual void RecordSet(const PlaySetting& setting) = 0;
    // A language switch succeeded: the menu marks item `index` and the help
    // command shows helpFile from now on.
    virtual void ShowLanguage(int index, const QString& helpFile) = 0;
};
