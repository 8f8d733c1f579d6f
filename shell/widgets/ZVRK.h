// Unit ZVRK (the game's short name; the main window TZVRKFm).
// The main window: the board image, the menu, the status bar and the two
// timers. It owns its widgets, implements the window port of the game session
// and turns every event into a rule of the session's engine (or one of the
// few commands the session adds); it holds no rule, no setting and no game
// state (the game timer beats at the session's speed).
#pragma once

#include "platform/Timer.h"
#include "platform/widgets/HelpEngine.h"
#include "shell/SessionWindow.h"
#include "shell/widgets/KeyRepeats.h"

#include <QMainWindow>

#include <optional>

class BoardImage;
class GameSession;
class PanelStatusBar;
class QAction;
class QKeySequence;
class TMoznostiFm;
class TNejlepsiCasyFm;
class TStatistikaFm;
class QMenu;

using PlatformTimer = ::Timer;

class TZVRKFm : public QMainWindow, private SessionWindow {
    Q_OBJECT
    // Stored properties of the form's definition besides Qt's own.
    Q_PROPERTY(int clientWidth READ ClientWidth WRITE SetClientWidth)
    Q_PROPERTY(int clientHeight READ ClientHeight WRITE SetClientHeight)
    Q_PROPERTY(int left READ x WRITE SetLeft)
    Q_PROPERTY(int top READ y WRITE SetTop)

public:
    // Creates the components; the form's definition is read, and the game
    // starts, when a session is attached.
    TZVRKFm();
    // Runs FormDestroy: the session writes the settings.
    ~TZVRKFm() override;

    // The window port through which session talks to this window.
    SessionWindow& Port() { return *this; }
    // Reads the form's definition in the session's language (which re-reads
    // it at every switch), binds every event to session and runs FormCreate,
    // the first game included. session must outlive the window.
    void Attach(GameSession& session);

    // Components, named as in the form's definition.
    PlatformTimer* Timer = nullptr;
    PlatformTimer* CasTimer = nullptr;
    PanelStatusBar* StatusBar = nullptr;
    BoardImage* Image = nullptr;
    QMenu* HraM = nullptr;
    QAction* NovaHraMn = nullptr;
    QAction* PausaMn = nullptr;
    QAction* MoznostiMn = nullptr;
    QAction* JednaKlavesaMn = nullptr;
    QAction* NejlepsiCasyMn = nullptr;
    QAction* StatistikaMn = nullptr;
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

    // Handlers bound to the menu, the board, the timers, the keys and the
    // application; each calls its rule on the session's engine.
    void NovaHraMnClick();
    void PausaMnClick();
    // The options dialog under a pause hold.
    void MoznostiMnClick();
    // One-key play switched on or off (the item's check mark).
    void JednaKlavesaMnClick(bool on);
    // The best-times window under a pause hold.
    void NejlepsiCasyMnClick();
    // The statistics window, modeless; the game is held while it is active.
    void StatistikaMnClick();
    // A press of any button on the board at pixel (x, y).
    void ImageMouseDown(int x, int y);
    // The play key of one-key play: a key, or a press anywhere on the board.
    void PlayKeyDown();
    // A beat of the game timer.
    void GameTimerTimer();
    // A beat of the clock timer.
    void CasTimerTimer();
    void KonecMnClick();
    void NapovedaMnClick();
    void AdresaMnClick(QAction* item);
    void OAplikaciMnClick();
    void JazykMnClick(QAction* item);
    // The developer keys: F9 and F8 without Ctrl write the resource scripts,
    // Ctrl+F9 finishes the game. Other keys do nothing here.
    void FormShortCut(int key, Qt::KeyboardModifiers modifiers);
    // The application gained or lost the focus: a pause hold is released or
    // taken. The program's own boxes and dialog keep the focus in the program.
    void SetApplicationActive(bool active);

protected:
    void closeEvent(QCloseEvent* event) override;
    // Every key press that reaches the window meets the developer keys here,
    // before the menu's shortcuts, which then run as well.
    bool event(QEvent* event) override;
    // The play keys of one-key play; a key that a menu item has as its
    // shortcut never arrives here.
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The enabled, visible menu item that the keys trigger, if any.
    QAction* MenuItemWithShortcut(const QKeySequence& keys) const;
    void CreateComponents();
    void CreateMenu();
    void BindEvents();
    void FormCreate();
    void FormDestroy();
    void UpdateApplicationFocus();
    // Builds the options dialog and the best-times window at the first event
    // that needs one (a command that shows one, a record, a language switch,
    // which re-reads them), in the session's language; a game where none of
    // these happens never builds them.
    void EnsureDialogs();
    // The options dialog that the options command shows, the best-times
    // window and the statistics window, children of this window, built at
    // the first call.
    TMoznostiFm* OptionsDialog()
    {
        EnsureDialogs();
        return optionsDialog_;
    }
    TNejlepsiCasyFm* BestTimesDialog()
    {
        EnsureDialogs();
        return bestTimesDialog_;
    }
    TStatistikaFm* StatisticsWindow()
    {
        EnsureDialogs();
        return statisticsWindow_;
    }

    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientWidth(int width);
    void SetClientHeight(int height);
    void SetLeft(int left);
    void SetTop(int top);

    // SessionWindow
    void SetTitle(const QString& title) override;
    void SetTimersEnabled(bool enabled) override;
    void SetStatusText(int panel, const QString& text) override;
    void ShowInformation(const QString& text) override;
    bool AskYesNo(const QString& text) override;
    void FitWindowToPicture(QSize size) override;
    void BlinkWait() override;
    void SetGameTimerSpeed(int speed) override;
    QSize LargestBoardSize() const override;
    void BoardChanged(const QRect& area) override;
    void RecordSet(const PlaySetting& setting) override;
    void ShowLanguage(int index, const QString& helpFile) override;
    // The board's name and description and the panels' names, as a screen
    // reader reads them, in the language in use.
    void DescribeForScreenReaders();
    // The board's description alone: a press changes nothing else of it.
    void DescribeBoard();

    // Shows the best-times table modally, the row of `marked` (a record just
    // set) marked and selected.
    void ShowBestTimes(const std::optional<PlaySetting>& marked);
    // The error box of the run's first failure to write the history, once.
    void ShowHistoryFailure();

    GameSession* session_ = nullptr;
    HelpEngine* help_ = new HelpEngine(this);
    bool dialogsBuilt_ = false;
    TMoznostiFm* optionsDialog_ = nullptr;
    TNejlepsiCasyFm* bestTimesDialog_ = nullptr;
    TStatistikaFm* statisticsWindow_ = nullptr;
    // The program starts as the focused application: the first activation is
    // no return from elsewhere and releases nothing.
    bool applicationActive_ = true;
    bool shownOnce_ = false;
    // While a press is handled.
    bool pressing_ = false;
    // The play keys held down: their repeats are no presses.
    KeyRepeats playKeyRepeats_;
};
