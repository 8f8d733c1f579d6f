// The modal options dialog: speed, grid density, grid and background colours
// and sounds, loaded from the main window at every opening and stored back by
// "OK".
#pragma once

#include <QDialog>

#include <algorithm>

class OptionsTarget;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class TVyberBarvy;

class TMoznostiFm : public QDialog {
    Q_OBJECT
public:
    explicit TMoznostiFm(QWidget* parent = nullptr);

    // The values the dialog edits. Without a target the dialog shows its
    // controls as they are and "OK" stores nothing.
    void SetTarget(OptionsTarget* target) { target_ = target; }

    // The speed slider's positions: 800 ms at the left, 200 ms at the right.
    // Its range never leaves them, whatever a definition stores.
    static constexpr int SlowestSpeedPosition = 0;
    static constexpr int FastestSpeedPosition = 10;
    // The density slider's range never leaves the grid sizes the game plays.
    static constexpr int SmallestDensity = 2;
    static constexpr int LargestDensity = 12;

    // Slider position p stands for a beat of 800 - 60 p ms; position 0 is the
    // slowest. Integer division truncating toward zero (530 ms gives 4), then
    // clamped to the slider's 0..10; wide enough that no interval overflows.
    static int SpeedPosition(int interval)
    {
        const long long position = (800LL - interval) * 10 / 600;
        return static_cast<int>(std::clamp<long long>(position, SlowestSpeedPosition, FastestSpeedPosition));
    }
    // The beat of a position, the position first clamped to 0..10: no
    // position can give a beat faster than 200 ms, slower than 800 ms, or
    // overflow on the way.
    static int SpeedInterval(int position)
    {
        return 800 - std::clamp(position, SlowestSpeedPosition, FastestSpeedPosition) * 600 / 10;
    }

    QPushButton* OKBtn = nullptr;
    QPushButton* StornoBtn = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QSlider* RychlostTB = nullptr;
    QLabel* Label2 = nullptr;
    QSlider* HustotaTB = nullptr;
    QLabel* Label4 = nullptr;
    TVyberBarvy* BarvaPozadiC = nullptr;
    QLabel* Label3 = nullptr;
    TVyberBarvy* BarvaMrizeC = nullptr;
    QCheckBox* ZvukyCh = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

    // Loads the controls from the target and forgets earlier changes.
    void FormShow();
    // Stores the controls into the target; re-lays the board after a change
    // of density or colour. The dialog is still open while it runs.
    void OKBtnClick();
    // The user moved the density slider or chose in a colour chooser.
    void ZmenaUzivatelem();

private:
    void FitTexts();

    OptionsTarget* target_ = nullptr;
    bool Changed = false;
    bool SoundWasChecked = false;
};
