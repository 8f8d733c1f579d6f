// The program's main block: the application, the main window with its first
// game, the options dialog, the message loop.
#include "shell/ProgramForms.h"
#include "platform/MirvalaApplication.h"
#include "platform/OutsideEnd.h"

int main(int argc, char* argv[])
{
    MirvalaApplication app(argc, argv);
    // The title the desktop shows for the program. The display name stays
    // unset: Qt would append it to every window title.
    QCoreApplication::setApplicationName(QStringLiteral("Mirvala"));
    // kill, Ctrl+C, a closed terminal or the session's end: as Exit, unasked.
    const OutsideEnd outsideEnd;

    // The forms go before the application object, while it can still show
    // the error box of a settings file that cannot be written.
    const ProgramForms forms = CreateProgramForms(QCoreApplication::applicationDirPath() + QLatin1Char('/'));
    forms.Main->show();
    return app.exec();
}
