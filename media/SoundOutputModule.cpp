// Loading the sound module with QLibrary, so that the program itself never
// links the sound libraries.
#include "media/SoundOutputModule.h"

#include "media/SoundBank.h"
#include "media/SoundPlayer.h"

#include <QDir>
#include <QLibrary>
#include <QThread>

#include <cstdio>

std::unique_ptr<SoundDevice> OpenSoundModule(const QString& folder, QString* why)
{
    const QString path = QDir(folder).filePath(QString::fromLatin1(kSoundModuleFileName));
    // Never unloaded: the output's code must outlive every object it made.
    QLibrary module(path);
    if (!module.load()) {
        if (why)
            *why = module.errorString();
        return nullptr;
    }
    const auto create = reinterpret_cast<CreateSoundDeviceFunction>(module.resolve(MIRVALA_SOUND_DEVICE_ENTRY));
    if (!create) {
        if (why)
            *why = module.errorString();
        return nullptr;
    }
    QString reason;
    std::unique_ptr<SoundDevice> output(create(&reason));
    if (!output && why)
        *why = reason;
    return output;
}

namespace {

// While the output opens, the sound libraries' own complaints on this thread
// (a missing server, say) are held back: the one line below says it all.
QtMessageHandler previousHandler = nullptr;
Qt::HANDLE openingThread = nullptr;

void HoldBackOpeningMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (QThread::currentThreadId() == openingThread && type != QtFatalMsg)
        return;
    if (previousHandler)
        previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

void OpenSoundOutput(SoundPlayer& player, const QString& programFolder)
{
    QString why;
    openingThread = QThread::currentThreadId();
    previousHandler = qInstallMessageHandler(HoldBackOpeningMessages);
    std::unique_ptr<SoundDevice> output = OpenSoundModule(programFolder, &why);
    qInstallMessageHandler(previousHandler);
    openingThread = nullptr;
    if (!output) {
        qInfo("mirvala: no sound (%s); the game is silent", qUtf8Printable(why));
        player.Open(SoundBank(), nullptr);
        return;
    }
    player.Open(SoundBank::FromProgramResources(), std::move(output));
}
