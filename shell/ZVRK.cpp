/*
 * Connects the player's input with the game engine and turns the engine's requests back into
 * widget calls. The constructor builds timers, board and menu, binds their signals, rereads the
 * form's stored properties and only then runs FormCreate, which loads the settings, picks the
 * language and starts the first game. From then on, timer ticks, board presses and menu commands
 * go to engine_, which answers through the port methods here; those draw with painter_ or set
 * widgets. The grid size lives in the engine and the speed in Timer, so FormDestroy copies both
 * into settings_ before writing them.
 */
#include "ZVRK.h"

#include "BoardImage.h"
#include "PanelStatusBar.h"
#include "ReInit.h"
#include "media/ResourceScriptExport.h"
#include "platform/ErrorBox.h"
#include "platform/MessageBoxes.h"
#include "platform/OpenAddress.h"
#include "platform/ResourceSource.h"
#include "view/WindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QThread>
#include <QTimeZone>
#include <QWindow>

namespace {

// The seed of a run: milliseconds since midnight of the current UTC time.
uint32_t SeedFromClock()
{
    // The result lies between 0 and 86,399,999, so the cast loses nothing. A start at 00:00:01.500
    // UTC gives 1500.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    return static_cast<uint32_t>(now.time().msecsSinceStartOfDay());
}

// Tells whether calling move() makes sense. The prefix test also catches platform names that
// extend "wayland", such as "wayland-egl"; "xcb" gives true.
bool WindowManagerPlacesWindows()
{
    // Wayland does not let a program place its own window.
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// Appends the item, so the order of calls is the menu order. Handlers find language and online
// items by that position. The action belongs to owner, not to the menu.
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

// Only creates the menu with its parent; the caller still has to add it with addMenu, which
// decides its place.
QMenu* NewSubmenu(QWidget* parentMenu, const char* name)
{
    auto* menu = new QMenu(parentMenu);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

} // namespace

// Member order matters here: pictures_ needs random_, and painter_ needs pictures_. The painter's
// callbacks capture this and read engine_, which is constructed after painter_, so they may run
// only once construction of the members is over.
TZVRKFm::TZVRKFm(const QString& programDir)
    : programDir_(programDir)
    , pictures_(random_)
    , painter_(pictures_.Picture(),
               BoardInputs{
                   [this] { return Image ? Image->size() : QSize(); },
                   [this] { return engine_.GridSize(); },
                   [this] { return settings_.GridColor; },
                   [this] { return settings_.BackColor; },
               },
               [this](const QRect& changed) {
                   // Image stays null until CreateComponents has run, and a change reported before
                   // that has no widget to repaint.
                   if (Image && !changed.isEmpty())
                       Image->update(changed);
               })
    , engine_(GamePorts{*this, pictures_, *this, *this, texts_, ticks_, random_})
{
    setObjectName(QStringLiteral("ZVRKFm"));
    // A single border: the window can be minimised but never resized or maximised.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    CreateComponents();
    CreateMenu();
    BindEvents();
    RegisterForm(this);
    // The form's stored properties come from its definition, then FormCreate
    // runs with every component in place.
    if (RunGuarded([this] { RereadForm(*this); }))
        RunGuarded([this] { FormCreate(); });
}

// The body runs before the members and child widgets are destroyed, so FormDestroy can still read
// the engine, the timer and the checked menu item.
TZVRKFm::~TZVRKFm()
{
    UnregisterForm(this);
    RunGuarded([this] { FormDestroy(); });
}

void TZVRKFm::CreateComponents()
{
    Timer = new PlatformTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    // A reflex game needs an even beat.
    Timer->SetPrecise(true);
    CasTimer = new PlatformTimer(this);
    CasTimer->setObjectName(QStringLiteral("CasTimer"));
    CasTimer->SetInterval(900);

    Image = new BoardImage(this);
    Image->setObjectName(QStringLiteral("Image"));
    // The control receives a pointer to the painter's own image, so later drawing by painter_
    // needs only an update() of the changed area, not a new SetImage.
    Image->SetImage(&painter_.Board());
    setCentralWidget(Image);

    StatusBar = new PanelStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    setStatusBar(StatusBar);

    // The window takes exactly the size of the board and the status bar.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// Positions in JazykM and OnLineM carry meaning: the first index LanguageLocales and are stored in
// the settings, the second select an address in AdresaMnClick. Moving, inserting or removing an
// item there means changing those uses as well.
void TZVRKFm::CreateMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));

    HraM = NewSubmenu(bar, "HraM");
    NovaHraMn = NewItem(this, HraM, "NovaHraMn");
    PausaMn = NewItem(this, HraM, "PausaMn");
    MoznostiMn = NewItem(this, HraM, "MoznostiMn");
    N1 = NewSeparator(this, HraM, "N1");
    KonecMn = NewItem(this, HraM, "KonecMn");

