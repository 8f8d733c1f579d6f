// A track bar whose range a definition may narrow but never widen.
#include "settings/widgets/BoundedTrackBar.h"

#include <QKeyEvent>
#include <QWheelEvent>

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

void BoundedTrackBar::keyPressEvent(QKeyEvent* event)
{
    SliderAction action = SliderNoAction;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        action = SliderSingleStepSub;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        action = SliderSingleStepAdd;
        break;
    case Qt::Key_PageUp:
        action = SliderPageStepSub;
        break;
    case Qt::Key_PageDown:
        action = SliderPageStepAdd;
        break;
    case Qt::Key_Home:
        action = SliderToMinimum;
        break;
    case Qt::Key_End:
        action = SliderToMaximum;
        break;
    default:
        QSlider::keyPressEvent(event);
        return;
    }
    triggerAction(action);
    event->accept();
}

void BoundedTrackBar::wheelEvent(QWheelEvent* event)
{
    // Qt's own handling (its step, its sums of small turns) with the turn
    // reversed; a reversed-controls property would reverse it back.
    QWheelEvent reversed(event->position(), event->globalPosition(), -event->pixelDelta(), -event->angleDelta(),
        event->buttons(), event->modifiers(), event->phase(), event->inverted(), event->source(),
        event->pointingDevice());
    const bool invertedWas = invertedControls();
    setInvertedControls(false);
    QSlider::wheelEvent(&reversed);
    setInvertedControls(invertedWas);
    event->setAccepted(reversed.isAccepted());
}
