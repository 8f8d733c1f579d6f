// The program's main block: the application, the main window with its first
// game, the message loop.
#include "platform/DisplayLoss.h"
#include "platform/OutsideEnd.h"
#include "platform/widgets/MirvalaApplication.h"
#include "shell/NoDisplay.h"
#include "shell/ProgramLocations.h"
#include "shell/widgets/ProgramForms.h"

#include <QIcon>

int main(int argc, char* argv[])
{
    // The game takes no command line, and Qt's own options (-reverse, -style,
    // -platform, -display...) do not act either: Qt sees the program's name alone.
    int qtArgc = argc > 0 ? 1 : 0;
    // Without a display the game says so in a sentence of its own.
    WatchForNoDisplay();
    MirvalaApplication app(qtArgc, argv);
    StopWatchingForNoDisplay();
    // The title the desktop shows for the program. The display name stays
    // unset: Qt would append it to every window title.
    QCoreApplication::setApplicationName(QStringLiteral("Mirvala"));
    // The desktop matches the window with the menu entry and its icon by this id.
    QGuiApplication::setDesktopFileName(QStringLiteral(MIRVALA_APP_ID));
    // The sizes a title bar and a task switcher show: every size set here is
    // written to the X server before the first frame (the 128 and 256 px ones
    // alone were 700 kB of it). Larger ones the desktop takes from the
    // installed icon theme, through the desktop entry.
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64})
        icon.addFile(QStringLiteral(":/icons/%1.png").arg(size), QSize(size, size));
    QGuiApplication::setWindowIcon(icon);
    // kill, Ctrl+C, a closed terminal or the session's end: as Exit, unasked.
    const OutsideEnd outsideEnd;

    // The forms go before the application object, while it can still show
    // the error box of a settings file that cannot be written.
    const ProgramForms forms = CreateProgramForms(LocateProgramFiles(QCoreApplication::applicationDirPath()));
    // A display that goes away (the X server or the compositor gone) ends
    // the game as Exit does, with the settings written; nothing on the
    // screen is touched any more, and a failed write goes to the log.
    const DisplayLossGuard displayLoss([&forms] { forms.Session->WriteSettingsAtExit(); });
    forms.Main->show();
    return app.exec();
}
