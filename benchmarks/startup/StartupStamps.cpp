// Launch time from the runner's stamp or from /proc, and the printed stamp line.
#include "StartupStamps.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

double NowMs(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

// Start of this process in ms of CLOCK_BOOTTIME, the clock /proc/self/stat
// counts its field 22 (starttime) in.
double ProcStartBootMs()
{
    std::ifstream in("/proc/self/stat");
    std::string line;
    std::getline(in, line);
    // The command name in field 2 may hold spaces; fields count on after its ')'.
    const auto close = line.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream rest(line.substr(close + 2));
    std::string field;
    // rest begins with field 3; starttime is field 22.
    for (int index = 3; index <= 22 && rest >> field; ++index) {
        if (index == 22)
            return std::stod(field) * 1000.0 / sysconf(_SC_CLK_TCK);
    }
    return -1;
}

std::vector<std::pair<const char*, double>>& Stamps()
{
    static std::vector<std::pair<const char*, double>> stamps;
    return stamps;
}

} // namespace

double MsSinceProcStart()
{
    return NowMs(CLOCK_BOOTTIME) - ProcStartBootMs();
}

double MsSinceLaunch()
{
    if (const char* launch = std::getenv("MIRVALA_LAUNCH_US"); launch && *launch)
        return NowMs(CLOCK_REALTIME) - std::strtod(launch, nullptr) / 1000.0;
    return MsSinceProcStart();
}

void StampStartup(const char* name)
{
    Stamps().emplace_back(name, MsSinceLaunch());
}

void PrintStartupStamps(const char* label, double firstFrameMs)
{
    std::printf("%s first_frame_ms=%.2f proc_start_ms=%.2f", label, firstFrameMs, MsSinceProcStart());
    for (const auto& [name, ms] : Stamps())
        std::printf(" %s=%.2f", name, ms);
    std::printf("\n");
    std::fflush(stdout);
}
