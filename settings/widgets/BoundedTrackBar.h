// A horizontal slider whose range never leaves the positions its owner can
// use, whoever sets it: a form definition, code, or the slider's properties.
#pragma once

#include <QSlider>

class BoundedTrackBar : public QSlider {
    Q_OBJECT
public:
    // The range starts as lowest..highest and can only narrow inside it.
    BoundedTrackBar(int lowest, int highest, QWidget* parent = nullptr);

    int Lowest() const { return lowest_; }
    int Highest() const { return highest_; }

protected:
    // A range that reaches outside lowest..highest is brought back inside;
    // the position follows, as the slider clamps it to its range.
    void sliderChange(SliderChange change) override;

private:
    const int lowest_;
    const int highest_;
};
