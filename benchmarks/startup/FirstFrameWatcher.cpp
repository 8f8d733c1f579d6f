// First paint of the central widget, then the flush, then the printout and quit.
#include "FirstFrameWatcher.h"

#include "StartupStamps.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>

FirstFrameWatcher::FirstFrameWatcher(QMainWindow& window, const char* label)
    : QObject(&window)
    , label_(label)
{
    QWidget* watched = window.centralWidget() ? window.centralWidget() : &window;
    watched->installEventFilter(this);
}

bool FirstFrameWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && !painted_) {
        painted_ = true;
        StampStartup("first_paint");
        QTimer::singleShot(0, this, [this] { FrameDrawn(); });
    }
    return QObject::eventFilter(watched, event);
}

void FirstFrameWatcher::FrameDrawn()
{
    PrintStartupStamps(label_, MsSinceLaunch());
    // Not quit(): in Qt 6 that asks every window to close first, and the
    // game's close question would hold the probe open.
    QCoreApplication::exit(0);
}
