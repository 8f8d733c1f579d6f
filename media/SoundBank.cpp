// Reading the sound resources' headers when first asked for; the samples stay
// where the program keeps them.
#include "media/SoundBank.h"

#include "media/ProgramResourceBytes.h"
#include "media/WaveFormat.h"

#include <QResource>

namespace {

// A folder of the program's resources, whose entry names Qt keeps to its own
// classes: they come straight from the resource tree.
class ResourceFolder : public QResource {
public:
    using QResource::children;
    using QResource::QResource;
};

std::optional<SoundClip> ReadClip(const QString& name, const QByteArray& image)
{
    const std::optional<WaveSound> sound = ParseWave(image);
    if (!sound)
        return std::nullopt;
    SoundClip clip;
    clip.Name = name;
    clip.Format = SoundFormat{sound->SampleRate, sound->Channels, sound->BitsPerSample, sound->Float};
    clip.Image = sound->Image;
    clip.Samples = sound->Samples;
    clip.DurationMs = sound->DurationMs();
    return clip;
}

} // namespace

SoundBank SoundBank::FromProgramResources()
{
    SoundBank bank;
    // The names straight from the resource tree: listing the folder would
    // look at every file, reading the first bytes of each.
    const QStringList names = ResourceFolder(QStringLiteral(":/WAVEFILE")).children();
    for (const QString& name : names)
        bank.sounds_.insert(name.toUpper(), Entry{name, QByteArray(), false, std::nullopt});
    return bank;
}

bool SoundBank::Add(const QString& name, const QByteArray& waveImage)
{
    std::optional<SoundClip> clip = ReadClip(name, waveImage);
    if (!clip)
        return false;
    sounds_.insert(name.toUpper(), Entry{name, waveImage, true, std::move(clip)});
    return true;
}

const SoundClip* SoundBank::Find(const QString& name)
{
    const auto found = sounds_.find(name.toUpper());
    if (found == sounds_.end())
        return nullptr;
    Entry& entry = found.value();
    if (!entry.Read) {
        // Not even looked up before: finding a resource reads the first bytes
        // of its data, and the system then maps the pages around them too.
        entry.Image = ProgramResourceView(QStringLiteral("WAVEFILE"), entry.Name);
        entry.Clip = ReadClip(entry.Name, entry.Image);
        entry.Read = true;
    }
    return entry.Clip ? &*entry.Clip : nullptr;
}
