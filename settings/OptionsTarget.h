// What the options dialog edits: the game's speed, density, colours and sound
// mode, and the board re-lay after a change of density or colour.
#pragma once

#include "platform/WinColor.h"

#include <cstdint>

class OptionsTarget {
public:
    virtual ~OptionsTarget() = default;

    // The speed: the game timer's beat in milliseconds.
    virtual int Speed() const = 0;
    virtual void SetSpeed(int speed) = 0;
    virtual int GridSize() const = 0;
    virtual void SetGridSize(int size) = 0;
    virtual WinColor GridColor() const = 0;
    virtual void SetGridColor(WinColor color) = 0;
    virtual WinColor BackColor() const = 0;
    virtual void SetBackColor(WinColor color) = 0;
    // 0 silent, 1 standard cues, 2 a random voice on each uncovering.
    virtual std::uint8_t SoundMode() const = 0;
    virtual void SetSoundMode(std::uint8_t mode) = 0;
    // Re-lays the current game with the current density and colours.
    virtual void PrepareBoard(bool newGame) = 0;
};
