// The program's main block: the application, the main window with its first
// game, the options dialog, the message loop.
#include "ReInit.h"
#include "ZVRK.h"
#include "platform/ErrorBox.h"
#include "platform/MirvalaApplication.h"
#include "settings/Moznosti.h"

#include <memory>

int main(int argc, char* argv[])
{
    MirvalaApplication app(argc, argv);
    // The title the desktop shows for the program. The display name stays
    // unset: Qt would append it to every window title.
    QCoreApplication::setApplicationName(QStringLiteral("Mirvala"));

    auto mainForm = std::make_unique<TZVRKFm>(QCoreApplication::applicationDirPath() + QLatin1Char('/'));
    auto optionsForm = std::make_unique<TMoznostiFm>(mainForm.get());
    RegisterForm(optionsForm.get());
    RunGuarded([&] { RereadForm(*optionsForm); });
    optionsForm->SetTarget(&mainForm->Options());
    mainForm->SetOptionsDialog(optionsForm.get());

    mainForm->show();
    const int result = app.exec();
    optionsForm.reset();
    mainForm.reset();
    return result;
}
