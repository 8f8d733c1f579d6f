// Unit ZVRK (the game's short name), the main window TZVRKFm.
// The main window: widgets, menu, the window port and event forwarding.
#include "shell/widgets/ZVRK.h"

#include "platform/OpenAddress.h"
#include "platform/PlatformError.h"
#include "platform/widgets/ErrorBox.h"
#include "platform/widgets/MessageBoxes.h"
#include "settings/widgets/Moznosti.h"
#include "shell/GameSession.h"
#include "shell/LanguageTable.h"
#include "shell/ScreenReaderTexts.h"
#include "shell/widgets/BoardImage.h"
#include "shell/widgets/FormBounds.h"
#include "shell/widgets/NejlepsiCasy.h"
#include "shell/widgets/PanelStatusBar.h"
#include "shell/widgets/PlayKey.h"
#include "shell/widgets/PlayKeyGuard.h"
#include "shell/widgets/Statistika.h"
#include "view/WindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWindow>

namespace {

bool WindowManagerPlacesWindows()
{
    // Wayland does not let a program place its own window.
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

QAction* NewItem(QObject* owner, QMenu* menu, const char* name)
{
    auto* item = new QAction(owner);
    item->setObjectName(QLatin1String(name));
    menu->addAction(item);
    return item;
}

QAction* NewSeparator(QObject* owner, QMenu* menu, const char* name)
{
    QAction* item = NewItem(owner, menu, name);
    item->setSeparator(true);
    return item;
}

QMenu* NewSubmenu(QWidget* parentMenu, const char* name)
{
    auto* menu = new QMenu(parentMenu);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

} // namespace

// The components are named as in the form's definition, each with a suffix
// for its kind: Fm form, M menu, Mn menu command, N1..N3 separators; the
// timers, the board image and the status bar keep the names of their kind.
TZVRKFm::TZVRKFm()
{
    setObjectName(QStringLiteral("ZVRKFm"));
    // A single border: the window can be minimised but never resized or maximised.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    CreateComponents();
    CreateMenu();
    help_->SetOwner(this);
}

TZVRKFm::~TZVRKFm()
{
    RunGuarded([this] { FormDestroy(); });
}

void TZVRKFm::Attach(GameSession& session)
{
    session_ = &session;
    // The form's stored properties come from its definition, in the session's
    // language, which re-reads it at every switch.
    session.SetFormBounds(FormBounds());
    RunGuarded([this] { session_->FollowLanguage(*this); });
    Image->SetBoard(&session.BoardPicture());
    BindEvents();
    RunGuarded([this] { FormCreate(); });
}

void TZVRKFm::CreateComponents()
{
    // A reflex game needs an even beat.
    Timer = new PlatformTimer(this, Qt::PreciseTimer);
    Timer->setObjectName(QStringLiteral("Timer"));
    CasTimer = new PlatformTimer(this);
    CasTimer->setObjectName(QStringLiteral("CasTimer"));
    CasTimer->SetInterval(900);

    Image = new BoardImage(this);
    Image->setObjectName(QStringLiteral("Image"));
    setCentralWidget(Image);

    StatusBar = new PanelStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    setStatusBar(StatusBar);

    // The window takes exactly the size of the board and the status bar.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TZVRKFm::CreateMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));

    HraM = NewSubmenu(bar, "HraM");
    NovaHraMn = NewItem(this, HraM, "NovaHraMn");
    PausaMn = NewItem(this, HraM, "PausaMn");
    MoznostiMn = NewItem(this, HraM, "MoznostiMn");
    JednaKlavesaMn = NewItem(this, HraM, "JednaKlavesaMn");
    JednaKlavesaMn->setCheckable(true);
    NejlepsiCasyMn = NewItem(this, HraM, "NejlepsiCasyMn");
    StatistikaMn = NewItem(this, HraM, "StatistikaMn");
    N1 = NewSeparator(this, HraM, "N1");
    KonecMn = NewItem(this, HraM, "KonecMn");

    JazykM = NewSubmenu(bar, "JazykM");
    for (const LanguageEntry& language : Languages)
        NewItem(this, JazykM, language.MenuItem)->setCheckable(true);
    CeskyMn = JazykM->actions().at(0);
    AnglickyMn = JazykM->actions().at(1);
    NemeckyMn = JazykM->actions().at(2);

    NapovedaM = NewSubmenu(bar, "NapovedaM");
    NapovedaMn = NewItem(this, NapovedaM, "NapovedaMn");
    OnLineM = NewSubmenu(NapovedaM, "OnLineM");
    NapovedaM->addMenu(OnLineM);
    Adresa1Mn = NewItem(this, OnLineM, "Adresa1Mn");
    Adresa2Mn = NewItem(this, OnLineM, "Adresa2Mn");
    N3 = NewSeparator(this, OnLineM, "N3");
    Adresa3Mn = NewItem(this, OnLineM, "Adresa3Mn");
    Adresa4Mn = NewItem(this, OnLineM, "Adresa4Mn");
    Adresa5Mn = NewItem(this, OnLineM, "Adresa5Mn");
    Adresa6Mn = NewItem(this, OnLineM, "Adresa6Mn");
    adal1 = NewItem(this, OnLineM, "adal1");
    N2 = NewSeparator(this, NapovedaM, "N2");
    OAplikaciMn = NewItem(this, NapovedaM, "OAplikaciMn");

    bar->addMenu(HraM);
    bar->addMenu(JazykM);
    bar->addMenu(NapovedaM);

    // The site items show their addresses, which are the same in every language.
    QAction* siteItems[] = {Adresa3Mn, Adresa4Mn, Adresa5Mn, Adresa6Mn};
    for (int k = 0; k < 4; ++k)
        siteItems[k]->setText(LinkCaption(OnlineLinks[k]));
}

void TZVRKFm::BindEvents()
{
    // Every handler runs guarded: an error ends it in the error box and never
    // unwinds through Qt.
    connect(Timer, &PlatformTimer::Timeout, this, Guarded([this] { GameTimerTimer(); }));
    connect(CasTimer, &PlatformTimer::Timeout, this, Guarded([this] { CasTimerTimer(); }));
    connect(Image, &BoardImage::MouseDown, this, [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
        // Any button counts: the press becomes a cell, and the rule decides.
        // In one-key play the press is the play key, wherever it falls.
        if (session_->Engine().OneKey())
            CallGuarded([&] { PlayKeyDown(); });
        else
            CallGuarded([&] { ImageMouseDown(x, y); });
    });
    connect(Image, &BoardImage::Painted, this, [this](const QRect& area) { session_->BoardShown(QRegion(area)); });
    connect(NovaHraMn, &QAction::triggered, this, Guarded([this] { NovaHraMnClick(); }));
    connect(PausaMn, &QAction::triggered, this, Guarded([this] { PausaMnClick(); }));
    connect(MoznostiMn, &QAction::triggered, this, Guarded([this] { MoznostiMnClick(); }));
    connect(JednaKlavesaMn, &QAction::triggered, this,
        [this](bool checked) { CallGuarded([&] { JednaKlavesaMnClick(checked); }); });
    connect(NejlepsiCasyMn, &QAction::triggered, this, Guarded([this] { NejlepsiCasyMnClick(); }));
    connect(StatistikaMn, &QAction::triggered, this, Guarded([this] { StatistikaMnClick(); }));
    connect(KonecMn, &QAction::triggered, this, Guarded([this] { KonecMnClick(); }));
    connect(NapovedaMn, &QAction::triggered, this, Guarded([this] { NapovedaMnClick(); }));
    connect(OAplikaciMn, &QAction::triggered, this, Guarded([this] { OAplikaciMnClick(); }));
    for (QAction* item : OnLineM->actions())
        if (!item->isSeparator())
            connect(item, &QAction::triggered, this, Guarded([this, item] { AdresaMnClick(item); }));
    for (QAction* item : JazykM->actions())
        connect(item, &QAction::triggered, this, [this, item](bool checked) {
            // A checkable item has toggled itself before this runs; only a
            // switch that succeeds moves the check mark.
            item->setChecked(!checked);
            CallGuarded([&] { JazykMnClick(item); });
        });
    connect(qApp, &QGuiApplication::applicationStateChanged, this, Guarded([this] { UpdateApplicationFocus(); }));
    connect(qApp, &QGuiApplication::focusWindowChanged, this, Guarded([this] { UpdateApplicationFocus(); }));
}

void TZVRKFm::FormCreate()
{
    try {
        session_->Start();
    } catch (...) {
        // The start went on past a language module it could not use, and the
        // first game runs: its clock waits while the player reads why.
        JednaKlavesaMn->setChecked(session_->Engine().OneKey());
        session_->Engine().RunUnderPauseHold([] { ShowCaughtError(); });
        return;
    }
    JednaKlavesaMn->setChecked(session_->Engine().OneKey());
}

void TZVRKFm::FormDestroy()
{
    if (session_)
        session_->WriteSettingsAtExit();
}

// --- Menu commands -------------------------------------------------------

void TZVRKFm::NovaHraMnClick()
{
    session_->Engine().PrepareBoard(true);
}

void TZVRKFm::PausaMnClick()
{
    session_->Engine().TogglePause();
}

void TZVRKFm::MoznostiMnClick()
{
    session_->Engine().RunUnderPauseHold([this] {
        if (TMoznostiFm* dialog = OptionsDialog())
            dialog->exec();
    });
}

void TZVRKFm::JednaKlavesaMnClick(bool on)
{
    session_->Engine().SetOneKey(on);
}

void TZVRKFm::NejlepsiCasyMnClick()
{
    session_->Engine().RunUnderPauseHold([this] { ShowBestTimes(std::nullopt); });
}

void TZVRKFm::StatistikaMnClick()
{
    TStatistikaFm* window = StatisticsWindow();
    if (!window)
        return;
    window->Fill();
    window->show();
    window->raise();
    window->activateWindow();
}

void TZVRKFm::ShowBestTimes(const std::optional<PlaySetting>& marked)
{
    if (TNejlepsiCasyFm* dialog = BestTimesDialog())
        dialog->ShowTable(marked);
}

void TZVRKFm::ImageMouseDown(int x, int y)
{
    // The player's reaction ends here, on entry.
    session_->PressEntered();
    const CellIndex cell = session_->BoardPicture().Geometry().CellAt(x, y);
    const QScopedValueRollback<bool> pressing(pressing_, true);
    session_->Engine().ImageMouseDown(cell.Column, cell.Row);
}

void TZVRKFm::PlayKeyDown()
{
    // The player's reaction ends here, on entry, as for the pointer.
    session_->PressEntered();
    // A press like the pointer's: its cell goes to the screen first.
    const QScopedValueRollback<bool> pressing(pressing_, true);
    session_->Engine().PlayKeyDown();
}

void TZVRKFm::GameTimerTimer()
{
    session_->Engine().TimerTimer();
    // A finishing beat returns once its completion box (and a record's
    // window) is closed: a history's first failure not told yet is told,
    // a history past its bound is cut, an open statistics window shows the game.
    ShowHistoryFailure();
    session_->KeepHistoryBound();
    if (session_->Engine().State() == TGameState::Hotovo && statisticsWindow_ && statisticsWindow_->isVisible())
        statisticsWindow_->Fill();
}

void TZVRKFm::ShowHistoryFailure()
{
    if (std::optional<PlatformError> failure = session_->TakeHistoryFailure())
        ShowErrorBox(failure->FullMessage());
}

void TZVRKFm::RecordSet(const PlaySetting& setting)
{
    // The game's line is written first: its failure follows the completion box.
    ShowHistoryFailure();
    // Written before it is shown, so nothing is lost if the program dies
    // later; a failed write is reported and the window still opens.
    CallGuarded([this] { session_->SaveBestTimes(); });
    const PlayKeyGuard lateKeys(session_->Engine().OneKey());
    ShowBestTimes(setting);
}

void TZVRKFm::CasTimerTimer()
{
    session_->Engine().ShowPlayTime();
}

void TZVRKFm::KonecMnClick()
{
    close();
}

void TZVRKFm::NapovedaMnClick()
{
    help_->ShowContents();
}

void TZVRKFm::AdresaMnClick(QAction* item)
{
    const int index = OnLineM->actions().indexOf(item);
    QString address;
    if (index == 0)
        address = session_->Text(TextId::SAuthorPage);
    else if (index == 1)
        address = session_->Text(TextId::SAuthorMail);
    else if (index >= 3 && index - 3 < static_cast<int>(OnlineLinks.size()))
        address = OnlineLinks[index - 3];
    // The desktop's answer is not examined: nothing is reported either way.
    if (!address.isEmpty())
        OpenAddress(address);
}

void TZVRKFm::OAplikaciMnClick()
{
    ShowInformationBox(session_->BoxTexts(), session_->Text(TextId::SAbout), this);
}

void TZVRKFm::JazykMnClick(QAction* item)
{
    // The switch re-reads every form: the dialogs are among them.
    EnsureDialogs();
    session_->SwitchLanguage(JazykM->actions().indexOf(item));
}

void TZVRKFm::EnsureDialogs()
{
    // Marked first: a build that fails part-way is not run again.
    if (dialogsBuilt_ || !session_)
        return;
    dialogsBuilt_ = true;
    optionsDialog_ = new TMoznostiFm(this);
    RunGuarded([this] { session_->FollowLanguage(*optionsDialog_); });
    optionsDialog_->SetTarget(session_);
    bestTimesDialog_ = new TNejlepsiCasyFm(this);
    RunGuarded([this] { session_->FollowLanguage(*bestTimesDialog_); });
    bestTimesDialog_->SetSession(session_);
    // Asked for from the best-times window: that window closes first, so
    // its pause hold is gone before this one opens.
    connect(bestTimesDialog_, &TNejlepsiCasyFm::StatisticsRequested, this,
        [this] { QTimer::singleShot(0, this, Guarded([this] { StatistikaMnClick(); })); });
    statisticsWindow_ = new TStatistikaFm(this);
    RunGuarded([this] { session_->FollowLanguage(*statisticsWindow_); });
    statisticsWindow_->SetSession(session_);
}

void TZVRKFm::ShowLanguage(int index, const QString& helpFile)
{
    help_->SetHelpFile(helpFile);
    const QList<QAction*> items = JazykM->actions();
    for (int i = 0; i < items.size(); ++i)
        items[i]->setChecked(i == index);
    // The mark follows the game's mode, whatever a definition may have set.
    JednaKlavesaMn->setChecked(session_->Engine().OneKey());
}

// --- Board, keys, focus, closing ------------------------------------------

void TZVRKFm::FormShortCut(int key, Qt::KeyboardModifiers modifiers)
{
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    if (key == Qt::Key_F9 && !ctrl)
        session_->ExportPictureScript();
    else if (key == Qt::Key_F8 && !ctrl)
        session_->ExportSoundScript();
    else if (key == Qt::Key_F9 && ctrl)
        session_->Engine().RevealAll();
}

bool TZVRKFm::event(QEvent* event)
{
    // Qt offers every key press to the focused widget and its window as a
    // shortcut override before it looks for a menu shortcut, and a key that
    // triggers a shortcut never arrives as a key press: the developer keys
    // are met here, so a module that binds one to a menu item gets both.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F9 || key->key() == Qt::Key_F8) {
            CallGuarded([&] { FormShortCut(key->key(), key->modifiers()); });
            // The key's work may have shown a box, and after its event loop
            // Qt's shortcut map no longer matches the key: the window runs the
            // item itself, once, and takes the key from the map.
            if (QAction* item = MenuItemWithShortcut(QKeySequence(key->keyCombination()))) {
                key->accept();
                item->trigger();
                return true;
            }
        }
    }
    return QMainWindow::event(event);
}

