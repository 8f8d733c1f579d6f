// The game's main block with stamps along the way: runs the whole start-up up
// to the main window's first frame, prints where the time went and quits.
#include "FirstFrameWatcher.h"
#include "StartupStamps.h"
#include "platform/ErrorBox.h"
#include "platform/MirvalaApplication.h"
#include "settings/Moznosti.h"
#include "shell/ReInit.h"
#include "shell/ZVRK.h"

#include <memory>

int main(int argc, char* argv[])
{
    StampStartup("main");
    MirvalaApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Mirvala"));
    StampStartup("app");

    auto mainForm = std::make_unique<TZVRKFm>(QCoreApplication::applicationDirPath() + QLatin1Char('/'));
    StampStartup("main_form");
    auto optionsForm = std::make_unique<TMoznostiFm>(mainForm.get());
    RegisterForm(optionsForm.get());
    RunGuarded([&] { RereadForm(*optionsForm); });
    mainForm->SetOptionsDialog(optionsForm.get());
    StampStartup("options_form");

    new FirstFrameWatcher(*mainForm, "mirvala");
    mainForm->show();
    StampStartup("shown");
    const int result = app.exec();
    optionsForm.reset();
    mainForm.reset();
    return result;
}