    JazykM = NewSubmenu(bar, "JazykM");
    CeskyMn = NewItem(this, JazykM, "CeskyMn");
    AnglickyMn = NewItem(this, JazykM, "AnglickyMn");
    NemeckyMn = NewItem(this, JazykM, "NemeckyMn");
    for (QAction* item : JazykM->actions())
        item->setCheckable(true);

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
    // Pairs item k with OnlineLinks[k], so Adresa6Mn (k = 3) shows "unsplash.com". The fifth link
    // belongs to adal1, which is left out and so gets no address as its caption here.
    for (int k = 0; k < 4; ++k)
        siteItems[k]->setText(LinkCaption(OnlineLinks[k]));
}

void TZVRKFm::BindEvents()
{
    connect(Timer, &PlatformTimer::Timeout, this, [this] { engine_.TimerTimer(); });
    connect(CasTimer, &PlatformTimer::Timeout, this, [this] { engine_.CasTimerTimer(); });
    connect(Image, &BoardImage::MouseDown, this, &TZVRKFm::ImageMouseDown);
    connect(NovaHraMn, &QAction::triggered, this, &TZVRKFm::NovaHraMnClick);
    connect(PausaMn, &QAction::triggered, this, &TZVRKFm::PausaMnClick);
    connect(MoznostiMn, &QAction::triggered, this, &TZVRKFm::MoznostiMnClick);
    connect(KonecMn, &QAction::triggered, this, &TZVRKFm::KonecMnClick);
    connect(NapovedaMn, &QAction::triggered, this, &TZVRKFm::NapovedaMnClick);
    connect(OAplikaciMn, &QAction::triggered, this, &TZVRKFm::OAplikaciMnClick);
    for (QAction* item : OnLineM->actions())
        if (!item->isSeparator())
            connect(item, &QAction::triggered, this, [this, item] { AdresaMnClick(item); });
    for (QAction* item : JazykM->actions())
        connect(item, &QAction::triggered, this, [this, item](bool checked) {
            // A checkable item has toggled itself before this runs; only a
            // switch that succeeds moves the check mark.
            item->setChecked(!checked);
            // By now the item's check mark is back as it was before the click. JazykMnClick
            // returns early when the language cannot be opened, and the menu then still marks the
            // language in use.
            JazykMnClick(item);
        });
    connect(qApp, &QGuiApplication::applicationStateChanged, this, &TZVRKFm::UpdateApplicationFocus);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &TZVRKFm::UpdateApplicationFocus);
}

// The order matters: paths come before the settings and pictures that are read from them, the
// speed before the language switch that preserves it, and the picture list, seed and size limit
// before the first game.
void TZVRKFm::FormCreate()
{
    engine_.SetState(TGameState::Spustim);

    soundDir_ = programDir_ + QStringLiteral("WAV/");
    pictures_.PictureDir = programDir_ + QStringLiteral("JPEG/");
    iniPath_ = programDir_ + QLatin1String(SettingsFileName);

    const int storedLanguage = ReadSettings(iniPath_, settings_);
    engine_.SetGridSize(settings_.GridSize);
    Timer->SetInterval(settings_.Speed);
    pictures_.ExternalOnly = settings_.ExternalOnly;

    const int language = StartupLanguageIndex(storedLanguage, JazykM->actions().size(), SystemPrimaryLanguage());
    // The index goes straight to at(), which needs a valid position, here 0 to 2. The call does
    // the same work as a menu click, including a PrepareBoard(false) before the first real game
    // below.
    JazykMnClick(JazykM->actions().at(language));

    pictures_.ListExternalPictures();
    // random_ is constructed with seed 0, so without this line runs would start from the same
    // random sequence.
    random_.Seed(SeedFromClock());
    pictures_.MaxPictureSize = LargestBoardSize();
    engine_.PrepareBoard(true);
}

void TZVRKFm::FormDestroy()
{
    // A start-up that failed before the settings were read has nothing to keep.
    if (iniPath_.isEmpty())
        return;
    // The colours and the sound mode are changed directly in settings_; grid size and speed are
    // not, and would be written with their old values without these two copies.
    settings_.GridSize = engine_.GridSize();
    settings_.Speed = Timer->Interval();
    WriteSettings(iniPath_, settings_, CheckedLanguageIndex());
}

// Scans all items and keeps the last checked one. JazykMnClick clears every mark before setting
// one, so at most one is expected; with English checked the result is 1.
int TZVRKFm::CheckedLanguageIndex() const
{
    int index = -1;
    const QList<QAction*> items = JazykM->actions();
    for (int i = 0; i < items.size(); ++i)
        if (items[i]->isChecked())
            index = i;
    return index;
}

// --- Menu commands -------------------------------------------------------

void TZVRKFm::NovaHraMnClick()
{
    engine_.NovaHraMnClick();
}

