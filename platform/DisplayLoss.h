// The end of the program when its display goes away: an X server that dies or
// a Wayland compositor that crashes takes the connection with it, and Qt's
// platform plugin then logs one warning and ends the process itself (xcb with
// exit(1) from inside the main thread's event processing, Wayland from its
// event thread). Nothing can be shown any more, but the player's files can
// still be written: the guard watches Qt's log for that warning, runs its
// task on the main thread (handed over from Qt's thread, which waits), and
// ends the program with status 0 at once, so no destructor runs over a
// window system that is gone.
#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

// Whether a message of Qt's log says the display connection broke.
bool IsDisplayLossMessage(QtMsgType type, const QString& message);

class DisplayLossGuard {
public:
    // `atLoss` runs once, on the main thread, when the display is lost there.
    // It must not touch a window, a widget or anything else that needs the
    // display; an exception it raises is written to the standard error.
    explicit DisplayLossGuard(std::function<void()> atLoss);
    ~DisplayLossGuard();
    DisplayLossGuard(const DisplayLossGuard&) = delete;
    DisplayLossGuard& operator=(const DisplayLossGuard&) = delete;
};
