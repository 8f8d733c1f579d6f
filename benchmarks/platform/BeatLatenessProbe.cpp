// How late the game's beat comes: the game timer set up as the main window
// sets it (precise, 200 ms), BEATS timeouts, each against its due time
// counted from the start, so lateness that adds up is seen too. Prints p50,
// p99 and the worst lateness in microseconds as "beat_lateness_us p50 p99 worst".
#include "platform/Timer.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const char* beatsText = std::getenv("BEATS");
    const int beats = beatsText ? std::max(10, std::atoi(beatsText)) : 200;
    constexpr qint64 intervalNs = 200'000'000;

    Timer timer;
    timer.SetPrecise(true);
    timer.SetInterval(200);
    std::vector<qint64> lateNs;
    lateNs.reserve(beats);
    QElapsedTimer clock;
    QObject::connect(&timer, &Timer::Timeout, &app, [&] {
        const qint64 due = static_cast<qint64>(lateNs.size() + 1) * intervalNs;
        lateNs.push_back(clock.nsecsElapsed() - due);
        if (static_cast<int>(lateNs.size()) == beats)
            app.quit();
    });
    clock.start();
    timer.SetEnabled(true);
    app.exec();

    std::sort(lateNs.begin(), lateNs.end());
    const auto at = [&](double share) {
        return lateNs[std::min(lateNs.size() - 1, static_cast<size_t>(share * lateNs.size()))] / 1000.0;
    };
    std::printf("beat_lateness_us %.0f %.0f %.0f (earliest %.0f, %d beats)\n", at(0.5), at(0.99),
                lateNs.back() / 1000.0, lateNs.front() / 1000.0, beats);
    return 0;
}
