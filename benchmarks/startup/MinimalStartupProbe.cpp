// The smallest Qt program of the game's shape, the yardstick for its start-up:
// a main window with three menus, a status bar of three labels and one
// embedded JPEG decoded and shown, quitting after its first frame.
#include "FirstFrameWatcher.h"
#include "StartupStamps.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QStatusBar>

int main(int argc, char* argv[])
{
    StampStartup("main");
    QApplication app(argc, argv);
    StampStartup("app");

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    for (const char* title : {"Game", "Language", "Help"}) {
        QMenu* menu = window.menuBar()->addMenu(QString::fromLatin1(title));
        menu->addAction(QStringLiteral("First"));
        menu->addAction(QStringLiteral("Second"));
    }
    for (const char* text : {"0 s", "0/25", "0 %"})
        window.statusBar()->addWidget(new QLabel(QString::fromLatin1(text)));

    const QImage picture(QStringLiteral(":/minimal/ZVRK0000"), "JPEG");
    auto* board = new QLabel;
    board->setPixmap(QPixmap::fromImage(picture));
    window.setCentralWidget(board);
    StampStartup("main_form");

    new FirstFrameWatcher(window, "minimal");
    window.show();
    StampStartup("shown");
    return app.exec();
}
