// The smallest Qt program of the game's shape, the yardstick for its start-up:
// a main window with three menus, a status bar of three labels and one
// embedded JPEG decoded and shown, quitting after its first frame. With
// --beat it stays and plays instead (12 x 12 cells, a 200 ms beat, or
// --cells N and --speed MS): the yardstick for the time from a press to its
// cell on the screen and, with --score (the score texts set at every counted
// press), for a running game's CPU. Ctrl+F9 then finishes it
// as the game's developer key does: the whole picture and a message box.
#include "FirstFrameWatcher.h"
#include "MinimalBeatingBoard.h"
#include "StartupStamps.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QShortcut>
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
    QList<QLabel*> panels;
    for (const char* text : {"0 s", "0/25", "0 %"}) {
        panels << new QLabel(QString::fromLatin1(text));
        window.statusBar()->addWidget(panels.back());
    }

    QImage picture(QStringLiteral(":/minimal/ZVRK0000"), "JPEG");
    const QStringList arguments = app.arguments();
    const auto option = [&arguments](const char* name, int otherwise) {
        const int at = arguments.indexOf(QLatin1String(name));
        return at >= 0 && at + 1 < arguments.size() ? arguments[at + 1].toInt() : otherwise;
    };
    const bool beating = arguments.contains(QStringLiteral("--beat"));
    if (beating) {
        // The game's running board is 640 x 480: the picture stretched to it.
        auto* board = new MinimalBeatingBoard(picture.scaled(640, 480), panels, option("--cells", 12),
            option("--speed", 200), arguments.contains(QStringLiteral("--score")));
        // Like the game, it keeps the board's picture and the board, no more.
        picture = QImage();
        window.setCentralWidget(board);
        auto* finish = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F9), &window);
        QObject::connect(finish, &QShortcut::activated, &window, [board, &window] {
            board->ShowWholePicture();
            QMessageBox::information(&window, QStringLiteral("Minimal"), QStringLiteral("Finished."));
        });
    } else {
        auto* board = new QLabel;
        board->setPixmap(QPixmap::fromImage(picture));
        window.setCentralWidget(board);
    }
    StampStartup("main_form");

    if (!beating)
        new FirstFrameWatcher(window, "minimal");
    window.show();
    StampStartup("shown");
    return app.exec();
}
