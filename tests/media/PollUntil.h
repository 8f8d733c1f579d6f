// Waiting in the sound tests: the sound thread and the server answer on their
// own time, so a test polls for what it waits for, running this thread's
// events meanwhile, instead of sleeping a fixed time.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <functional>

// True as soon as `done` says yes; false when limitMs pass first.
inline bool PollUntil(const std::function<bool()>& done, int limitMs = 20000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    return true;
}
