// A track bar whose range a definition may narrow but never widen.
#include "settings/widgets/BoundedTrackBar.h"

#include <algorithm>

BoundedTrackBar::BoundedTrackBar(int lowest, int highest, QWidget* parent)
    : QSlider(Qt::Horizontal, parent)
    , lowest_(lowest)
    , highest_(std::max(lowest, highest))
{
    setRange(lowest_, highest_);
}

void BoundedTrackBar::sliderChange(SliderChange change)
{
    if (change == SliderRangeChange) {
        const int minimumInside = std::clamp(minimum(), lowest_, highest_);
        const int maximumInside = std::clamp(maximum(), lowest_, highest_);
        if (minimumInside != minimum() || maximumInside != maximum()) {
            // Reports the range change again, now inside the bounds.
            setRange(minimumInside, maximumInside);
            return;
        }
    }
    QSlider::sliderChange(change);
}
