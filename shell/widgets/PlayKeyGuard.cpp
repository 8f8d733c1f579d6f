// The play keys' guard over the boxes that end a game.
#include "shell/widgets/PlayKeyGuard.h"

#include "shell/widgets/PlayKey.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>

PlayKeyGuard::PlayKeyGuard(bool active, int ignoredMs)
    : active_(active)
    , ignoredMs_(ignoredMs)
{
    if (active_)
        qApp->installEventFilter(this);
}

PlayKeyGuard::~PlayKeyGuard()
{
    if (active_)
        qApp->removeEventFilter(this);
}

bool PlayKeyGuard::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        // A box or a dialog; a tool tip or a menu is nothing to read.
        if (qobject_cast<QDialog*>(watched))
            shown_.start();
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (!IsPlayKey(*key))
            break;
        const bool repeat = event->type() == QEvent::KeyPress ? repeats_.IsRepeat(*key) : key->isAutoRepeat();
        repeats_.Note(*key);
        if (repeat || !shown_.isValid() || shown_.elapsed() < ignoredMs_)
            return true;
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
