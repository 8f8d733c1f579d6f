// The game's main block with stamps along the way: runs the whole start-up up
// to the main window's first frame and the work queued behind it, prints where
// the time went and quits.
#include "FirstFrameWatcher.h"
#include "StartupStamps.h"
#include "platform/MirvalaApplication.h"
#include "shell/ProgramForms.h"

int main(int argc, char* argv[])
{
    StampStartup("main");
    MirvalaApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Mirvala"));
    StampStartup("app");

    // The dialogs come after the first frame (with the sound output): the
    // after_frame_work stamp counts them.
    const ProgramForms forms = CreateProgramForms(
        QCoreApplication::applicationDirPath() + QLatin1Char('/'), [] { StampStartup("main_form"); });

    new FirstFrameWatcher(*forms.Main, "mirvala");
    forms.Main->show();
    StampStartup("shown");
    return app.exec();
}
