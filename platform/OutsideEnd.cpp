// The program's reaction to a request from outside to end.
#include "platform/OutsideEnd.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSessionManager>

OutsideEnd::OutsideEnd(QObject* parent)
    : QObject(parent)
{
    connect(&signals_, &TerminationSignals::Received, this, [this](int) { EndProgram(); });
    // The desktop session ends: the session manager asks the program to keep
    // its data now; nothing guarantees a signal afterwards, so the program
    // ends here and its settings are written after the main loop.
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(gui, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { EndProgram(); });
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] { mainLoopEnded_ = true; });
}

void OutsideEnd::EndProgram()
{
    // exit() ends every loop running now, a box's or the dialog's nested one
    // included; a loop that only starts later (the main loop after a start-up
    // box) would run on, so the end is posted once more for it. A box shown
    // after the main loop (a settings file that cannot be written) is left to
    // the player; a further request ends that one too.
    QCoreApplication::exit(0);
    if (mainLoopEnded_)
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!mainLoopEnded_)
                QCoreApplication::exit(0);
        },
        Qt::QueuedConnection);
}
