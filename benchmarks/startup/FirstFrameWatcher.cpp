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
        // Ahead of whatever else this paint queued, so that work is not
        // counted as the frame's.
        QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::HighEventPriority);
    }
    return QObject::eventFilter(watched, event);
}

bool FirstFrameWatcher::event(QEvent* event)
{
    if (event->type() == QEvent::User) {
        FrameDrawn();
        return true;
    }
    return QObject::event(event);
}

void FirstFrameWatcher::FrameDrawn()
{
    const double firstFrameMs = MsSinceLaunch();
    // Work the program queued at its first paint runs before this zero-time
    // timer: stamping it shows that work and proves it happened after the
    // frame, not before.
    QTimer::singleShot(0, this, [this, firstFrameMs] {
        StampStartup("after_frame_work");
        PrintStartupStamps(label_, firstFrameMs);
        // The probe may stay a while (MIRVALA_PROBE_LINGER_MS), so that what
        // the frame work set going is counted in its peak memory too.
        const int lingerMs = qEnvironmentVariableIntValue("MIRVALA_PROBE_LINGER_MS");
        // Not quit(): in Qt 6 that asks every window to close first, and the
        // program's close question, if it has one, would hold the probe open.
        QTimer::singleShot(lingerMs, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
    });
}
