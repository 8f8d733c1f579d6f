// Makes this process unable to write more than a few bytes into any file, the
// way a full disk would, without root or a small file system; the previous
// limit and signal handling come back when the object goes.
#pragma once

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // Past the limit the kernel sends SIGXFSZ, which would end the test;
        // ignored, the write fails with EFBIG as it does on a full disk.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        saved_ = rlimit{};
        active_ = getrlimit(RLIMIT_FSIZE, &saved_) == 0;
        if (active_) {
            rlimit lowered = saved_;
            lowered.rlim_cur = bytes;
            active_ = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
        }
        EXPECT_TRUE(active_) << "the file size limit could not be lowered";
    }

    ~FileSizeLimit()
    {
        if (active_)
            setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_;
    bool active_ = false;
    void (*previousHandler_)(int) = SIG_DFL;
};
