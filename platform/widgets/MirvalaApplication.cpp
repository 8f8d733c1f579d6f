// The application object and its last-resort error handler.
#include "platform/widgets/MirvalaApplication.h"

#include "platform/widgets/ErrorBox.h"

MirvalaApplication::MirvalaApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool MirvalaApplication::notify(QObject* receiver, QEvent* event)
{
    // No exception may unwind through Qt's event loop. (Kept free of
    // std::function: this runs for every event of the program.)
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowCaughtError();
    }
    return false;
}
