// Another process that holds the folder lock of a file until it is told to
// let go: a second copy of the game in the middle of a write. Every step is
// a handshake over pipes, so no test waits a guessed time.
#pragma once

#include "platform/FolderLock.h"

#include <QFile>
#include <QString>

#include <functional>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

class LockHolder {
public:
    // Starts the process, which takes the lock of `filePath` (links followed,
    // as the game does), runs `whileHeld` in itself once it holds it, then
    // waits. Returns once the lock is held.
    explicit LockHolder(const QString& filePath, const std::function<void()>& whileHeld = {})
    {
        int held[2];
        int release[2];
        EXPECT_EQ(::pipe(held), 0);
        EXPECT_EQ(::pipe(release), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(held[0]);
            ::close(release[1]);
            const FolderLock lock(filePath, QDeadlineTimer(5000));
            if (!lock.IsHeld())
                ::_exit(2);
            if (whileHeld)
                whileHeld();
            char byte = 'h';
            if (::write(held[1], &byte, 1) != 1)
                ::_exit(3);
            // Blocks until the test lets go (or ends: end of file).
            (void)::read(release[0], &byte, 1);
            ::_exit(0);
        }
        ::close(held[1]);
        ::close(release[0]);
        releaseFd_ = release[1];
        char byte = 0;
        EXPECT_EQ(::read(held[0], &byte, 1), 1) << "the other process did not take the lock";
        ::close(held[0]);
    }
    ~LockHolder() { Release(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    // Lets go and waits for the process to end: the lock is free then.
    void Release()
    {
        if (pid_ <= 0)
            return;
        if (!letGo_)
            LetGo();
        ::close(releaseFd_);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the holder failed: " << status;
        pid_ = -1;
    }
    // Lets go without waiting for the end: a waiter may take the lock now.
    void LetGo()
    {
        const char byte = 'r';
        EXPECT_EQ(::write(releaseFd_, &byte, 1), 1);
        letGo_ = true;
    }

private:
    pid_t pid_ = -1;
    int releaseFd_ = -1;
    bool letGo_ = false;
};