void TZVRKFm::PausaMnClick()
{
    engine_.PausaMnClick();
}

void TZVRKFm::MoznostiMnClick()
{
    // The engine receives the showing of the dialog as a callback and so controls what happens
    // around it. exec() returns only when the dialog is closed; with no dialog set, the callback
    // does nothing.
    engine_.MoznostiMnClick([this] {
        if (optionsDialog_)
            optionsDialog_->exec();
    });
}

void TZVRKFm::KonecMnClick()
{
    // Goes through closeEvent, so the menu command is subject to the same FormCloseQuery answer as
    // the title bar's close button.
    close();
}

void TZVRKFm::NapovedaMnClick()
{
    help_.ShowContents();
}

void TZVRKFm::AdresaMnClick(QAction* item)
{
    // Positions count the separator N3, which takes index 2; the sites therefore start at 3.
    // Adresa3Mn (3) opens OnlineLinks[0] and adal1 (7) opens OnlineLinks[4].
    const int index = OnLineM->actions().indexOf(item);
    QString address;
    if (index == 0)
        address = texts_.Text(TextId::SAuthorPage);
    else if (index == 1)
        address = texts_.Text(TextId::SAuthorMail);
    else if (index >= 3 && index - 3 < static_cast<int>(OnlineLinks.size()))
        address = OnlineLinks[index - 3];
    // The desktop's answer is not examined: nothing is reported either way.
    if (!address.isEmpty())
        OpenAddress(address);
}

void TZVRKFm::OAplikaciMnClick()
{
    ShowInformationBox(texts_.Text(TextId::SAbout), this);
}

// Switches the source of the texts first and refreshes everything that shows them afterwards. When
// a language module cannot be opened it returns before touching forms, help file or check marks,
// so the former language stays whole.
void TZVRKFm::JazykMnClick(QAction* item)
{
    if (item == CeskyMn) {
        ResourceSource::Current().UseBuiltIn();
    } else {
        const int index = JazykM->actions().indexOf(item);
        const QString programPath = programDir_ + QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        if (index < 0 || !OpenLanguageModule(LanguageLocales[index], programPath))
            return;
    }
    // The interval is kept across the reread of the forms and set again below, so that a language
    // switch does not change the player's speed.
    const int interval = Timer->Interval();
    RereadAllForms();
    help_.SetHelpFile(programDir_ + QStringLiteral("Help/") + texts_.Text(TextId::SHelpFile));
    Timer->SetInterval(interval);
    engine_.ShowPlayTime();
    engine_.PrepareBoard(false);
    // Sets the state the engine already has, which runs SetState once more now that the new
    // language is in use.
    engine_.SetState(engine_.State());
    for (QAction* languageItem : JazykM->actions())
        languageItem->setChecked(false);
    item->setChecked(true);
}

// --- Board, keys, focus, closing ------------------------------------------

void TZVRKFm::ImageMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)
{
    // Any button counts: the press becomes a cell, and the rule decides.
    const CellIndex cell = painter_.Geometry().CellAt(x, y);
    engine_.ImageMouseDown(cell.Column, cell.Row);
}

void TZVRKFm::FormShortCut(int key, Qt::KeyboardModifiers modifiers)
{
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    if (key == Qt::Key_F9 && !ctrl)
        ExportPictureScript(pictures_.PictureDir, pictures_.ExternalPictures);
    else if (key == Qt::Key_F8 && !ctrl)
        ExportSoundScript(programDir_, soundDir_);
    else if (key == Qt::Key_F9 && ctrl)
        engine_.RevealAll();
}

void TZVRKFm::keyPressEvent(QKeyEvent* event)
{
    // The event goes on to QMainWindow whether or not it was one of the developer keys.
    FormShortCut(event->key(), event->modifiers());
    QMainWindow::keyPressEvent(event);
}

void TZVRKFm::UpdateApplicationFocus()
{
    // The help window stands for the separate help program of other systems:
    // reading the help pauses the game like switching to another program.
    const QWidget* focused = QApplication::activeWindow();
    // The null check matters: with no active window, focused is null and would otherwise equal a
    // help window that is null too.
    const bool readingHelp = focused && focused == help_.Window();
    SetApplicationActive(QGuiApplication::applicationState() == Qt::ApplicationActive && !readingHelp);
}

// Two signals lead here and often report the same state, so only a real change reaches the engine.
// Going from the board to the help window leaves the application active but turns active to false,
// which gives one deactivation; the return gives one activation.
void TZVRKFm::SetApplicationActive(bool active)
{
    if (active == applicationActive_)
        return;
    applicationActive_ = active;
    if (active)
        engine_.ApplicationEventsActivate();
    else
        engine_.ApplicationEventsDeactivate();
}

