// Reading the sound resources' headers once, when the sound output is opened;
// the samples stay where the program keeps them.
#include "media/SoundBank.h"

#include "media/ProgramResourceBytes.h"
#include "media/WaveFormat.h"
#include "platform/ProgramResources.h"

SoundBank SoundBank::FromProgramResources()
{
    SoundBank bank;
    const QString type = QStringLiteral("WAVEFILE");
    const QStringList names = ProgramResourceNames(type);
    for (const QString& name : names)
        bank.Add(name, ProgramResourceView(type, name));
    return bank;
}

bool SoundBank::Add(const QString& name, const QByteArray& waveImage)
{
    const std::optional<WaveSound> sound = ParseWave(waveImage);
    if (!sound)
        return false;
    SoundClip clip;
    clip.Name = name;
    clip.Format = SoundFormat{sound->SampleRate, sound->Channels, sound->BitsPerSample, sound->Float};
    clip.Image = sound->Image;
    clip.Samples = sound->Samples;
    clip.DurationMs = sound->DurationMs();
    clips_.insert(name.toUpper(), clip);
    return true;
}

const SoundClip* SoundBank::Find(const QString& name) const
{
    const auto found = clips_.constFind(name.toUpper());
    return found == clips_.constEnd() ? nullptr : &found.value();
}
