// How late the game's beat comes: the game timer set up as the main window
// sets it (precise, 200 ms), BEATS timeouts, each against its due time
// counted from the start, so lateness that adds up is seen too. Prints p50,
// p99 and the worst lateness in microseconds as "beat_lateness_us p50 p99 worst".
//
// With --sleep it measures the machine's own floor instead: no event loop,
// one thread sleeping to each absolute due time (clock_nanosleep), so the
// game's figure can be read against what the kernel gives at the moment.
#include "platform/Timer.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

constexpr qint64 IntervalNs = 200'000'000;

std::vector<qint64> TimerLateness(int beats)
{
    Timer timer;
    timer.SetPrecise(true);
    timer.SetInterval(200);
    std::vector<qint64> lateNs;
    lateNs.reserve(beats);
    QElapsedTimer clock;
    QObject::connect(&timer, &Timer::Timeout, [&] {
        const qint64 due = static_cast<qint64>(lateNs.size() + 1) * IntervalNs;
        lateNs.push_back(clock.nsecsElapsed() - due);
        if (static_cast<int>(lateNs.size()) == beats)
            QCoreApplication::quit();
    });
    clock.start();
    timer.SetEnabled(true);
    QCoreApplication::exec();
    return lateNs;
}

qint64 MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

std::vector<qint64> SleepLateness(int beats)
{
    std::vector<qint64> lateNs;
    lateNs.reserve(beats);
    const qint64 start = MonotonicNs();
    for (int beat = 1; beat <= beats; ++beat) {
        const qint64 due = start + beat * IntervalNs;
        const timespec dueTime{static_cast<time_t>(due / 1'000'000'000), static_cast<long>(due % 1'000'000'000)};
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &dueTime, nullptr) != 0) {}
        lateNs.push_back(MonotonicNs() - due);
    }
    return lateNs;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const char* beatsText = std::getenv("BEATS");
    const int beats = beatsText ? std::max(10, std::atoi(beatsText)) : 200;
    const bool sleepOnly = argc > 1 && std::strcmp(argv[1], "--sleep") == 0;
    std::vector<qint64> lateNs = sleepOnly ? SleepLateness(beats) : TimerLateness(beats);

    std::sort(lateNs.begin(), lateNs.end());
    const auto at = [&](double share) {
        return lateNs[std::min(lateNs.size() - 1, static_cast<size_t>(share * lateNs.size()))] / 1000.0;
    };
    std::printf("beat_lateness_us %.0f %.0f %.0f (earliest %.0f, %d beats)\n", at(0.5), at(0.99),
        lateNs.back() / 1000.0, lateNs.front() / 1000.0, beats);
    return 0;
}
