// The main window: the board, the menu, the status bar and the two timers. It
// owns the game engine, forwards every event to it and implements the ports
// through which the engine paints, plays and talks to the player.
#pragma once

#include "game/GameEngine.h"
#include "game/GamePorts.h"
#include "media/PictureCatalogue.h"
#include "platform/HelpEngine.h"
#include "platform/RandomSource.h"
#include "platform/TickCount.h"
#include "platform/Timer.h"
#include "settings/OptionsTarget.h"
#include "settings/Settings.h"
#include "shell/TextyZVRK.h"
#include "view/BoardPainter.h"

#include <QMainWindow>
#include <memory>

class BoardImage;
class PanelStatusBar;
class QAction;
class QDialog;
class QMenu;

using PlatformTimer = ::Timer;

class TZVRKFm : public QMainWindow, private GameWindow, private BoardView, private SoundCues,
                private OptionsTarget {
    Q_OBJECT
    // Stored properties of the form's definition besides Qt's own.
    Q_PROPERTY(int clientWidth READ ClientWidth WRITE SetClientWidth)
    Q_PROPERTY(int clientHeight READ ClientHeight WRITE SetClientHeight)
    Q_PROPERTY(int left READ x WRITE SetLeft)
    Q_PROPERTY(int top READ y WRITE SetTop)

public:
    // programDir: the folder of the program with its trailing separator; the
    // settings file, the picture and sound folders and the help lie there.
    // Creating the form runs FormCreate, the first game included.
    explicit TZVRKFm(const QString& programDir);
    // Runs FormDestroy: the settings are written.
    ~TZVRKFm() override;

    // Components, named as in the form's definition.
    PlatformTimer* Timer = nullptr;
    PlatformTimer* CasTimer = nullptr;
    PanelStatusBar* StatusBar = nullptr;
    BoardImage* Image = nullptr;
    QMenu* HraM = nullptr;
    QAction* NovaHraMn = nullptr;
    QAction* PausaMn = nullptr;
    QAction* MoznostiMn = nullptr;
    QAction* N1 = nullptr;
    QAction* KonecMn = nullptr;
    QMenu* JazykM = nullptr;
    QAction* CeskyMn = nullptr;
    QAction* AnglickyMn = nullptr;
    QAction* NemeckyMn = nullptr;
    QMenu* NapovedaM = nullptr;
    QAction* NapovedaMn = nullptr;
    QMenu* OnLineM = nullptr;
    QAction* Adresa1Mn = nullptr;
    QAction* Adresa2Mn = nullptr;
    QAction* N3 = nullptr;
    QAction* Adresa3Mn = nullptr;
    QAction* Adresa4Mn = nullptr;
    QAction* Adresa5Mn = nullptr;
    QAction* Adresa6Mn = nullptr;
    QAction* adal1 = nullptr;
    QAction* N2 = nullptr;
    QAction* OAplikaciMn = nullptr;

    GameEngine& Engine() { return engine_; }
    const PictureCatalogue& Pictures() const { return pictures_; }
    const BoardPainter& Painter() const { return painter_; }
    HelpEngine& Help() { return help_; }
    const QString& IniPath() const { return iniPath_; }

    // The options dialog that the options command shows; created after this
    // form, it edits the values this form keeps.
    void SetOptionsDialog(QDialog* dialog) { optionsDialog_ = dialog; }
    OptionsTarget& Options() { return *this; }

    // Handlers bound to the menu, the keys, the board and the application.
    void NovaHraMnClick();
    void PausaMnClick();
    void MoznostiMnClick();
    void KonecMnClick();
    void NapovedaMnClick();
    void AdresaMnClick(QAction* item);
    void OAplikaciMnClick();
    void JazykMnClick(QAction* item);
    void ImageMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    // The developer keys: F9 and F8 without Ctrl write the resource scripts,
    // Ctrl+F9 finishes the game. Other keys do nothing here.
    void FormShortCut(int key, Qt::KeyboardModifiers modifiers);
    // The application gained or lost the focus: a pause hold is released or
    // taken. The program's own boxes and dialog keep the focus in the program.
    void SetApplicationActive(bool active);

    // Position of the checked language item (-1 when none), as stored at exit.
    int CheckedLanguageIndex() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateComponents();
    void CreateMenu();
    void BindEvents();
    void FormCreate();
    void FormDestroy();
    void UpdateApplicationFocus();

    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientWidth(int width);
    void SetClientHeight(int height);
    void SetLeft(int left);
    void SetTop(int top);
    // Room the desktop leaves the board; larger pictures are scaled to fit it.
    QSize LargestBoardSize() const;

    // GameWindow
    void SetTitle(const QString& title) override;
    void SetTimersEnabled(bool enabled) override;
    void SetStatusText(int panel, const QString& text) override;
    void ShowInformation(const QString& text) override;
    bool AskYesNo(const QString& text) override;
    // BoardView
    void PaintCoveredBoard() override;
    void PaintCoveredCell(int column, int row) override;
    void PaintRevealedCell(int column, int row) override;
    void PaintLitCell(int column, int row) override;
    void BlinkCell(int column, int row) override;
    void PaintFullPicture() override;
    void FitWindowToPicture() override;
    // SoundCues
    void PlayCue(SoundCue cue) override;
    // OptionsTarget
    int TimerInterval() const override;
    void SetTimerInterval(int interval) override;
    int GridSize() const override;
    void SetGridSize(int size) override;
    WinColor GridColor() const override;
    void SetGridColor(WinColor color) override;
    WinColor BackColor() const override;
    void SetBackColor(WinColor color) override;
    std::uint8_t SoundMode() const override;
    void SetSoundMode(std::uint8_t mode) override;
    void PrepareBoard(bool newGame) override;

    QString programDir_;
    QString soundDir_;
    QString iniPath_;
    TSettings settings_;
    TextyZVRK texts_;
    SystemTickSource ticks_;
    SeededRandomSource random_{0};
    PictureCatalogue pictures_;
    BoardPainter painter_;
    GameEngine engine_;
    HelpEngine help_;
    QDialog* optionsDialog_ = nullptr;
    // The program starts as the focused application: the first activation is
    // no return from elsewhere and releases nothing.
    bool applicationActive_ = true;
    bool shownOnce_ = false;
};
