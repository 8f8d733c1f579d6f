// Loading the sound module with QLibrary, so that the program itself never
// links the sound libraries.
#include "media/SoundOutputModule.h"

#include "media/SoundBank.h"
#include "media/SoundPlayer.h"

#include <QDir>
#include <QLibrary>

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

void OpenSoundOutput(SoundPlayer& player, const QString& programFolder)
{
    player.OpenWhenAudible([&player, programFolder] {
        QString why;
        std::unique_ptr<SoundDevice> output = OpenSoundModule(programFolder, &why);
        if (!output) {
            qInfo("mirvala: no sound (%s); the game is silent", qUtf8Printable(why));
            player.Open(SoundBank(), nullptr);
            return;
        }
        player.Open(SoundBank::FromProgramResources(), std::move(output));
    });
}
