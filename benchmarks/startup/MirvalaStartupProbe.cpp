// The game's main block with stamps along the way: runs the whole start-up up
// to the main window's first frame and the work queued behind it, prints where
// the time went and quits. With MIRVALA_PROBE_OPEN_DIALOGS set it also asks
// for the options dialog half a second after the frame, as its command does,
// and prints how long building the dialogs took.
#include "FirstFrameWatcher.h"
#include "StartupStamps.h"
#include "platform/widgets/MirvalaApplication.h"
#include "shell/widgets/ProgramForms.h"

#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[])
{
    StampStartup("main");
    MirvalaApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Mirvala"));
    StampStartup("app");

    // The sound output opens after the first frame: the after_frame_work
    // stamp counts it. The dialogs wait for their first need.
    const ProgramForms forms = CreateProgramForms(
        QCoreApplication::applicationDirPath() + QLatin1Char('/'), [] { StampStartup("main_form"); });

    new FirstFrameWatcher(*forms.Main, "mirvala");
    forms.Main->show();
    StampStartup("shown");
    if (qEnvironmentVariableIsSet("MIRVALA_PROBE_OPEN_DIALOGS")) {
        QTimer::singleShot(500, [&forms] {
            QElapsedTimer clock;
            clock.start();
            forms.Options();
            std::printf("dialogs_built_ms=%.2f\n", static_cast<double>(clock.nsecsElapsed()) / 1e6);
            std::fflush(stdout);
        });
    }
    return app.exec();
}
