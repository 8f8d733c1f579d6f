// The picture port of the engine with a notice after each new game's picture
// is chosen: the one step every new game takes first, and only new games.
#pragma once

#include "game/GamePorts.h"

#include <functional>
#include <utility>

class NewGameNotice final : public PictureSource {
public:
    NewGameNotice(PictureSource& pictures, std::function<void()> gameBegins)
        : pictures_(pictures)
        , gameBegins_(std::move(gameBegins))
    {
    }

    // A picture that fails to load raises before the notice: that game never begins.
    void ChoosePicture() override
    {
        pictures_.ChoosePicture();
        if (gameBegins_)
            gameBegins_();
    }
    QString PictureName() const override { return pictures_.PictureName(); }

private:
    PictureSource& pictures_;
    std::function<void()> gameBegins_;
};