void TZVRKFm::closeEvent(QCloseEvent* event)
{
    if (engine_.FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

void TZVRKFm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (shownOnce_)
        return;
    // A window can receive further show events, for instance when it is restored after being
    // minimised; the flag keeps those from moving it again.
    shownOnce_ = true;
    // The first showing centres the window on the whole screen; later games
    // centre it in the work area.
    if (WindowManagerPlacesWindows() && screen())
        move(screen()->geometry().topLeft() + FirstShowPosition(screen()->geometry().size(), frameGeometry().size()));
}

// --- Form properties -------------------------------------------------------

int TZVRKFm::ClientWidth() const
{
    return Image->width();
}

// Counts the board and the status bar but not the menu bar. SetClientHeight subtracts the same
// status bar height: 500 with a bar of 20 gives a board 480 high.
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
    // With a menu of 22 and a status bar of 20 this is 82, so a work area of 1920 by 1040 leaves
    // 1904 by 958. The lower bound of 64 keeps both sides positive on a tiny desktop.
    const int chrome = menuBar()->sizeHint().height() + StatusBar->height() + 40;
    return QSize(qMax(64, work.width() - 16), qMax(64, work.height() - chrome));
}

// --- GameWindow ------------------------------------------------------------

void TZVRKFm::SetTitle(const QString& title)
{
    setWindowTitle(title);
}

void TZVRKFm::SetTimersEnabled(bool enabled)
{
    Timer->SetEnabled(enabled);
    // Follows the state Timer reports rather than the argument, so the two timers run or rest
    // together.
    CasTimer->SetEnabled(Timer->Enabled());
}

void TZVRKFm::SetStatusText(int panel, const QString& text)
{
    StatusBar->SetPanelText(panel, text);
}

void TZVRKFm::ShowInformation(const QString& text)
{
    ShowInformationBox(text, this);
}

bool TZVRKFm::AskYesNo(const QString& text)
{
    return AskWarningYesNo(text, this);
}

// --- BoardView -------------------------------------------------------------

void TZVRKFm::PaintCoveredBoard()
{
    painter_.PaintCoveredBoard();
}

void TZVRKFm::PaintCoveredCell(int column, int row)
{
    painter_.PaintCoveredCell(column, row);
}

void TZVRKFm::PaintRevealedCell(int column, int row)
{
    painter_.PaintRevealedCell(column, row);
}

void TZVRKFm::PaintLitCell(int column, int row)
{
    painter_.PaintLitCell(column, row);
}

void TZVRKFm::BlinkCell(int column, int row)
{
    // Only draws into the board image and requests a repaint, which is why events must be
    // processed before the pause.
    painter_.PaintInvertedCell(column, row);
    // Let the repaint (and whatever else waits) run once so that the inverted
    // piece is on the screen, then hold it there without answering events.
    QCoreApplication::processEvents();
    // Blocks the GUI thread for 300 ms, so no timer tick or press is handled meanwhile. Presses
    // made during the pause wait in the queue and are handled afterwards.
    QThread::msleep(300);
    painter_.PaintCoveredCell(column, row);
}

void TZVRKFm::PaintFullPicture()
{
    painter_.PaintFullPicture();
}

void TZVRKFm::FitWindowToPicture()
{
    const QSize picture = pictures_.Picture().size();
    Image->setFixedSize(picture);
    // The window must take its new size before the move, because the centred position is computed
    // from frameGeometry().
    adjustSize();
    if (WindowManagerPlacesWindows() && screen())
        move(CentredWindowPosition(screen()->availableGeometry(), frameGeometry().size()));
}

// --- SoundCues -------------------------------------------------------------

void TZVRKFm::PlayCue(SoundCue)
{
    // The cues are heard once the sound player exists; until then the game is silent.
}

// --- OptionsTarget ---------------------------------------------------------

int TZVRKFm::TimerInterval() const
{
    return Timer->Interval();
}

void TZVRKFm::SetTimerInterval(int interval)
{
    Timer->SetInterval(interval);
}

int TZVRKFm::GridSize() const
{
    return engine_.GridSize();
}

void TZVRKFm::SetGridSize(int size)
{
    engine_.SetGridSize(size);
}

WinColor TZVRKFm::GridColor() const
{
    return settings_.GridColor;
}

void TZVRKFm::SetGridColor(WinColor color)
{
    settings_.GridColor = color;
}

WinColor TZVRKFm::BackColor() const
{
    return settings_.BackColor;
}

void TZVRKFm::SetBackColor(WinColor color)
{
    settings_.BackColor = color;
}

std::uint8_t TZVRKFm::SoundMode() const
{
    return settings_.SoundMode;
}

void TZVRKFm::SetSoundMode(std::uint8_t mode)
{
    settings_.SoundMode = mode;
}

void TZVRKFm::PrepareBoard(bool newGame)
{
    engine_.PrepareBoard(newGame);
}
