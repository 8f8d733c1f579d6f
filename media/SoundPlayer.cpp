// The cue table and the no-stop rule of the game's sounds.
#include "media/SoundPlayer.h"

namespace {

constexpr int kVoiceCount = 19;

} // namespace

SoundPlayer::SoundPlayer(RandomSource& random, TickSource& ticks)
    : random_(random)
    , ticks_(ticks)
{
}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::SetSoundMode(uint8_t mode)
{
    soundMode_ = mode;
    if (soundMode_ != 0 && waitingOpen_) {
        // Taken out first: the opening may set the mode again.
        const std::function<void()> open = std::move(waitingOpen_);
        waitingOpen_ = nullptr;
        open();
    }
}

void SoundPlayer::OpenWhenAudible(std::function<void()> open)
{
    waitingOpen_ = std::move(open);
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
    if (soundMode_ == 0)
        return;
    const auto title = [this](CueSound sound) { return titles_ ? titles_(sound) : QString(); };
    switch (cue) {
    case SoundCue::Reveal:
        if (soundMode_ == 1)
            PlaySoundResource(QStringLiteral("Odkryt"), WhilePlaying::Drop, title(CueSound::Hit));
        else if (soundMode_ == 2)
            PlaySoundResource(
                QString::asprintf("WAV%.4d", random_.Below(kVoiceCount)), WhilePlaying::Drop, title(CueSound::Praise));
        break;
    case SoundCue::Cover:
        PlaySoundResource(QStringLiteral("Zakryt"), WhilePlaying::Replace, title(CueSound::Cover));
        break;
    case SoundCue::Complete:
        PlaySoundResource(QStringLiteral("Hotovo"), WhilePlaying::Replace, title(CueSound::Completed));
        break;
    }
}

bool SoundPlayer::StillPlaying()
{
    if (playing_ && static_cast<uint32_t>(ticks_.Now() - startTick_) >= durationMs_)
        playing_ = false;
    return playing_;
}

void SoundPlayer::PlaySoundResource(const QString& name, WhilePlaying overlap, const QString& title)
{
    if (!output_)
        return;
    if (overlap == WhilePlaying::Drop && StillPlaying())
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
