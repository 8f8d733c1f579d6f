// Ends the program from outside as its Exit command does, without its close
// question: on a termination signal or at the end of the desktop session, the
// application's event loops end with status 0 and whatever runs after the
// main loop (writing the settings) runs as after Exit.
#pragma once

#include "platform/TerminationSignals.h"

#include <QObject>

class OutsideEnd : public QObject {
    Q_OBJECT
public:
    // Needs the application object; watches from now on, also before the
    // main loop runs.
    explicit OutsideEnd(QObject* parent = nullptr);

private:
    // Ends every running event loop, and the main loop even when it has not
    // started yet.
    void EndProgram();

    TerminationSignals signals_;
    bool mainLoopEnded_ = false;
};
