// Qt's connection to the display, watched while the application object is made.
#include "shell/NoDisplay.h"

#include "shell/ReInit.h"

#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

struct HeldMessage {
    QtMsgType Type;
    QString Category;
    QString Text;
};

QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage>* held = nullptr;

void PassOn(QtMsgType type, const char* category, const QString& text)
{
    const QMessageLogContext context(nullptr, 0, nullptr, category);
    if (previousHandler)
        previousHandler(type, context, text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

void PassOnHeld()
{
    if (!held)
        return;
    for (const HeldMessage& message : *held)
        PassOn(message.Type, message.Category.isEmpty() ? nullptr : qPrintable(message.Category), message.Text);
    held->clear();
}

// Qt 6's words: xcb "could not connect to display ...", Wayland "Failed to
// create wl_display (...)", then, no plugin left, the fatal "... no Qt
// platform plugin could be initialized ...".
bool IsConnectionFailure(const QString& text)
{
    return text.contains(QLatin1String("could not connect to display"))
        || text.startsWith(QLatin1String("Failed to create wl_display"));
}

void Watch(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        held->push_back({type, QString::fromUtf8(context.category), text});
        return;
    }
    const bool noPlugin = text.contains(QLatin1String("no Qt platform plugin could be initialized"));
    bool connectionFailed = false;
    for (const HeldMessage& message : *held)
        connectionFailed = connectionFailed || IsConnectionFailure(message.Text);
    if (noPlugin && connectionFailed) {
        std::fprintf(stderr, "%s\n", qPrintable(NoDisplaySentence(SystemPrimaryLanguage())));
        std::fflush(stderr);
        // Nothing of Qt's is made yet that an exit would have to undo.
        std::_Exit(1);
    }
    // Another fatal error (a plugin that is not installed, say) keeps
    // Qt's own words and end.
    PassOnHeld();
    PassOn(type, context.category, text);
}

} // namespace

QString NoDisplaySentence(int primaryLanguage)
{
    constexpr int czech = 5, slovak = 27;
    if (primaryLanguage == czech || primaryLanguage == slovak)
        return QStringLiteral(
            "Mirvala nemůže otevřít své okno: neodpovídá žádný displej (ani X server podle "
            "DISPLAY, ani kompozitor Waylandu podle WAYLAND_DISPLAY); spusťte ji v grafickém sezení.");
    return QStringLiteral("Mirvala cannot open its window: no display answers (neither an X server at DISPLAY nor a "
                          "Wayland compositor at WAYLAND_DISPLAY); start it in a graphical session.");
}

void WatchForNoDisplay()
{
    held = new std::vector<HeldMessage>;
    previousHandler = qInstallMessageHandler(Watch);
}

void StopWatchingForNoDisplay()
{
    qInstallMessageHandler(previousHandler);
    PassOnHeld();
    delete held;
    held = nullptr;
    previousHandler = nullptr;
}
