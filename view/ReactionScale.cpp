// The reaction colour ramp.
#include "view/ReactionScale.h"

#include <algorithm>
#include <cmath>

namespace {

// viridis at nine evenly spaced points, from its dark end to its light end.
constexpr QRgb kViridis[] = {0x440154, 0x482878, 0x3E4A89, 0x31688E, 0x26828E, 0x1F9E89, 0x35B779, 0x6DCD59, 0xFDE725};
constexpr int kSteps = 8;

int Mix(int a, int b, double t)
{
    return static_cast<int>(std::lround(a + (b - a) * t));
}

} // namespace

QColor ReactionColour(int ms)
{
    const int clamped = std::clamp(ms, ReactionScaleFastMs, ReactionScaleSlowMs);
    // 0 at the slow end (dark), 1 at the fast end (light).
    const double position =
        double(ReactionScaleSlowMs - clamped) / double(ReactionScaleSlowMs - ReactionScaleFastMs) * kSteps;
    const int low = std::min(kSteps - 1, static_cast<int>(position));
    const double t = position - low;
    const QRgb a = kViridis[low];
    const QRgb b = kViridis[low + 1];
    return QColor(Mix(qRed(a), qRed(b), t), Mix(qGreen(a), qGreen(b), t), Mix(qBlue(a), qBlue(b), t));
}
