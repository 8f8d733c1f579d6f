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

SoundBank::SoundBank(const QStringList& names, SoundImages images)
    : images_(std::move(images))
{
    for (const QString& name : names)
        sounds_.insert(name.toUpper(), Entry{name, QByteArray(), false, std::nullopt});
}

SoundBank SoundBank::FromProgramResources()
{
    // The names straight from the resource tree: listing the folder would
    // look at every file, reading the first bytes of each. Finding a resource
    // reads the first bytes of its data, and the system then maps the pages
    // around them too, so each is looked up only when first played.
    return SoundBank(ResourceFolder(QStringLiteral(":/WAVEFILE")).children(),
        [](const QString& name) { return ProgramResourceView(QStringLiteral("WAVEFILE"), name); });
}

const SoundClip* SoundBank::Find(const QString& name)
{
    const auto found = sounds_.find(name.toUpper());
    if (found == sounds_.end())
        return nullptr;
    Entry& entry = found.value();
    if (!entry.Read) {
        entry.Image = images_ ? images_(entry.Name) : QByteArray();
        entry.Clip = ReadClip(entry.Name, entry.Image);
        entry.Read = true;
    }
    return entry.Clip ? &*entry.Clip : nullptr;
}
