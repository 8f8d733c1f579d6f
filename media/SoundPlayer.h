// The game's sound cues: which sound each moment of a game plays in each
// sound mode, and the one routine that plays a sound resource.
#pragma once

#include "game/GameLimits.h"
#include "game/GamePorts.h"
#include "media/SoundBank.h"
#include "media/SoundDevice.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

// The cues by sound mode (the table in SoundPlayer.cpp): Silent, none;
// Standard, the standard cues; RandomVoices, a random one of the 19 voices
// for each hit; any other byte no hit sound, cover and completion as in
// Standard. Every cue returns at once and touches no file or device beyond
// handing a decoded clip to the output.
//
// Until Open() the player is silent (the program opens it after its first
// frame, so start-up never waits for the sound system); a mode-2 hit still
// draws its voice then, so the random sequence does not depend on timing.
// In mode 0 nothing is opened at all until the mode becomes audible.
class SoundPlayer final : public SoundCues {
public:
    // The texts of the sounds' titles, which the mixer shows: asked at every
    // cue, so a change of language shows at the next one. Without texts, or
    // with an empty one, the mixer shows the sound's resource name.
    void SetTitleTexts(TextCatalogue* texts) { titles_ = texts; }

    SoundPlayer(RandomSource& random, TickSource& ticks);
    ~SoundPlayer() override;

    // An audible mode runs the opening that waits for it (below).
    void SetSoundMode(TSoundMode mode);
    TSoundMode SoundMode() const { return soundMode_; }

    // Runs `open` (which calls Open) now when the mode is audible, or else at
    // the first SetSoundMode that makes it audible; once either way. A later
    // call replaces an opening still waiting.
    void OpenWhenAudible(std::function<void()> open);

    // Takes the sounds and the output they play on. A null output (no sound
    // here) keeps the player silent. Called once; a second call replaces both.
    void Open(SoundBank sounds, std::unique_ptr<SoundDevice> output);

    void PlayCue(SoundCue cue) override;

private:
    // Plays the sound resource `name` (any letter case) at once, without
    // waiting for it to end; while another sound still plays, it stops that
    // one when `replaces`, or else plays nothing. A missing sound plays
    // nothing and reports nothing (it still stops the playing one when it
    // would replace it, as a request without a sound does). `title` is what
    // the mixer shows while it plays (the name when empty).
    void PlaySoundResource(const QString& name, bool replaces, const QString& title);

    // Whether the last sound started is still playing by its own length,
    // counted on the tick clock (wraps modulo 2^32 like the clock).
    bool StillPlaying();

    RandomSource& random_;
    TickSource& ticks_;
    TSoundMode soundMode_ = DefaultSoundMode;
    SoundBank sounds_;
    std::unique_ptr<SoundDevice> output_;
    std::function<void()> waitingOpen_;
    TextCatalogue* titles_ = nullptr;
    bool playing_ = false;
    uint32_t startTick_ = 0;
    uint32_t durationMs_ = 0;
};
