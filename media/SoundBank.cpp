// Decoding the sound resources once, when the sound output is opened.
#include "media/SoundBank.h"

#include "media/WaveFormat.h"
#include "platform/ProgramResources.h"

SoundBank SoundBank::FromProgramResources()
{
    SoundBank bank;
    const QString type = QStringLiteral("WAVEFILE");
    const QStringList names = ProgramResourceNames(type);
    for (const QString& name : names)
        bank.Add(name, LoadProgramResource(type, name));
    return bank;
}

bool SoundBank::Add(const QString& name, const QByteArray& waveImage)
{
    const std::optional<WaveSound> sound = ParseWave(waveImage);
    if (!sound)
        return false;
    SoundClip clip;
    clip.Name = name;
    clip.Samples = ToPlaybackSamples(*sound);
    clip.DurationMs = sound->DurationMs();
    clips_.insert(name.toUpper(), clip);
    return true;
}

const SoundClip* SoundBank::Find(const QString& name) const
{
    const auto found = clips_.constFind(name.toUpper());
    return found == clips_.constEnd() ? nullptr : &found.value();
}
