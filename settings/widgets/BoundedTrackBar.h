// A horizontal slider whose range never leaves the positions its owner can
// use, whoever sets it: a form definition, code, or the slider's properties.
// Its keys and wheel move it as the classic track bar's do.
#pragma once

#include <QSlider>

class BoundedTrackBar : public QSlider {
    Q_OBJECT
public:
    // The range starts as lowest..highest and can only narrow inside it.
    BoundedTrackBar(int lowest, int highest, QWidget* parent = nullptr);

protected:
    // A range that reaches outside lowest..highest is brought back inside;
    // the position follows, as the slider clamps it to its range.
    void sliderChange(SliderChange change) override;
    // Left, Up and Page Up lower the position, Right, Down and Page Down
    // raise it; Home and End go to the ends. Qt's slider raises it on Up and
    // Page Up, whatever its properties say here.
    void keyPressEvent(QKeyEvent* event) override;
    // The wheel turned away from the player lowers the position, as Up does.
    void wheelEvent(QWheelEvent* event) override;

private:
    const int lowest_;
    const int highest_;
};
