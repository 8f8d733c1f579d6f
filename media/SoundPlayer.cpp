// The cue table and the no-stop rule of the game's sounds.
#include "media/SoundPlayer.h"

#include <optional>

namespace {

// What a cue does while another sound still plays: stops it and plays, or
// plays nothing.
enum class WhilePlaying { Replace, Drop };

// Each sound a cue can play: in which mode (none: every audible one), its
// resource (a voice's name is made from its number, drawn among Voices), what
// it does to a sound still playing, and the text of its title in the mixer.
struct CueSound {
    SoundCue Cue;
    std::optional<TSoundMode> Mode;
    const char* Resource;
    int Voices;
    WhilePlaying Overlap;
    TextId Title;
};

constexpr CueSound CueSounds[] = {
    {SoundCue::Reveal, TSoundMode::Standard, "Odkryt", 0, WhilePlaying::Drop, TextId::SHitSound},
    {SoundCue::Reveal, TSoundMode::RandomVoices, "WAV%.4d", 19, WhilePlaying::Drop, TextId::SPraiseSound},
    {SoundCue::Cover, std::nullopt, "Zakryt", 0, WhilePlaying::Replace, TextId::SCoverSound},
    {SoundCue::Complete, std::nullopt, "Hotovo", 0, WhilePlaying::Replace, TextId::SCompletedSound},
};

} // namespace

SoundPlayer::SoundPlayer(RandomSource& random, TickSource& ticks)
    : random_(random)
    , ticks_(ticks)
{
}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::SetSoundMode(TSoundMode mode)
{
    soundMode_ = mode;
    if (soundMode_ != TSoundMode::Silent && waitingOpen_) {
        // Taken out first: the opening may set the mode again.
        const std::function<void()> open = std::move(waitingOpen_);
        waitingOpen_ = nullptr;
        open();
    }
}

void SoundPlayer::OpenWhenAudible(std::function<void()> open)
{
    waitingOpen_ = std::move(open);
    // Setting the mode it already has runs the opening at once, or leaves it waiting in mode 0.
    SetSoundMode(soundMode_);
}

void SoundPlayer::Open(SoundBank sounds, std::unique_ptr<SoundDevice> output)
{
    sounds_ = std::move(sounds);
    output_ = std::move(output);
    playing_ = false;
}

void SoundPlayer::PlayCue(SoundCue cue)
{
    if (soundMode_ == TSoundMode::Silent)
        return;
    for (const CueSound& sound : CueSounds) {
        if (sound.Cue != cue || (sound.Mode && *sound.Mode != soundMode_))
            continue;
        // A voice is drawn even before the output opens, so the random
        // sequence does not depend on timing.
        const QString name = sound.Voices > 0 ? QString::asprintf(sound.Resource, random_.Below(sound.Voices))
                                              : QString::fromLatin1(sound.Resource);
        PlaySoundResource(
            name, sound.Overlap == WhilePlaying::Replace, titles_ ? titles_->Text(sound.Title) : QString());
        return;
    }
}

bool SoundPlayer::StillPlaying()
{
    // Unsigned subtraction survives the clock's wrap: from 0xFFFFFF00 to 0x00000100 it gives 512
    // ms.
    if (playing_ && static_cast<uint32_t>(ticks_.Now() - startTick_) >= durationMs_)
        playing_ = false;
    return playing_;
}

void SoundPlayer::PlaySoundResource(const QString& name, bool replaces, const QString& title)
{
    if (!output_)
        return;
    if (!replaces && StillPlaying())
        return;
    const SoundClip* clip = sounds_.Find(name);
    if (!clip) {
        output_->Stop();
        playing_ = false;
        return;
    }
    if (title.isEmpty()) {
        output_->Start(*clip);
    } else {
        SoundClip named = *clip; // shares the clip's bytes
        named.Title = title;
        output_->Start(named);
    }
    playing_ = true;
    startTick_ = ticks_.Now();
    durationMs_ = clip->DurationMs;
}
