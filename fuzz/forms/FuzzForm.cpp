// Builds the main window's component tree with the program's names.
#include "forms/FuzzForm.h"

#include "platform/Timer.h"
#include "shell/widgets/PanelStatusBar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <initializer_list>

namespace {

// Creates the form's widgets, timers, menus and actions, which are told apart by object name
// alone: the actions get no text, and nothing is connected to them here. AddMenu turns one list of
// names into a menu, and the constructor hangs the results on the menu bar. Parents lead from
// every item back to the form, so a recursive child search from it finds them and deleting it
// frees them.
QMenu* AddMenu(QWidget* parent, const char* name, std::initializer_list<const char*> items)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QLatin1String(name));
    for (const char* item : items) {
        auto* action = new QAction(menu);
        action->setObjectName(QLatin1String(item));
        menu->addAction(action);
    }
    return menu;
}

} // namespace

FuzzMainForm::FuzzMainForm()
{
    setObjectName(QStringLiteral("ZVRKFm"));
    auto* timer = new Timer(this);
    timer->setObjectName(QStringLiteral("Timer"));
    auto* clock = new Timer(this);
    clock->setObjectName(QStringLiteral("CasTimer"));
    // Must be set before clientWidth or clientHeight is used, since both work on this label.
    image_ = new QLabel(this);
    image_->setObjectName(QStringLiteral("Image"));
    setCentralWidget(image_);
    auto* statusBar = new PanelStatusBar(this);
    statusBar->setObjectName(QStringLiteral("StatusBar"));
    setStatusBar(statusBar);

    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));
    QMenu* game = AddMenu(bar, "HraM", {"NovaHraMn", "PausaMn", "MoznostiMn", "KonecMn"});
    QMenu* language = AddMenu(bar, "JazykM", {"CeskyMn", "AnglickyMn", "NemeckyMn"});
    QMenu* help = AddMenu(bar, "NapovedaM", {"NapovedaMn", "adal1", "OAplikaciMn"});
    // Added after the three actions, so the submenu comes last.
    help->addMenu(AddMenu(help, "OnLineM", {"Adresa1Mn", "Adresa2Mn"}));
    bar->addMenu(game);
    bar->addMenu(language);
    bar->addMenu(help);
}
