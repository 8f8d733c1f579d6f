// Catching the platform plugin's last warning before it ends the process.
#include "platform/DisplayLoss.h"

#include "platform/FolderLock.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <thread>

namespace {

QtMessageHandler previousHandler = nullptr;
std::function<void()>* task = nullptr;
bool taskRan = false;

void PassOn(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (previousHandler)
        previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// The task, then the end with status 0, as after Exit.
[[noreturn]] void EndAfterLoss()
{
    taskRan = true;
    try {
        if (task && *task)
            (*task)();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "mirvala: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "mirvala: an unknown error after the display was lost\n");
    }
    std::fflush(stdout);
    std::fflush(stderr);
    // _Exit, not exit: the static destructors would tear down Qt's window
    // system objects and the sound thread's under it, as Qt's own exit(1) does.
    std::_Exit(0);
}

bool OnMainThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void WatchForLoss(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    PassOn(type, context, message);
    if (!IsDisplayLossMessage(type, message) || !task)
        return;
    // xcb finds the broken connection on the main thread, where the task's
    // data lives: the task runs at once.
    if (OnMainThread()) {
        if (!taskRan)
            EndAfterLoss();
        return;
    }
    // Wayland finds it on Qt's event thread, which ends the process as soon
    // as this returns. The task goes to the main thread instead (the game's
    // data is never touched from here), and this thread holds Qt's end back
    // while the main thread writes and ends the program: as long as the
    // exit's writes may wait for another copy's lock, and a second more.
    // Should the main thread not get to it in time, Qt's own end follows, as
    // without the guard.
    static std::atomic<bool> handedOver{false};
    if (handedOver.exchange(true))
        return;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            if (task && !taskRan)
                EndAfterLoss();
        },
        Qt::QueuedConnection);
    std::this_thread::sleep_for(ExitLockWait + std::chrono::seconds(1));
}

} // namespace

bool IsDisplayLossMessage(QtMsgType type, const QString& message)
{
    if (type != QtWarningMsg && type != QtCriticalMsg && type != QtFatalMsg)
        return false;
    // Qt 6's words: xcb "The X11 connection broke (error N). Did the X11
    // server die?" (or ": <reason> (code N)" through Xlib), Wayland "The
    // Wayland connection broke. Did the Wayland compositor die?" or "... experienced a fatal error".
    return message.startsWith(QLatin1String("The X11 connection broke"))
        || message.startsWith(QLatin1String("The Wayland connection broke"))
        || message.startsWith(QLatin1String("The Wayland connection experienced a fatal error"));
}

DisplayLossGuard::DisplayLossGuard(std::function<void()> atLoss)
{
    task = new std::function<void()>(std::move(atLoss));
    taskRan = false;
    previousHandler = qInstallMessageHandler(WatchForLoss);
}

DisplayLossGuard::~DisplayLossGuard()
{
    qInstallMessageHandler(previousHandler);
    delete task;
    task = nullptr;
}
