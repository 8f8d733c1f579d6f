// Unit Moznosti ("možnosti", Czech for options): the options dialog
// TMoznostiFm.
// The modal options dialog: speed, grid density, grid and background colours
// and sounds, loaded from the game session (its OptionsTarget) at every
// opening and stored back by "OK".
#pragma once

#include <QDialog>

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

    // Components, named as in the form's definition. The sliders keep the
    // game's ranges (GameLimits.h) whatever a definition stores.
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
    int Scaled(int pixels) const;
    // Names the component and gives it the layout's place, scaled.
    template <typename Widget> Widget* Place(Widget* widget, const char* name, int left, int top, int width, int height)
    {
        widget->setObjectName(QLatin1String(name));
        widget->setGeometry(Scaled(left), Scaled(top), Scaled(width), Scaled(height));
        return widget;
    }

    // What the classic layout's positions and sizes are multiplied by: 1,
    // or at least LargeLayoutScale for a large desktop font.
    double scale_ = 1.0;
    OptionsTarget* target_ = nullptr;
    bool Changed = false;
    bool SoundWasChecked = false;
};
