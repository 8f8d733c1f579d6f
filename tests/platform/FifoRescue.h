// A named pipe for tests of code that must refuse to open one: opening a pipe
// for reading blocks until a writer comes, so a helper thread plays that
// writer whenever a reader is stuck. A fault then shows as a failed
// expectation instead of a test that never ends.
#pragma once

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class FifoRescue {
public:
    // Makes the pipe at path; the rescuer runs until this object is destroyed.
    explicit FifoRescue(const QString& path)
        : path_(QFile::encodeName(path))
    {
        made_ = mkfifo(path_.constData(), 0600) == 0;
        EXPECT_TRUE(made_) << "cannot make a named pipe at " << path_.constData();
        if (made_)
            rescuer_ = std::thread([this] { Rescue(); });
    }
    ~FifoRescue()
    {
        done_ = true;
        if (rescuer_.joinable())
            rescuer_.join();
    }
    FifoRescue(const FifoRescue&) = delete;
    FifoRescue& operator=(const FifoRescue&) = delete;

    // Whether some reader got stuck in the pipe (it still held the pipe a
    // moment after a writer came) and had to be let go.
    bool ReaderWasStuck() const { return rescued_; }

private:
    void Rescue()
    {
        while (!done_) {
            // Opening for writing without blocking succeeds only while a
            // reader waits; closing at once gives that reader an empty file.
            const int fd = open(path_.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                // A reader that opened the pipe without blocking, only to look
                // at it, may be caught here too; it lets go at once. One that
                // waited reads on now, blocked while this end is open: it is
                // still there a moment later.
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                const int again = open(path_.constData(), O_WRONLY | O_NONBLOCK);
                if (again >= 0) {
                    close(again);
                    rescued_ = true;
                }
                close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    QByteArray path_;
    bool made_ = false;
    std::atomic<bool> done_{false};
    std::atomic<bool> rescued_{false};
    std::thread rescuer_;
};
