// The sound cues as the game core starts them, each one started once what the
// board shows is on the screen: a hit's cue follows its cell's frame, so the
// sound system's work never stands between a press and its pixels.
#pragma once

#include "game/GamePorts.h"
#include "shell/SessionWindow.h"

class CuesAfterBoard final : public SoundCues {
public:
    // Both must outlive this.
    CuesAfterBoard(SoundCues& cues, SessionWindow& window)
        : cues_(cues)
        , window_(window)
    {
    }

    void PlayCue(SoundCue cue) override
    {
        window_.AfterBoardShown([this, cue] { cues_.PlayCue(cue); });
    }

private:
    SoundCues& cues_;
    SessionWindow& window_;
};
