// The main window as the game session sees it: the game's window port, plus
// the game timer's speed, the room for the board, the board's repaints
// and the language shown in the menu.
#pragma once

#include "game/GamePorts.h"

#include <functional>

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
    // Runs `work` once what the board shows now is on the screen: at once,
    // except while a press is handled, whose cell goes to the screen before
    // anything else the press does (the queued work then runs in its order).
    virtual void AfterBoardShown(std::function<void()> work) = 0;
    // A language switch succeeded: the menu marks item `index` and the help
    // command shows helpFile from now on.
    virtual void ShowLanguage(int index, const QString& helpFile) = 0;
};