void TZVRKFm::keyPressEvent(QKeyEvent* event)
{
    if (session_ && session_->Engine().OneKey() && IsPlayKey(*event)) {
        event->accept();
        // A held key is one press.
        const bool repeat = playKeyRepeats_.IsRepeat(*event);
        playKeyRepeats_.Note(*event);
        if (!repeat)
            CallGuarded([this] { PlayKeyDown(); });
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TZVRKFm::keyReleaseEvent(QKeyEvent* event)
{
    if (IsPlayKey(*event))
        playKeyRepeats_.Note(*event);
    QMainWindow::keyReleaseEvent(event);
}

QAction* TZVRKFm::MenuItemWithShortcut(const QKeySequence& keys) const
{
    for (QAction* item : findChildren<QAction*>())
        if (item->isEnabled() && item->isVisible() && !item->isSeparator() && item->shortcuts().contains(keys))
            return item;
    return nullptr;
}

void TZVRKFm::UpdateApplicationFocus()
{
    // The help window stands for the separate help program of other systems:
    // reading the help pauses the game like switching to another program.
    const QWidget* focused = QApplication::activeWindow();
    const bool readingHelp =
        focused && (focused == help_->Window() || (statisticsWindow_ && focused == statisticsWindow_));
    SetApplicationActive(QGuiApplication::applicationState() == Qt::ApplicationActive && !readingHelp);
}

void TZVRKFm::SetApplicationActive(bool active)
{
    if (active == applicationActive_)
        return;
    applicationActive_ = active;
    // Losing the focus takes a pause hold, getting it back releases it.
    session_->Engine().HoldGame(!active);
}

void TZVRKFm::closeEvent(QCloseEvent* event)
{
    bool mayClose = true;
    // The engine's FormCloseQuery asks the player unless the game is over.
    CallGuarded([&] { mayClose = session_->Engine().FormCloseQuery(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    event->accept();
    // Closing the main window ends the program whatever else is open (the
    // help window above all), so the settings are written now. exit(), not
    // quit(): quit would ask every window, this one included, again.
    QCoreApplication::exit(0);
}

void TZVRKFm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (shownOnce_)
        return;
    shownOnce_ = true;
    // The sound output opens after the board's first frame is painted.
    Image->installEventFilter(this);
    // The first showing centres the window on the whole screen; later games
    // centre it in the work area. Its widgets have just been shown and
    // polished, which can widen the status bar: the layout settles the
    // window's size first, so the centre is that of its final width.
    layout()->activate();
    if (WindowManagerPlacesWindows() && screen())
        move(screen()->geometry().topLeft() + FirstShowPosition(screen()->geometry().size(), frameGeometry().size()));
}

bool TZVRKFm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Image && event->type() == QEvent::Paint) {
        Image->removeEventFilter(this);
        // Queued: the frame is finished first.
        QTimer::singleShot(0, this, Guarded([this] { session_->OpenSound(); }));
    }
    return QMainWindow::eventFilter(watched, event);
}

// --- Form properties -------------------------------------------------------

int TZVRKFm::ClientWidth() const
{
    return Image->width();
}

int TZVRKFm::ClientHeight() const
{
    return Image->height() + StatusBar->height();
}

void TZVRKFm::SetClientWidth(int width)
{
    Image->setFixedWidth(qMax(0, width));
}

void TZVRKFm::SetClientHeight(int height)
{
    Image->setFixedHeight(qMax(0, height - StatusBar->height()));
}

void TZVRKFm::SetLeft(int left)
{
    move(left, y());
}

void TZVRKFm::SetTop(int top)
{
    move(x(), top);
}

QSize TZVRKFm::LargestBoardSize() const
{
    const QScreen* where = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!where)
        return QSize();
    // The board shares the work area with the title bar, the menu, the status
    // bar and the window's frame.
    const QSize work = where->availableGeometry().size();
    const int chrome = menuBar()->sizeHint().height() + StatusBar->height() + 40;
    return QSize(qMax(64, work.width() - 16), qMax(64, work.height() - chrome));
}

// --- GameWindow ------------------------------------------------------------

void TZVRKFm::SetTitle(const QString& title)
{
    // Qt reads "[*]" in a title as the place of its modified mark and drops
    // it; a doubled one shows as written. A picture name or a pause suffix
    // may hold any characters.
    setWindowTitle(QString(title).replace(QLatin1String("[*]"), QLatin1String("[*][*]")));
    // The title follows every change of state and of language.
    DescribeForScreenReaders();
}

void TZVRKFm::DescribeForScreenReaders()
{
    // The board is painted, not made of controls: its name and description
    // tell a screen reader what the picture shows. The panels are named by
    // what they show; their texts are their descriptions.
    // Each is set only when it changed: every setting is an event for the
    // accessibility bus.
    const QString name = session_->Text(TextId::SBoardName);
    if (Image->accessibleName() != name)
        Image->setAccessibleName(name);
    DescribeBoard();
    StatusBar->SetPanelNames({session_->Text(TextId::SPlayTimePanel), session_->Text(TextId::SUncoveredPanel),
        session_->Text(TextId::SHitRatePanel)});
}

void TZVRKFm::DescribeBoard()
{
    const QString description = BoardDescription(session_->Engine(), session_->Texts());
    if (Image->accessibleDescription() != description)
        Image->setAccessibleDescription(description);
}

void TZVRKFm::SetTimersEnabled(bool enabled)
{
    Timer->SetEnabled(enabled);
    CasTimer->SetEnabled(Timer->Enabled());
}

void TZVRKFm::SetStatusText(int panel, const QString& text)
{
    StatusBar->SetPanelText(panel, text);
    // The count of uncovered cells changed: so did the board's description.
    if (panel == 1)
        DescribeBoard();
}

void TZVRKFm::ShowInformation(const QString& text)
{
    // The completion box: a play key meant for the last beat must not close it.
    const PlayKeyGuard lateKeys(session_->Engine().OneKey());
    ShowInformationBox(session_->BoxTexts(), text, this);
}

bool TZVRKFm::AskYesNo(const QString& text)
{
    return AskWarningYesNo(session_->BoxTexts(), text, this);
}

void TZVRKFm::BlinkWait()
{
    // The inverted piece and the penalty's score are painted and handed to
    // the window system first: one that paces repaints by its own frames
    // (Wayland) may keep an update back past the turn of the event loop
    // below. Then every waiting event runs once, and the screen is held
    // without answering.
    Image->PaintDueNow();
    StatusBar->repaint();
    {
        // What runs here is outside the press (a press among it is its own).
        const QScopedValueRollback<bool> outside(pressing_, false);
        QCoreApplication::processEvents();
    }
    QThread::msleep(300);
}

void TZVRKFm::FitWindowToPicture(QSize size)
{
    Image->setFixedSize(size);
    adjustSize();
    if (WindowManagerPlacesWindows() && screen())
        move(CentredWindowPosition(screen()->availableGeometry(), frameGeometry().size()));
}

void TZVRKFm::BoardChanged(const QRect& area)
{
    // A press's cell goes to the screen as the rule paints it, before the
    // rule sets the score texts: Qt paints a window's whole dirty region in
    // one frame, and the two panels' text would hold the cell back.
    if (pressing_)
        Image->repaint(area);
    else
        Image->ShowChanged(area);
}

void TZVRKFm::SetGameTimerSpeed(int speed)
{
    Timer->SetInterval(speed);
}
